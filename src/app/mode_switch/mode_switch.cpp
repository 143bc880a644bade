// Mdi::StartAls: switching the main window from one mode to another.
#include "app/mode_switch/mode_switch.h"

#include <initializer_list>
#include <string>

#include "app/bar_editor/bar_editor.h"
#include "app/drum_editor/drum_editor.h"
#include "app/mode_switch/internal/exercise_open.h"
#include "app/file_requester/file_requester.h"
#include "app/info_window/info_fenster.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/preselection/preselection.h"
#include "app/window_size/window_size.h"
#include "bars/drum_pattern.h"
#include "bars/save_typ.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "notation/editor_selection.h"
#include "notation/sheet_geometry.h"
#include "platform/files/files.h"
#include "practice/bar_scheduling.h"
#include "practice/listening_exercise.h"
#include "practice/midi_settings.h"
#include "practice/tap_marks.h"
#include "settings/folders.h"
#include "settings/ini_store.h"
#include "sound/midi.h"

using M = Mdi;

namespace {

// Enables each listed item, and does nothing while the toolbar does not exist. StartAls disables
// every item first, so a mode's usable tools are only the ones its branch enables here.
void werkzeugeAn(std::initializer_list<int> items) {
    if (M::ToolBar)
        for (int item : items) M::ToolBar->enableItem(item);
}

void werkzeugGedrueckt(int item) {
    if (M::ToolBar) M::ToolBar->pressItem(item);
}

void zeige(platform::Gadget* gadget) {
    if (gadget) gadget->show();
}

void verstecke(platform::Gadget* gadget) {
    if (gadget) gadget->hide();
}

// SLID_TEMPO is shared by the practice speed and the adjustment latency. This gives it the caption
// and range of the current use; SetMySliderValue sets its value afterwards.
void tempoSchieber(const std::string& beschriftung, int min, int max) {
    if (M::SliderCaption[M::SLID_TEMPO]) M::SliderCaption[M::SLID_TEMPO]->setText(beschriftung);
    if (M::Slider[M::SLID_TEMPO]) M::Slider[M::SLID_TEMPO]->setRange(min, max);
}

// Types 0, 1, 2: the menus of a running exercise.
void uebungsMenues() {
    // During a run, Close is the only one of these items left enabled.
    M::SwitchSomeMenus({M::MENU_RECENT, M::MENU_OPEN, M::MENU_SAVE, M::MENU_PDF, M::MENU_START, M::MENU_OPTI},
                       {M::MENU_CLOSE});
}

// Runs the close branch through StartAls again. A start that fails therefore ends with the same
// idle toolbar, menus and hidden panels as a normal close.
void zurueckZuLeer() {
    Lauf.ModusWechseln(Modus::Leer);
    M::StartAls(StartArt::Schliessen, 1);
}

void justieren() {
    uebungsMenues();
    Lauf.JustierenBeginnen();
    // The adjustment bar comes from the archive folder. It is opened as a listening exercise or as
    // a practice bar, depending on the current play mode.
    AktDatei = ArchivPfad + JustierTakt;
    Lauf.UebungStarten();
    SaveTyp::SetzeLektionAblauf(0);
    if (Lauf.SpielMode == Modus::Hoeren)
        StartHearMode(AktDatei);
    else
        OpenExerciseFile(AktDatei);
    werkzeugeAn({M::TOOL_EXIT});
    // The slider sets the latency on a reversed scale: its left end is 250 ms.
    tempoSchieber("{{Adjustment}} msec", 0, 250);
    // Reversed scale, with inverse 250: a latency of 40 puts the slider at 210 while the label
    // shows 40. schliessen turns 210 back into 40.
    M::SetMySliderValue(M::SLID_TEMPO, Practice.Latenz, 250, "");
    zeige(M::Panel[M::PAN_SPIEL]);
    SetzeTastaturTon(0);
    // The adjustment mode is set only after the bar is open and the panel is shown.
    Lauf.ModusWechseln(ModusNach(StartArt::Justieren, Lauf.SpielMode));
}

void uebung(StartArt type, int ask) {
    Lauf.ModusWechseln(ModusNach(type, Lauf.SpielMode));
    SetzePanelHoehe(60);
    WindowSizeChanged();
    uebungsMenues();
    SetzeSystemAbstand(20);
    if (ask == 1) {
        // Only a lesson path, with the upper-case extension "RHL", is kept and handed to the
        // requester; any other previous file is dropped first.
        if (DateiEndungGross(AktDatei) != "RHL") AktDatei = "";
        // Type 1 also offers bars; a cancel gives "", which returns to idle below.
        AktDatei = DateiDialog(AktDatei, type == StartArt::UebungOderTakt ? DateiUebung | DateiTakt : DateiUebung, 0);
    }
    // Covers a cancelled requester, which gives an empty path, and a path that no longer exists;
    // either one returns to idle.
    if (AktDatei.empty() || ApiClass::FileExists(AktDatei) == 0) {
        zurueckZuLeer();
        return;
    }
    Lauf.UebungStarten();
    if (Lauf.SpielMode == Modus::Hoeren) {
        const std::string name = platform::stripFolderAndExtension(AktDatei);
        Lauf.LaufEnde();
        // The automatic lists of recent bars make no listening exercise.
        if (name == "New" || name == "Last5" || !StartHearMode(AktDatei)) {
            zurueckZuLeer();
            return;
        }
        // A listening exercise gets Exit, metronome and drum; the metronome starts pressed.
        werkzeugeAn({M::TOOL_EXIT, M::TOOL_METRO, M::TOOL_DRUM});
        werkzeugGedrueckt(M::TOOL_METRO);
    } else {
        // A lesson without steps starts nothing; it has said so in the status line.
        if (!OpenExerciseFile(AktDatei)) {
            zurueckZuLeer();
            return;
        }
        verstecke(M::ProgBar);
        werkzeugeAn({M::TOOL_STOP, M::TOOL_EXIT, M::TOOL_HOER, M::TOOL_DRUM});
        // Next is offered only for a lesson with steps; OpenExerciseFile sets the step count to 0
        // for a single bar.
        if (SaveTyp::LektionSteps > 0) werkzeugeAn({M::TOOL_NEXT});
    }
    tempoSchieber("{{Speed}}", -50, 50);
    const int t = IniClass::Value("", "MIDI", "TempoFaktor");
    // The stored factor is shown with a "%" suffix on the -50 to 50 scale; a stored 10 shows
    // "10%". The same value gives the tempo multiplier.
    M::SetMySliderValue(M::SLID_TEMPO, t, 0, "%");
    SetzeTempoMultiplikator(TempoMultiplikatorVon(t));
    zeige(M::Panel[M::PAN_SPIEL]);
}

void taktEditor() {
    SetzePanelHoehe(170);
    WindowSizeChanged();
    M::SwitchSomeMenus({M::MENU_RECENT, M::MENU_SAVE, M::MENU_PDF, M::MENU_START, M::MENU_OPTI}, {M::MENU_CLOSE});
    werkzeugeAn({M::TOOL_LOAD});
    Lauf.ModusWechseln(ModusNach(StartArt::TaktEditor, Lauf.SpielMode));
    if (Lauf.SpielLaeuft == 1) LaufBeenden();
    Lauf.TaktEditorOeffnen();
    LeseMidiParameter();
    SetzeZoom(8);
    SetzeSystemAbstand(20);
    SetzeZweiSysteme(1);
    // Metre 4/4, shown on the editor's and the drum editor's steppers alike.
    M::SetMySliderValue(M::SLID_ZAHL, 4, 0, "");
    M::SetMySliderValue(M::SLID_NENN, 4, 0, "");
    werkzeugeAn({M::TOOL_METRO});
    werkzeugGedrueckt(M::TOOL_METRO);
    SetzeZweiTakte(0);
    SaveTyp::SetzeLektionSteps(0);
    EditorZweiSysteme = 0;
    if (M::ToolBar) M::ToolBar->disableItem(M::TOOL_NEXT);
    if (auto* zwei = M::ButtonAt(M::BUT_ZWEI)) zwei->setPressed(false);
    werkzeugeAn({M::TOOL_EXIT});
    zeige(M::Panel[M::PAN_EDIT]);
    SetzeEditorPos(-1);
    SetzeTempoMultiplikator(1.0f);
    SaveTyp::Reset();  // an empty bar on one staff (no run is on: nothing else goes)
    SaveTyp::NimmTakt();
    SetzeTempo(100);
}

// The latency is saved while JustierModus still marks an adjustment, using 250 minus the slider
// position. A position of 210 is written as "40".
void schliessen() {
    if (Lauf.JustierModus == 1 && M::Slider[M::SLID_TEMPO])
        IniClass::Schreiben("", "MIDI", "msec", std::to_string(250 - M::Slider[M::SLID_TEMPO]->value()));
    Lauf.SchliessenBeginnen();
    EditorZweiSysteme = 0;
    LaufBeenden();
    M::DisableAllTools();
    // In idle mode only the settings item and the four mode starters are usable.
    werkzeugeAn({M::TOOL_PARA, M::TOOL_NACH, M::TOOL_VIER, M::TOOL_DRUMS, M::TOOL_DRUCK});
    for (int panel : {M::PAN_EDIT, M::PAN_SPIEL, M::PAN_DRUM, M::PAN_PDF, M::PAN_LESSON}) verstecke(M::Panel[panel]);
    for (int slider : {M::SLID_SUCH_QUELLE, M::SLID_SUCH_ZIEL, M::SLID_SUCH_PDF}) verstecke(M::Slider[slider]);
    // The drum editor's instrument list, when it was left open: it lies over the canvas.
    verstecke(M::ComboBox[M::COMBO_INSTR]);
    M::SwitchSomeMenus({M::MENU_SAVE, M::MENU_CLOSE}, {M::MENU_FILE, M::MENU_START, M::MENU_OPTI, M::MENU_RECENT,
                                                     M::MENU_OPEN, M::MENU_EXIT, M::MENU_PDF});
    // An assessment is shown only after a practice or listening run, never after an adjustment.
    if ((Lauf.SpielMode == Modus::Uebung || Lauf.SpielMode == Modus::Hoeren) && Lauf.JustierModus == 0) {
        if (Lauf.SpielMode == Modus::Hoeren) {
            // A listening exercise reports the questions it asked and the average its window
            // showed; the bar that stopping counts belongs to a practice run.
            HoerErgebnisUebernehmen();
        }
        Lauf.ModusWechseln(Modus::Leer);
        ZeigeBewertung();  // in the info window, over the disabled main window
    }
    // The close is finished with the mode that ModusNach gives for Schliessen. MIDI output is
    // stopped and the editor cursor and the assessment are reset after it.
    Lauf.SchliessenBeenden(ModusNach(StartArt::Schliessen, Lauf.SpielMode));
    MIDI::Stop();
    SetzeEditorPos(-1);
    SetzeEditorZeile(0);
    SchussTyp::ResetBewertung();
}

void exportFeld() {
    M::SwitchSomeMenus({M::MENU_RECENT, M::MENU_PDF, M::MENU_START, M::MENU_OPTI},
                       {M::MENU_OPEN, M::MENU_SAVE, M::MENU_CLOSE});
    zeige(M::Panel[M::PAN_PDF]);
    Lauf.AnsichtOeffnen(ModusNach(StartArt::Export, Lauf.SpielMode));
    SetzeSystemAbstand(20);
    // As in uebung, only an "RHL" lesson path survives into the requester.
    if (DateiEndungGross(AktDatei) != "RHL") AktDatei = "";
    werkzeugeAn({M::TOOL_EXIT, M::TOOL_LOAD});
    // The answer stays in AktDatei; nothing is exported.
    AktDatei = DateiDialog(AktDatei, DateiUebung, 0);
}

void schlagzeugEditor() {
    // The panel height is set before WindowSizeChanged, so the canvas is laid out around the
    // 100-high drum panel.
    SetzePanelHoehe(100);
    WindowSizeChanged();
    SetzeMetrum(4, 4);
    SetzeZweiTakte(0);
    M::SwitchSomeMenus({M::MENU_RECENT, M::MENU_PDF, M::MENU_START, M::MENU_OPTI},
                       {M::MENU_OPEN, M::MENU_SAVE, M::MENU_CLOSE});
    werkzeugeAn({M::TOOL_LOAD, M::TOOL_EXIT, M::TOOL_SAVE});
    if (M::ToolBar) M::ToolBar->disableItem(M::TOOL_PLAY);
    werkzeugeAn({M::TOOL_STOP, M::TOOL_METRO});
    werkzeugGedrueckt(M::TOOL_METRO);
    // The grid is cleared before the view opens. SetzeDrumGadgets comes last, once length, raster,
    // tempo and volumes have their values.
    ResetDrumGrid();
    Lauf.AnsichtOeffnen(ModusNach(StartArt::DrumEditor, Lauf.SpielMode));
    zeige(M::Panel[M::PAN_DRUM]);
    Lauf.SchlagzeugEditorKlang();
    SetzeDrumLaenge(999);
    SetzeDrumRaster(2);
    SetzeTempo(120);
    const int t = IniClass::Value("", "MIDI", "TempoFaktor");
    SetzeTaktOffset(0);
    SetzeTempoMultiplikator(TempoMultiplikatorVon(t));
    LeseMidiParameter();
    SetzeMetronomVolume(20);
    SetzeDrumVolume(90);
    NeuerTakt();
    SetzeDrumGadgets();
}

void vorauswahl() {
    SetzePanelHoehe(140);
    WindowSizeChanged();
    M::SwitchSomeMenus({M::MENU_RECENT, M::MENU_SAVE, M::MENU_PDF, M::MENU_START, M::MENU_OPTI},
                       {M::MENU_OPEN, M::MENU_CLOSE});
    zeige(M::Panel[M::PAN_LESSON]);
    // The matching bars are searched before both scroll bars are shown.
    SucheTakte();  // the list of matching bars
    zeige(M::Slider[M::SLID_SUCH_QUELLE]);
    zeige(M::Slider[M::SLID_SUCH_ZIEL]);
    Lauf.AnsichtOeffnen(ModusNach(StartArt::Vorauswahl, Lauf.SpielMode));
    SetzeSystemAbstand(20);
    werkzeugeAn({M::TOOL_EXIT, M::TOOL_LOAD});
}

}  // namespace

// Every branch starts with all items 0 to 15 disabled and the three toggles released. A type that
// no case lists leaves just that disabled toolbar.
void Mdi::StartAls(StartArt type, int ask) {
    DisableAllTools();
    switch (type) {
    case StartArt::Justieren:
        justieren();
        break;
    case StartArt::UebungOderTakt:
    case StartArt::Uebung:
        uebung(type, ask);
        break;
    case StartArt::TaktEditor:
        taktEditor();
        break;
    case StartArt::Schliessen:
        schliessen();
        break;
    case StartArt::Export:
        exportFeld();
        break;
    case StartArt::DrumEditor:
        schlagzeugEditor();
        break;
    case StartArt::Vorauswahl:
        vorauswahl();
        break;
    }
}
