// The HTML view gadget: a scroll area whose viewport draws an HtmlPage.
#include "platform/html/html_view.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "platform/files/files.h"
#include "platform/html/internal/html_links.h"
#include "platform/html/internal/html_page.h"

namespace platform {

// A scroll area whose viewport paints an HtmlPage. The scroll bar values are the page offsets of
// the visible part. The layout is kept for the widget size recorded in laidOutW_ and laidOutH_,
// and it is renewed through ensureLayout whenever that size has changed.
class HtmlViewWidget : public QAbstractScrollArea {
public:
    explicit HtmlViewWidget(QWidget* parent) : QAbstractScrollArea(parent) {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setFocusPolicy(Qt::StrongFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        viewport()->setMouseTracking(true);
        // No automatic fill, since paintVisible paints the visible part white itself before
        // drawing the page.
        viewport()->setAutoFillBackground(false);
    }

    // The layout runs before scrolling because it sets the scroll ranges, and a scroll bar clamps
    // its value to its range. A negative anchor top is clamped to 0. The result is the load
    // result, and the page is laid out and shown either way.
    bool showPage(const std::string& file, const std::string& anchor) {
        const bool found = page_.load(file);
        relayout();
        const int top = anchor.empty() ? 0 : page_.anchorTop(anchor);
        verticalScrollBar()->setValue(std::max(0, top));
        horizontalScrollBar()->setValue(0);
        viewport()->update();
        return found;
    }

    void reload() {
        // Before any page has been loaded, the path is empty and there is nothing to read again.
        if (page_.path().empty()) return;
        // The offsets are saved before the layout, which resets the ranges. If the page got
        // shorter, restoring them is clamped by the scroll bars.
        const int y = verticalScrollBar()->value(), x = horizontalScrollBar()->value();
        page_.load(page_.path());
        relayout();
        verticalScrollBar()->setValue(y);
        horizontalScrollBar()->setValue(x);
        viewport()->update();
    }

    // Lays the page out again when the widget's size changed since the last layout. A hidden
    // widget gets its resize event only when it is shown, so every use of the layout asks here.
    void ensureLayout() {
        if (width() != laidOutW_ || height() != laidOutH_) relayout();
    }

    // Lays the page out for the widget's size and sets the scroll bars. The visible part is worked
    // out here rather than taken from the viewport, so that it is right before the widget is shown.
    void relayout() {
        // The size is recorded first, so ensureLayout finds it current even when relayout is
        // called directly.
        laidOutW_ = width();
        laidOutH_ = height();
        const int frame = frameWidth();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // The inner size is the widget size less the frame on both sides, and at least 1: a width
        // of 300 with a frame of 2 gives 296.
        const int w = std::max(1, width() - 2 * frame), h = std::max(1, height() - 2 * frame);
        visibleW_ = w;
        visibleH_ = h;
        page_.layout(w, h);
        // The page is first laid out with no scroll bars. If it is too tall, it is laid out again
        // narrower by a vertical bar, which can change its height and width. Example: a widget of
        // 400x300 with frame 1 and bar 16 gives w = 398 and h = 298. A page of height 500 then
        // needs a vertical bar, and it is laid out at 382.
        bool vertical = page_.height() > h;
        if (vertical) {
            visibleW_ = std::max(1, w - bar);
            page_.layout(visibleW_, h);
        }
        const bool horizontal = page_.width() > visibleW_;
        if (horizontal) {
            visibleH_ = std::max(1, h - bar);
            // A horizontal bar takes away height, so a page that just fitted may now need a
            // vertical bar too. It is then laid out again at the narrower width and lower height.
            if (!vertical && page_.height() > visibleH_) {
                vertical = true;
                visibleW_ = std::max(1, w - bar);
                page_.layout(visibleW_, visibleH_);
            }
        }
        // Each range is the page extent less the visible extent, never below 0. A page step is one
        // visible part and a single step is 20 pixels.
        verticalScrollBar()->setRange(0, std::max(0, page_.height() - visibleH_));
        verticalScrollBar()->setPageStep(visibleH_);
        verticalScrollBar()->setSingleStep(20);
        horizontalScrollBar()->setRange(0, std::max(0, page_.width() - visibleW_));
        horizontalScrollBar()->setPageStep(visibleW_);
        horizontalScrollBar()->setSingleStep(20);
    }

    // Paints white over the visible part, then the page from the current scroll offsets, in
    // viewport coordinates.
    void paintVisible(QPainter& painter) {
        ensureLayout();
        painter.fillRect(0, 0, visibleW_, visibleH_, Qt::white);
        page_.draw(painter, horizontalScrollBar()->value(), verticalScrollBar()->value(), visibleW_, visibleH_);
    }

    // The image has the size worked out by relayout, so this also works while the widget is
    // hidden.
    QImage renderVisible() {
        ensureLayout();
        QImage image(visibleW_, visibleH_, QImage::Format_ARGB32);
        QPainter painter(&image);
        paintVisible(painter);
        return image;
    }

    // The whole page, drawn from its origin. It is at least as large as the visible part, so a
    // short page is padded with white.
    QImage renderPage() {
        ensureLayout();
        const int w = std::max(visibleW_, page_.width()), h = std::max(visibleH_, page_.height());
        QImage image(w, h, QImage::Format_ARGB32);
        QPainter painter(&image);
        painter.fillRect(0, 0, w, h, Qt::white);
        page_.draw(painter, 0, 0, w, h);
        return image;
    }

    // Follows a clicked link: a place in this page, or another local page.
    void follow(const std::string& href) {
        // An anchor link scrolls this page, to its top when the anchor is empty. A page link is
        // shown only when its file exists, and any other kind of link is ignored.
        const HtmlLink link = resolveHtmlLink(page_.path(), href);
        if (link.kind == HtmlLink::Anchor) {
            verticalScrollBar()->setValue(link.anchor.empty() ? 0 : std::max(0, page_.anchorTop(link.anchor)));
            viewport()->update();
        } else if (link.kind == HtmlLink::Page && fileExists(link.path)) {
            showPage(link.path, link.anchor);
        }
    }

    // These accessors call ensureLayout first, so the page and sizes they hand out match the
    // widget's current size even while it is hidden.
    HtmlPage& page() {
        ensureLayout();
        return page_;
    }
    int visibleWidth() {
        ensureLayout();
        return visibleW_;
    }
    int visibleHeight() {
        ensureLayout();
        return visibleH_;
    }

protected:
    // A scroll area paints on its viewport, not on itself.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(viewport());
        paintVisible(painter);
    }

