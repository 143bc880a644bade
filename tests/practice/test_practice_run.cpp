// A practice run from opening the exercise to the lesson's next step, driven through the
// dispatcher by key events and MIDI notes at exact times and by timer ticks and paints on a clock
// set by hand; tables of taps at planned times against their marks, rows, score and step change.
#include <cctype>
#include <cmath>
#include <tuple>

#include "app/mode_switch/internal/exercise_open.h"
#include "app/info_window/info_fenster.h"
#include "bars/action_io.h"
#include "practice_run_fixture.h"

using lauf::PracticeRun;
using lauf::uhr;

TEST_F(PracticeRun, ABarFileRatesEveryTapAndFoldsEachRepetitionIntoTheScore) {
    oeffne(schreibe(TaktPfad + "Uebung.tkt", testhilfe::taktDatei(4, 0, 4, 100)));
    ASSERT_EQ(Lauf.SpielLaeuft, 1);
    const int64_t start = starte();
    ASSERT_EQ(ZeitBasis.MsProTakt, 2400);
    ASSERT_EQ(SchussTyp::ErwartungsListe.size(), 4u);

    // First repetition exact; the second skips the quarter at 24 and is late on the one at 48.
    for (int wo : {0, 24, 48, 72}) tippe(exakt(start, 0, wo));
    laufeBis(exakt(start, 0, 90));
    EXPECT_EQ(SchussTyp::Wert, 100);
    tippe(exakt(start, 1, 0));
    EXPECT_EQ(SchussTyp::ProzentZahl, 20);
    tippe(exakt(start, 1, 51));
    tippe(exakt(start, 1, 72));
    laufeBis(exakt(start, 1, 90));

    EXPECT_EQ(marken(), (std::vector<std::vector<int>>{{0, 0, 0, 0, 0},
                                                       {24, 0, 0, 0, 0},
                                                       {48, 0, 0, 0, 0},
                                                       {72, 0, 0, 0, 0},
                                                       {0, 1, 0, 0, 0},
                                                       {51, 1, 2, 0, 0},
                                                       {24, 1, 7, 0, 1},
                                                       {72, 1, 0, 0, 0}}));
    // 100 - (8 + 343) / 8.1
    EXPECT_EQ(SchussTyp::Wert, 56);
    tippe(exakt(start, 2, 0));
    EXPECT_EQ(SchussTyp::ProzentZahl, 27) << "(4 x 20 + 56) / 5";
    EXPECT_EQ(PunkteAnzeige(), "027%");
    EXPECT_EQ(SoundTyp::StartZeit, start) << "the bars run on one time base";
}

TEST_F(PracticeRun, ExactTapsMoveTheLessonOnAtTheFirstTapOfTheEighthRepetition) {
    schreibe(TaktPfad + "Viertel.tkt", testhilfe::taktDatei(4, 0, 4, 100));
    schreibe(TaktPfad + "Halbe.tkt", testhilfe::taktDatei(2, 0, 2, 100));
    const std::string lektion = schreibe(ordner / "Probe.RHL",
                                         "[General]\nSteps=2\nAblauf=1\n[Step 1]\nTakt=Viertel.tkt\nTempo=100\n"
                                         "[Step 2]\nTakt=Halbe.tkt\nTempo=100\n");
    oeffne(lektion);
    ASSERT_EQ(Lauf.SpielLaeuft, 1);
    EXPECT_EQ(SaveTyp::LektionAktStep, 1);
    laufeBis(uhr + 1000);
    EXPECT_EQ(SoundTyp::SoundListe.size(), 0u) << "the run waits for the lesson's page to be confirmed";
    InfoFenster::Bestaetigt();
    const int64_t start = starte();
    const int gezaehlt = SchussTyp::TakteGespielt;

    std::vector<int> geglaettet;
    for (int k = 0; k < 7; ++k) {
        for (int wo : {0, 24, 48, 72}) {
            tippe(exakt(start, k, wo));
            ASSERT_LE(SchussTyp::LastZeile, 5);
        }
        geglaettet.push_back(int(SchussTyp::ProzentZahl));
    }
    EXPECT_EQ(geglaettet, (std::vector<int>{0, 20, 36, 48, 58, 66, 72}));
    EXPECT_EQ(SchussTyp::LastZeile, 4) << "five rows on display";
    EXPECT_EQ(SaveTyp::LektionAktStep, 1);

    tippe(exakt(start, 7, 0));  // 77 is above the threshold of 75
    EXPECT_EQ(SaveTyp::LektionAktStep, 2);
    EXPECT_TRUE(SchussTyp::SchussListe.empty());
    EXPECT_GT(SchussTyp::TakteGespielt, gezaehlt);
    EXPECT_EQ(SchussTyp::ErwartungsListe.size(), 2u) << "the half notes of the next step";
    EXPECT_EQ(SoundTyp::StartZeit, uhr) << "the next step starts at once";
    ASSERT_FALSE(SoundTyp::SoundListe.empty());
    EXPECT_EQ(SoundTyp::SoundListe.front().Message, MESSAGE_NEXT_FRAGE);
}

