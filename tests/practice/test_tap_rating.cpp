// Taps: their tick, their quality, new repetitions, forgotten notes, keys and MIDI, held marks.
#include <cmath>

#include "run_fixture.h"

using lauf::LaufTest;
using lauf::uhr;

namespace {

const std::vector<std::string> vierViertel = {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|24|1|0|1", "72|1|24|1|0|1"};

// The taps given straight to the rating fall in one pass of the bar, the first, which starts with
// the sound queue's time base.
constexpr int64_t ersterDurchgang = 0;

// The time in the bar (ms) of a tap at the fractional tick x, with the latency of the settings.
int msBei(float x) {
    return int(std::lround(x * ZeitBasis.MsProTick - 0.5f * ZeitBasis.MsProTick + float(Practice.Latenz)));
}

std::vector<std::vector<int>> marken() {
    std::vector<std::vector<int>> out;  // tick, row, quality, staff, style
    for (const SchussTyp& m : SchussTyp::SchussListe) out.push_back({m.Zeit, m.Zeile, m.Farbe, m.System, m.Typ});
    return out;
}

}  // namespace

TEST_F(LaufTest, QualityGrowsWithTheDistanceRelativeToTheNoteLength) {
    struct Zeile {
        int laenge;
        std::vector<int> qualitaet;  // at 0.5, 1.5, ... 8.5 ticks after the note
    };
    const Zeile tabelle[] = {
        {6, {1, 3, 5, 6, 6, 6, 6, 6, 6}},  {12, {1, 2, 3, 4, 5, 6, 6, 6, 6}}, {24, {0, 1, 2, 2, 3, 4, 4, 5, 6}},
        {48, {0, 1, 1, 1, 2, 2, 2, 3, 3}}, {96, {0, 0, 1, 1, 1, 1, 1, 2, 2}},
    };
    for (const Zeile& z : tabelle) {
        SCOPED_TRACE(z.laenge);
        Arrange(SchussTyp::ErwartungsListe).clear();
        SchussTyp::AddErwartung(24, 0, z.laenge);
        SchussTyp::CompleteListe();
        for (int k = 0; k < 9; ++k) {
            for (float richtung : {1.0f, -1.0f}) {
                Arrange(SchussTyp::ErwartungsListe.front().SchonDa) = 0;
                int tick = 0;
                const float abstand = 0.5f + float(k);
                const int q = SchussTyp::ErwartungVergleichen(24 + richtung * abstand, 0, tick);
                // Early taps may be at most a third of the length off.
                const int erwartet = richtung > 0 || abstand <= float(z.laenge / 3) ? z.qualitaet[size_t(k)] : 6;
                EXPECT_EQ(q, erwartet) << "at " << richtung * abstand;
            }
        }
    }
}

TEST_F(LaufTest, ATapIsMeasuredLessTheLatencyAndRoundedToTheNearestTick) {
    takt("4|0|4", 0, vierViertel);
    SchussTyp::AddSchuss(20, 1, ersterDurchgang);  // 20 ms after the bar's start, within the latency of 60 ms: a new row
    SchussTyp::AddSchuss(msBei(24.5f), 1, ersterDurchgang);
    SchussTyp::AddSchuss(msBei(52.0f), 0, ersterDurchgang);
    EXPECT_EQ(marken(), (std::vector<std::vector<int>>{{-1, 1, 1, 0, 0}, {24, 1, 0, 0, 0}, {52, 1, 3, 0, 0}}));
    EXPECT_LT(SchussTyp::SchussListe.front().X, PosTyp::GetXPos(0)) << "left of the bar's start";
    EXPECT_EQ(SchussTyp::LastZeit, 52);
}

TEST_F(LaufTest, AFalseOrSecondTapInAWindowIsMissed) {
    takt("4|0|4", 1, {"0|1|48|1|0|1", "48|1|48|1|0|1"});
    SchussTyp::AddSchuss(msBei(0.5f), 1, ersterDurchgang);
    SchussTyp::AddSchuss(msBei(2.5f), 1, ersterDurchgang);  // the same window again
    SchussTyp::AddSchuss(msBei(10.5f), 2, ersterDurchgang);  // the lower staff has no notes
    EXPECT_EQ(marken(), (std::vector<std::vector<int>>{{0, 0, 0, 0, 0}, {2, 0, 6, 0, 0}, {10, 0, 6, 1, 0}}));
}

TEST_F(LaufTest, ATapBeforeThePreviousOneOpensARowAndFoldsTheScoreIn) {
    takt("4|0|4", 0, vierViertel);
    Arrange(SchussTyp::ProzentZahl) = 20;
    Arrange(SchussTyp::Wert) = 100;
    SchussTyp::AddSchuss(msBei(72.5f), 1, ersterDurchgang);
    SchussTyp::AddSchuss(msBei(0.5f), 1, ersterDurchgang);
    EXPECT_EQ(SchussTyp::LastZeile, 1);
    EXPECT_EQ(SchussTyp::ProzentZahl, 36);
    EXPECT_EQ(PunkteAnzeige(), "036%");
    EXPECT_EQ(marken().back(), (std::vector<int>{0, 1, 0, 0, 0}));
    for (const ErwartungsTyp& e : SchussTyp::ErwartungsListe) EXPECT_EQ(e.SchonDa, e.Wo == 0 ? 1 : 0);
}

TEST_F(LaufTest, ATapAfterTheLastWindowIsAnEarlyTapForTheNextRepetition) {
    takt("4|0|4", 0, vierViertel);
    Arrange(SchussTyp::ProzentZahl) = 40;
    Arrange(SchussTyp::Wert) = 100;
    for (float x : {0.5f, 24.5f, 48.5f, 72.5f}) SchussTyp::AddSchuss(msBei(x), 1, ersterDurchgang);
    SchussTyp::AddSchuss(msBei(90.0f), 1, ersterDurchgang);  // 6 ticks early for the first note
    EXPECT_EQ(SchussTyp::LastZeile, 1);
    EXPECT_EQ(SchussTyp::ProzentZahl, 52) << "the score folded in as at any new repetition";
    EXPECT_EQ(PunkteAnzeige(), "052%");
    EXPECT_EQ(marken().back(), (std::vector<int>{-5, 1, 4, 0, 0}));
    for (const ErwartungsTyp& e : SchussTyp::ErwartungsListe) EXPECT_EQ(e.SchonDa, e.Wo == 0 ? 1 : 0);
}

// Before tick 0 a tap lies at or after the whole tick below it, as after tick 0: -2.5 lies after
// -3, so a tap at -2.3 that follows it is not earlier in the bar (the mark of the first shows the
// tick -2, truncated towards 0, as ever).
TEST_F(LaufTest, TwoTapsWithinTheLatencyStayInOneRow) {
    Arrange(Practice.Latenz) = 100;
    takt("4|0|4", 0, vierViertel);
    SchussTyp::AddSchuss(25, 1, ersterDurchgang);  // x = -2.5
    EXPECT_EQ(SchussTyp::LastZeit, -3);
    EXPECT_EQ(SchussTyp::SchussListe.back().Zeit, -2);
    const int zeile = SchussTyp::LastZeile;
    SchussTyp::AddSchuss(30, 1, ersterDurchgang);  // x = -2.3
    EXPECT_EQ(SchussTyp::LastZeile, zeile);
    EXPECT_EQ(marken().back(), (std::vector<int>{-2, zeile, 6, 0, 0})) << "a second tap in the first note's window";
}

TEST_F(LaufTest, NotesPassedUntappedBecomeForgottenInTheRowOfTheTap) {
    takt("4|0|4", 1, {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|48|1|0|1", "0|1|48|1|0|2", "48|1|48|1|0|2"});
    auto tap = [](float x, int code) {
        SchussTyp::AddSchuss(msBei(x), code, ersterDurchgang);
        SchussTyp::VergesseneFinden(msBei(x), code);
    };
    tap(0.5f, 1);
    tap(48.5f, 1);  // skips the upper note at 24 and the lower note at 0
    tap(24.5f, 1);  // a new row that skips the first upper note; the lower one's window is still open
    std::vector<std::vector<int>> erwartet = {{0, 0, 0, 0, 0}, {48, 0, 0, 0, 0}, {24, 0, 7, 0, 1},
                                              {0, 0, 7, 1, 1}, {24, 1, 0, 0, 0}, {0, 1, 7, 0, 1}};
    EXPECT_EQ(marken(), erwartet);
    // Past the earliest tick of the next repetition nothing is marked forgotten.
    const size_t vorher = SchussTyp::SchussListe.size();
    SchussTyp::VergesseneFinden(msBei(float(Practice.FruehesteErwartung[0]) + 0.5f), 1);
    EXPECT_EQ(SchussTyp::SchussListe.size(), vorher);
}

TEST_F(LaufTest, KeysTapTheStaffOfTheirHandAndEchoTheirNote) {
    struct Taste {
        int key;
        int zweiSysteme;
        int code;
        int ton;
    };
    const Taste tasten[] = {
        {51, 0, 1, 64 - 12}, {56, 0, 0, 64}, {51, 1, 2, 64 - 12}, {56, 1, 1, 64},  // keys 3 and 8
        {49, 1, 2, 60 - 12}, {53, 1, 2, 67 - 12}, {54, 1, 0, 60}, {55, 1, 1, 62},     // keys 1, 5, 6, 7
        {57, 1, 1, 65},      {48, 1, 0, 67},      {81, 1, 0, 77}, {32, 0, 0, 77},     // 9, 0, Q, space
    };
    Arrange(Practice.TastaturTonAn) = 1;
    for (const Taste& t : tasten) {
        SCOPED_TRACE(t.key);
        takt("4|0|4", t.zweiSysteme, t.zweiSysteme ? std::vector<std::string>{"0|1|96|1|0|1", "0|1|96|1|0|2"} : vierViertel);
        Arrange(SoundTyp::SoundListe).clear();
        TastenSchuss(t.key, 1, uhr);
        EXPECT_EQ(Practice.TastenGedrueckt[t.code], 1);
        EXPECT_EQ(SchussTyp::SchussListe.back().System, t.code == 2 ? 1 : 0);
        ASSERT_EQ(SoundTyp::SoundListe.size(), 1u);
        const SoundTyp& echo = SoundTyp::SoundListe.back();
        EXPECT_EQ(std::vector<int>({int(echo.Zeit), echo.Ton, echo.Kanal, echo.Volume, echo.Lang}),
                  std::vector<int>({0, t.ton, Practice.MidiKanal, 120, 0}));
        TastenSchuss(t.key, 0, uhr);
        EXPECT_EQ(std::vector<int>(Practice.TastenGedrueckt, Practice.TastenGedrueckt + 3), std::vector<int>({0, 0, 0}));
    }
}

TEST_F(LaufTest, AKeyTapIsTimedByItsEventNotByItsHandling) {
    takt("4|0|4", 0, vierViertel);
    Arrange(SoundTyp::StartZeit) = uhr;
    uhr += 5 * ZeitBasis.MsProTakt + 700;  // handled much later
    TastenSchuss(65, 1, SoundTyp::StartZeit + 2 * ZeitBasis.MsProTakt + msBei(24.5f));
    EXPECT_EQ(marken(), (std::vector<std::vector<int>>{{24, 0, 0, 0, 0}, {0, 0, 7, 0, 1}}));
}

TEST_F(LaufTest, MidiNotesTapByTheirArrivalTime) {
    takt("4|0|4", 1, {"0|1|48|1|0|1", "48|1|48|1|0|1", "0|1|96|1|0|2"});
    Arrange(SoundTyp::StartZeit) = uhr;
    Arrange(Practice.TastaturTonAn) = 1;
    auto nachricht = [](int typ, int note, int velocity, int64_t ankunftMs) {
        Arrange(MIDI::InMessages).push_back({typ, 0, note, velocity, ankunftMs * 1000});
    };
    nachricht(9, 60, 100, uhr + msBei(48.5f));  // upper staff
    nachricht(9, 57, 100, uhr + msBei(0.5f) + ZeitBasis.MsProTakt);  // lower staff, next repetition
    nachricht(9, 57, 0, uhr + 2 * ZeitBasis.MsProTakt);  // a note-on without velocity is no tap
    uhr += 3 * ZeitBasis.MsProTakt;  // all polled late
    for (int i = 0; i < 2; ++i) MidiSchussVerarbeiten();
    // The first tap also marks the untapped first upper note as forgotten.
    EXPECT_EQ(marken(), (std::vector<std::vector<int>>{{48, 0, 0, 0, 0}, {0, 0, 7, 0, 1}, {0, 1, 0, 1, 0}}));
    EXPECT_EQ(Practice.TastenGedrueckt[2], 1);
    MidiSchussVerarbeiten();
    EXPECT_EQ(SchussTyp::SchussListe.size(), 3u);
    EXPECT_EQ(Practice.TastenGedrueckt[2], 0);
    std::vector<std::vector<int>> echos;
    for (const SoundTyp& s : SoundTyp::SoundListe) echos.push_back({s.Ton, s.Kanal, s.Volume});
    EXPECT_EQ(echos, (std::vector<std::vector<int>>{{60, 1, 120}, {57, 1, 120}, {57, 1, 0}}));
}

TEST_F(LaufTest, HeldMarksGrowOnBothStavesAndWrapAtTheBarsEnd) {
    testhilfe::setzeEinstellung("MIDI", "NotenLang", "1");
    SchussTyp::ResetListe();
    takt("4|0|4", 1, {"0|1|48|1|0|1", "48|1|48|1|0|1", "0|1|48|1|0|2", "48|1|48|1|0|2"});
    ASSERT_EQ(Practice.SchussStil, 2);

    SchussTyp::AddSchuss(msBei(48.5f), 1, ersterDurchgang);
    SchussTyp::AddSchuss(msBei(0.5f) + ZeitBasis.MsProTakt / 2, 2, ersterDurchgang);  // 48 ticks later: the lower staff at 48
    const SchussTyp& oben = *SchussTyp::SchussOben;
    const SchussTyp& unten = *SchussTyp::SchussUnten;
    EXPECT_EQ(oben.Typ, 2);
    SchussTyp::ChangeSchuss(float(msBei(70.5f)), 1, ersterDurchgang);
    SchussTyp::ChangeSchuss(float(msBei(60.5f)), 2, ersterDurchgang);
    EXPECT_EQ(oben.Ende, PosTyp::GetXPos(70) - PosTyp::GetXPos(48));
    EXPECT_EQ(unten.Ende, PosTyp::GetXPos(60) - PosTyp::GetXPos(48));

    // Held across the bar's end: the mark goes on from the left edge.
    const int64_t naechsterDurchgang = ersterDurchgang + ZeitBasis.MsProTakt;
    SchussTyp::ChangeSchuss(float(msBei(5.5f)), 0, naechsterDurchgang);
    EXPECT_EQ(oben.X, 0);
    EXPECT_EQ(oben.Ende, PosTyp::GetXPos(5));
    // From the next repetition's earliest tick on it does not grow.
    SchussTyp::ChangeSchuss(float(msBei(90.5f)), 0, naechsterDurchgang);
    EXPECT_EQ(oben.Ende, PosTyp::GetXPos(5));

    // Once the marks are cleared a held key grows nothing.
    SchussTyp::ResetListe();
    SchussTyp::ChangeSchuss(float(msBei(20.5f)), 0, naechsterDurchgang);
    EXPECT_EQ(SchussTyp::SchussOben, nullptr);
}

TEST_F(LaufTest, OvalMarksDoNotGrow) {
    takt("4|0|4", 0, vierViertel);
    SchussTyp::AddSchuss(msBei(0.5f), 1, ersterDurchgang);
    SchussTyp::ChangeSchuss(float(msBei(20.5f)), 1, ersterDurchgang);
    EXPECT_EQ(SchussTyp::SchussOben->Ende, 0);
}
