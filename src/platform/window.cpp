// Windows over QMainWindow: the central widget is the client area in which gadgets are placed.
#include "platform/window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "platform/events.h"
#include "platform/localization.h"
#include "platform/program.h"
#include "platform/qt_gadget.h"

namespace platform {
namespace {

// The QMainWindow behind each Window. It points back to its gadget, owns the client widget and the
// optional status label, and remembers the client size reported last.
class WindowWidget : public QMainWindow {
public:
    WindowWidget(QWidget* owner, Qt::WindowFlags flags) : QMainWindow(owner, flags) {
        client = new QWidget(this);
        // The filter lets this frame see the client's own resize events. WindowSize is therefore
        // raised for the client area, not for the frame.
        client->installEventFilter(this);
        setCentralWidget(client);
    }

    // Null until createWindow links it, and no close or size event is emitted while it is null.
    Window* gadget = nullptr;
    QWidget* client;
    QLabel* status = nullptr;
    int lastWidth = -1, lastHeight = -1;

    // Height of the menu bar and the status line together.
    int extraHeight() const {
        int h = 0;
        // menuBar() and statusBar() create their bars on demand, so a window without WindowMenu or
        // WindowStatus has neither bar and adds nothing here.
        if (QMenuBar* bar = findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) h += bar->sizeHint().height();
        if (QStatusBar* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly)) h += bar->sizeHint().height();
        return h;
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        // The window stays; whoever handles the event decides what closing means.
        event->ignore();
        if (gadget) emitEvent(EventKind::WindowClose, gadget);
    }

    // A resize is reported only when the client's size really differs from the last one stored.
    // The event then goes on to QMainWindow as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == client && event->type() == QEvent::Resize && gadget) {
            const int w = client->width(), h = client->height();
            if (w != lastWidth || h != lastHeight) {
                lastWidth = w;
                lastHeight = h;
                emitEvent(EventKind::WindowSize, gadget, 0, 0, w, h);
            }
        }
        return QMainWindow::eventFilter(watched, event);
    }
};

// Assumes the widget is the WindowWidget that createWindow builds.
WindowWidget* frameOf(const Window* window) { return static_cast<WindowWidget*>(window->widget()); }

}  // namespace

Window::Window(QWidget* widget, Window* owner, int style)
    : Gadget(GadgetKind::Window, owner, widget), owner_(owner), style_(style) {}

QWidget* Window::clientArea() const { return frameOf(this)->client; }

// Width and height are the client area's size, and the frame grows by the bars above and below it.
// For example, 400 x 300 with a 20-pixel menu bar and a 25-pixel status line resizes the frame to
// 400 x 345. Without WindowResizable the client is fixed at that size, so the user cannot resize
// it.
void Window::setShape(int x, int y, int width, int height) {
    WindowWidget* frame = frameOf(this);
    frame->move(x, y);
    if (!(style_ & WindowResizable)) frame->client->setFixedSize(width, height);
    frame->resize(width, frame->extraHeight() + height);
    frame->client->resize(width, height);  // at once, also while hidden; the layout agrees
    // A size set by the program is not reported back as a change.
    frame->lastWidth = width;
    frame->lastHeight = height;
    // While hidden, the size the client actually took is stored instead, for example after a
    // minimum size enlarged it.
    if (!frame->isVisible()) {
        frame->lastWidth = frame->client->width();
        frame->lastHeight = frame->client->height();
    }
}

int Window::x() const { return frameOf(this)->x(); }
int Window::y() const { return frameOf(this)->y(); }
int Window::width() const { return frameOf(this)->client->width(); }
int Window::height() const { return frameOf(this)->client->height(); }

void Window::setMinSize(int width, int height) { frameOf(this)->client->setMinimumSize(width, height); }

// The untranslated text is kept, and the label shows it localized. statusText therefore returns
// the localized form, or an empty string without a status line.
void Window::setStatusText(const std::string& text) {
    statusSource_ = text;
    if (QLabel* label = frameOf(this)->status) label->setText(toQt(localize(text)));
}

std::string Window::statusText() const {
    QLabel* label = frameOf(this)->status;
    return label ? fromQt(label->text()) : std::string();
}

void Window::updateMenu() {
    if (QMenuBar* bar = frameOf(this)->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) bar->update();
}

// The window is centred over its owner's frame, or else over the primary screen's free area; with
// neither it stays where it is. For example, an area centred at (960, 540) and a 400 x 300 frame
// move to (760, 390).
void Window::centre() {
    WindowWidget* frame = frameOf(this);
    QRect area;
    if (owner_) area = owner_->widget()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    else return;
    QRect mine = frame->frameGeometry();
    // A hidden frame's geometry is replaced by the widget's own size.
    if (!frame->isVisible()) mine.setSize(QSize(frame->width(), frame->height()));
    frame->move(area.center() - QPoint(mine.width() / 2, mine.height() / 2));
}

void Window::show() {
    WindowWidget* frame = frameOf(this);
    // With an owner, a WindowCenter window is centred on it again at every show.
    if ((style_ & WindowCenter) && owner_) centre();
    frame->show();
    frame->raise();
    frame->activateWindow();
}

void Window::activate() {
    frameOf(this)->raise();
    frameOf(this)->activateWindow();
}

void Window::showText(const std::string& localized) {
    frameOf(this)->setWindowTitle(toQt(localized));
}

Window* createWindow(const std::string& title, int x, int y, int width, int height, Window* owner, int style) {
    initPlatform();
    Qt::WindowFlags flags = Qt::Window;
    // Only an owned window can be a tool window: a dialog with a title and a close button.
    if (owner && (style & WindowTool))
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    auto* frame = new WindowWidget(owner ? owner->widget() : nullptr, flags);
    auto* window = new Window(frame, owner, style);
    // The link is set before setShape and show, so events raised from here on reach the gadget.
    frame->gadget = window;
    if (style & WindowMenu) frame->menuBar();
    if (style & WindowStatus) {
        frame->status = new QLabel(frame->statusBar());
        frame->statusBar()->addWidget(frame->status, 1);
        frame->statusBar()->setSizeGripEnabled(style & WindowResizable);
    }
    window->setText(title);
    // The shape is set after the bars exist, so extraHeight counts them. Centring follows, once
    // the size is known.
    window->setShape(x, y, width, height);
    if (style & WindowCenter) window->centre();
    if (!(style & WindowHidden)) window->show();
    return window;
}

}  // namespace platform