    // The base class runs first, then the page is laid out for the new size.
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        relayout();
    }

    // The page gets both page coordinates (viewport point plus scroll offsets) and the viewport
    // point. A true result means its look changed and needs a repaint. The cursor follows the
    // page's reported cursor.
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        if (page_.mouseMove(p.x() + scrollX(), p.y() + scrollY(), p.x(), p.y())) viewport()->update();
        viewport()->setCursor(page_.cursor() == "pointer" ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

    void mousePressEvent(QMouseEvent* event) override {
        // Only the left button is passed on; other buttons do nothing.
        if (event->button() != Qt::LeftButton) return;
        const QPoint p = event->position().toPoint();
        if (page_.mouseDown(p.x() + scrollX(), p.y() + scrollY(), p.x(), p.y())) viewport()->update();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        const QPoint p = event->position().toPoint();
        if (page_.mouseUp(p.x() + scrollX(), p.y() + scrollY(), p.x(), p.y())) viewport()->update();
        // The page reports a clicked link from inside its own mouse handling; it is followed only
        // now, since showing another page replaces the document that is handling the click.
        const std::string href = page_.takeClickedLink();
        if (!href.empty()) follow(href);
    }

    void leaveEvent(QEvent* event) override {
        if (page_.mouseLeave()) viewport()->update();
        QAbstractScrollArea::leaveEvent(event);
    }

private:
    // The scroll offsets that turn viewport points into page points.
    int scrollX() const { return horizontalScrollBar()->value(); }
    int scrollY() const { return verticalScrollBar()->value(); }

    HtmlPage page_;
    // At least 1, so an image made before the first layout is never empty.
    int visibleW_ = 1, visibleH_ = 1;
    // -1 matches no real size, so the first ensureLayout always lays the page out.
    int laidOutW_ = -1, laidOutH_ = -1;  // the widget's size at the last layout
};

namespace {

// Test seam: the picture of a rendering, for renderVisible and renderPage.
Image toImage(const QImage& source) {
    // Converts to 32-bit ARGB and copies each row through constScanLine, so the copy does not rely
    // on the image's row stride. The output holds width times height values, row after row.
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    Image out(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
        std::copy(line, line + argb.width(), out.pixels.begin() + size_t(y) * size_t(argb.width()));
    }
    return out;
}

}  // namespace

HtmlView::HtmlView(Gadget* parent, HtmlViewWidget* widget)
    : Gadget(GadgetKind::HtmlView, parent, widget), view_(widget) {}

// The widget is placed in the parent's client area and shown only when there is a parent. A view
// without a parent stays hidden, and its layout is kept current through ensureLayout.
HtmlView* createHtmlView(int x, int y, int width, int height, Gadget* parent) {
    auto* widget = new HtmlViewWidget(parent ? parent->clientArea() : nullptr);
    auto* view = new HtmlView(parent, widget);
    view->setShape(x, y, width, height);
    if (parent) widget->show();
    return view;
}

// splitAnchor separates the file from a trailing anchor, and showPage scrolls to that anchor.
bool HtmlView::showFile(const std::string& path) {
    std::string file, anchor;
    splitAnchor(path, file, anchor);
    return view_->showPage(file, anchor);
}

void HtmlView::reload() { view_->reload(); }

// page() lays the page out first, but the path does not depend on the layout.
std::string HtmlView::currentFile() const { return view_->page().path(); }

// The layout runs first so the value is read against a current range.
int HtmlView::scrollY() const {
    view_->ensureLayout();
    return view_->verticalScrollBar()->value();
}

// The scroll bar clamps y to 0..(page height less visible height).
void HtmlView::scrollTo(int y) {
    view_->ensureLayout();
    view_->verticalScrollBar()->setValue(y);
    view_->viewport()->update();
}

int HtmlView::pageWidth() const { return view_->page().width(); }
int HtmlView::pageHeight() const { return view_->page().height(); }
int HtmlView::visibleWidth() const { return view_->visibleWidth(); }
int HtmlView::visibleHeight() const { return view_->visibleHeight(); }

// No box when no element matches the selector.
std::optional<HtmlView::Box> HtmlView::elementBox(const std::string& cssSelector) const {
    Box box;
    if (!view_->page().elementBox(cssSelector, box.x, box.y, box.width, box.height)) return std::nullopt;
    return box;
}

std::optional<std::string> HtmlView::elementText(const std::string& cssSelector) const {
    std::string text;
    if (!view_->page().elementText(cssSelector, text)) return std::nullopt;
    return text;
}

Image HtmlView::renderVisible() const { return toImage(view_->renderVisible()); }

Image HtmlView::renderPage() const { return toImage(view_->renderPage()); }

// A press and a release are sent synchronously to the viewport. They go through mousePressEvent
// and mouseReleaseEvent, so a link at the point is followed before this returns. The release
// carries no held buttons, as a real release does.
void HtmlView::clickAt(int x, int y) {
    view_->ensureLayout();
    const QPointF local(x, y);
    const QPointF global = view_->viewport()->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view_->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view_->viewport(), &release);
}

// Lays the page out at once, since a hidden widget gets its resize event only when it is shown.
void HtmlView::setShape(int x, int y, int width, int height) {
    Gadget::setShape(x, y, width, height);
    view_->relayout();
}

}  // namespace platform
