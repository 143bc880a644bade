// Queuing the clicks, the rhythm tones and the drum pattern of a bar, and starting and stopping.
#include <map>

#include "run_fixture.h"

using lauf::LaufTest;
using lauf::uhr;
using Ereignisse = std::vector<std::vector<int>>;  // time, note, channel, velocity, length, message

namespace {

// Tests how the sounds of a bar are queued and how a run starts, chains and stops.
// MetronomEinplanen queues clicks, GrundMelodieSpielen queues tones with velocities from the
// metre's accents, and DrumsEinplanen queues the drum pattern. TaktStarten, NeuerTakt and
// LaufBeenden start, chain and end the run. Each test sets the time base and switches directly,
// calls one function and compares the sound queue with literal rows of time, note, channel,
// velocity, length and message. LaufTest empties the queue and marks and sets the hand clock
// before each test.
Ereignisse queue() {
    Ereignisse out;
    for (const SoundTyp& s : SoundTyp::SoundListe) out.push_back({int(s.Zeit), s.Ton, s.Kanal, s.Volume, s.Lang, s.Message});
    return out;
}

// A bar of sixteenth notes on staff line 1 filling the metre.
void sechzehntel(const std::string& metrum, int zaehler, int nenner) {
    std::vector<std::string> noten;
    // Positions are in ticks, 96 to a whole note, so a bar holds zaehler*96/nenner ticks. One note
    // every 6 ticks fills it: 4/4 gives 16 notes at 0, 6 … 90.
    for (int p = 0; p < zaehler * 96 / nenner; p += 6) noten.push_back(std::to_string(p) + "|1|6|1|0|1");
    testhilfe::nimmTakt(metrum, 24, 0, noten);
}

// Velocity of the tone queued at each tick (25 ms a tick).
std::map<int, int> lautstaerken() {
    std::map<int, int> out;
    // Ticks are found by dividing the queued time by 25 ms; a later tone on the same tick
    // overwrites the earlier one in the map.
    for (const SoundTyp& s : SoundTyp::SoundListe) out[int(s.Zeit) / 25] = s.Volume;
    return out;
}

}  // namespace

TEST_F(LaufTest, ClicksOfABarEndOneBeatBeforeItsEnd) {
    Arrange(ZeitBasis.MsProSchlag) = 500;
    Arrange(Practice.TaktOffset) = 4000;
    MetronomEinplanen();
    // At 500 ms a beat and offset 4000, clicks fall at 4000, 4500, 5000 and 5500, so the last is
    // one beat before the bar's end at 6000. The first uses the Metronom1 tone 67 with
    // MESSAGE_NEXT_FRAGE, the others Metronom2 75, all at MetronomVolume 90 on channel 10.
    EXPECT_EQ(queue(), (Ereignisse{{4000, 67, 10, 90, 0, MESSAGE_NEXT_FRAGE},
                                   {4500, 75, 10, 90, 0, 0},
                                   {5000, 75, 10, 90, 0, 0},
                                   {5500, 75, 10, 90, 0, MESSAGE_TAKT_ENDE}}));
}

TEST_F(LaufTest, ADoubleBarAccentsTheFirstBeatOfEachHalf) {
    Arrange(ZeitBasis.Zaehler) = 8;
    Arrange(ZeitBasis.ZweiTakte) = 1;
    Arrange(ZeitBasis.MsProSchlag) = 100;
    MetronomEinplanen();
    std::vector<int> toene;
    for (const auto& e : queue()) toene.push_back(e[1]);
    // Eight beats of 100 ms with ZweiTakte set: beats 0 and 4 take the accent tone, and the click
    // at 700 still carries the bar-end message.
    EXPECT_EQ(toene, (std::vector<int>{67, 75, 75, 75, 67, 75, 75, 75}));
    EXPECT_EQ(queue().back(), (std::vector<int>{700, 75, 10, 90, 0, MESSAGE_TAKT_ENDE}));
}

TEST_F(LaufTest, ABarOfOneBeatClicksTwiceAtItsStart) {
    Arrange(ZeitBasis.Zaehler) = 1;
    Arrange(ZeitBasis.MsProSchlag) = 500;
    MetronomEinplanen();
    // With one beat, the first and the last click are both at time 0, so two clicks are queued,
    // one with each message.
    EXPECT_EQ(queue(), (Ereignisse{{0, 67, 10, 90, 0, MESSAGE_NEXT_FRAGE}, {0, 75, 10, 90, 0, MESSAGE_TAKT_ENDE}}));
}

