#pragma once
// The gadget map, for tests that drive the whole program from outside as a user would.
namespace platform {

// Test seam: when the environment variable VELLUMORE_GADGET_MAP names a file, the program keeps
// a map of its named gadgets there (Gadget::setName, ToolBar::setItemNames), rewritten whole
// (through the safe write) whenever one of them is shown, hidden, moved, resized, enabled or
// disabled, raised or lowered, a window is activated, a named list changes or scrolls, or a named
// label's text changes. One line per gadget shown, its fields separated by tabs:
//     path  x  y  width  height  state  text
// path: the names from the window down to the gadget, joined by "/" ("main/toolbar/settings");
// a toolbar's named items and a named list's visible rows ("row0", "row1", ...) come under it,
// a window's named menus under its "menu" ("main/menu/options"), and while a menu is open, its
// named items under the menu ("main/menu/options/help").
// x, y: its top left corner on the screen; state: "enabled" or "disabled", then ",active" for the
// active window, ",pressed" for a pressed toolbar item, ",selected" for a selected row, ",covered"
// for a gadget over whose centre another gadget of its window lies (a click there would not reach
// it); text: a window's title, a button's or a label's text (a window's status line is its label
// "status", "main/status"), a row's or a menu item's text. Without the variable nothing is
// watched.
// Called with initPlatform wherever a gadget starts the toolkit: a window, the file requester, a
// message box (every widget lives in one of them); later calls do nothing.
void startGadgetMap();

}  // namespace platform
