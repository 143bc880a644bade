// Panels over QFrame: an inner widget inside the frame is the client area for the children.
#include "platform/gadgets/panel.h"

#include <QFrame>
#include <QPalette>
#include <QResizeEvent>

#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

// Keeps the inside covering the frame's contents when the frame changes size.
class PanelFrame : public QFrame {
public:
    // inside is a child of the frame, so Qt deletes it with the frame; it is the widget that child
    // gadgets are placed on.
    explicit PanelFrame(QWidget* parent) : QFrame(parent) {
        inside = new QWidget(this);
        inside->setObjectName(QStringLiteral("panelInside"));
    }
    QWidget* inside;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        // contentsRect excludes the frame line: with PanelSunken and a 1-pixel line, an 80x40
        // frame gets an inside of 78x38 at (1, 1).
        inside->setGeometry(contentsRect());
    }
};

}  // namespace

Panel::Panel(Gadget* parent, QWidget* frame, QWidget* inside, int style)
    : Gadget(GadgetKind::Panel, parent, frame), inside_(inside), style_(style) {}

QWidget* Panel::clientArea() const { return inside_; }

void Panel::raise() { widget()->raise(); }

void Panel::setColour(int r, int g, int b) {
    hasColour_ = true;
    // Each channel is masked to 8 bits and packed: (255, 128, 0) gives 0xFF8000.
    colour_ = (r & 255) << 16 | (g & 255) << 8 | (b & 255);
    QWidget* frame = widget();
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor(r, g, b));
    frame->setPalette(palette);
    // Without autoFillBackground the palette's Window colour is not painted and the parent shows
    // through.
    frame->setAutoFillBackground(true);
}

Panel* createPanel(int x, int y, int width, int height, Gadget* parent, int style) {
    if (!parent) return nullptr;
    auto* frame = new PanelFrame(parent->clientArea());
    // Only the PanelSunken bit is tested; any other bits are kept in style_ but change nothing
    // here.
    if (style & PanelSunken) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(1);
    }
    auto* panel = new Panel(parent, frame, frame->inside, style);
    panel->setShape(x, y, width, height);
    // Placed now rather than left to resizeEvent, which Qt holds back for a widget not yet shown.
    frame->inside->setGeometry(frame->contentsRect());
    frame->show();
    return panel;
}

}  // namespace platform
