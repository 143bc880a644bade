#include "practice/practice_state.h"

#include <algorithm>

#include "platform/program/random.h"
#include "practice/bar_scheduling.h"
#include "practice/expectations.h"
#include "practice/listening_exercise.h"
#include "practice/midi_settings.h"
#include "practice/score_display.h"
#include "practice/tap_marks.h"
#include "practice/taps.h"
#include "practice/tick_work.h"

void ResetPracticeState() {
    SchussTyp::SchussListe.clear();
    SchussTyp::ErwartungsListe.clear();
    SchussTyp::LastZeit = 0;
    SchussTyp::LastZeile = 0;
    SchussTyp::LastTaktBeginn.reset();
    SchussTyp::SchussOben = nullptr;
    SchussTyp::SchussUnten = nullptr;
    SchussTyp::ProzentZahl = 0;
    SchussTyp::Wert = 0;
    SchussTyp::WeiterAbProzent = 0;
    SchussTyp::TakteGespielt = 0;
    SchussTyp::ProzentSumme = 0;
    SchussTyp::Durchschnitt = 0;
    FruehesteErwartung[0] = FruehesteErwartung[1] = 0;
    std::fill(std::begin(TastenGedrueckt), std::end(TastenGedrueckt), 0);
    SchussStil = 0;

    TaktOffset = 0;
    AktTaktMs = 0;

    MetronomVolume = MetronomTon1 = MetronomTon2 = 0;
    MidiKanal = Latenz = TastaturTonAn = 0;
    std::fill(std::begin(TonTabelle), std::end(TonTabelle), 0);

    NaechsteMidiAbfrage = 0;
    NaechsteHalteZeit = 0;

    for (auto& bild : VierBilder) bild.reset();
    std::fill(std::begin(VierBilderMarke), std::end(VierBilderMarke), 8);
    HoerAntwort = 0;
    HoerStart = 0;
    HoerDauer = 20000;
    HoerFragen = 0;
    HoerDurchschnitt = 0;
    HoerZufall = platform::randInt;

    VergissAnzeigen();
}
