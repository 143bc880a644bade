// Opening and saving files according to the main window's mode.
#include "app/main_window/internal/load_save_by_mode.h"

#include <string>

#include "app/bar_editor/bar_editor.h"
#include "app/drum_editor/drum_editor.h"
#include "app/file_requester/file_requester.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/preselection/preselection.h"
#include "bars/drum_pattern.h"
#include "bars/save_typ.h"
#include "core/picture.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "practice/bar_scheduling.h"
#include "settings/folders.h"
#include "sound/sound_queue.h"

namespace {

constexpr int Laden = 0;
constexpr int Speichern = 1;

DateiFrage frageNach(int art, int save) {
    return [art, save](const std::string& vorschlag) { return DateiDialog(vorschlag, art, save); };
}

void werkzeug(int item, bool an) {
    if (!Mdi::ToolBar) return;
    if (an)
        Mdi::ToolBar->enableItem(item);
    else
        Mdi::ToolBar->disableItem(item);
}

// As the toolbar's Stop: no more clicks, so the chain of bars ends; the tones and drums, when
// switched on, sound once more from now.
void anhalten() {
    werkzeug(Mdi::TOOL_STOP, false);
    werkzeug(Mdi::TOOL_PLAY, true);
    LaufAnhalten(SoundUhr());
}

void taktLaden() {
    AktDatei = DateiDialog(AktDatei, DateiTakt, Laden);
    SaveTyp::LoadTaktFromKlartext(AktDatei);
    SaveTyp::SetzeLektionSteps(0);
    werkzeug(Mdi::TOOL_PLAY, true);
    EditorZweiSysteme = ZeitBasis.ZweiSysteme;
}

void drumLaden() {
    werkzeug(Mdi::TOOL_STOP, false);
    werkzeug(Mdi::TOOL_PLAY, true);
    SoundTyp::ResetListe(SoundUhr(), 0);
    LoadDrumPatternAction(AktDatei, frageNach(DateiDrum, Laden));
}

// A lesson becomes the lesson being built; any existing file refreshes the search.
void lektionLaden() {
    AktDatei = DateiDialog(AktDatei, DateiUebung, Laden);
    if (!ApiClass::FileExists(AktDatei)) return;
    if (DateiEndungGross(AktDatei) == "RHL") {
        MarkierterStep = -1;  // the selection belonged to the lesson before
        PictureChanged();
        SaveTyp::LoadLektionFromKlartext(AktDatei);
    }
    SucheTakte();
}

}  // namespace

void AllLoadingActions() {
    switch (Lauf.SpielMode) {
    case Modus::TaktEditor: taktLaden(); break;
    case Modus::Export: AktDatei = DateiDialog(AktDatei, DateiUebung, Laden); break;
    case Modus::DrumEditor: drumLaden(); break;
    case Modus::Vorauswahl: lektionLaden(); break;
    default:
        Lauf.ModusWechseln(Modus::Uebung);
        Mdi::StartAls(StartArt::Uebung, 1);  // asks for an exercise and opens it for a practice run
        break;
    }
}

void AllSavingActions() {
    switch (Lauf.SpielMode) {
    case Modus::Export: AktDatei = DateiDialog(AktDatei, DateiPdf, Speichern); break;
    case Modus::Vorauswahl:
        AktDatei = DateiDialog(AktDatei, DateiUebung, Speichern);
        if (!AktDatei.empty()) SaveTyp::SaveLektionII(AktDatei);
        break;
    case Modus::DrumEditor:
        anhalten();
        SaveDrumPatternAction(AktDatei, frageNach(DateiDrum, Speichern));
        break;
    default:
        anhalten();
        SaveTyp::SaveTaktKlarText(AktDatei, frageNach(DateiTakt, Speichern));
        break;
    }
}
