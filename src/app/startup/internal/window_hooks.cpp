// The window's side of the lower layers' hooks: status texts into the main window's status line,
// the preselection search after a lesson is read, the export panel's bar name, the bar editor's
// tool panels for a selected note, the drum panel, "Create exercise" once the bar pictures are
// loaded, the settings dialog's MIDI input page, the practice panel's labels and progress bar, and
// the listening exercise's lesson page.
#include "app/startup/internal/window_hooks.h"

#include <string>

#include "app/bar_editor/bar_editor.h"
#include "app/drum_editor/drum_editor.h"
#include "app/info_window/info_fenster.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/settings_dialog/parameter.h"
#include "app/preselection/preselection.h"
#include "bars/bars_hooks.h"
#include "platform/gadgets/gadgets.h"
#include "practice/listening_exercise.h"
#include "practice/run_display.h"
#include "practice/tick_work.h"

namespace {

void statusZeile(const std::string& text) {
    if (Mdi::Window) Mdi::Window->setStatusText(text);
}

void exportTakt(const std::string& taktDatei) {
    if (Mdi::PDF_Label) Mdi::PDF_Label->setText(taktDatei);
}

// "{{Create exercise}}" opens the preselection view, which shows the pictures.
void uebungErstellenFreigeben() {
    if (Mdi::Menus[Mdi::MENU_LESSON]) Mdi::Menus[Mdi::MENU_LESSON]->enable();
    if (Mdi::Window) Mdi::Window->updateMenu();
}

bool midiImEinstellungsfenster() {
    platform::Gadget* fokus = platform::focusedGadget();
    if (!fokus || !Parameter::Window || fokus->window() != Parameter::Window) return false;
    Parameter::MeldeMidiMessage();
    return true;
}

// The practice panel: the score labels and the progress bar.
void punkteLabel(const std::string& text) {
    if (Mdi::PunkteLabel) Mdi::PunkteLabel->setText(text);
}

void summeLabel(const std::string& text) {
    if (Mdi::SummeLabel) Mdi::SummeLabel->setText(text);
}

void fortschrittZeigen() {
    if (Mdi::ProgBar) Mdi::ProgBar->show();
}

void fortschrittVerstecken() {
    if (Mdi::ProgBar) Mdi::ProgBar->hide();
}

void fortschritt(float anteil) {
    if (Mdi::ProgBar) Mdi::ProgBar->setValue(anteil);
}

bool fenstergroesse(int& breite, int& hoehe) {
    if (Mdi::Window) {
        breite = Mdi::Window->width();
        hoehe = Mdi::Window->height();
    } else {
        breite = Mdi::WindowBreite;
        hoehe = Mdi::WindowHoehe;
    }
    return true;
}

// The listening exercise's lesson page, in the info window once it is made.
void hoerLektionsSeite(const std::string& datei) {
    if (InfoFenster::Window) ZeigeLektion(datei);
}

}  // namespace

void InstallWindowHooks() {
    StatusZeile.install(statusZeile);
    LektionGelesen.install(SucheTakte);
    StepGewaehlt.install(exportTakt);
    NoteGewaehlt.install(SetEditorButtons);
    DrumGridGefuellt.install(SetzeDrumGadgets);
    FotosGeladen.install(uebungErstellenFreigeben);
    MidiFuerEinstellungen.install(midiImEinstellungsfenster);
    PunkteZeigen.install(punkteLabel);
    DurchschnittZeigen.install(summeLabel);
    FortschrittZeigen.install(fortschrittZeigen);
    FortschrittVerstecken.install(fortschrittVerstecken);
    Fortschritt.install(fortschritt);
    Fenstergroesse.install(fenstergroesse);
    HoerLektionsSeite.install(hoerLektionsSeite);
}

void RemoveWindowHooks() {
    StatusZeile.remove();
    LektionGelesen.remove();
    StepGewaehlt.remove();
    NoteGewaehlt.remove();
    DrumGridGefuellt.remove();
    FotosGeladen.remove();
    MidiFuerEinstellungen.remove();
    PunkteZeigen.remove();
    DurchschnittZeigen.remove();
    FortschrittZeigen.remove();
    FortschrittVerstecken.remove();
    Fortschritt.remove();
    Fenstergroesse.remove();
    HoerLektionsSeite.remove();
}
