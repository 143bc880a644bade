// The score of the marks on display, its smoothing, the rows on display, the overall average,
// and the marks as drawn.
#include "platform/drawing/drawing.h"
#include "run_fixture.h"

using lauf::LaufTest;
using lauf::uhr;

namespace {

// Builds a mark from its quality value (Farbe), row, style, staff and x position. With the
// defaults it is row 0, style 0 and the upper staff at x 300.
SchussTyp marke(int farbe, int zeile = 0, int typ = 0, int system = 0, int x = 300) {
    SchussTyp m;
    m.Farbe = farbe;
    m.Zeile = zeile;
    m.Typ = typ;
    m.System = system;
    m.X = x;
    return m;
}

// Gives anzahl identical row-0 marks of one quality, so the score cases can stack many exact marks
// cheaply.
std::vector<SchussTyp> viele(int anzahl, int farbe) { return std::vector<SchussTyp>(size_t(anzahl), marke(farbe)); }

// Packs an opaque pixel as alpha 0xFF in the top byte, then red, green and blue. For example,
// rgb(0, 255, 0) is 0xFF00FF00, which the drawing test compares with bild.at().
uint32_t rgb(int r, int g, int b) { return 0xFF000000u | uint32_t(r << 16) | uint32_t(g << 8) | uint32_t(b); }

}  // namespace

// Each case replaces the mark list, draws it and reads Wert. An empty list scores 100, and a
// single mark with the unknown style 9 is still charged by its quality 4.
TEST_F(LaufTest, TheScoreChargesEachMarkItsQualityCubed) {
    struct Fall {
        const char* name;
        std::vector<SchussTyp> marken;
        float wert;
    };
    std::vector<Fall> faelle = {
        {"no marks", {}, 100},
        {"sixteen exact and one missed", viele(16, 0), 87},
        {"sixteen exact and one forgotten", viele(16, 0), 79},
        {"all forgotten", viele(3, 7), 0},
        {"an unknown style still counts", {marke(4, 0, 9)}, 41},
    };
    // The single missed mark (quality 6) and the single forgotten mark (quality 7, style 1) are
    // appended to the sixteen exact copies after the cases are built.
    faelle[1].marken.push_back(marke(6));
    faelle[2].marken.push_back(marke(7, 0, 1));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Arrange(SchussTyp::SchussListe).assign(f.marken.begin(), f.marken.end());
        SchussTyp::DrawAll();
        EXPECT_EQ(SchussTyp::Wert, f.wert);
    }
}

TEST_F(LaufTest, TheSmoothedScoreMovesAFifthTowardsTheScoreAtEachNewRepetition) {
    takt("4|0|4", 0, {"0|1|96|1|0|1"});
    std::vector<int> folge;
    for (int i = 0; i < 8; ++i) {
        // Wert is reset to 100 and LastZeit to 50 before every tap, so each tap at tick 0 lies
        // before the previous one and folds the score in. Traced: 0+20=20, 20+16=36, 36+12.8
        // truncates to 48, 48+10.4 to 58.
        Arrange(SchussTyp::Wert) = 100;
        Arrange(SchussTyp::LastZeit) = 50;
        SchussTyp::AddSchuss(60, 1, SoundTyp::StartZeit);  // tick 0, before the previous tap
        folge.push_back(int(SchussTyp::ProzentZahl));
    }
    EXPECT_EQ(folge, (std::vector<int>{20, 36, 48, 58, 66, 72, 77, 81}));
}

TEST_F(LaufTest, ScoreTextsKeepFourCharacters) {
    for (auto [wert, text] : {std::pair{0, "000%"}, {5, "005%"}, {75, "075%"}, {100, "100%"}, {115, "115%"}})
        EXPECT_EQ(ProzentText(wert), text);
}

TEST_F(LaufTest, EachClearedBarCountsIntoTheAverage) {
    Arrange(SchussTyp::ProzentZahl) = 80;
    SchussTyp::ResetListe();
    EXPECT_EQ(SchussTyp::Durchschnitt, 16) << "(80 + 20) / 6";
    EXPECT_EQ(DurchschnittAnzeige(), "016%");
    EXPECT_EQ(PunkteAnzeige(), "000%");
    EXPECT_EQ(SchussTyp::ProzentZahl, 0);

    // Resetting the run clears the bar count and average, so the next check starts from nothing.
    lauf::laufZuruecksetzen();
    for (int i = 0; i < 2; ++i) SchussTyp::ResetListe();
    EXPECT_EQ(SchussTyp::Durchschnitt, 5) << "(0 + 40) / 7";

    lauf::laufZuruecksetzen();
    for (int i = 0; i < 125; ++i) {
        Arrange(SchussTyp::ProzentZahl) = 100;
        SchussTyp::ResetListe();
    }
    EXPECT_EQ(SchussTyp::Durchschnitt, 115);
    EXPECT_EQ(SchussTyp::TakteGespielt, 125);
}

