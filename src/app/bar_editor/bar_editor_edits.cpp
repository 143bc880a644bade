// What the bar editor does to the bar: insert, change, delete, ties, new bar, two bars, staff
// choice, selecting a note on the sheet, and when the bar may be saved.
#include "app/bar_editor/bar_editor.h"
#include "app/bar_editor/internal/bar_editor_panels.h"
#include "app/main_window_gadgets/mdi.h"
#include "bars/drum_grid.h"
#include "bars/save_typ.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "notation/display_elements.h"
#include "notation/editor_selection.h"
#include "notation/position_grid.h"
#include "platform/program/random.h"
#include "practice/tap_marks.h"
#include "sound/sound_queue.h"

using namespace editor_panels;

namespace {

// Ticks a staff may hold: the bar's length.
int Taktlaenge() { return ZeitBasis.Nenner > 0 ? ZeitBasis.Zaehler * 96 / ZeitBasis.Nenner : 0; }

// The next insert or change writes no tie, and the ties button shows it.
void BogenLoesen() {
    Druecke(Mdi::BUT_SONST, false);
    EditorBogen = 0;
}

}  // namespace

int NimmTon(int ton) { return ton == 6 ? platform::randInt(0, 5) : ton; }

int IstHalteBogenMoeglich(int fall) {
    if (fall == 1) {
        // The last line of the text, whichever staff it belongs to.
        SaveTyp::ScanZeile(0);
        return SaveTyp::locNote != -1 && SaveTyp::AlsPause <= 1 && SaveTyp::locHalteBogen == 0 &&
                       SaveTyp::locNote == EditorTon && EditorPause != 1
                   ? 1
                   : 0;
    }
    // The selected note ties to the previous note of its staff: an untied note on the same line.
    SaveTyp::ScanZeile(-1);
    if (SaveTyp::locNote == -1 || SaveTyp::AlsPause > 1 || SaveTyp::locHalteBogen != 0) return 0;
    const int linie = SaveTyp::locNote;
    SaveTyp::ScanZeile(0);
    return SaveTyp::locNote != -1 && SaveTyp::AlsPause <= 1 && SaveTyp::locNote == linie ? 1 : 0;
}

void ApplyEditorChange() {
    const int ton = NimmTon(EditorTon);
    SaveTyp::ScanZeile(0);
    if (EditorPos < 0 || SaveTyp::locNote == -1) return;  // no usable selection
    const int altLaenge = SaveTyp::locLang;
    // Refused when the staff would grow beyond the bar; the panels keep the state just chosen.
    if (SaveTyp::NenneAktTaktLaenge(EditorZielSystem) + EditorLaenge - altLaenge > Taktlaenge()) return;
    Werkzeug(Mdi::TOOL_PLAY, true);
    SaveTyp::AendereZeile(ton, EditorPause + 1, EditorBogen, EditorLaenge);  // takes the bar
    BogenLoesen();
}

void DatenZeilenAendern() {
    if (EditorPos >= 0) ApplyEditorChange();
}

void EditorTiesAction(int state) {
    if (EditorPos < 0 && IstHalteBogenMoeglich(1) == 1) {
        EditorBogen = state ? 1 : 0;
    } else if (EditorPos >= 0 && IstHalteBogenMoeglich(0) == 1) {
        EditorBogen = state ? 1 : 0;
        ApplyEditorChange();
    } else {
        BogenLoesen();
    }
}

void EditorInsertAction() {
    if (EditorZielSystem == 1) EditorZweiSysteme = 1;  // also when the note is refused
    SetzeRaster(12 * EditorBalken);
    const int ton = NimmTon(EditorTon);
    const int t = SaveTyp::NenneAktTaktLaenge(EditorZielSystem);
    if (t + EditorLaenge <= Taktlaenge()) {
        Werkzeug(Mdi::TOOL_PLAY, true);
        // A note is always appended at the end of its staff.
        SaveTyp::AddZeile(t, EditorPause + 1, EditorLaenge, ton, EditorBogen, EditorZielSystem + 1);
        SaveTyp::NimmTakt();
    }
    SetzeEditorPos(-1);
    BogenLoesen();
}

void EditorDeleteAction() {
    if (SaveTyp::NenneAktTaktLaenge(EditorZielSystem) == 0) return;
    if (EditorPos < 0) {
        // The last line of the text, of either staff.
        Werkzeug(Mdi::TOOL_PLAY, false);
        SaveTyp::RemoveLastZeile();
        SaveTyp::NimmTakt();
        return;
    }
    // A note that the next note of its staff is tied to stays. The last note of its staff has no
    // such follower and is removed.
    SaveTyp::ScanZeile(1);
    if (SaveTyp::locNote == -1 || SaveTyp::locHalteBogen == 0) {
        Werkzeug(Mdi::TOOL_PLAY, false);
        SaveTyp::RemoveEineZeile();
        SetzeEditorPos(-1);
    }
    SaveTyp::NimmTakt();
}

void EditorNewAction() {
    EditorZweiSysteme = 0;
    SoundTyp::ResetListe(SoundUhr(), 0);
    Lauf.LaufEnde();
    SchussTyp::ResetListe();
    PosTyp::ResetFeld();
    ResetDrumGrid();

    Werkzeug(Mdi::TOOL_STOP, false);
    Werkzeug(Mdi::TOOL_PLAY, false);

    EditorZielSystem = 0;
    SetzeZweiTakte(0);
    BogenLoesen();
    Druecke(Mdi::BUT_ZWEI, false);
    ZeigeSystem(0);

    // The metre and the other tools stay.
    SaveTyp::Reset();
    SetzeEditorPos(-1);
    SaveTyp::NimmTakt();
}

void EditorZweiTakteAction(int state) {
    SetzeEditorPos(-1);
    const int zaehler = Mdi::Slider[Mdi::SLID_ZAHL] ? Mdi::Slider[Mdi::SLID_ZAHL]->value() : ZeitBasis.Zaehler;
    if (zaehler % 2 != 0) {
        // An odd numerator cannot be split into two bars.
        Druecke(Mdi::BUT_ZWEI, false);
        SetzeZweiTakte(0);
        return;
    }
    SetzeZweiTakte(state ? 1 : 0);
    SaveTyp::AddHeader();
    SaveTyp::NimmTakt();
}

void EditorSystemAction(int system) {
    EditorZielSystem = system == 1 ? 1 : 0;
    ZeigeSystem(EditorZielSystem);
    BogenLoesen();
    if (EditorPos >= 0) {
        SetzeEditorPos(-1);
        SaveTyp::NimmTakt();
    }
}

void EditorMausDown(int x, int y) {
    SetzeEditorPos(-1);
    const int slot = BildElement::OriginalPosBei(x);
    if (slot < 0) return;
    // Selects the nearest note of the staff under y and shows it on the panels, or nothing.
    SaveTyp::WelcheNoteIstNahe(slot, y);
}

void EditorSpeichernSchalten() {
    if (Lauf.SpielMode != Modus::TaktEditor) return;
    const int gefuellt = SaveTyp::NenneAktTaktLaenge(0) + SaveTyp::NenneAktTaktLaenge(1);
    const bool speicherbar = gefuellt == (EditorZweiSysteme + 1) * Taktlaenge();
    Werkzeug(Mdi::TOOL_SAVE, speicherbar);
    const int saveMenu[] = {Mdi::MENU_SAVE};
    const int keins[] = {0};
    if (speicherbar)
        Mdi::SwitchSomeMenus(keins, saveMenu);
    else
        Mdi::SwitchSomeMenus(saveMenu, keins);
}
