#pragma once
// Combo boxes: a drop-down list of texts of which one (or none) is chosen. Items are shown as
// given: they are not localized and a change of language leaves them as they are (pass an item
// through platform::localize when adding it to have it in the language of that moment). A choice
// by the user emits GadgetAction with the combo box as source and data = the chosen index; a
// choice made by the program emits nothing.
#include <string>

#include "platform/gadgets/gadgets.h"

namespace platform {

class ComboBox : public Gadget {
public:
    void addItem(const std::string& text);
    void clear();
    int itemCount() const;
    std::string itemText(int index) const;  // empty outside the items
    // An index outside the items chooses none.
    void select(int index);
    int selectedIndex() const;  // -1 when none is chosen
    std::string selectedText() const;

private:
    friend ComboBox* createComboBox(int, int, int, int, Gadget*);
    ComboBox(Gadget* parent, QWidget* widget);
};

ComboBox* createComboBox(int x, int y, int width, int height, Gadget* parent);

}  // namespace platform
