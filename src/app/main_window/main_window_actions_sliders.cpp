// The sliders of the main window. A moved slider shows its value at once; what it changes in the
// run (tempo, latency, drum tempo and volume, the tempo range of a lesson step) is applied once,
// SliderVerzoegerungMs after its last movement, from the timer tick. Only one slider waits at a
// time: every slider action restarts the wait and names the slider that waits, if any.
#include <string>

#include "app/drum_editor/drum_editor.h"
#include "app/main_window/main_window_actions.h"
#include "app/main_window/internal/main_window_actions_parts.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/preselection/preselection.h"
#include "bars/drum_pattern.h"
#include "bars/save_typ.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "practice/midi_settings.h"
#include "practice/tick_work.h"
#include "settings/ini_store.h"
#include "sound/sound_queue.h"

using M = Mdi;

namespace {

// Taken when the waiting slider moved: the mode it belongs to, and whether the practice panel's
// slider then set the latency (adjustment exercise) rather than the tempo factor. A slider still
// waiting when its mode is left only has its setting stored: it must not change or restart what
// the new mode plays, and a latency must never be stored as a tempo factor.
Modus wartenderModus = Modus::Leer;
bool wartendeLatenz = false;

int sliderIndex(const platform::Gadget* quelle) {
    if (!quelle) return -1;
    for (int i = 0; i < 30; ++i)
        if (M::Slider[i] && M::Slider[i] == quelle) return i;
    return -1;
}

int wertVon(int index) { return M::Slider[index] ? M::Slider[index]->value() : 0; }

void zaehlerGewaehlt(int index, int v) {
    if (v % 2 != 0) {
        if (platform::Button* zwei = M::ButtonAt(M::BUT_ZWEI)) zwei->setPressed(false);
        SetzeZweiTakte(0);
    }
    M::SetMySliderValue(M::SLID_ZAHL, v, 0, "");
    if (index == M::SLID_DRUM_ZAHL) ResetDrumGrid();
}

// The steppers move by one within 4 ... 8; a step from either end jumps to the other, so the
// denominator is always 4 or 8.
void nennerGewaehlt(int index, int v) {
    if (v == 7) M::SetMySliderValue(M::SLID_NENN, 4, 0, "");
    if (v == 5) M::SetMySliderValue(M::SLID_NENN, 8, 0, "");
    if (index == M::SLID_DRUM_NENN) ResetDrumGrid();
}

// The run plays on from the new time base: everything queued goes and it starts again shortly.
void neuStarten(int64_t jetzt) {
    SoundTyp::ResetListe(jetzt, 1);
    NeustartIn300ms(jetzt);
}

void tempoAnwenden(int64_t jetzt, bool gleicherModus) {
    if (wartendeLatenz) {
        IniClass::Schreiben("", "MIDI", "msec", std::to_string(250 - wertVon(M::SLID_TEMPO)));
        SetzeLatenz(250 - M::SliderWert);
        return;
    }
    const int f = wertVon(M::SLID_TEMPO);
    IniClass::Schreiben("", "MIDI", "TempoFaktor", std::to_string(f));
    if (!gleicherModus) return;
    SetzeTempoMultiplikator(TempoMultiplikatorVon(f));
    neuStarten(jetzt);
}

void schlagzeugTempoAnwenden(int64_t jetzt) {
    SetzeTempoMultiplikator(1.0f);
    SetzeTempo(float(wertVon(M::SLID_DRUM_TEMPO)));
    neuStarten(jetzt);
}

// The tempo range of the step selected in the preselection view; nothing while none is selected.
void schrittTempoAnwenden() {
    if (MarkierterLektionStep())
        SaveTyp::SetzeStepTempo(MarkierterStep, wertVon(M::SlID_TEMPO_SUCH_1), wertVon(M::SlID_TEMPO_SUCH_2));
}

}  // namespace

void ResetWartendenSchieber() {
    Mdi::SliderTimer = 0;
    Mdi::SliderWer = 0;
    Mdi::SliderWert = 0;
    wartenderModus = Modus::Leer;
    wartendeLatenz = false;
}

bool SliderAktion(platform::Gadget* quelle, int v) {
    const int index = sliderIndex(quelle);
    if (index < 0) return false;
    M::SliderWer = -1;
    M::SliderTimer = SoundUhr() + SliderVerzoegerungMs;
    M::SliderWert = v;
    wartenderModus = Lauf.SpielMode;
    switch (index) {
    case M::SLID_TEMPO:
        M::SliderWer = index;
        wartendeLatenz = Lauf.JustierModus == 1;
        if (wartendeLatenz)
            M::SetMySliderValue(index, 250 - v, 250, "");  // a reversed scale: its left end is 250 ms
        else
            M::SetMySliderValue(index, v, 0, "%");
        break;
    case M::SLID_DRUM_TEMPO:
    case M::SLID_DRUM_VOLUME:
    case M::SlID_TEMPO_SUCH_1:
    case M::SlID_TEMPO_SUCH_2:
        M::SliderWer = index;
        M::SetMySliderValue(index, v, 0, "");
        break;
    case M::SLID_ZAHL:
    case M::SLID_DRUM_ZAHL:
        zaehlerGewaehlt(index, v);
        break;
    case M::SLID_NENN:
    case M::SLID_DRUM_NENN:
        nennerGewaehlt(index, v);
        break;
    default:  // the preselection view's scroll bars follow themselves
        break;
    }
    return true;
}

void Mdi::SliderVerzoegertSetzen() {
    const int64_t jetzt = SoundUhr();
    if (SliderTimer < 1 || SliderTimer >= jetzt) return;
    SliderTimer = 0;
    const bool gleicherModus = Lauf.SpielMode == wartenderModus;
    switch (SliderWer) {
    case SLID_TEMPO:
        tempoAnwenden(jetzt, gleicherModus);
        break;
    case SLID_DRUM_TEMPO:
        if (gleicherModus) schlagzeugTempoAnwenden(jetzt);
        break;
    case SLID_DRUM_VOLUME:
        if (gleicherModus) SetzeDrumVolume(wertVon(SLID_DRUM_VOLUME));
        break;
    case SlID_TEMPO_SUCH_1:
    case SlID_TEMPO_SUCH_2:
        if (gleicherModus) schrittTempoAnwenden();
        break;
    default:
        break;
    }
    SliderWer = -1;
}
