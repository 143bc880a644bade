// The window's side of the lower layers' hooks: status texts into the main window's status line,
// the preselection search after a lesson is read, the export panel's bar name, the bar editor's
// tool panels for a selected note, the drum panel, "Create exercise" once the bar pictures are
// loaded, the settings dialog's MIDI input page, and the practice panel's labels and progress bar.
#include "app/window_hooks.h"

#include <string>

#include "app/bar_editor.h"
#include "app/drum_editor.h"
#include "app/mdi.h"
#include "app/parameter.h"
#include "app/preselection.h"
#include "bars/action_io.h"
#include "bars/bars_hooks.h"
#include "platform/gadgets/gadgets.h"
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
class Uebungsfeld : public LaufAnzeige {
public:
    void Punkte(const std::string& text) override {
        if (Mdi::PunkteLabel) Mdi::PunkteLabel->setText(text);
    }
    void Durchschnitt(const std::string& text) override {
        if (Mdi::SummeLabel) Mdi::SummeLabel->setText(text);
    }
    void FortschrittZeigen() override {
        if (Mdi::ProgBar) Mdi::ProgBar->show();
    }
    void FortschrittVerstecken() override {
        if (Mdi::ProgBar) Mdi::ProgBar->hide();
    }
    void Fortschritt(float anteil) override {
        if (Mdi::ProgBar) Mdi::ProgBar->setValue(anteil);
    }
    bool Fenstergroesse(int& breite, int& hoehe) const override {
        if (Mdi::Window) {
            breite = Mdi::Window->width();
            hoehe = Mdi::Window->height();
        } else {
            breite = Mdi::WindowBreite;
            hoehe = Mdi::WindowHoehe;
        }
        return true;
    }
};

Uebungsfeld uebungsfeld;

}  // namespace

void InstallWindowHooks() {
    SetzeStatusZiel(statusZeile);
    LektionGelesen.install(SucheTakte);
    StepGewaehlt.install(exportTakt);
    NoteGewaehlt.install(SetEditorButtons);
    DrumGridGefuellt.install(SetzeDrumGadgets);
    FotosGeladen.install(uebungErstellenFreigeben);
    MidiFuerEinstellungen.install(midiImEinstellungsfenster);
    SetzeLaufAnzeige(&uebungsfeld);
}

void RemoveWindowHooks() {
    SetzeStatusZiel(nullptr);
    LektionGelesen.remove();
    StepGewaehlt.remove();
    NoteGewaehlt.remove();
    DrumGridGefuellt.remove();
    FotosGeladen.remove();
    MidiFuerEinstellungen.remove();
    SetzeLaufAnzeige(nullptr);
}
