// A page laid out with litehtml.
#include "platform/html_page.h"

#include <QPainter>
#include <QRect>

#include <functional>

#include "platform/text_codec.h"

namespace platform {
namespace {

// Made on first call and shared by every page, so the master sheet is parsed only once.
litehtml::context& htmlContext() {
    static litehtml::context* context = [] {
        auto* c = new litehtml::context;  // lives as long as the program: documents refer to it
        c->load_master_stylesheet(HtmlMasterCss);
        return c;
    }();
    return *context;
}

// Only "<", ">" and "&" are replaced, enough to keep a path from being read as markup: "x<y"
// becomes "x&lt;y".
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

// The page shown in place of a file that cannot be read, in the program's three languages.
std::string missingPage(const std::string& path) {
    // The escaped path is appended as the last paragraph; load still returns false when this page
    // is used.
    return "<html><body style=\"font-family: sans-serif; margin: 20px\">"
           "<p>Page not found<br>Seite nicht gefunden<br>Str\xC3\xA1nka nenalezena</p>"
           "<p style=\"color: #555555; font-size: 12px\">" + escaped(path) + "</p></body></html>";
}

// Every element of the tree, depth first, until visit returns true; that element is returned.
litehtml::element::ptr findElement(const litehtml::element::ptr& element,
                                   const std::function<bool(const litehtml::element::ptr&)>& visit) {
    // Each element is visited before its children, so the earliest match in document order is the
    // one returned; a null tree gives null.
    if (!element) return nullptr;
    if (visit(element)) return element;
    for (size_t i = 0; i < element->get_children_count(); ++i)
        if (auto found = findElement(element->get_child(int(i)), visit)) return found;
    return nullptr;
}

// Content box widened by padding and border: content y 50, padding-top 6, border-top 2 gives y 42,
// and height 100 with 6+6 padding and 2+2 border gives h 116.
void borderBox(const litehtml::element::ptr& element, int& x, int& y, int& w, int& h) {
    const litehtml::position content = element->get_placement();
    x = content.x - element->padding_left() - element->border_left();
    y = content.y - element->padding_top() - element->border_top();
    w = content.width + element->padding_left() + element->padding_right() + element->border_left() +
        element->border_right();
    h = content.height + element->padding_top() + element->padding_bottom() + element->border_top() +
        element->border_bottom();
}

}  // namespace

// The size is reset to -1 so the first layout after loading renders even at an unchanged view
// size; the container gets the page path before the document is parsed.
bool HtmlPage::load(const std::string& path) {
    doc_.reset();
    path_ = path;
    layoutWidth_ = layoutHeight_ = -1;
    container_.setPagePath(path);
    std::string text;
    const bool found = loadTextFile(path, text);
    if (!found) text = missingPage(path);
    doc_ = litehtml::document::createFromUTF8(text.c_str(), &container_, &htmlContext());
    return found && doc_;
}

void HtmlPage::layout(int width, int height) {
    // Nothing is redone for the size already laid out; media rules are evaluated again before
    // render, which gets a width of at least 1.
    if (!doc_ || (width == layoutWidth_ && height == layoutHeight_)) return;
    layoutWidth_ = width;
    layoutHeight_ = height;
    container_.setViewport(width, height);
    doc_->media_changed();
    doc_->render(std::max(1, width));
}

// Never less than the width laid out for, so a narrow page still spans the view; a page laid out
// wider reports its own width.
int HtmlPage::width() const { return doc_ ? std::max(doc_->width(), layoutWidth_) : 0; }

int HtmlPage::height() const { return doc_ ? doc_->height() : 0; }

void HtmlPage::draw(QPainter& painter, int scrollX, int scrollY, int width, int height) {
    if (!doc_) return;
    // The page is moved by minus the scroll so its point (scrollX, scrollY) is drawn at the
    // painter's origin; the clip both limits litehtml and the painter, and is undone by restore.
    const litehtml::position clip(0, 0, width, height);
    painter.save();
    painter.setClipRect(QRect(0, 0, width, height));
    doc_->draw(reinterpret_cast<litehtml::uint_ptr>(&painter), -scrollX, -scrollY, &clip);
    painter.restore();
}

// The first element matching the selector is measured by its placement, whatever its display.
bool HtmlPage::elementBox(const std::string& selector, int& x, int& y, int& w, int& h) const {
    if (!doc_ || !doc_->root()) return false;
    const litehtml::element::ptr element = doc_->root()->select_one(selector);
    if (!element) return false;
    borderBox(element, x, y, w, h);
    return true;
}

int HtmlPage::anchorTop(const std::string& anchor) const {
    if (!doc_ || anchor.empty()) return -1;
    // Searches in document order for an id on any element or a name on an <a>; returns the top of
    // its border box, or -1 when none matches or anchor is empty.
    const litehtml::element::ptr element = findElement(doc_->root(), [&](const litehtml::element::ptr& e) {
        const char* id = e->get_attr("id");
        if (id && anchor == id) return true;
        const char* tag = e->get_tagName();
        const char* name = e->get_attr("name");
        return tag && std::string(tag) == "a" && name && anchor == name;
    });
    if (!element) return -1;
    int x, y, w, h;
    borderBox(element, x, y, w, h);
    return y;
}

bool HtmlPage::mouseMove(int x, int y, int cx, int cy) {
    // The areas litehtml reports as changed are dropped; only whether it asks for a redraw is
    // returned, and false without a document.
    litehtml::position::vector boxes;
    return doc_ && doc_->on_mouse_over(x, y, cx, cy, boxes);
}

bool HtmlPage::mouseLeave() {
    litehtml::position::vector boxes;
    return doc_ && doc_->on_mouse_leave(boxes);
}

bool HtmlPage::mouseDown(int x, int y, int cx, int cy) {
    litehtml::position::vector boxes;
    return doc_ && doc_->on_lbutton_down(x, y, cx, cy, boxes);
}

bool HtmlPage::mouseUp(int x, int y, int cx, int cy) {
    litehtml::position::vector boxes;
    return doc_ && doc_->on_lbutton_up(x, y, cx, cy, boxes);
}

}  // namespace platform
