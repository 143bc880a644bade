// The menu tree of the main window. Texts are kept exactly, trailing blanks included: they widen
// the menus. A separator is an item with an empty text and tag 0.
#include "app/main_window_gadgets/mdi.h"
#include "app/main_window/internal/mdi_build.h"

using namespace platform;

namespace {

// An item with a tag, stored in Menus at the index of its tag.
void Item(const char* text, int tag, MenuItem* parent) { Mdi::Menus[tag] = createMenu(text, tag, parent); }
void Separator(MenuItem* parent) { createMenu("", 0, parent); }

}  // namespace

void mdi_build::Menus() {
    using M = Mdi;
    MenuItem* file = M::Menus[M::MENU_FILE] = createMenu("{{File}}   ", 0, M::Window);
    Item("{{Exercise Browser}}                   ", M::MENU_BROWS, file);
    Item("{{Open}}                   ", M::MENU_OPEN, file);
    MenuItem* recent = M::Menus[M::MENU_RECENT] = createMenu("{{Automatic Exercises}}...", 0, file);
    Item("{{Recent Bar}}", M::MENU_SUB_5, recent);
    Item("{{Recent 5 Bars}}", M::MENU_SUB_6, recent);
    Item("{{Preselection Bars}}", M::MENU_SUB_7, recent);
    Separator(file);
    Item("{{Save as}}...", M::MENU_SAVE, file);
    Separator(file);
    Item("{{Close}}", M::MENU_CLOSE, file);
    Separator(file);
    Item("{{Export Exercise as PDF}}", M::MENU_PDF, file);
    Separator(file);
    Item("{{Exit}}", M::MENU_EXIT, file);

    MenuItem* themes = M::Menus[M::MENU_START] = createMenu("{{Themes}}   ", 0, M::Window);
    Item("{{Practice rhythm}}", M::MENU_PLAY, themes);
    Item("{{Hear rhythms}}                ", M::MENU_VIER, themes);
    Item("{{Drums}}", M::MENU_DRUM, themes);
    Separator(themes);
    Item("{{Create new bars}}", M::MENU_EDIT, themes);
    Item("{{Create exercise}}", M::MENU_LESSON, themes);

    MenuItem* options = M::Menus[M::MENU_OPTI] = createMenu("{{Options}}   ", 0, M::Window);
    Item("{{Info about}} Vellumore", M::MENU_ABOUT, options);
    Item("{{Program settings}}", M::MENU_PARA, options);
    Item("{{Adjustment}}", M::MENU_JUST, options);
    Item("{{Help}}", M::MENU_HELP, options);
    Item("{{MIKRO}}", M::MENU_MIKRO, options);

    file->setName("file");
    themes->setName("themes");
    options->setName("options");
    M::Menus[M::MENU_ABOUT]->setName("info");
    M::Menus[M::MENU_PARA]->setName("settings");
    M::Menus[M::MENU_JUST]->setName("adjustment");
    M::Menus[M::MENU_HELP]->setName("help");

    // Never enabled; enabled once every built-in bar picture is loaded; enabled by the mode switch.
    M::Menus[M::MENU_MIKRO]->disable();
    M::Menus[M::MENU_LESSON]->disable();
    M::Menus[M::MENU_PDF]->disable();
    M::Window->updateMenu();
}
