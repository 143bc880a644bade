// Picture panels: a borderless panel that paints its picture centred and reports the mouse.
#include "platform/gadgets/picture_panel.h"

#include <QFrame>
#include <QImage>
#include <QPainter>

#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

class PictureFrame : public QFrame {
public:
    explicit PictureFrame(QWidget* parent) : QFrame(parent) {}
    // Points to the panel's own copy, set by setPicture; paintEvent draws nothing while it is null
    // or the picture is empty.
    const Image* picture = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        if (!picture || picture->empty()) return;
        // The QImage wraps the pixels without copying, 4 bytes per pixel and no row padding; it
        // lives only for this paint.
        const QImage shown(reinterpret_cast<const uchar*>(picture->pixels.data()), picture->width,
                           picture->height, picture->width * 4, QImage::Format_ARGB32);
        QPainter painter(this);
        // Centred with integer division: a 40-wide picture in a 45-wide panel starts at x = 2. A
        // picture larger than the panel gets a negative offset and is cut on both sides.
        painter.drawImage((width() - picture->width) / 2, (height() - picture->height) / 2, shown);
    }
};

}  // namespace

// The frame is its own client area, so children go on the frame itself with no inner widget.
PicturePanel::PicturePanel(Gadget* parent, QWidget* frame) : Panel(parent, frame, frame, PanelBorderless) {}

void PicturePanel::setPicture(const Image& picture) {
    // The panel keeps its own copy, so the frame's pointer does not depend on the caller's image;
    // update schedules a repaint.
    picture_ = picture;
    static_cast<PictureFrame*>(widget())->picture = &picture_;
    widget()->update();
}

PicturePanel* createPicturePanel(int x, int y, int width, int height, Gadget* parent, const Image& picture) {
    if (!parent) return nullptr;
    auto* frame = new PictureFrame(parent->clientArea());
    auto* panel = new PicturePanel(parent, frame);
    panel->setShape(x, y, width, height);
    panel->setPicture(picture);
    reportMouse(panel, frame);
    frame->show();
    return panel;
}

}  // namespace platform
