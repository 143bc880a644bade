// Progress bars over QProgressBar, in thousandths.
#include "platform/gadgets/progress_bar.h"

#include <QProgressBar>

#include <algorithm>

#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {

ProgressBar::ProgressBar(Gadget* parent, QWidget* widget) : Gadget(GadgetKind::ProgressBar, parent, widget) {}

void ProgressBar::setValue(float fraction) {
    if (!(fraction >= 0)) fraction = 0;  // also NaN
    value_ = std::min(fraction, 1.0f);
    // Scaled to the widget's 0 ... 1000 range and rounded: 0.4996 gives 500, 0.0004 gives 0.
    static_cast<QProgressBar*>(widget())->setValue(int(value_ * 1000 + 0.5f));
}

ProgressBar* createProgressBar(int x, int y, int width, int height, Gadget* parent) {
    if (!parent) return nullptr;
    auto* widget = new QProgressBar(parent->clientArea());
    // Thousandths let setValue's fraction map to whole steps; the text is hidden so no percentage
    // is drawn.
    widget->setRange(0, 1000);
    widget->setValue(0);
    widget->setTextVisible(false);
    auto* bar = new ProgressBar(parent, widget);
    bar->setShape(x, y, width, height);
    widget->show();
    return bar;
}

}  // namespace platform
