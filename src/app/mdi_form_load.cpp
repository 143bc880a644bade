// Mdi.FormLoad: builds the main window once at start-up.
#include "app/mdi.h"

using namespace platform;

void Mdi::FormLoad() {
    const int W = WindowBreite, H = WindowHoehe;
    Window = createWindow("{{Vellumore}} Grande (Version 5.0.5)", 0, 0, W, H, nullptr,
                          WindowTitleBar | WindowResizable | WindowMenu | WindowStatus | WindowCenter);

    // The canvas gets its real place from the window-size handling.
    Canvas = createCanvas(0, 0, 2000, 1000, Window);
    Canvas->setLayout(Edge::Aligned, Edge::Free, Edge::Aligned, Edge::Free);

    Menus[MENU_FILE] = createMenu("{{File}}   ", 0, Window);
    Menus[MENU_EXIT] = createMenu("{{Exit}}", MENU_EXIT, Menus[MENU_FILE]);
    Window->updateMenu();
}
