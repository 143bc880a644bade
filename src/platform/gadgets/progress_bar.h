#pragma once
// Progress bars: a bar filled to a fraction from 0 to 1.
#include "platform/gadgets/gadgets.h"

namespace platform {

class ProgressBar : public Gadget {
public:
    // Kept within 0 ... 1.
    void setValue(float fraction);
    float value() const { return value_; }

private:
    friend ProgressBar* createProgressBar(int, int, int, int, Gadget*);
    ProgressBar(Gadget* parent, QWidget* widget);
    float value_ = 0;
};

ProgressBar* createProgressBar(int x, int y, int width, int height, Gadget* parent);

}  // namespace platform
