#pragma once
// The canvas: a gadget that shows an RGBA image of its own size. redraw() emits GadgetPaint and
// returns only after every hook has run, so the paint handler draws at once; present() puts the
// image on the screen. The canvas takes the keyboard focus when clicked and reports key and mouse
// events with itself as source and canvas coordinates.
#include "platform/gadgets.h"
#include "platform/image.h"

namespace platform {

class Canvas : public Gadget {
public:
    // The image to draw into: always the canvas's current size.
    Image& image();
    void redraw();
    void present();
    // For tests: the number of frames presented so far.
    int presentedFrames() const { return presented_; }

private:
    friend Canvas* createCanvas(int, int, int, int, Gadget*);
    friend class CanvasWidget;
    Canvas(Gadget* parent, QWidget* widget);

    Image image_;
    int presented_ = 0;
};

Canvas* createCanvas(int x, int y, int width, int height, Gadget* parent);

}  // namespace platform
