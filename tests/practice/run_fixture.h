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
    Arrange(SoundUhr) = handUhr;
    uhr = 100000;
    Arrange(SoundTyp::SoundListe).clear();
    Arrange(SoundTyp::StartZeit) = 0;
    Arrange(TMessage::Stapel).clear();
    Arrange(MIDI::InMessages).clear();
    Arrange(SchussTyp::SchussListe).clear();
    Arrange(SchussTyp::ErwartungsListe).clear();
    Arrange(SchussTyp::SchussOben) = Arrange(SchussTyp::SchussUnten) = nullptr;
    Arrange(SchussTyp::LastZeit) = Arrange(SchussTyp::LastZeile) = 0;
    Arrange(SchussTyp::LastTaktBeginn).reset();
    Arrange(SchussTyp::LastStartZeit) = Arrange(SchussTyp::LastUhrZeit) = 0;
    Arrange(SchussTyp::SchussTaktBeginn) = {0, 0};
    Arrange(SchussTyp::ProzentZahl) = Arrange(SchussTyp::Wert) = 0;
    Arrange(SchussTyp::TakteGespielt) = Arrange(SchussTyp::ProzentSumme) = Arrange(SchussTyp::Durchschnitt) = 0;
    Arrange(SchussTyp::WeiterAbProzent) = 75;
    Arrange(Practice.FruehesteErwartung[0]) = Arrange(Practice.FruehesteErwartung[1]) = 0;
    for (int& t : Arrange(Practice.TastenGedrueckt)) t = 0;
    Arrange(Practice.SchussStil) = 0;
    Arrange(Practice.NaechsteMidiAbfrage) = Arrange(Practice.NaechsteHalteZeit) = 0;
    Arrange(Lauf.NeustartZeit) = 0;
    Arrange(Practice.TaktOffset) = Arrange(Practice.AktTaktMs) = 0;
    Arrange(Lauf.MetronomAn) = Arrange(Lauf.MelodieAn) = Arrange(Lauf.DrumAn) = 0;
    Arrange(Lauf.SignalIn) = 0;
    Arrange(Bars.DrumListe).clear();
    Arrange(Bars.DrumLaenge) = 0;
    Arrange(Bars.DrumVolume) = 127;
    Arrange(SaveTyp::LektionSteps) = 0;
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
        Arrange(Lauf.SpielMode) = Modus::TaktEditor;
        Arrange(Lauf.SpielLaeuft) = 1;
    }
    void TearDown() override { Arrange(SoundUhr) = platform::millisecs; }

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
