// Combo boxes over QComboBox; only the user's choices (activated) emit GadgetAction.
#include "platform/gadgets/combo_box.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "platform/events/events.h"
#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

// Assumes the widget is the QComboBox that createComboBox made for this gadget.
QComboBox* comboOf(const ComboBox* box) { return static_cast<QComboBox*>(box->widget()); }

}  // namespace

ComboBox::ComboBox(Gadget* parent, QWidget* widget) : Gadget(GadgetKind::ComboBox, parent, widget) {}

void ComboBox::addItem(const std::string& text) {
    QComboBox* box = comboOf(this);
    // Blocks the box's signals until the end of the function, so changes made by the program reach
    // no listener.
    const QSignalBlocker quiet(box);
    // An empty box has index -1. The toolkit makes the first item added current, so restoring -1
    // afterwards keeps none chosen.
    const int chosen = box->currentIndex();
    box->addItem(toQt(text));
    // Adding to an empty box must not choose the new item.
    box->setCurrentIndex(chosen);
}

void ComboBox::clear() {
    const QSignalBlocker quiet(comboOf(this));
    comboOf(this)->clear();
}

int ComboBox::itemCount() const { return comboOf(this)->count(); }

std::string ComboBox::itemText(int index) const {
    if (index < 0 || index >= itemCount()) return {};
    return fromQt(comboOf(this)->itemText(index));
}

void ComboBox::select(int index) {
    QComboBox* box = comboOf(this);
    const QSignalBlocker quiet(box);
    // Any index outside the items becomes -1: with 3 items, select(5) and select(-2) both leave
    // none chosen.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

int ComboBox::selectedIndex() const { return comboOf(this)->currentIndex(); }

// With none chosen the index is -1, which itemText answers with an empty text.
std::string ComboBox::selectedText() const { return itemText(selectedIndex()); }

ComboBox* createComboBox(int x, int y, int width, int height, Gadget* parent) {
    if (!parent) return nullptr;
    auto* widget = new QComboBox(parent->clientArea());
    widget->setEditable(false);
    widget->setMaxVisibleItems(20);
    auto* box = new ComboBox(parent, widget);
    box->setShape(x, y, width, height);
    // activated fires only for the user's choice, also when the same item is chosen again; the
    // event carries the chosen index.
    QObject::connect(widget, &QComboBox::activated,
                     [box](int index) { emitEvent(EventKind::GadgetAction, box, index); });
    widget->show();
    return box;
}

}  // namespace platform
