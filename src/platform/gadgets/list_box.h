#pragma once
// List boxes: a list of texts, each with a text of item data, of which one (or none) is
// selected. Items are shown as given (not localized). When the user selects an item, GadgetSelect
// is emitted with data = its index; a double click emits GadgetAction with data = its index. A
// selection made by the program emits nothing.
#include <string>
#include <vector>

#include "platform/gadgets/gadgets.h"

namespace platform {

struct ListItem {
    std::string text;
    std::string data;
    bool operator==(const ListItem&) const = default;
};

class ListBox : public Gadget {
public:
    // The items from now on, in this order, none selected. Items equal to those shown already
    // stay as they are, and the list keeps its layout: a list of thousands is filled once.
    void setItems(const std::vector<ListItem>& items);
    int itemCount() const;
    // Test seam: the text of an item, empty outside the items.
    std::string itemText(int index) const;
    std::string itemData(int index) const;
    // An index outside the items selects none.
    void select(int index);
    // Test seam: the item selected, -1 when none is.
    int selectedIndex() const;
    // The interface font of the list at this point size, in the family given ("" keeps it).
    void setFont(const std::string& family, int pointSize);

private:
    friend ListBox* createListBox(int, int, int, int, Gadget*);
    ListBox(Gadget* parent, QWidget* widget);
    std::vector<ListItem> items_;  // as last set
};

ListBox* createListBox(int x, int y, int width, int height, Gadget* parent);

}  // namespace platform
