#pragma once
// The lesson browser: the dialog in which the user picks a lesson of the user folder for a
// practice run or a listening exercise. It lists the lessons filtered and grouped by difficulty
// level (lesson_list.h), previews the selected lesson's page, and on OK switches the main window
// into the chosen mode with that lesson. Created hidden at start-up, afterwards only shown and
// hidden; while it is shown the main window is disabled.
#include "core/modes.h"
#include "platform/gadgets/button.h"
#include "platform/events/events.h"
#include "platform/html/html_view.h"
#include "platform/gadgets/list_box.h"
#include "platform/gadgets/window.h"
#include "platform/program/owned.h"

struct LektionenBrowser {
    // Entries of Button (5 to 8 stay empty).
    static constexpr int BUT_OK = 0;
    static constexpr int BUT_ALL = 1;   // radio: every level
    static constexpr int BUT_ANF = 2;   // radio: beginners (levels 1 to 3)
    static constexpr int BUT_FORT = 3;  // radio: moderates (3 to 5)
    static constexpr int BUT_EXP = 4;   // radio: experts (5 to 7)

    static Owned<"app", platform::Window*> Window;
    static Owned<"app", platform::Button*> Button[9];
    static Owned<"app", platform::HtmlView*> HtmlView;
    // One item per lesson; its item data is the lesson's file name without folder.
    static Owned<"app", platform::ListBox*> ListBox;
    // The level filter: 0 all, 2 beginners, 4 moderates, 6 experts. Kept between showings.
    static Owned<"app", int> SuchLevel;
    // The mode OK starts: 4 practice run, 5 listening exercise. Kept between showings.
    static Owned<"app", Modus> NextSpielMode;

    // Builds the window, hidden, owned by the main window; once at start-up.
    static void FormLoad();
    // Shows the window over the disabled main window and fills the list; a mode other than Leer becomes
    // NextSpielMode. The first lesson listed is selected, previewed and made the current
    // exercise file; an empty list leaves preview and exercise file as they were.
    static void Show(Modus mode);
    // Element actions of the window's gadgets and every element-select event: OK starts the
    // exercise, a level button refilters, a chosen lesson is previewed and made current.
    static void Event(platform::Event* event);
};