// --- Taps at planned times against the rating ------------------------------------------------------

namespace {

// One tap of a table: in pass `takt` of the bar, at `tick` ticks after the bar's start on the clock
// plus the latency (where a tap on the tick is exact: 0 is the bar's first note on time, -1.5 a tap
// a tick and a half early for it). Then what its mark and the run show.
struct Schlag {
    int takt;
    float tick;
    int zeit;               // the mark's tick
    int zeile;              // the mark's row, as made
    int qualitaet;          // the mark's quality
    const char* punkte;     // the score label after the tap
    bool schritt = false;   // the lesson moves on to its next step at this tap
    int system = 0;         // the staff tapped, as the bar file writes it: 0 upper, 1 lower (left hand)
    int mikros = 0;         // microseconds past the millisecond of its time that the tap's time stamp carries
};

struct GeplanteSchlaege {
    const char* name;
    std::vector<std::string> noten;  // note lines of a 4/4 bar (staff 2: the bar has two staves)
    int latenz;                      // ms
    std::vector<Schlag> schlaege;
    std::vector<std::vector<int>> marken = {};  // all marks after the last tap, when given
    bool justieren = false;                     // in the adjustment exercise
    int tempo = 100;                            // the lesson step's tempo (100: 25 ms a tick)
};

enum class Quelle { Taste, Midi };

std::string taktMitNoten(const std::vector<std::string>& noten) {
    bool zweiSysteme = false;
    for (const std::string& n : noten) zweiSysteme = zweiSysteme || n.back() == '2';
    std::string text = "Format=zq-tb-v01\r\nMetrum=4|0|4\r\nRaster=24|100|" + std::string(zweiSysteme ? "1" : "0") +
                       "\r\nGewicht=0|0|0|0\r\n";
    for (const std::string& n : noten) text += "Note=" + n + "\r\n";
    return text;
}

const std::vector<std::string> ganze = {"0|1|96|1|0|1"};
const std::vector<std::string> halbe = {"0|1|48|1|0|1", "48|1|48|1|0|1"};
const std::vector<std::string> viertel = {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|24|1|0|1", "72|1|24|1|0|1"};
// Two staves: quarters for the right hand, half notes for the left.
const std::vector<std::string> viertelUndHalbe = {"0|1|24|1|0|1",  "24|1|24|1|0|1", "48|1|24|1|0|1",
                                                  "72|1|24|1|0|1", "0|1|48|1|0|2",  "48|1|48|1|0|2"};

// The first pass of the two-staff bar played exactly by both hands.
const std::vector<Schlag> beideHaendeExakt = {
    {1, 0, 0, 0, 0, "000%", false, 0},  {1, 0, 0, 0, 0, "000%", false, 1},  {1, 24, 24, 0, 0, "000%", false, 0},
    {1, 48, 48, 0, 0, "000%", false, 0}, {1, 48, 48, 0, 0, "000%", false, 1}, {1, 72, 72, 0, 0, "000%", false, 0}};

// Then both hands 4 and 3 ticks early on beat 1 of the second pass, `ersteHand` first, and the
// rest of the pass exact: one new row, each hand rated against its own staff's first note (the
// right hand's quarter 2, the left hand's half note 1), the score folded once, no forgotten note.
std::vector<Schlag> beideHaendeFrueh(int ersteHand) {
    const int qualitaet[2] = {2, 1};
    std::vector<Schlag> s = beideHaendeExakt;
    s.push_back({2, -4, -3, 1, qualitaet[ersteHand], "020%", false, ersteHand});
    s.push_back({2, -3, -2, 1, qualitaet[1 - ersteHand], "020%", false, 1 - ersteHand});
    for (const Schlag& rest : {Schlag{2, 24, 24, 1, 0, "020%", false, 0}, Schlag{2, 48, 48, 1, 0, "020%", false, 0},
                               Schlag{2, 48, 48, 1, 0, "020%", false, 1}, Schlag{2, 72, 72, 1, 0, "020%", false, 0}})
        s.push_back(rest);
    return s;
}

// The marks of taps that leave no note forgotten: one for each tap, as the tap made it.
std::vector<std::vector<int>> markenVon(const std::vector<Schlag>& schlaege) {
    std::vector<std::vector<int>> out;
    for (const Schlag& s : schlaege) out.push_back({s.zeit, s.zeile, s.qualitaet, s.system, 0});
    return out;
}

// Half notes, beat 1 a tick and a half early and beat 3 on time, bar by bar: the score folds at
// each repetition and the step changes at the first tap of the eighth.
const std::vector<Schlag> halbeBeatEinsFrueh = {
    {1, -1.5f, -1, 1, 0, "020%"},
    {1, 48, 48, 1, 0, "020%"},
    {2, -1.5f, -1, 2, 0, "036%"},
    {2, 48, 48, 2, 0, "036%"},
    {3, -1.5f, -1, 3, 0, "048%"},
    {3, 48, 48, 3, 0, "048%"},
    {4, -1.5f, -1, 4, 0, "058%"},
    {4, 48, 48, 4, 0, "058%"},
    {5, -1.5f, -1, 5, 0, "066%"},
    {5, 48, 48, 4, 0, "066%"},
    {6, -1.5f, -1, 5, 0, "072%"},
    {6, 48, 48, 4, 0, "072%"},
    {7, -1.5f, -1, 5, 0, "077%", true}};

// Beat 1 of the second pass of four quarters at tempo 40 (62.5 ms a tick) tapped 7.6 ticks early:
// x = 88.9, in the one tick between the end of the staff's last window (88) and the earliest tick
// of the next repetition (89), from where on taps look for no forgotten notes. It opens the new
// row as an early tap and looks for none either; the notes of that row are judged as their taps
// come.
const std::vector<Schlag> viertelBeatEinsImSpalt = {
    {1, 0, 0, 0, 0, "000%"},    {1, 24, 24, 0, 0, "000%"}, {1, 48, 48, 0, 0, "000%"}, {1, 72, 72, 0, 0, "000%"},
    {2, -7.6f, -7, 1, 5, "020%"}, {2, 24, 24, 1, 0, "020%"}, {2, 48, 48, 1, 0, "020%"}, {2, 72, 72, 1, 0, "020%"}};

// Quarters on both staves at tempo 60 (41.7 ms a tick) with the shipped latency of 60 ms: both
// hands together on beat 1 of passes 2 and 3, `zweiter` and `dritter` ticks after it as heard
// (-0.96: 20 ms after the bar's start on the clock, x = -0.46 once the latency is off; -0.48:
// 40 ms after it, x = 0.02), and the rest of each pass exact. One row for each pass, each hand's
// beat 1 exact in it (the marks show tick 0), the score folded once a pass, no note forgotten.
std::vector<Schlag> beideHaendeInDerLatenz(float zweiter, float dritter) {
    std::vector<Schlag> s;
    const char* punkte[] = {"000%", "020%", "036%"};
    for (int takt = 1; takt <= 3; ++takt)
        for (int wo : {0, 24, 48, 72})
            for (int hand : {0, 1}) {
                const float tick = wo > 0 || takt == 1 ? float(wo) : takt == 2 ? zweiter : dritter;
                s.push_back({takt, tick, wo, takt - 1, 0, punkte[takt - 1], false, hand});
            }
    return s;
}

const std::vector<std::string> viertelBeiderHaende = {"0|1|24|1|0|1",  "24|1|24|1|0|1", "48|1|24|1|0|1",
                                                      "72|1|24|1|0|1", "0|1|24|1|0|2",  "24|1|24|1|0|2",
                                                      "48|1|24|1|0|2", "72|1|24|1|0|2"};

// A tap opens a new row when its tick lies before the previous tap's, or when it falls in a later
// pass of the bar (an early tap for the next repetition's first note, after the staff's last
// window, counts for that next pass; after a reset it opens a row by itself); one row at most, one
// row for a pass whichever staff comes first, and each new row folds the score of the marks on
// display into the smoothed score. The first tap of each case comes in the run's second bar,
// after one bar to listen to.
const GeplanteSchlaege geplanteSchlaege[] = {
    {"whole notes, each tap exact",
     ganze,
     60,
     {{1, 0, 0, 0, 0, "000%"},
      {2, 0, 0, 1, 0, "020%"},
      {3, 0, 0, 2, 0, "036%"},
      {4, 0, 0, 3, 0, "048%"},
      {5, 0, 0, 4, 0, "058%"},
      {6, 0, 0, 5, 0, "066%"},
      {7, 0, 0, 5, 0, "072%"},
      {8, 0, 0, 5, 0, "077%", true}}},
    // The first tap lies below the tick 0 that a reset leaves, so it opens row 1 at once; from
    // then on each tap opens a row as above, and the eighth repetition (row 7) comes a tap sooner.
    {"whole notes, each tap a tick early",
     ganze,
     60,
     {{1, -1, 0, 1, 0, "020%"},
      {2, -1, 0, 2, 0, "036%"},
      {3, -1, 0, 3, 0, "048%"},
      {4, -1, 0, 4, 0, "058%"},
      {5, -1, 0, 5, 0, "066%"},
      {6, -1, 0, 5, 0, "072%"},
      {7, -1, 0, 5, 0, "077%", true}}},
    // Without latency a tap a tick early comes before the bar's start: it is matched against the
    // first note of the next repetition.
    {"whole notes, each tap a tick early before the bar's start",
     ganze,
     0,
     {{1, -1, 0, 1, 0, "020%"},
      {2, -1, 0, 2, 0, "036%"},
      {3, -1, 0, 3, 0, "048%"},
      {4, -1, 0, 4, 0, "058%"},
      {5, -1, 0, 5, 0, "066%"},
      {6, -1, 0, 5, 0, "072%"},
      {7, -1, 0, 5, 0, "077%", true}}},
    {"half notes, beat 1 a tick and a half early before the bar's start, beat 3 on time",
     halbe,
     0,
     halbeBeatEinsFrueh},
    {"half notes, beat 1 a tick and a half early within the latency, beat 3 on time",
     halbe,
     60,
     halbeBeatEinsFrueh},
    // A bar left out: the tap on beat 4 of the bar after it is a new repetition, whose first three
    // notes were not played.
    {"quarters, a bar without taps, then beat 4",
     viertel,
     60,
     {{1, 0, 0, 0, 0, "000%"}, {1, 24, 24, 0, 0, "000%"}, {1, 48, 48, 0, 0, "000%"}, {1, 72, 72, 0, 0, "000%"},
      {3, 72, 72, 1, 0, "020%"}},
     {{0, 0, 0, 0, 0}, {24, 0, 0, 0, 0}, {48, 0, 0, 0, 0}, {72, 0, 0, 0, 0},
      {72, 1, 0, 0, 0}, {0, 1, 7, 0, 1}, {24, 1, 7, 0, 1}, {48, 1, 7, 0, 1}}},
    {"quarters, a bar without taps, then beat 4, in the adjustment exercise",
     viertel,
     60,
     {{1, 0, 0, 0, 0, "000%"}, {1, 24, 24, 0, 0, "000%"}, {1, 48, 48, 0, 0, "000%"}, {1, 72, 72, 0, 0, "000%"},
      {3, 72, 72, 1, 0, "020%"}},
     {{0, 0, 0, 0, 0}, {24, 0, 0, 0, 0}, {48, 0, 0, 0, 0}, {72, 0, 0, 0, 0}, {72, 1, 0, 0, 0}},
     true},
    // Unchanged: a second tap in a window of the same pass is missed.
    {"whole notes, a second tap on beat 3",
     ganze,
     60,
     {{1, 0, 0, 0, 0, "000%"}, {1, 48, 48, 0, 6, "000%"}, {2, 0, 0, 1, 0, "000%"}},
     {{0, 0, 0, 0, 0}, {48, 0, 6, 0, 0}, {0, 1, 0, 0, 0}}},
    // With a latency of 100 ms, taps at x = -2.5 and -2.3 in one pass: the first opens row 1 (it
    // lies below the tick 0 that a reset leaves) and lies at or after tick -3, so the second does
    // not lie before it and is a second tap in the first note's window, in the same row (the mark
    // of each shows the tick -2).
    {"quarters, two taps within the latency",
     viertel,
     100,
     {{1, -3, -2, 1, 2, "020%"}, {1, -2.8f, -2, 1, 6, "020%"}}},
    {"two staves, both hands early on beat 1, the right hand first",
     viertelUndHalbe,
     60,
     beideHaendeFrueh(0),
     markenVon(beideHaendeFrueh(0))},
    {"two staves, both hands early on beat 1, the left hand first",
     viertelUndHalbe,
     60,
     beideHaendeFrueh(1),
     markenVon(beideHaendeFrueh(1))},
    // Before, the second hand's tap lay below the first one's mark (tick 0) and opened a row of
    // its own: 5 rows, the right hand's beat 1 forgotten in each second row, 051%.
    {"two staves at tempo 60, both hands together 20 ms after the bar's start in passes 2 and 3",
     viertelBeiderHaende,
     60,
     beideHaendeInDerLatenz(-0.96f, -0.96f),
     markenVon(beideHaendeInDerLatenz(-0.96f, -0.96f)),
     false,
     60},
    {"two staves at tempo 60, both hands together 20 ms after the bar's start in pass 2, 40 ms in pass 3",
     viertelBeiderHaende,
     60,
     beideHaendeInDerLatenz(-0.96f, -0.48f),
     markenVon(beideHaendeInDerLatenz(-0.96f, -0.48f)),
     false,
     60},
    {"quarters at tempo 40, beat 1 early in the tick before the next repetition's earliest",
     viertel,
     60,
     viertelBeatEinsImSpalt,
     markenVon(viertelBeatEinsImSpalt),
     false,
     40},
    // The time stamps count microseconds; a tap counts at the nearest millisecond. Beats 2 and 3
    // a tenth of a millisecond before and after the middle between two ticks (612.5 and 1212.5 ms
    // after the bar's start and the latency): the nearest tick of each.
    {"quarters, taps a tenth of a millisecond either side of the middle between two ticks",
     viertel,
     60,
     {{1, 0, 0, 0, 0, "000%"},
      {1, 24.48f, 24, 0, 1, "000%", false, 0, 400},
      {1, 48.48f, 49, 0, 1, "000%", false, 0, 600},
      {1, 72, 72, 0, 0, "000%"}}},
};

class PlannedTaps : public PracticeRun, public ::testing::WithParamInterface<std::tuple<GeplanteSchlaege, Quelle>> {
protected:
    // The clock time of a tap at `tick` in pass `takt`, to the nearest millisecond.
    int64_t zeitVon(int64_t start, int takt, float tick) const {
        return start + int64_t(takt) * ZeitBasis.MsProTakt + Practice.Latenz + std::lround(tick * ZeitBasis.MsProTick);
    }
    // A tap made at the clock time `zeit` (and `mikros` microseconds) on the staff shown at
    // `system`: a key (1 for the lower staff, A for the upper), handled as its event comes, or a
    // MIDI note (48 for the lower staff, 60 for the upper), taken by the next polls with its time
    // stamp. The run paints only after it, so that the tap's own mark and label can be read before
    // a step change clears them.
    void tippeOhneZeichnen(int64_t zeit, Quelle quelle, int system = 0, int mikros = 0) {
        laufeBis(zeit);
        if (quelle == Quelle::Taste) {
            platform::Event e;
            e.kind = platform::EventKind::KeyDown;
            e.data = system == 1 ? 49 : 65;
            e.timeUs = zeit * 1000 + mikros;
            app.OnEvent(&e);
            return;
        }
        Arrange(MIDI::InMessages).push_back({9, 0, system == 1 ? 48 : 60, 100, zeit * 1000 + mikros});
        for (int i = 0; i < 10 && !MIDI::InMessages.empty(); ++i) {
            uhr += 4;
            platform::Event tick;
            tick.kind = platform::EventKind::TimerTick;
            app.OnEvent(&tick);
        }
        ASSERT_TRUE(MIDI::InMessages.empty()) << "the note was taken";
    }
    void loslassen(Quelle quelle) {
        if (quelle == Quelle::Midi) {
            Arrange(MIDI::InMessages).push_back({8, 0, 60, 0, uhr * 1000});
            return;
        }
        platform::Event e;
        e.kind = platform::EventKind::KeyUp;
        e.data = 65;
        e.timeUs = uhr * 1000;
        app.OnEvent(&e);
    }
};

std::string fallName(const ::testing::TestParamInfo<std::tuple<GeplanteSchlaege, Quelle>>& info) {
    std::string name = std::get<0>(info.param).name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + (std::get<1>(info.param) == Quelle::Taste ? "_key" : "_midi");
}

}  // namespace

TEST_P(PlannedTaps, RowsScoresAndStepChangeFollowThePassesOfTheBar) {
    const auto& [fall, quelle] = GetParam();
    schreibe(TaktPfad + "Fall.tkt", taktMitNoten(fall.noten));
    schreibe(TaktPfad + "Viertel.tkt", taktMitNoten(viertel));
    const std::string lektion = schreibe(ordner / "Probe.RHL",
                                         "[General]\nSteps=2\nAblauf=1\n[Step 1]\nTakt=Fall.tkt\nTempo=" +
                                             std::to_string(fall.tempo) + "\n[Step 2]\nTakt=Viertel.tkt\nTempo=100\n");
    testhilfe::setzeEinstellung("MIDI", "msec", std::to_string(fall.latenz));
    testhilfe::setzeEinstellung("MIDI", "SignalIn", quelle == Quelle::Midi ? "1" : "0");
    oeffne(lektion);
    ASSERT_EQ(Lauf.SpielLaeuft, 1);
    ASSERT_EQ(Practice.Latenz, fall.latenz);
    InfoFenster::Bestaetigt();
    const int64_t start = starte();
    ASSERT_EQ(ZeitBasis.MsProTakt, 240000 / fall.tempo);
    if (fall.justieren) Arrange(Lauf.JustierModus) = 1;
    // A run shows a two-staff bar with its staves exchanged in about half of the takes: each hand
    // taps the staff its notes are shown on.
    auto gezeigt = [](int system) { return SaveTyp::SystemDrehZufall == 2 ? 1 - system : system; };

    for (size_t i = 0; i < fall.schlaege.size(); ++i) {
        const Schlag& s = fall.schlaege[i];
        SCOPED_TRACE(testing::Message() << "tap " << i + 1 << " in bar " << s.takt << " at " << s.tick << " on staff "
                                        << s.system);
        ASSERT_NO_FATAL_FAILURE(tippeOhneZeichnen(zeitVon(start, s.takt, s.tick), quelle, gezeigt(s.system), s.mikros));
        const SchussTyp* m = gezeigt(s.system) == 1 ? SchussTyp::SchussUnten : SchussTyp::SchussOben;
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(std::vector<int>({m->Zeit, m->Zeile, m->Farbe}), std::vector<int>({s.zeit, s.zeile, s.qualitaet}))
            << "tick, row, quality";
        EXPECT_EQ(PunkteAnzeige(), s.punkte);
        zeichne();
        EXPECT_EQ(SaveTyp::LektionAktStep, s.schritt ? 2 : 1) << "the lesson's step";
        loslassen(quelle);
    }
    if (!fall.marken.empty()) {
        std::vector<std::vector<int>> erwartet = fall.marken;
        for (std::vector<int>& marke : erwartet) marke[3] = gezeigt(marke[3]);
        EXPECT_EQ(marken(), erwartet);
    }
    Arrange(Lauf.JustierModus) = 0;
}

INSTANTIATE_TEST_SUITE_P(Table, PlannedTaps,
                         ::testing::Combine(::testing::ValuesIn(geplanteSchlaege),
                                            ::testing::Values(Quelle::Taste, Quelle::Midi)),
                         fallName);

TEST_F(PracticeRun, ALessonWithoutStepsStartsNothing) {
    const std::string lektion = schreibe(ordner / "Leer.rhla", "[General]\nSteps=0\nAblauf=1\n");
    EXPECT_FALSE(OpenExerciseFile(lektion));
    EXPECT_EQ(Lauf.NeustartZeit, 0);
    EXPECT_EQ(LetzterStatus(), StatusText(statustext::UebungOhneSchritte)) << "in the language of the moment";
}
