#pragma once
// The canvas: a gadget that shows an RGBA image of its own size. redraw() emits GadgetPaint and
// returns only after every hook has run, so the paint handler draws at once; present() puts the
// image on the screen, or sends nothing when it equals the picture shown already. The canvas takes the keyboard focus when clicked and reports key and mouse
// events with itself as source and canvas coordinates. It lies beneath the other gadgets of its
// parent, whichever was made first, so that a gadget shown over it is seen and takes the clicks.
#include "platform/gadgets/gadgets.h"
#include "platform/drawing/image.h"

namespace platform {

class Canvas : public Gadget {
public:
    // A canvas freed while its image is the drawing target leaves no target behind.
    ~Canvas() override;
    // The image to draw into: always the canvas's current size.
    Image& image();
    void redraw();
    void present();
    // True while the screen shows a picture of this one colour, filling the canvas at its
    // current size, and the image has not been handed out for drawing since: a redraw that would
    // clear it to that colour has nothing to do.
    bool showsPlain(uint32_t argb) const;
    // Test seam: the number of frames presented so far.
    int presentedFrames() const;
    // Test seam: the picture on the screen, as last presented.
    const Image& shownImage() const;

private:
    friend Canvas* createCanvas(int, int, int, int, Gadget*);
    friend class CanvasWidget;
    Canvas(Gadget* parent, QWidget* widget);

    Image image_;
    Image shown_;              // what was last put on the screen
    bool touched_ = true;      // the image was handed out since the last present
    bool plain_ = false;       // shown_ is of one colour, plainColour_
    uint32_t plainColour_ = 0;
    int presented_ = 0;
};

Canvas* createCanvas(int x, int y, int width, int height, Gadget* parent);

}  // namespace platform
