// Windows over QMainWindow: the central widget is the client area in which gadgets are placed.
#include "platform/gadgets/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "platform/gadgets/gadget_map.h"
#include "platform/gadgets/internal/dialog_owner.h"
#include "platform/events/events.h"
#include "platform/language/localization.h"
#include "platform/program/program.h"
#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

class WindowWidget : public QMainWindow {
public:
    WindowWidget(QWidget* owner, Qt::WindowFlags flags) : QMainWindow(owner, flags) {
        // No animated layout: it would resize the client area step by step, each step a
        // window-size event that lays the sheet out again.
        setAnimated(false);
        client = new QWidget(this);
        client->installEventFilter(this);
        setCentralWidget(client);
    }

    Window* gadget = nullptr;
    QWidget* client;
    QLabel* status = nullptr;
    bool enabled = true;
    int lastWidth = -1, lastHeight = -1;
    // A client size set by the program, held until the toolkit's layout has settled on it.
    int wantWidth = -1, wantHeight = -1, corrections = 0;

    // A shown dialog (tool window) of this window; null when none is shown.
    QWidget* shownDialog() const {
        for (QObject* child : children()) {
            auto* dialog = dynamic_cast<WindowWidget*>(child);
            if (dialog && dialog->isWindow() && dialog->isVisible() && dialog->gadget &&
                (dialog->gadget->style() & WindowTool))
                return dialog;
        }
        return nullptr;
    }

    // Height of the menu bar and the status line together.
    int extraHeight() const {
        int h = 0;
        if (QMenuBar* bar = findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) h += bar->sizeHint().height();
        if (QStatusBar* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly)) h += bar->sizeHint().height();
        for (QToolBar* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
            if (!bar->isHidden()) h += bar->sizeHint().height();
        return h;
    }

protected:
    // A window whose inside is disabled has a dialog open over it, which keeps the keyboard until
    // it is closed: when a click on the window (its menu bar, say) makes the window system
    // activate it, the dialog is made the active window again.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::ActivationChange && !enabled && isActiveWindow()) {
            QTimer::singleShot(0, this, [this] {
                QWidget* dialog = shownDialog();
                if (!enabled && isActiveWindow() && dialog) {
                    dialog->raise();
                    requestActivation(dialog);
                }
            });
        }
        QMainWindow::changeEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        // The window stays; whoever handles the event decides what closing means. A disabled
        // window (one with a dialog open over it) ignores its close box.
        event->ignore();
        if (gadget && enabled) emitEvent(EventKind::WindowClose, gadget);
    }

    // Escape in a dialog acts as its close box; the key means nothing to other windows.
    void keyPressEvent(QKeyEvent* event) override {
        if (gadget && gadget->owner() && (gadget->style() & WindowTool) && event->matches(QKeySequence::Cancel)) {
            if (!event->isAutoRepeat()) close();
            event->accept();
            return;
        }
        QMainWindow::keyPressEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == client && event->type() == QEvent::Resize && gadget) {
            const int w = client->width(), h = client->height();
            if (wantWidth >= 0) {
                if ((w != wantWidth || h != wantHeight) && corrections < 3) {
                    // Menu bar or status line came out another height than estimated.
                    ++corrections;
                    resize(width() + wantWidth - w, height() + wantHeight - h);
                    return QMainWindow::eventFilter(watched, event);
                }
                wantWidth = wantHeight = -1;
            }
            if (w != lastWidth || h != lastHeight) {
                lastWidth = w;
                lastHeight = h;
                emitEvent(EventKind::WindowSize, gadget, 0, 0, w, h);
            }
        }
        return QMainWindow::eventFilter(watched, event);
    }
};

WindowWidget* frameOf(const Window* window) { return static_cast<WindowWidget*>(window->widget()); }

}  // namespace

Window::Window(QWidget* widget, Window* owner, int style)
    : Gadget(GadgetKind::Window, owner, widget), owner_(owner), style_(style) {}

QWidget* Window::clientArea() const { return frameOf(this)->client; }

void Window::setShape(int x, int y, int width, int height) {
    WindowWidget* frame = frameOf(this);
    // A size set by the program is not reported back as a change.
    frame->lastWidth = frame->wantWidth = width;
    frame->lastHeight = frame->wantHeight = height;
    frame->corrections = 0;
    frame->move(x, y);
    if (!(style_ & WindowResizable)) frame->client->setFixedSize(width, height);
    frame->resize(width, frame->extraHeight() + height);
    frame->client->resize(width, height);  // at once, also while hidden; the layout agrees
}

int Window::x() const { return frameOf(this)->x(); }
int Window::y() const { return frameOf(this)->y(); }
int Window::width() const { return frameOf(this)->client->width(); }
int Window::height() const { return frameOf(this)->client->height(); }

// Disables what the window holds, not the window itself: its tool windows stay usable.
void Window::enable() { setEnabledInside(true); }
void Window::disable() { setEnabledInside(false); }
bool Window::isEnabled() const { return frameOf(this)->enabled; }

void Window::setEnabledInside(bool on) {
    WindowWidget* frame = frameOf(this);
    frame->enabled = on;
    for (QObject* child : frame->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow()) widget->setEnabled(on);
    }
}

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

void Window::centre() {
    WindowWidget* frame = frameOf(this);
    QRect area;
    if (owner_) area = owner_->widget()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    else return;
    QRect mine = frame->frameGeometry();
    if (!frame->isVisible()) mine.setSize(QSize(frame->width(), frame->height()));
    frame->move(area.center() - QPoint(mine.width() / 2, mine.height() / 2));
}

void Window::show() {
    WindowWidget* frame = frameOf(this);
    if ((style_ & WindowCenter) && owner_) centre();
    frame->show();
    frame->raise();
    requestActivation(frame);
}

// A dialog that closes while it holds the focus hands it back to its owner.
void Window::hide() {
    WindowWidget* frame = frameOf(this);
    const bool wasShown = frame->isVisible();
    QWidget* active = QApplication::activeWindow();
    frame->hide();
    if (wasShown && owner_ && (!active || active == frame)) activateOwner(owner_->widget());
}

void Window::activate() {
    frameOf(this)->raise();
    requestActivation(frameOf(this));
}

void Window::showText(const std::string& localized) {
    frameOf(this)->setWindowTitle(toQt(localized));
}

Window* createWindow(const std::string& title, int x, int y, int width, int height, Window* owner, int style) {
    initPlatform();
    startGadgetMap();
    Qt::WindowFlags flags = Qt::Window;
    if (owner && (style & WindowTool))
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    auto* frame = new WindowWidget(owner ? owner->widget() : nullptr, flags);
    auto* window = new Window(frame, owner, style);
    frame->gadget = window;
    if (style & WindowMenu) frame->menuBar();
    if (style & WindowStatus) {
        frame->status = new QLabel(frame->statusBar());
        setGadgetName(frame->status, "status");
        frame->statusBar()->addWidget(frame->status, 1);
        frame->statusBar()->setSizeGripEnabled(style & WindowResizable);
    }
    window->setText(title);
    window->setShape(x, y, width, height);
    if (style & WindowCenter) window->centre();
    if (!(style & WindowHidden)) window->show();
    return window;
}

}  // namespace platform
