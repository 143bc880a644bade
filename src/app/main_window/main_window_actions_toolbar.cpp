// The toolbar of the main window: mode commands, the run controls Start, Next and Stop, and the
// three toggles for tones, metronome and drums.
#include "app/lesson_browser/lektionen_browser.h"
#include "app/main_window/internal/load_save_by_mode.h"
#include "app/main_window/main_window_actions.h"
#include "app/main_window/internal/main_window_actions_parts.h"
#include "app/main_window_gadgets/mdi.h"
#include "bars/save_typ.h"
#include "core/run_state.h"
#include "practice/bar_scheduling.h"
#include "practice/midi_settings.h"
#include "practice/tap_marks.h"
#include "settings/ini_store.h"
#include "sound/sound_queue.h"

using M = Mdi;

namespace {

void laufKnoepfe(bool laeuft) {
    if (!M::ToolBar) return;
    if (laeuft) {
        M::ToolBar->disableItem(M::TOOL_PLAY);
        M::ToolBar->enableItem(M::TOOL_STOP);
    } else {
        M::ToolBar->disableItem(M::TOOL_STOP);
        M::ToolBar->enableItem(M::TOOL_PLAY);
    }
}

void gedrueckt(int item, bool an) {
    if (!M::ToolBar) return;
    if (an)
        M::ToolBar->pressItem(item);
    else
        M::ToolBar->releaseItem(item);
}

// The toggles change only their switch or the click volume; what is queued keeps sounding, and
// the change is heard from the next bar that is queued.
void toneUmschalten() {
    Lauf.MelodieUmschalten();
    gedrueckt(M::TOOL_HOER, Lauf.MelodieAn == 1);
}

void schlagzeugUmschalten() {
    Lauf.DrumUmschalten();
    gedrueckt(M::TOOL_DRUM, Lauf.DrumAn == 1);
}

// The clicks are never silenced: they carry the bar-end message that keeps the run going. The
// released state plays them at volume 1.
void metronomUmschalten() {
    if (Practice.MetronomVolume > 4) {
        SetzeMetronomVolume(1);
        gedrueckt(M::TOOL_METRO, false);
        return;
    }
    SetzeMetronomVolume(IniClass::Value("", "MIDI", "MetronomVolume"));
    gedrueckt(M::TOOL_METRO, Practice.MetronomVolume > 5);
}

}  // namespace

void StartAction() {
    laufKnoepfe(true);
    TaktStarten(1, -1, -1);
}

void NextAction() {
    laufKnoepfe(true);
    SoundTyp::ResetListe(SoundUhr(), 0);
    SchussTyp::ResetListe();
    SaveTyp::VerwendeIrgendeinenTakt();
    // Again, now that the bar is loaded; the metronome stays as it is, so after Stop the next bar
    // plays without clicks.
    TaktStarten(-1, -1, -1);
}

void StopAction() {
    laufKnoepfe(false);
    TaktStarten(0, -1, -1);
}

void ToolBarAktion(int item) {
    switch (item) {
    case M::TOOL_EXIT:
        M::StartAls(StartArt::Schliessen, 1);
        break;
    case M::TOOL_NACH:
        if (LektionenBrowser::Window) LektionenBrowser::Show(Modus::Uebung);
        break;
    case M::TOOL_VIER:
        if (LektionenBrowser::Window) LektionenBrowser::Show(Modus::Hoeren);
        break;
    case M::TOOL_DRUMS:
        M::StartAls(StartArt::DrumEditor, 1);
        break;
    case M::TOOL_DRUCK:
        M::StartAls(StartArt::Export, 1);
        break;
    case M::TOOL_PLAY:
        StartAction();
        break;
    case M::TOOL_NEXT:
        NextAction();
        break;
    case M::TOOL_STOP:
        StopAction();
        break;
    case M::TOOL_HOER:
        toneUmschalten();
        break;
    case M::TOOL_METRO:
        metronomUmschalten();
        break;
    case M::TOOL_DRUM:
        schlagzeugUmschalten();
        break;
    case M::TOOL_PARA:
        EinstellungenZeigen();
        break;
    case M::TOOL_LOAD:
        AllLoadingActions();
        break;
    case M::TOOL_SAVE:
        AllSavingActions();
        break;
    default:
        break;
    }
}
