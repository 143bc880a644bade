/*
 * Assigns the start values straight to the shared globals and calls the preselection's own resets
 * for its slider and drag. The search lines are emptied in place, so SuchZeile keeps its size.
 * PictureChanged is called last, once the stored window size is back to 990 by 440.
 */
#include "app/startup/internal/window_state.h"

#include <algorithm>

#include "app/application/application.h"
#include "app/bar_editor/bar_editor.h"
#include "app/drum_editor/drum_editor.h"
#include "app/lesson_browser/lektionen_browser.h"
#include "app/lesson_browser/lesson_list.h"
#include "app/main_window/main_window_actions.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/preselection/preselection.h"
#include "core/picture.h"

void ResetWindowState() {
    AktDatei.clear();
    MausX = MausY = 0;

    EditorNotenWert = 0;
    EditorArt = 0;
    EditorLaenge = 96;
    EditorTon = 2;
    EditorPause = 0;
    EditorBogen = 0;
    EditorZielSystem = 0;
    EditorBalken = 2;
    EditorZweiSysteme = 0;
    // Every toggle state goes back to 0, whatever the array's length.
    std::fill(std::begin(ButtonStatus), std::end(ButtonStatus), 0);

    DrumGitterX = 80;
    DrumGitterY = 60;
    DrumNamenBreite = 160;
    DrumZeilenHoehe = 25;
    DrumZellenBreite = 50;
    DrumKlickSpalte = -1;
    DrumKlickZeile = 0;
    DrumWahlZeile = 0;

    ResetWartendenSchieber();

    for (std::string& zeile : SuchZeile) zeile.clear();
    SuchAnzahl = 0;
    MarkierterStep = -1;
    ResetZug();

    LektionenBrowser::SuchLevel = LevelAlle;
    LektionenBrowser::NextSpielMode = Modus::Uebung;

    Mdi::WindowBreite = 990;
    Mdi::WindowHoehe = 440;
    PictureChanged();
}
