#pragma once
// The state of a practice run for one test: the shipped settings that the run reads, a clock set
// by hand that drives the run and the sound queue alike, and empty marks, queue and messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/application/internal/timer_actions.h"
#include "bars/drum_pattern.h"
#include "core/run_state.h"
#include "helpers/program_hooks.h"
#include "notation/bar_fixture.h"
#include "platform/events/clock.h"
#include "practice/bar_scheduling.h"
#include "practice/midi_settings.h"
#include "practice/score_display.h"
#include "practice/tap_marks.h"
#include "practice/taps.h"
#include "practice/tick_work.h"
#include "sound/messages.h"
#include "sound/midi.h"
#include "sound/sound_queue.h"

namespace lauf {

inline int64_t uhr = 0;
inline int64_t handUhr() { return uhr; }

// Settings of the shipped settings file that the run reads.
inline void einstellungen() {
    using testhilfe::setzeEinstellung;
    setzeEinstellung("Allgemein", "WeiterNach", "75");
    setzeEinstellung("Allgemein", "AkzentDynamik", "80");
    setzeEinstellung("MIDI", "MidiKanal", "1");
    setzeEinstellung("MIDI", "TastaturTonAn", "0");
    const char* linien[][2] = {{"C", "60"}, {"D", "62"}, {"E", "64"}, {"F", "65"}, {"G", "67"}, {"A", "69"}};
    for (auto& l : linien) setzeEinstellung("MIDI", l[0], l[1]);
    setzeEinstellung("MIDI", "Metronom1", "67");
    setzeEinstellung("MIDI", "Metronom2", "75");
    setzeEinstellung("MIDI", "MetronomVolume", "90");
    setzeEinstellung("MIDI", "msec", "60");
    setzeEinstellung("MIDI", "NotenLang", "0");
    setzeEinstellung("MIDI", "SignalOut", "0");
    setzeEinstellung("MIDI", "SignalIn", "0");
}

inline void laufZuruecksetzen() {
    SoundUhr = handUhr;
    uhr = 100000;
    SoundTyp::SoundListe.clear();
    SoundTyp::StartZeit = 0;
    TMessage::Stapel.clear();
    MIDI::InMessages.clear();
    SchussTyp::SchussListe.clear();
    SchussTyp::ErwartungsListe.clear();
    SchussTyp::SchussOben = SchussTyp::SchussUnten = nullptr;
    SchussTyp::LastZeit = SchussTyp::LastZeile = 0;
    SchussTyp::LastTaktBeginn.reset();
    SchussTyp::ProzentZahl = SchussTyp::Wert = 0;
    SchussTyp::TakteGespielt = SchussTyp::ProzentSumme = SchussTyp::Durchschnitt = 0;
    SchussTyp::WeiterAbProzent = 75;
    Practice.FruehesteErwartung[0] = Practice.FruehesteErwartung[1] = 0;
    for (int& t : Practice.TastenGedrueckt) t = 0;
    Practice.SchussStil = 0;
    Practice.NaechsteMidiAbfrage = Practice.NaechsteHalteZeit = 0;
    Lauf.NeustartZeit = 0;
    Practice.TaktOffset = Practice.AktTaktMs = 0;
    Lauf.MetronomAn = Lauf.MelodieAn = Lauf.DrumAn = 0;
    Lauf.SignalIn = 0;
    Bars.DrumListe.clear();
    Bars.DrumLaenge = 0;
    Bars.DrumVolume = 127;
    SaveTyp::LektionSteps = 0;
}

// Clean program state, the shipped settings, and a run switched on (expectations are built).
class LaufTest : public ::testing::Test {
protected:
    fixture::LaufHooks hooks;
    void SetUp() override {
        testhilfe::grundzustand();
        einstellungen();
        LeseMidiParameter();
        laufZuruecksetzen();
        // Outside mode 4, so that a two-staff bar keeps its staves (a run swaps them at random).
        Lauf.SpielMode = Modus::TaktEditor;
        Lauf.SpielLaeuft = 1;
    }
    void TearDown() override { SoundUhr = platform::millisecs; }

    // Takes a bar of the metre "N|D|Z" at tempo 100 (25 ms a tick): the layout builds its
    // expectations while the run is on.
    static void takt(const std::string& metrum, int zweiSysteme, const std::vector<std::string>& noten) {
        testhilfe::nimmTakt(metrum, 24, zweiSysteme, noten);
    }

    static std::vector<std::vector<int>> fenster() {
        std::vector<std::vector<int>> out;
        for (const ErwartungsTyp& e : SchussTyp::ErwartungsListe) out.push_back({e.Wo, e.System, e.Von, e.Bis});
        return out;
    }
};

}  // namespace lauf
