#pragma once
// Windows: a title bar, a client area in which gadgets are placed, optionally a menu bar and a
// status line. Using the close box emits WindowClose (the window stays open: the handler decides);
// in a tool window (a dialog) the Escape key does the same. A change of the client size emits
// WindowSize with x, y = the new client width and height.
#include <string>

#include "platform/gadgets/gadgets.h"

namespace platform {

enum WindowStyle : int {
    WindowTitleBar = 1,
    WindowResizable = 2,
    WindowMenu = 4,     // has a menu bar
    WindowStatus = 8,   // has a status line
    WindowCenter = 16,  // centred on the desktop, or over its owner each time it is shown
    WindowHidden = 32,  // created hidden
    WindowTool = 64,    // a tool window of its owner (a dialog)
};

class Window : public Gadget {
public:
    // Width and height are those of the client area.
    void setShape(int x, int y, int width, int height) override;
    int x() const override;
    int y() const override;
    int width() const override;
    int height() const override;
    void setStatusText(const std::string& text);
    // Test seam: the status text as shown.
    std::string statusText() const;
    // Shows the menu bar with its items as they are now.
    void updateMenu();
    void show() override;
    // A dialog that held the focus gives it back to its owner.
    void hide() override;
    void activate() override;
    void enable() override;
    // Disables what the window holds, not the window itself: its dialogs stay usable. While it is
    // disabled, a shown dialog of it keeps the keyboard: a click on the window (its menu bar, its
    // toolbar), which a window manager answers by activating it, makes the dialog active again.
    void disable() override;
    bool isEnabled() const override;
    Window* owner() const { return owner_; }
    int style() const { return style_; }
    QWidget* clientArea() const override;

private:
    friend Window* createWindow(const std::string&, int, int, int, int, Window*, int);
    Window(QWidget* widget, Window* owner, int style);
    void centre();
    void setEnabledInside(bool on);
    void showText(const std::string& localized) override;

    Window* owner_;
    int style_;
    std::string statusSource_;
};

// A window; owner is the main window for tool windows (dialogs), else null.
Window* createWindow(const std::string& title, int x, int y, int width, int height, Window* owner, int style);

}  // namespace platform
