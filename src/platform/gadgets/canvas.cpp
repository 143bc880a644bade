// The canvas: shows its RGBA image; reports keys (auto-repeat as its own kind) and the mouse.
#include "platform/gadgets/canvas.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "platform/drawing/drawing.h"
#include "platform/events/events.h"
#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {

namespace {
constexpr uint32_t Background = 0xFFE8E8E8;  // (232, 232, 232) until something is drawn

// The moment the key was pressed, from the input event's own time stamp where the window system
// gives one on our clock (X11 stamps events in milliseconds of the monotonic clock), so a busy
// main thread does not make taps late. A stamp that cannot be on our clock (none, another clock,
// or more than a second old) leaves the time of arrival.
int64_t inputTimeUs(quint64 stampMs, int64_t arrivedUs) {
    if (stampMs == 0) return arrivedUs;
    const int64_t stampUs = int64_t(stampMs) * 1000;
    const int64_t age = arrivedUs - stampUs;
    return age >= 0 && age <= 1000000 ? stampUs : arrivedUs;
}
}

class CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    Canvas* gadget = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        const Image& image = gadget->shown_;
        QPainter painter(this);
        const QImage shown(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                           image.width * 4, QImage::Format_RGB32);
        painter.drawImage(0, 0, shown);
    }

    void keyPressEvent(QKeyEvent* key) override { sendKey(key->isAutoRepeat() ? EventKind::KeyRepeat : EventKind::KeyDown, key); }

    void keyReleaseEvent(QKeyEvent* key) override {
        // The toolkit reports auto-repeat as release and press pairs; only the press counts.
        if (!key->isAutoRepeat()) sendKey(EventKind::KeyUp, key);
    }

    // Tab is a key like any other here, not a move of the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void sendKey(EventKind kind, QKeyEvent* key) {
        Event event;
        event.kind = kind;
        event.source = gadget;
        event.data = keyCodeOf(key);
        event.mods = modifiersOf(key->modifiers());
        event.timeUs = inputTimeUs(key->timestamp(), event.timeUs);
        emitEvent(event);
    }
};

Canvas::Canvas(Gadget* parent, QWidget* widget) : Gadget(GadgetKind::Canvas, parent, widget) {}

Canvas::~Canvas() {
    if (draw::target() == &image_) draw::setTarget(nullptr);
}

Image& Canvas::image() {
    const int w = widget()->width(), h = widget()->height();
    if (image_.width != w || image_.height != h) image_ = Image(w, h, Background);
    touched_ = true;
    return image_;
}

void Canvas::redraw() { emitEvent(EventKind::GadgetPaint, this); }

int Canvas::presentedFrames() const {
    return presented_;
}

const Image& Canvas::shownImage() const {
    return shown_;
}

bool Canvas::showsPlain(uint32_t argb) const {
    return !touched_ && plain_ && plainColour_ == argb && shown_.width == widget()->width() &&
           shown_.height == widget()->height();
}

void Canvas::present() {
    ++presented_;
    touched_ = false;
    if (image_.width == shown_.width && image_.height == shown_.height && image_.pixels == shown_.pixels) return;
    shown_ = image_;
    plainColour_ = shown_.pixels.empty() ? 0 : shown_.pixels[0];
    plain_ = std::all_of(shown_.pixels.begin(), shown_.pixels.end(), [&](uint32_t p) { return p == plainColour_; });
    widget()->update();
}

Canvas* createCanvas(int x, int y, int width, int height, Gadget* parent) {
    if (!parent) return nullptr;
    auto* widget = new CanvasWidget(parent->clientArea());
    auto* canvas = new Canvas(parent, widget);
    widget->gadget = canvas;
    canvas->setShape(x, y, width, height);
    reportMouse(canvas, widget);
    // Beneath every other gadget of its parent, those made before it too: a gadget placed over
    // the canvas is seen and takes the clicks on it.
    widget->lower();
    widget->show();
    return canvas;
}

}  // namespace platform
