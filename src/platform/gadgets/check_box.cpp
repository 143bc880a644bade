// Check boxes over QCheckBox and radio boxes over QRadioButton. The toolkit's own grouping of
// radio buttons is off: our grouping (the radio boxes of one parent) also allows none chosen.
#include "platform/gadgets/check_box.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

#include "platform/events/events.h"
#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

QAbstractButton* buttonOf(const CheckBox* box) { return static_cast<QAbstractButton*>(box->widget()); }

}  // namespace

CheckBox::CheckBox(Gadget* parent, QWidget* widget, CheckBoxKind kind)
    : Gadget(GadgetKind::Button, parent, widget), checkKind_(kind) {}

void CheckBox::setChecked(bool checked) {
    buttonOf(this)->setChecked(checked);
    if (!checked || checkKind_ != CheckBoxKind::Radio || !parent()) return;
    for (Gadget* sibling : parent()->children()) {
        auto* other = dynamic_cast<CheckBox*>(sibling);
        if (other && other != this && other->checkKind_ == CheckBoxKind::Radio) buttonOf(other)->setChecked(false);
    }
}

bool CheckBox::isChecked() const { return buttonOf(this)->isChecked(); }

void CheckBox::showText(const std::string& localized) {
    // "&" would make the next letter a keyboard mnemonic.
    buttonOf(this)->setText(toQt(localized).replace(QLatin1Char('&'), QLatin1String("&&")));
}

CheckBox* createCheckBox(const std::string& text, int x, int y, int width, int height, Gadget* parent,
                         CheckBoxKind kind) {
    if (!parent) return nullptr;
    QAbstractButton* widget = nullptr;
    if (kind == CheckBoxKind::Radio) {
        auto* radio = new QRadioButton(parent->clientArea());
        radio->setAutoExclusive(false);
        widget = radio;
    } else {
        widget = new QCheckBox(parent->clientArea());
    }
    auto* box = new CheckBox(parent, widget, kind);
    box->setShape(x, y, width, height);
    box->setText(text);
    QObject::connect(widget, &QAbstractButton::clicked, [box, widget](bool) {
        // A chosen radio box stays chosen when clicked again and clears the others of its group.
        if (box->checkKind() == CheckBoxKind::Radio) box->setChecked(true);
        emitEvent(EventKind::GadgetAction, box, widget->isChecked() ? 1 : 0);
    });
    widget->show();
    return box;
}

}  // namespace platform
