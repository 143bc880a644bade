/*
 * Defines the single run state and its transitions. Each transition writes the global Lauf
 * directly. Fields the canvas shows go through SetzeGezeigt, so the picture is marked only on a
 * real change. Sound and input switches are assigned plainly and never mark the picture.
 */
#include "core/run_state.h"

#include "core/picture.h"

LaufZustand Lauf;

// The transitions set the mode, the run and the bar's visibility, which the canvas shows, with
// SetzeGezeigt.

void LaufZustand::ModusWechseln(Modus modus) { SetzeGezeigt(Lauf.SpielMode, modus); }

void LaufZustand::AnsichtOeffnen(Modus modus) {
    SetzeGezeigt(Lauf.SpielMode, modus);
    SetzeGezeigt(Lauf.TaktSichtbar, 1);
}

void LaufZustand::UebungStarten() {
    SetzeGezeigt(Lauf.TaktSichtbar, 1);
    // The metronome and tone switches are not drawn, so they are set without marking the picture.
    Lauf.MetronomAn = 1;
    Lauf.MelodieAn = 0;
    SetzeGezeigt(Lauf.SpielLaeuft, 1);
    Lauf.ErwartungenAn = 1;
}

void LaufZustand::JustierenBeginnen() { SetzeGezeigt(Lauf.JustierModus, 1); }

void LaufZustand::LaufEnde() { SetzeGezeigt(Lauf.SpielLaeuft, 0); }

// Any value other than -1 is stored as given, e.g. TaktStart(-1, 1, -1) turns only the tones on.
void LaufZustand::TaktStart(int metronom, int melodie, int lauf) {
    if (metronom != -1) Lauf.MetronomAn = metronom;
    if (melodie != -1) Lauf.MelodieAn = melodie;
    if (lauf != -1) SetzeGezeigt(Lauf.SpielLaeuft, lauf);
}

void LaufZustand::Anhalten() { Lauf.MetronomAn = 0; }

// A time of 0 would read as no pending start.
void LaufZustand::NeustartPlanen(int64_t zeit) { Lauf.NeustartZeit = zeit; }

// Clears the pending time, so the same delayed start cannot fire twice.
void LaufZustand::NeustartErfolgt(int signalIn) {
    Lauf.SignalIn = signalIn;
    Lauf.NeustartZeit = 0;
}

void LaufZustand::TaktEditorOeffnen() {
    SetzeGezeigt(Lauf.TaktSichtbar, 1);
    Lauf.MetronomAn = 0;
    Lauf.MelodieAn = 1;
    SetzeGezeigt(Lauf.SpielLaeuft, 0);
}

void LaufZustand::SchlagzeugEditorKlang() {
    Lauf.DrumAn = 1;
    Lauf.MelodieAn = 0;
    Lauf.MetronomAn = 1;
}

void LaufZustand::SchliessenBeginnen() {
    SetzeGezeigt(Lauf.TaktSichtbar, 0);
    Lauf.MetronomAn = 1;
    SetzeGezeigt(Lauf.SpielLaeuft, 0);
    Lauf.MelodieAn = 0;
    Lauf.ErwartungenAn = 1;
}

void LaufZustand::SchliessenBeenden(Modus modus) {
    SetzeGezeigt(Lauf.SpielMode, modus);
    SetzeGezeigt(Lauf.JustierModus, 0);
    Lauf.SignalIn = 0;
}

// 1 - x flips only between 0 and 1, so these toggles expect the switch to hold one of them.
void LaufZustand::MelodieUmschalten() { Lauf.MelodieAn = 1 - Lauf.MelodieAn; }
void LaufZustand::DrumUmschalten() { Lauf.DrumAn = 1 - Lauf.DrumAn; }

void LaufZustand::SetzeSignalIn(int an) { Lauf.SignalIn = an; }

void LaufZustand::OhneErwartungen() { Lauf.ErwartungenAn = 0; }

// A whole default object is assigned here, bypassing SetzeGezeigt, so the picture is marked by
// hand afterwards.
void LaufZustand::Reset() {
    Lauf = LaufZustand{};
    PictureChanged();
}
