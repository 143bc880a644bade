// The toolbar's run controls Start, Next and Stop and its three toggles, on a lesson opened as the
// lesson browser opens it and confirmed in the info window.
#include <gtest/gtest.h>

#include "actions_fixture.h"
#include "platform/files/files.h"
#include "platform/events/keys.h"
#include "practice/taps.h"

namespace {

using M = Mdi;

class Lauf : public aktionen::Fenster {
protected:
    // Three steps in order, each a bar of quarter and half notes at tempo 100; its page confirmed,
    // the run started 300 ms later.
    void oeffne() {
        // The lesson file is written into the user folder and then opened by path through
        // AktDatei, just as the lesson browser would open it.
        const std::string pfad = UserPfad + "Aktionen.RHL";
        // The header declares three steps with CR LF line endings, so the loop below must write
        // exactly three step sections.
        std::string text = "[General]\r\nName_EN=Actions\r\nLevel=1\r\nSteps=3\r\nAblauf=1\r\n";
        // Each step names its own bar file, Takt00001.tkt to Takt00003.tkt, with the tempo range
        // fixed at 100-100 and no drum.
        for (int n = 1; n <= 3; ++n)
            text += "[Step " + std::to_string(n) + "]\r\nTakt=Takt0000" + std::to_string(n) +
                    ".tkt\r\nTempo=100-100\r\nDrum=\r\nZaehl=0\r\n";
        ASSERT_TRUE(platform::writeFileBytes(pfad, text));
        // The step counter starts at 0; the Next test expects it to read 1 once the start has run.
        Arrange(SaveTyp::LektionAktStep) = 0;
        // Inside this class the name Lauf means the fixture itself, so the global run state has to
        // be reached as ::Lauf.
        Arrange(::Lauf.SpielMode) = Modus::Uebung;
        Arrange(AktDatei) = pfad;
        M::StartAls(StartArt::Uebung, 0);
        ASSERT_EQ(::Lauf.SpielMode, Modus::Uebung);
        ASSERT_EQ(::Lauf.SpielLaeuft, 1);
        InfoFenster::Bestaetigt();
        // The run starts 300 ms after the page is confirmed, so one tick 301 ms on must find it
        // started.
        tick(aktionen::uhr + 301);
        ASSERT_EQ(SoundTyp::StartZeit, aktionen::uhr) << "the run has started";
        // The tests below add multiples of MsProTakt to clock times, so a time base of zero would
        // make their bar boundaries meaningless.
        ASSERT_GT(ZeitBasis.MsProTakt, 0);
    }
};

TEST_F(Lauf, StartQueuesTheFirstBarWithItsClicksFromNowAndTheBarsThenChain) {
    oeffne();
    // Stop first, so that Play below is a fresh start rather than a no-op on a running lesson.
    werkzeug(M::TOOL_STOP);
    // The clock moves on 1234 ms so the new StartZeit can be told apart from the first start's.
    aktionen::uhr += 1234;
    const int64_t start = aktionen::uhr;
    // A stale offset of 999 shows that Play resets the bar offset to 0.
    Arrange(Practice.TaktOffset) = 999;

    werkzeug(M::TOOL_PLAY);
    EXPECT_FALSE(an(M::TOOL_PLAY));
    EXPECT_TRUE(an(M::TOOL_STOP));
    EXPECT_EQ(::Lauf.MetronomAn, 1);
    EXPECT_EQ(SoundTyp::StartZeit, start);
    EXPECT_EQ(Practice.TaktOffset, 0);
    EXPECT_EQ(Practice.AktTaktMs, ZeitBasis.MsProTakt);
    // One click is queued for each counted beat of the bar.
    EXPECT_EQ(klicks(), ZeitBasis.Zaehler);
    EXPECT_EQ(ereignisseMit(MESSAGE_TAKT_ENDE), 1) << "the last click carries the bar's end";
    EXPECT_EQ(toene(), 0) << "tones only when switched on";

    // The last click posts the bar's end; the next tick queues the following bar.
    tick(start + ZeitBasis.MsProTakt - 1);
    // The bar's last click ends at start plus MsProTakt; after this tick the second bar is queued
    // one bar length later.
    tick(start + ZeitBasis.MsProTakt);
    EXPECT_EQ(Practice.TaktOffset, ZeitBasis.MsProTakt);
    EXPECT_EQ(ereignisseMit(MESSAGE_TAKT_ENDE), 1) << "the second bar's end is queued";
}

TEST_F(Lauf, StopLetsTheTonesOfOneMoreBarSoundWithoutClicksThenNothingFollows) {
    oeffne();
    // Tones are switched on so Stop has a bar of rhythm left to sound.
    werkzeug(M::TOOL_HOER);  // tones on
    aktionen::uhr += 500;
    const int64_t halt = aktionen::uhr;

    werkzeug(M::TOOL_STOP);
    EXPECT_TRUE(an(M::TOOL_PLAY));
    EXPECT_FALSE(an(M::TOOL_STOP));
    EXPECT_EQ(::Lauf.MetronomAn, 0);
    // Stop restarts the queue's time base at the moment of stopping.
    EXPECT_EQ(SoundTyp::StartZeit, halt);
    EXPECT_EQ(klicks(), 0);
    EXPECT_GT(toene(), 0) << "the rhythm of one more bar";
    EXPECT_EQ(ereignisseMit(MESSAGE_TAKT_ENDE), 0);
    EXPECT_EQ(::Lauf.SpielLaeuft, 1) << "taps are still taken";

    // Taps are still rated after Stop: one key press and release, 50 ms long, adds exactly one
    // mark.
    const size_t marken = SchussTyp::SchussListe.size();
    TastenSchuss(platform::KeyA, 1, halt + 10);
    TastenSchuss(platform::KeyA, 0, halt + 60);
    EXPECT_EQ(SchussTyp::SchussListe.size(), marken + 1) << "and rated";

    // Ticking every 20 ms across three bar lengths lets the one remaining bar play out. If Stop
    // left the bar chain running, a new bar would be queued and the offset would move.
    for (int64_t t = halt; t <= halt + 3 * int64_t(ZeitBasis.MsProTakt); t += 20) tick(t);
    EXPECT_TRUE(SoundTyp::SoundListe.empty()) << "the run has come to rest";
    EXPECT_EQ(Practice.TaktOffset, 0) << "no further bar was queued";
}

TEST_F(Lauf, NextLoadsTheLessonsNextStepAndAfterStopPlaysItWithoutClicks) {
    oeffne();
    ASSERT_EQ(SaveTyp::LektionAktStep, 1);
    // Next adds two bars to the played count: the bar that was running and the new step's first
    // bar.
    const int gespielt = SchussTyp::TakteGespielt;

    aktionen::uhr += 700;
    werkzeug(M::TOOL_NEXT);
    EXPECT_EQ(SaveTyp::LektionAktStep, 2);
    EXPECT_EQ(SchussTyp::TakteGespielt, gespielt + 2) << "the bar worked, and the new step's bar";
    EXPECT_FALSE(an(M::TOOL_PLAY));
    EXPECT_TRUE(an(M::TOOL_STOP));
    EXPECT_EQ(SoundTyp::StartZeit, aktionen::uhr);
    EXPECT_EQ(klicks(), ZeitBasis.Zaehler) << "the metronome is on";

    // The sequence is Stop, then tones on, then Next, to check that Next keeps the metronome off
    // as Stop left it.
    werkzeug(M::TOOL_STOP);
    werkzeug(M::TOOL_HOER);
    aktionen::uhr += 100;
    werkzeug(M::TOOL_NEXT);
    EXPECT_EQ(SaveTyp::LektionAktStep, 3);
    EXPECT_EQ(::Lauf.MetronomAn, 0) << "Next leaves the metronome as Stop left it";
    EXPECT_EQ(klicks(), 0);
    EXPECT_GT(toene(), 0);
    EXPECT_FALSE(an(M::TOOL_PLAY));
    EXPECT_TRUE(an(M::TOOL_STOP));
}

TEST_F(Lauf, TheTogglesChangeOnlyTheirSwitchAndShowItPressed) {
    oeffne();
    const size_t wartend = SoundTyp::SoundListe.size();
    struct Fall {
        int item;
        int* schalter;
    };
    // Both toggles are checked in the same way, each through a pointer to its own switch.
    for (const Fall& f : {Fall{M::TOOL_HOER, &Arrange(::Lauf.MelodieAn)}, Fall{M::TOOL_DRUM, &Arrange(::Lauf.DrumAn)}}) {
        *f.schalter = 0;
        for (int erwartet : {1, 0, 1}) {
            werkzeug(f.item);
            EXPECT_EQ(*f.schalter, erwartet) << f.item;
            EXPECT_EQ(gedrueckt(f.item), erwartet == 1) << f.item;
        }
    }
    // Toggling changes no queued sound; the queue's size matches the count taken before the loop.
    EXPECT_EQ(SoundTyp::SoundListe.size(), wartend) << "what is queued keeps sounding";
}

// No lesson is opened here; the item works on the volume read from the settings.
TEST_F(Lauf, TheMetronomeItemSwitchesTheClickVolumeBetween1AndTheSetting) {
    struct Fall {
        const char* einstellung;
        std::vector<int> lautstaerken;  // after each press, from the setting's volume
        std::vector<bool> gedrueckt;
    };
    const Fall faelle[] = {
        {"90", {1, 90, 1}, {false, true, false}},
        {"6", {1, 6, 1}, {false, true, false}},
        {"5", {1, 5, 1}, {false, false, false}},  // at 5 or below it always shows released
        {"3", {3, 3, 3}, {false, false, false}},  // never above 4: it stays at the setting
    };
    for (const Fall& f : faelle) {
        testhilfe::setzeEinstellung("MIDI", "MetronomVolume", f.einstellung);
        // The volume is read back from the setting, as the run does, so every case starts from its
        // own value.
        Arrange(Practice.MetronomVolume) = IniClass::Value("", "MIDI", "MetronomVolume");
        for (size_t i = 0; i < f.lautstaerken.size(); ++i) {
            werkzeug(M::TOOL_METRO);
            EXPECT_EQ(Practice.MetronomVolume, f.lautstaerken[i]) << f.einstellung << " press " << i;
            EXPECT_EQ(gedrueckt(M::TOOL_METRO), f.gedrueckt[i]) << f.einstellung << " press " << i;
        }
    }
    // The setting goes back to 90 so the tests that follow see that value.
    testhilfe::setzeEinstellung("MIDI", "MetronomVolume", "90");
}

// The metronome is switched to volume 1 before Play, so the clicks are still queued and the end of
// the bar still arrives.
TEST_F(Lauf, ReleasedTheMetronomeStillCarriesTheBarsEndSoTheRunGoesOn) {
    oeffne();
    werkzeug(M::TOOL_METRO);
    ASSERT_EQ(Practice.MetronomVolume, 1);
    werkzeug(M::TOOL_PLAY);
    const int64_t start = aktionen::uhr;
    EXPECT_EQ(klicks(), ZeitBasis.Zaehler);
    for (const SoundTyp& s : SoundTyp::SoundListe)
        if (s.Kanal == 10) {
            EXPECT_EQ(s.Volume, 1);
        }
    tick(start + ZeitBasis.MsProTakt - 1);
    tick(start + ZeitBasis.MsProTakt);
    EXPECT_EQ(Practice.TaktOffset, ZeitBasis.MsProTakt) << "the next bar was queued";
}

}  // namespace
