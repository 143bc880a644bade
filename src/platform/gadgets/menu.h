#pragma once
// Menus: items with integer tags in a window's menu bar. An item given to a window is a top-level
// menu; an item given to another item makes that item a submenu. An item with an empty text and
// tag 0 is a separator. Choosing an item emits MenuAction with data = its tag. No check marks, no
// keyboard shortcuts; texts are shown as given, trailing blanks included.
#include <string>

#include "platform/gadgets/gadgets.h"

class QAction;
class QMenu;

namespace platform {

class MenuItem : public Gadget {
public:
    ~MenuItem() override;
    int tag() const { return tag_; }
    void enable() override;
    void disable() override;
    bool isEnabled() const override;
    // Names the item, and its menu when it opens one.
    void setName(const std::string& name) override;
    // Test seam: whether the item is a separator.
    bool isSeparator() const;
    // The item the user chooses to run it; for src/platform/ and tests.
    QAction* action() const { return action_; }

private:
    friend MenuItem* createMenu(const std::string&, int, Gadget*);
    MenuItem(Gadget* parent, int tag);
    QMenu* submenu();  // turns the item into a submenu on its first child
    void showText(const std::string& localized) override;

    int tag_;
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
};

// parent: a window with a menu bar, or another menu item.
MenuItem* createMenu(const std::string& text, int tag, Gadget* parent);

}  // namespace platform
