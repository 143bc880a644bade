// The menu commands of the main window. The dispatcher has stopped any run before a command
// comes here.
#include <string>

#include "app/pages/html_pages.h"
#include "app/info_window/info_fenster.h"
#include "app/lesson_browser/lektionen_browser.h"
#include "app/main_window/internal/load_save_by_mode.h"
#include "app/main_window/internal/main_window_actions_parts.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/settings_dialog/parameter.h"
#include "core/run_state.h"
#include "platform/program/program.h"
#include "settings/folders.h"
#include "sound/midi.h"

using M = Mdi;

namespace {

// Exit: nothing is saved and nothing is asked.
void beenden() {
    if (M::Canvas) {
        platform::freeGadget(M::Canvas);
        M::Canvas = nullptr;
    }
    MIDI::Close();
    platform::endProgram(0);
}

void browser(Modus mode) {
    if (LektionenBrowser::Window) LektionenBrowser::Show(mode);
}

// A fixed page in the current language, in the info window.
void infoSeite() {
    CopyLanguageHtml("info.html");
    InfoFenster::Zeige("info.html");
}

// The manual; without one in the data folder the page for a missing description stands in.
void anleitung() {
    CopyLanguageHtml("anleitung.html");
    if (ApiClass::FileExists(ApiClass::AppPfad() + "anleitung.html"))
        InfoFenster::Zeige("anleitung.html");
    else
        InfoFenster::Zeige("LektionOhneText.html");
}

// One of the list lessons of the data folder as a practice run.
void listenLektion(const std::string& datei) {
    Lauf.ModusWechseln(Modus::Uebung);
    AktDatei = ApiClass::AppPfad() + datei;
    M::StartAls(StartArt::Uebung, 0);
}

}  // namespace

void EinstellungenZeigen() {
    if (!Parameter::Window) return;
    Parameter::Window->show();
    if (M::Window) M::Window->disable();
}

void Mdi::MenuAction(int tag) {
    switch (tag) {
    case MENU_LESSON:
        StartAls(StartArt::Vorauswahl, 1);
        break;
    case MENU_BROWS:
        browser(Modus::Leer);  // for the mode it served last
        break;
    case MENU_OPEN:
        AllLoadingActions();
        break;
    case MENU_SAVE:
        AllSavingActions();
        break;
    case MENU_CLOSE:
        StartAls(StartArt::Schliessen, 1);
        break;
    case MENU_EXIT:
        beenden();
        break;
    case MENU_PLAY:
        browser(Modus::Uebung);
        break;
    case MENU_EDIT:
        StartAls(StartArt::TaktEditor, 1);
        break;
    case MENU_PDF:
        StartAls(StartArt::Export, 1);
        break;
    case MENU_DRUM:
        StartAls(StartArt::DrumEditor, 1);
        break;
    case MENU_PARA:
        EinstellungenZeigen();
        break;
    case MENU_ABOUT:
        infoSeite();
        break;
    case MENU_JUST:
        StartAls(StartArt::Justieren, 1);
        break;
    case MENU_VIER:
        browser(Modus::Hoeren);
        break;
    case MENU_HELP:
        anleitung();
        break;
    case MENU_SUB_5:
        listenLektion("New.RHLA");
        break;
    case MENU_SUB_6:
        listenLektion("Last5.RHLA");
        break;
    case MENU_SUB_7:
        listenLektion("Search.RHLA");
        break;
    default:
        break;
    }
}