TEST_F(LaufTest, AccentVelocitiesFollowTheAccentSetting) {
    const std::pair<int, AkzentStufen> tabelle[] = {
        {20, {50, 25, 12}}, {50, {50, 25, 12}}, {60, {59, 35, 21}},      {75, {75, 56, 42}},
        {80, {79, 63, 51}}, {90, {90, 80, 72}}, {100, {100, 100, 100}}, {150, {100, 100, 100}},
    };
    // AkzentStufenVon clamps its setting: 20 gives the same steps as 50, and 150 the same as 100.
    for (const auto& [einstellung, stufen] : tabelle) {
        const AkzentStufen s = AkzentStufenVon(einstellung);
        EXPECT_EQ(std::vector<int>({s.schlag, s.unterteilung, s.nebenschlag}),
                  std::vector<int>({stufen.schlag, stufen.unterteilung, stufen.nebenschlag}))
            << einstellung;
    }
}

TEST_F(LaufTest, TonesAreAccentedByTheMetre) {
    // 100 strong, 79 beat, 63 subdivision, 51 off-beat (the shipped "AkzentDynamik" 80).
    struct Fall {
        const char* metrum;
        int zaehler, nenner;
        std::map<int, int> stichproben;  // tick -> velocity
    };
    const Fall faelle[] = {
        {"4|0|4", 4, 4, {{0, 100}, {6, 51}, {12, 63}, {24, 79}, {48, 100}, {72, 79}, {90, 51}}},
        {"4|0|3", 3, 4, {{0, 100}, {12, 63}, {24, 79}, {36, 63}, {48, 79}, {60, 63}}},
        {"4|0|5", 5, 4, {{0, 100}, {48, 79}, {72, 100}, {96, 79}}},
        {"8|0|6", 6, 8, {{0, 100}, {6, 63}, {12, 79}, {24, 79}, {36, 100}, {42, 63}}},
        {"8|0|12", 12, 8, {{0, 100}, {12, 79}, {24, 100}, {36, 79}, {48, 100}, {138, 63}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.metrum);
        sechzehntel(f.metrum, f.zaehler, f.nenner);
        Arrange(SoundTyp::SoundListe).clear();
        GrundMelodieSpielen();
        const std::map<int, int> v = lautstaerken();
        // map::at throws when no tone was queued on a sampled tick, which fails that case instead
        // of comparing with a default value.
        for (const auto& [tick, velocity] : f.stichproben) EXPECT_EQ(v.at(tick), velocity) << "tick " << tick;
    }
}

TEST_F(LaufTest, TonesSoundTheirStaffLineSeventyPercentLong) {
    Arrange(Practice.TaktOffset) = 1000;
    takt("4|0|4", 1, {"0|1|24|0|0|1", "24|1|72|7|0|1", "0|1|48|2|0|2", "48|1|48|8|0|2"});
    Arrange(SoundTyp::SoundListe).clear();
    GrundMelodieSpielen();
    // The time is TaktOffset plus the start tick times 25 ms (1000 + 24·25 = 1600). The length is
    // 70 % of the note's duration: 24 ticks = 600 ms gives 420, and 72 ticks gives 1260.
    EXPECT_EQ(queue(), (Ereignisse{{1000, 72, 1, 100, 420, 0},
                                   {1600, 12, 1, 79, 1260, 0},
                                   {1000, 64, 1, 100, 840, 0},
                                   {2200, 0, 1, 100, 840, 0}}));
}

TEST_F(LaufTest, DrumPatternsAreCutAtTheBarsEndAndRepeatedWhenShorter) {
    struct Fall {
        const char* name;
        int zaehler;
        int laenge;
        std::vector<int> positionen;
        std::vector<int> ticks;  // where hits are queued
    };
    const Fall faelle[] = {
        {"longer than the bar", 3, 96, {0, 24, 48, 72, 84}, {0, 24, 48}},
        {"half the bar", 4, 48, {0, 12, 24, 36}, {0, 12, 24, 36, 48, 60, 72, 84}},
        {"a quarter of the bar", 4, 24, {0, 12}, {0, 12, 24, 36}},
        {"a third of a 3/4 bar", 3, 24, {0, 12}, {0, 12, 24, 36}},
        // Repeated, the hit on beat 2 of a 2/4 pattern falls on the bar's end: the next bar's
        // downbeat, which that bar's own pattern plays.
        {"a 2/4 pattern in a 3/4 bar", 3, 48, {0, 24}, {0, 24, 48}},
        {"empty", 4, 96, {}, {}},
    };
    Arrange(Bars.DrumVolume) = 90;
    Arrange(ZeitBasis.MsProTick) = 25;
    // Bars last zaehler·24 ticks. Longer patterns lose hits at or past the bar's end (a 3/4 bar of
    // 72 ticks keeps 0, 24, 48), and shorter ones repeat every DrumLaenge ticks until the bar
    // ends.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Arrange(ZeitBasis.Zaehler) = f.zaehler;
        Arrange(Bars.DrumLaenge) = f.laenge;
        Arrange(Bars.DrumListe).clear();
        for (int p : f.positionen) Arrange(Bars.DrumListe).push_back({38, 100, p});
        Arrange(SoundTyp::SoundListe).clear();
        DrumsEinplanen();
        Ereignisse erwartet;
        // Drum velocity is scaled by DrumVolume out of 127 in integer arithmetic: 100·90/127 = 70,
        // on channel 10.
        for (int t : f.ticks) erwartet.push_back({t * 25, 38, 10, 100 * 90 / 127, 0, 0});
        EXPECT_EQ(queue(), erwartet);
    }
}

