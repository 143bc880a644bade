// The per-tick work: the chain of bars, the delayed start, MIDI polling and held marks.
#include "run_fixture.h"

using lauf::LaufTest;
using lauf::uhr;

namespace {

// Runs the timer for ms milliseconds, one tick every 4 ms.
void ticks(int ms) {
    // The clock moves before each round of timer actions, so ticks(5000) runs 1250 ticks and
    // leaves uhr 5000 ms later.
    for (int t = 0; t < ms; t += 4) {
        uhr += 4;
        AllTimerActions();
    }
}

}  // namespace

TEST_F(LaufTest, BarsChainOnOneTimeBase) {
    Arrange(Lauf.SpielMode) = Modus::Uebung;
    takt("4|0|4", 0, {"0|1|96|1|0|1"});
    Arrange(Lauf.MetronomAn) = 1;
    TaktStarten(-1, -1, -1);
    const int64_t start = SoundTyp::StartZeit;
    ticks(5000);
    // Offsets 0, 2400 and 4800 mean 2400 ms bars with clicks 600 ms apart.
    EXPECT_EQ(Practice.TaktOffset, 4800) << "the third bar is queued when the second one's last click sounds";
    EXPECT_EQ(SoundTyp::StartZeit, start);
    // At 5000 ms the third bar's click at 4800 has sounded, so the next one left is at 5400.
    // StartZeit staying put shows every bar is timed from one base.
    EXPECT_EQ(SoundTyp::SoundListe.front().Zeit, 4800 + 600) << "what is left to sound: the third bar";
}

TEST_F(LaufTest, ALateBarEndInIdleModeQueuesNothing) {
    // The message is queued before the switch to idle, so the tick finds a bar end but must queue
    // neither a message nor sounds.
    TMessage::Send(MESSAGE_TAKT_ENDE);
    Arrange(Lauf.SpielMode) = Modus::Leer;
    AllTimerActions();
    EXPECT_TRUE(TMessage::Stapel.empty());
    EXPECT_TRUE(SoundTyp::SoundListe.empty());
}

TEST_F(LaufTest, TheDelayedStartComesOnceAfterTheLastRequest) {
    takt("4|0|4", 0, {"0|1|96|1|0|1"});
    testhilfe::setzeEinstellung("MIDI", "SignalIn", "1");
    Arrange(Lauf.MetronomAn) = 1;
    NeustartIn300ms(uhr);
    ticks(200);
    NeustartIn300ms(uhr);  // a second request moves the start
    // The expected time is taken after the second request, so a start 300 ms after the first one
    // would fail.
    const int64_t erwartet = uhr + 300;
    int64_t gestartet = 0;
    for (int i = 0; i < 200; ++i) {
        uhr += 4;
        AllTimerActions();
        // Records the first tick on which the start set StartZeit to the current clock.
        if (!gestartet && SoundTyp::StartZeit == uhr) gestartet = uhr;
    }
    EXPECT_GT(gestartet, erwartet);
    EXPECT_LE(gestartet, erwartet + 4);
    EXPECT_EQ(Lauf.NeustartZeit, 0);
    EXPECT_EQ(Lauf.SignalIn, 1) << "taken from the settings at the start";
}

TEST_F(LaufTest, MidiIsPolledOnlyWhenSwitchedOnAndAtMostEveryTenMilliseconds) {
    takt("4|0|4", 0, {"0|1|96|1|0|1"});
    for (int i = 0; i < 5; ++i) Arrange(MIDI::InMessages).push_back({9, 0, 60, 100, (uhr + 100 * i) * 1000});
    ticks(40);
    EXPECT_EQ(MIDI::InMessages.size(), 5u) << "SignalIn is off";

    // In the next 16 ms, polls at most 10 ms apart give two polls. Each takes one message, leaving
    // three and adding one mark each.
    Arrange(Lauf.SignalIn) = 1;
    for (int i = 0; i < 4; ++i) {
        uhr += 4;
        AllTimerActions();
    }
    EXPECT_EQ(MIDI::InMessages.size(), 3u) << "two polls in 16 ms";
    EXPECT_EQ(SchussTyp::SchussListe.size(), 2u);
}

TEST_F(LaufTest, AHeldKeyGrowsItsMarkAboutTwentyTimesASecond) {
    testhilfe::setzeEinstellung("MIDI", "NotenLang", "1");
    for (int key : {65, 49}) {  // upper staff, then lower staff
        SCOPED_TRACE(key);
        SchussTyp::ResetListe();
        takt("4|0|4", 1, {"0|1|96|1|0|1", "0|1|96|1|0|2"});
        Arrange(SoundTyp::StartZeit) = uhr - Practice.Latenz;  // a tap now lies on the bar's first tick
        TastenSchuss(key, 1, uhr);
        const SchussTyp& marke = SchussTyp::SchussListe.back();
        // ende holds the last end seen, and laengen counts how often it grew.
        int laengen = 0, ende = marke.Ende;
        for (int t = 0; t < 1000; t += 4) {
            uhr += 4;
            AllTimerActions();
            if (marke.Ende != ende) ++laengen, ende = marke.Ende;
        }
        // About 20 growths a second over 1000 ms, with slack for the 4 ms tick grid.
        EXPECT_GE(laengen, 18);
        EXPECT_LE(laengen, 21);
        TastenSchuss(key, 0, uhr);
        // After the release, 200 ms more of ticks must leave the mark's end unchanged.
        ticks(200);
        EXPECT_EQ(marke.Ende, ende) << "released";
    }
}
