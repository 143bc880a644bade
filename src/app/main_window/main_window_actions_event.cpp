// Element actions of the main window: toolbar items, sliders, combo boxes and buttons. After
// every action, whatever its source, the save commands are brought up to date.
#include <string>

#include "app/bar_editor/bar_editor.h"
#include "app/drum_editor/drum_editor.h"
#include "app/main_window/internal/main_window_actions_parts.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/preselection/preselection.h"
#include "bars/save_typ.h"
#include "core/run_state.h"

using M = Mdi;

namespace {

bool ist(const platform::Gadget* quelle, const platform::Gadget* gadget) { return gadget && quelle == gadget; }

int gewaehlt(int combo) { return M::ComboBox[combo] ? M::ComboBox[combo]->selectedIndex() : -1; }

int sliderWert(int index) { return M::Slider[index] ? M::Slider[index]->value() : 0; }

// In the preselection view the lesson being built can be saved once it has six steps; removing
// steps in the view disables saving again, this never does.
void speichernSchalten() {
    if (Lauf.SpielMode == Modus::TaktEditor) {
        EditorSpeichernSchalten();
    } else if (Lauf.SpielMode == Modus::Vorauswahl && SaveTyp::LektionListe.size() >= 6) {
        const int keins[] = {0};
        const int speichern[] = {M::MENU_SAVE};
        M::SwitchSomeMenus(keins, speichern);
        if (M::ToolBar) M::ToolBar->enableItem(M::TOOL_SAVE);
    }
}

}  // namespace

bool ComboAktion(platform::Gadget* quelle) {
    if (ist(quelle, M::ComboBox[M::COMBO_INSTR])) {
        DrumInstrumentAction(gewaehlt(M::COMBO_INSTR));
        return true;
    }
    if (ist(quelle, M::ComboBox[M::COMBO_RASTER])) {
        DrumRasterAction(gewaehlt(M::COMBO_RASTER));
        return true;
    }
    if (ist(quelle, M::ComboBox[M::COMBO_SUCH_REIHE])) {
        SaveTyp::SetzeLektionAblauf(gewaehlt(M::COMBO_SUCH_REIHE));
        return true;
    }
    if (ist(quelle, M::ComboBox[M::COMBO_SUCH_DRUM]) || ist(quelle, M::ComboBox[M::COMBO_SUCH_ZAEHL])) {
        // Both, whichever list was used; nothing while no step is selected.
        if (MarkierterLektionStep()) {
            SaveTyp::SetzeStepDrum(MarkierterStep, SuchDrumWert());
            SaveTyp::SetzeStepZaehlen(MarkierterStep, gewaehlt(M::COMBO_SUCH_ZAEHL));
        }
        return true;
    }
    return false;
}

bool AlleSchritteAktion(platform::Gadget* quelle) {
    const int schritte = int(SaveTyp::LektionListe.size());
    if (ist(quelle, M::Button[M::BUT_TEMPO_ALL])) {
        for (int i = 0; i < schritte; ++i)
            SaveTyp::SetzeStepTempo(i, sliderWert(M::SlID_TEMPO_SUCH_1), sliderWert(M::SlID_TEMPO_SUCH_2));
        return true;
    }
    if (ist(quelle, M::Button[M::BUT_DRUM_ALL])) {
        for (int i = 0; i < schritte; ++i) SaveTyp::SetzeStepDrum(i, SuchDrumWert());
        return true;
    }
    if (ist(quelle, M::Button[M::BUT_ZAEHL_ALL])) {
        for (int i = 0; i < schritte; ++i) SaveTyp::SetzeStepZaehlen(i, gewaehlt(M::COMBO_SUCH_ZAEHL));
        return true;
    }
    return false;
}

void Mdi::Event(platform::Event* event) {
    if (!event) return;
    platform::Gadget* quelle = event->source;
    if (quelle && quelle == ToolBar) {
        ToolBarAktion(event->data);
    } else if (!SliderAktion(quelle, event->data) && !ComboAktion(quelle) && !AlleSchritteAktion(quelle)) {
        BarEditorEvent(event);
    }
    speichernSchalten();
}
