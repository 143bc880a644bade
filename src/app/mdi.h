#pragma once
// The main window (a minimal one for now: the window, its menu bar with the File menu, the status
// line and the canvas). Other windows open over it; every other module reaches its gadgets here.
#include "platform/canvas.h"
#include "platform/menu.h"
#include "platform/window.h"

struct Mdi {
    // Menu tags; an item with a tag is stored in Menus at the index of its tag.
    static constexpr int MENU_FILE = 1;
    static constexpr int MENU_START = 2;
    static constexpr int MENU_OPTI = 3;
    static constexpr int MENU_EXIT = 13;

    static platform::Window* Window;
    static platform::Canvas* Canvas;
    static platform::MenuItem* Menus[50];

    // Size of the window's client area at creation.
    static int WindowBreite;
    static int WindowHoehe;

    // Builds the main window once at start-up.
    static void FormLoad();
};
