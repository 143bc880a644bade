#pragma once
// Panels: rectangles that hold other gadgets, optionally with a sunken frame and a background
// colour of their own. Children are placed inside the frame: (0, 0) is the first pixel within it.
#include <string>

#include "platform/gadgets/gadgets.h"

namespace platform {

enum PanelStyle : int {
    PanelBorderless = 0,
    PanelSunken = 1,  // a sunken frame around the inside
};

class Panel : public Gadget {
public:
    // The background; without a colour the panel shows the window's own background.
    void setColour(int r, int g, int b);
    bool hasColour() const { return hasColour_; }
    // As 0xRRGGBB; 0 while the panel has no colour of its own.
    int colour() const { return colour_; }
    int style() const { return style_; }
    // Puts the panel above its siblings where they overlap (it is drawn over them and gets the
    // mouse there).
    void raise();
    QWidget* clientArea() const override;

protected:
    friend Panel* createPanel(int, int, int, int, Gadget*, int);
    Panel(Gadget* parent, QWidget* frame, QWidget* inside, int style);

private:
    QWidget* inside_;
    int style_;
    bool hasColour_ = false;
    int colour_ = 0;
};

// A panel at (x, y) of the parent's client area, w x h including its frame.
Panel* createPanel(int x, int y, int width, int height, Gadget* parent, int style = PanelBorderless);

}  // namespace platform
