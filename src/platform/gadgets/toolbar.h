#pragma once
// The toolbar of a window, made from one picture: a strip of square icons side by side (as wide
// as the strip is high); icon n becomes item n. An icon that is completely blank (every pixel
// transparent, or every pixel of one colour) becomes a separator. Items are addressed by index.
//
// A click on an item emits GadgetAction with the toolbar as source and data = the item's index.
// An item shown pressed is pressed and released by the program alone: a click does not change it.
#include <cstddef>  // image.h uses size_t
#include <string>
#include <vector>

#include "platform/gadgets/gadgets.h"
#include "platform/drawing/image.h"

class QAction;

namespace platform {

class Window;

class ToolBar : public Gadget {
public:
    ~ToolBar() override;
    int itemCount() const { return int(items_.size()); }
    // Test seam: whether the item is a separator.
    bool isSeparator(int index) const;
    // Items outside the toolbar are ignored (and read as disabled and released).
    void enableItem(int index);
    void disableItem(int index);
    // Test seam: whether the item is enabled.
    bool isItemEnabled(int index) const;
    void pressItem(int index);
    void releaseItem(int index);
    bool isItemPressed(int index) const;
    // Item i gets tips[i] as its tool tip, kept as source text and shown localized (again after
    // each change of language); items beyond the list keep theirs.
    void setItemTips(const std::vector<std::string>& tips);
    // Test seam: the item's tool tip as shown now.
    std::string itemTip(int index) const;
    // Item i gets names[i] as its name (Gadget::setName); "" leaves an item unnamed.
    void setItemNames(const std::vector<std::string>& names);
    int iconSize() const { return iconSize_; }
    // The item's action; for src/platform/ and tests.
    QAction* action(int index) const;

private:
    friend ToolBar* createToolBar(const Image&, Window*);
    ToolBar(Window* window, QWidget* widget, int iconSize);
    void showTips();

    struct Item {
        QAction* action = nullptr;  // null for a separator
        bool separator = false;
        bool pressed = false;
        std::string tipSource;
    };
    std::vector<Item> items_;
    int iconSize_;
    int languageListener_ = -1;
};

// The window's toolbar, made from the icon strip; null when the picture is empty or the window
// is null.
ToolBar* createToolBar(const Image& iconStrip, Window* window);

}  // namespace platform
