#pragma once
// The info window: a dialog over the main window that shows a page of the data folder (the lesson
// page before an exercise, the result page after it, the information page and the manual).
// Created hidden at start-up and afterwards only shown and hidden; while it is shown the main
// window is disabled. Its OK button (Enter) and its close box hide it and enable the main window
// again; in a practice run they also start the run 300 ms later (see Bestaetigt).
#include <string>

#include "platform/gadgets/button.h"
#include "platform/events/events.h"
#include "platform/html/html_view.h"
#include "platform/gadgets/window.h"
#include "platform/program/owned.h"

struct InfoFenster {
    static constexpr int BUT_OK = 0;

    static Owned<"app", platform::Window*> Window;
    static Owned<"app", platform::Button*> Button[3];  // only BUT_OK is created
    static Owned<"app", platform::HtmlView*> HtmlView;

    // Builds the window, hidden, owned by the main window, once at start-up, and installs it as the
    // listening exercise's way of showing its lesson page.
    static void FormLoad();

    // Shows the window over the disabled main window with the page of that name in the data
    // folder ("Lektion.html", "Bewertung.html", "info.html", ...).
    static void Zeige(const std::string& seite);

    // The element actions of the window: its OK button confirms, anything else does nothing.
    static void Event(platform::Event* event);
    // OK or the close box: the window goes, the main window is enabled, and in the practice mode
    // (4) the run starts 300 ms later.
    static void Bestaetigt();
};

// The lesson page of a lesson file of the user folder, wide, in the info window: shown when a
// lesson is opened for a practice run or a listening exercise.
void ZeigeLektion(const std::string& file);

// The result page of the exercise now closing (lesson, bars worked, average and grade word) in
// the info window.
void ZeigeBewertung();
