#pragma once
// Picture panels: borderless panels that show a picture, centred, on their background colour and
// report mouse presses, releases and moves over them (MouseDown data = button: 1 left, 2 right,
// 3 middle). The program uses them as buttons whose look it sets itself.
#include <cstddef>  // image.h uses size_t
#include "platform/drawing/image.h"
#include "platform/gadgets/panel.h"

namespace platform {

class PicturePanel : public Panel {
public:
    void setPicture(const Image& picture);
    const Image& picture() const { return picture_; }

private:
    friend PicturePanel* createPicturePanel(int, int, int, int, Gadget*, const Image&);
    PicturePanel(Gadget* parent, QWidget* frame);
    Image picture_;
};

PicturePanel* createPicturePanel(int x, int y, int width, int height, Gadget* parent, const Image& picture);

}  // namespace platform