TEST_F(LaufTest, ASixthRowDropsTheOldestAndMovesOnOnlyAboveTheThreshold) {
    // Two cases bracket the threshold: at 75 the oldest row is dropped and the display stays, and
    // at 76 the marks are counted and a new bar starts.
    for (auto [prozent, weiter] : {std::pair{75.0f, false}, {76.0f, true}}) {
        SCOPED_TRACE(prozent);
        lauf::laufZuruecksetzen();
        takt("4|0|4", 0, {"0|1|96|1|0|1"});
        for (int zeile = 0; zeile <= 5; ++zeile) Arrange(SchussTyp::SchussListe).push_back(marke(0, zeile));
        // SchussOben points at the first mark, so the test can see it set to nullptr once that
        // mark is dropped.
        Arrange(SchussTyp::SchussOben) = &Arrange(SchussTyp::SchussListe).front();
        Arrange(SchussTyp::LastZeile) = 5;
        Arrange(SchussTyp::ProzentZahl) = prozent;
        Arrange(Lauf.MetronomAn) = 1;
        // The clock moves on 1000 ms before drawing. This gives a distinct uhr that
        // SoundTyp::StartZeit must match when the next step starts.
        uhr += 1000;
        const int gezaehlt = SchussTyp::TakteGespielt;

        SchussTyp::DrawAll();

        EXPECT_EQ(SchussTyp::Wert, 100);
        EXPECT_EQ(SchussTyp::SchussOben, nullptr) << "its mark was dropped";
        if (!weiter) {
            EXPECT_EQ(SchussTyp::LastZeile, 4);
            std::vector<int> zeilen;
            for (const SchussTyp& m : SchussTyp::SchussListe) zeilen.push_back(m.Zeile);
            EXPECT_EQ(zeilen, (std::vector<int>{0, 1, 2, 3, 4}));
            EXPECT_TRUE(SoundTyp::SoundListe.empty());
        } else {
            // The marks are counted and cleared, and the next step starts at once.
            EXPECT_TRUE(SchussTyp::SchussListe.empty());
            EXPECT_EQ(SchussTyp::TakteGespielt, gezaehlt + 1);
            EXPECT_EQ(SoundTyp::StartZeit, uhr);
            EXPECT_EQ(SoundTyp::SoundListe.size(), 4u) << "the first bar's clicks";
        }
    }
}

TEST_F(LaufTest, MarksAreDrawnInTheirQualityColoursBelowTheirStaff) {
    takt("4|0|4", 1, {"0|1|96|1|0|1", "0|1|96|1|0|2"});
    platform::Image bild(1140, 600, rgb(9, 9, 9));
    platform::draw::setTarget(&bild);
    platform::draw::setBlend(platform::draw::Blend::Alpha);
    // Rows lie 10 px apart below y0, and the lower staff lies 200 px further down. The +5 probes
    // the middle of each mark.
    const int y0 = 30 + 50 + 130;  // thirteen scale units below the upper staff's top line
    SchussTyp gewachsen = marke(4, 2, 2, 0, 500);
    gewachsen.Ende = 40;
    Arrange(SchussTyp::SchussListe) = {marke(0, 0, 0, 0, 300), marke(7, 1, 1, 0, 400), gewachsen, marke(3, 0, 0, 1, 300)};
    SchussTyp::DrawAll();
    EXPECT_EQ(bild.at(300, y0 + 5), rgb(0, 255, 0)) << "exact oval, row 0";
    EXPECT_EQ(bild.at(400, y0 + 10 + 5), rgb(255, 100, 100)) << "forgotten cross, row 1";
    // With Ende 40 the held bar reaches 1.5 × 40 = 60 px past x 500. So pixel 559 is coloured and
    // 561 is still background.
    EXPECT_EQ(bild.at(500 + 59, y0 + 20 + 5), rgb(255, 160, 0)) << "held bar, row 2, 1.5 x its length";
    EXPECT_EQ(bild.at(500 + 61, y0 + 20 + 5), rgb(9, 9, 9));
    EXPECT_EQ(bild.at(300, y0 + 200 + 5), rgb(255, 255, 0)) << "lower staff";

    // The adjustment exercise draws red strokes only.
    Arrange(Lauf.JustierModus) = 1;
    // A fresh background image is needed so that pixels from the first pass cannot satisfy the red
    // checks.
    bild = platform::Image(1140, 600, rgb(9, 9, 9));
    SchussTyp::DrawAll();
    // In adjustment mode row 0 is drawn at y 220 and row 1 at y 230, away from the y0 positions of
    // the normal pass.
    EXPECT_EQ(bild.at(300, 80 + 140 + 5), rgb(255, 0, 0));
    EXPECT_EQ(bild.at(400, 80 + 150 + 5), rgb(255, 0, 0));
    EXPECT_EQ(bild.at(300, y0 + 5), rgb(9, 9, 9));
    Arrange(Lauf.JustierModus) = 0;
    // The target is cleared before bild goes out of scope, so drawing does not keep a pointer to a
    // destroyed image.
    platform::draw::setTarget(nullptr);
}