TEST_F(LaufTest, TheNextBarStartsWhereTheQueuedOneEnds) {
    takt("4|0|4", 0, {"0|1|96|1|0|1"});
    TaktStarten(1, 1, -1);
    // A 4/4 bar at 25 ms a tick lasts 96·25 = 2400 ms.
    ASSERT_EQ(Practice.AktTaktMs, 2400);
    // The tempo changes between two bars of the chain.
    Arrange(ZeitBasis.MsProTick) = 20;
    Arrange(ZeitBasis.MsProSchlag) = 480;
    Arrange(ZeitBasis.MsProTakt) = 1920;
    Arrange(SoundTyp::SoundListe).clear();
    NeuerTakt();
    // NeuerTakt starts the next bar at the old offset plus the old bar length (0 + 2400) and takes
    // the new MsProTakt as its length, so the second call gives 2400 + 1920 = 4320.
    EXPECT_EQ(Practice.TaktOffset, 2400);
    EXPECT_EQ(Practice.AktTaktMs, 1920);
    EXPECT_EQ(queue().front(), (std::vector<int>{2400, 67, 10, 90, 0, MESSAGE_NEXT_FRAGE}));
    EXPECT_EQ(queue().back(), (std::vector<int>{2400, 74, 1, 100, 1344, 0})) << "the tone, 70 % of 96 ticks";
    NeuerTakt();
    EXPECT_EQ(Practice.TaktOffset, 4320);
}

TEST_F(LaufTest, StartingSetsTheSwitchesGivenAndKeepsTheOthers) {
    takt("4|0|4", 0, {"0|1|96|1|0|1"});
    uhr += 777;
    Arrange(Lauf.MetronomAn) = 0;
    // -1 keeps a switch as it is. With the metronome off and tones and drums off after the reset,
    // nothing is queued, and only the start time is set to the clock.
    TaktStarten(-1, -1, -1);
    EXPECT_EQ(SoundTyp::StartZeit, uhr);
    EXPECT_TRUE(queue().empty()) << "no metronome, no tones, no drums";

    TaktStarten(0, 1, 0);
    EXPECT_EQ(std::vector<int>({Lauf.MetronomAn, Lauf.MelodieAn, Lauf.SpielLaeuft}), std::vector<int>({0, 1, 0}));
    EXPECT_EQ(queue().size(), 1u) << "the tone only";

    Arrange(SoundTyp::SoundListe).clear();
    TaktStarten(1, -1, 1);
    // MelodieAn stays 1 from the call before, so the tone is queued along with the four clicks.
    EXPECT_EQ(queue().size(), 5u) << "four clicks and the tone";
}

TEST_F(LaufTest, StoppingClearsTheRun) {
    takt("4|0|4", 0, {"0|1|96|1|0|1"});
    TaktStarten(1, 1, -1);
    SchussTyp::AddSchuss(60, 1, SoundTyp::StartZeit);
    Arrange(Bars.DrumListe).push_back({36, 100, 0});
    const int gezaehlt = SchussTyp::TakteGespielt;
    uhr += 100;
    LaufBeenden();
    EXPECT_EQ(Lauf.SpielLaeuft, 0);
    EXPECT_TRUE(SchussTyp::SchussListe.empty());
    EXPECT_TRUE(SchussTyp::ErwartungsListe.empty());
    // Stopping counts the bar in progress as played, clears marks, expectations and drum pattern,
    // and sets the start time to the clock at the stop.
    EXPECT_EQ(SchussTyp::TakteGespielt, gezaehlt + 1);
    EXPECT_EQ(PosTyp::PosFeld[0].Belegt, 0);
    EXPECT_TRUE(Bars.DrumListe.empty());
    EXPECT_EQ(SoundTyp::StartZeit, uhr);
    for (const auto& e : queue()) EXPECT_EQ(e[4], 0) << "no tone is left to sound";
}
