// Sliders: the stepper is two arrow buttons over a value of its own; the track bar is a QSlider
// and the scroll bar a QScrollBar. Values set by the program are set with the signals blocked,
// so only the user's changes emit GadgetAction.
#include "platform/gadgets/slider.h"

#include <QAbstractSlider>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

#include "platform/events/events.h"
#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

// Two arrow buttons side by side (or one above the other); each click moves the value by one.
class StepperWidget : public QWidget {
public:
    // The buttons are children, deleted with the widget. Auto-repeat makes a held button click
    // again and again, each click one step.
    StepperWidget(QWidget* parent, bool vertical) : QWidget(parent), vertical_(vertical) {
        down = new QToolButton(this);
        up = new QToolButton(this);
        down->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
        up->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
        down->setAutoRepeat(true);
        up->setAutoRepeat(true);
    }
    QToolButton* down;
    QToolButton* up;
    // The stepper's own range and value; a QToolButton holds no value, so Slider reads and writes
    // these for the Stepper form.
    int minimum = 0, maximum = 0, value = 0;

protected:
    // An odd size gives the extra pixel to the second button: a height of 25 makes up 12 high and
    // down 13.
    void resizeEvent(QResizeEvent*) override {
        if (vertical_) {
            up->setGeometry(0, 0, width(), height() / 2);
            down->setGeometry(0, height() / 2, width(), height() - height() / 2);
        } else {
            down->setGeometry(0, 0, width() / 2, height());
            up->setGeometry(width() / 2, 0, width() - width() / 2, height());
        }
    }

private:
    bool vertical_;
};

}  // namespace

Slider::Slider(Gadget* parent, QWidget* widget, SliderForm form, SliderOrientation orientation)
    : Gadget(GadgetKind::Slider, parent, widget), form_(form), orientation_(orientation) {}

void Slider::setRange(int min, int max) {
    // Reversed bounds are swapped: setRange(10, 0) gives 0 ... 10.
    if (max < min) std::swap(min, max);
    if (form_ == SliderForm::Stepper) {
        auto* stepper = static_cast<StepperWidget*>(widget());
        stepper->minimum = min;
        stepper->maximum = max;
        // The stepper clamps its value itself. QAbstractSlider moves its value into a new range
        // and emits valueChanged, which the blocker below keeps quiet.
        stepper->value = std::clamp(stepper->value, min, max);
        return;
    }
    auto* slider = static_cast<QAbstractSlider*>(widget());
    const QSignalBlocker quiet(slider);
    slider->setRange(min, max);
}

void Slider::setScrollRange(int visible, int total) {
    // visible is at least 1 and total at least visible, so 0 ... total - visible is never
    // negative: (20, 100) gives 0 ... 80, (0, -5) gives 0 ... 0.
    visible_ = std::max(1, visible);
    total_ = std::max(visible_, total);
    if (form_ == SliderForm::Stepper) {
        // The stepper has no page step; it only takes the range.
        setRange(0, total_ - visible_);
        return;
    }
    auto* slider = static_cast<QAbstractSlider*>(widget());
    const QSignalBlocker quiet(slider);
    slider->setRange(0, total_ - visible_);
    // The page step is how far a click in the trough moves, and for a scroll bar it also sizes the
    // handle against the range.
    slider->setPageStep(visible_);
}

// Read from the stepper's fields or from the Qt widget, whichever holds the range for this form.
int Slider::minimum() const {
    if (form_ == SliderForm::Stepper) return static_cast<StepperWidget*>(widget())->minimum;
    return static_cast<QAbstractSlider*>(widget())->minimum();
}

int Slider::maximum() const {
    if (form_ == SliderForm::Stepper) return static_cast<StepperWidget*>(widget())->maximum;
    return static_cast<QAbstractSlider*>(widget())->maximum();
}

void Slider::setValue(int value) {
    if (form_ == SliderForm::Stepper) {
        auto* stepper = static_cast<StepperWidget*>(widget());
        // Clamped here for the stepper; the Qt forms keep their value within their range
        // themselves.
        stepper->value = std::clamp(value, stepper->minimum, stepper->maximum);
        return;
    }
    auto* slider = static_cast<QAbstractSlider*>(widget());
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
}

int Slider::value() const {
    if (form_ == SliderForm::Stepper) return static_cast<StepperWidget*>(widget())->value;
    return static_cast<QAbstractSlider*>(widget())->value();
}

Slider* createSlider(int x, int y, int width, int height, Gadget* parent, SliderForm form, SliderOrientation orientation) {
    if (!parent) return nullptr;
    const bool vertical = orientation == SliderOrientation::Vertical;
    const Qt::Orientation qtOrientation = vertical ? Qt::Vertical : Qt::Horizontal;
    QWidget* widget = nullptr;
    switch (form) {
    case SliderForm::Stepper:
        widget = new StepperWidget(parent->clientArea(), vertical);
        break;
    case SliderForm::Track: {
        auto* track = new QSlider(qtOrientation, parent->clientArea());
        track->setTickPosition(QSlider::NoTicks);
        widget = track;
        break;
    }
    case SliderForm::ScrollBar:
        widget = new QScrollBar(qtOrientation, parent->clientArea());
        break;
    }
    auto* slider = new Slider(parent, widget, form, orientation);
    slider->setShape(x, y, width, height);
    // Every form starts with the range 0 ... 10 until the program sets one.
    slider->setRange(0, 10);

    if (form == SliderForm::Stepper) {
        auto* stepper = static_cast<StepperWidget*>(widget);
        // step runs only on the user's clicks, so it alone emits for a stepper; setValue changes
        // stepper->value silently.
        auto step = [slider, stepper](int by) {
            const int next = std::clamp(stepper->value + by, stepper->minimum, stepper->maximum);
            if (next == stepper->value) return;  // a step beyond either end changes nothing
            stepper->value = next;
            emitEvent(EventKind::GadgetAction, slider, next);
        };
        QObject::connect(stepper->down, &QToolButton::clicked, [step] { step(-1); });
        QObject::connect(stepper->up, &QToolButton::clicked, [step] { step(1); });
    } else {
        auto* qtSlider = static_cast<QAbstractSlider*>(widget);
        // Fires for the user's dragging, clicks and keys; changes by the program are held back by
        // the QSignalBlocker in the setters.
        QObject::connect(qtSlider, &QAbstractSlider::valueChanged,
                         [slider](int value) { emitEvent(EventKind::GadgetAction, slider, value); });
    }
    widget->show();
    return slider;
}

}  // namespace platform
