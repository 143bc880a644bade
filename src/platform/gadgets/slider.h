#pragma once
// Sliders in three forms: a stepper (two arrow buttons that move the value by one), a track bar
// and a scroll bar. A change by the user emits GadgetAction with the slider as source and data =
// the new value; a value set by the program emits nothing.
#include "platform/gadgets/gadgets.h"

namespace platform {

enum class SliderForm { Stepper, Track, ScrollBar };
enum class SliderOrientation { Horizontal, Vertical };

class Slider : public Gadget {
public:
    SliderForm form() const { return form_; }
    SliderOrientation orientation() const { return orientation_; }
    // Stepper and track bar: the values min ... max.
    void setRange(int min, int max);
    // Scroll bar: a visible part of a total; the value runs from 0 to total - visible.
    void setScrollRange(int visible, int total);
    // Test seams: the range.
    int minimum() const;
    int maximum() const;
    int visible() const { return visible_; }
    int total() const { return total_; }
    // Kept within the range.
    void setValue(int value);
    int value() const;

private:
    friend Slider* createSlider(int, int, int, int, Gadget*, SliderForm, SliderOrientation);
    Slider(Gadget* parent, QWidget* widget, SliderForm form, SliderOrientation orientation);

    SliderForm form_;
    SliderOrientation orientation_;
    int visible_ = 1, total_ = 1;
};

Slider* createSlider(int x, int y, int width, int height, Gadget* parent, SliderForm form,
                     SliderOrientation orientation = SliderOrientation::Horizontal);

}  // namespace platform
