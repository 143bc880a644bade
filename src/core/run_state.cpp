#include "core/run_state.h"

#include "core/picture.h"

LaufZustand Lauf;

namespace {
// The mode, the run and the bar's visibility are shown on the canvas (core/picture.h).
template <typename T>
void gezeigt(T& feld, T wert) {
    if (feld == wert) return;
    feld = wert;
    PictureChanged();
}
}  // namespace

void LaufZustand::ModusWechseln(Modus modus) { gezeigt(Lauf.SpielMode, modus); }

void LaufZustand::AnsichtOeffnen(Modus modus) {
    gezeigt(Lauf.SpielMode, modus);
    gezeigt(Lauf.TaktSichtbar, 1);
}

void LaufZustand::UebungStarten() {
    gezeigt(Lauf.TaktSichtbar, 1);
    Lauf.MetronomAn = 1;
    Lauf.MelodieAn = 0;
    gezeigt(Lauf.SpielLaeuft, 1);
    Lauf.ErwartungenAn = 1;
}

void LaufZustand::JustierenBeginnen() { gezeigt(Lauf.JustierModus, 1); }

void LaufZustand::LaufEnde() { gezeigt(Lauf.SpielLaeuft, 0); }

void LaufZustand::TaktStart(int metronom, int melodie, int lauf) {
    if (metronom != -1) Lauf.MetronomAn = metronom;
    if (melodie != -1) Lauf.MelodieAn = melodie;
    if (lauf != -1) gezeigt(Lauf.SpielLaeuft, lauf);
}

void LaufZustand::Anhalten() { Lauf.MetronomAn = 0; }

void LaufZustand::NeustartPlanen(int64_t zeit) { Lauf.NeustartZeit = zeit; }

void LaufZustand::NeustartErfolgt(int signalIn) {
    Lauf.SignalIn = signalIn;
    Lauf.NeustartZeit = 0;
}

void LaufZustand::TaktEditorOeffnen() {
    gezeigt(Lauf.TaktSichtbar, 1);
    Lauf.MetronomAn = 0;
    Lauf.MelodieAn = 1;
    gezeigt(Lauf.SpielLaeuft, 0);
}

void LaufZustand::SchlagzeugEditorKlang() {
    Lauf.DrumAn = 1;
    Lauf.MelodieAn = 0;
    Lauf.MetronomAn = 1;
}

void LaufZustand::SchliessenBeginnen() {
    gezeigt(Lauf.TaktSichtbar, 0);
    Lauf.MetronomAn = 1;
    gezeigt(Lauf.SpielLaeuft, 0);
    Lauf.MelodieAn = 0;
    Lauf.ErwartungenAn = 1;
}

void LaufZustand::SchliessenBeenden(Modus modus) {
    gezeigt(Lauf.SpielMode, modus);
    gezeigt(Lauf.JustierModus, 0);
    Lauf.SignalIn = 0;
}

void LaufZustand::MelodieUmschalten() { Lauf.MelodieAn = 1 - Lauf.MelodieAn; }
void LaufZustand::DrumUmschalten() { Lauf.DrumAn = 1 - Lauf.DrumAn; }

void LaufZustand::SetzeSignalIn(int an) { Lauf.SignalIn = an; }

void LaufZustand::OhneErwartungen() { Lauf.ErwartungenAn = 0; }

void LaufZustand::Reset() {
    Lauf = LaufZustand{};
    PictureChanged();
}
