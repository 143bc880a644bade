// Beams and flags: groups by beam unit, lone notes, slopes, secondary beams and stubs.
#include <gtest/gtest.h>

#include "core/time_base.h"
#include "notation/bar_fixture.h"
#include "notation/display_elements.h"
#include "notation/position_grid.h"

using testhilfe::elementeVom;
using testhilfe::grundzustand;
using testhilfe::nimmTakt;

namespace {

float x(int tick) { return PosTyp::PosFeld[tick].X; }
float y(int tick, int s = 0) { return PosTyp::PosFeld[tick].S_Y[s]; }

std::vector<std::string> achtel(int von, int bis, int linie = 1) {
    std::vector<std::string> out;
    for (int t = von; t < bis; t += 12) out.push_back(std::to_string(t) + "|1|12|" + std::to_string(linie) + "|0|1");
    return out;
}

// Only the elements that the beam builder adds (heads, flags, dots, beams, stems).
std::vector<int> balkenTypen() {
    std::vector<int> out;
    for (const BildElement& e : BildElement::BildListe)
        if (e.Typ == 3 || e.Typ == 4 || e.Typ == 5 || e.Typ == 104 || e.Typ == 110 || e.Typ == 111 || e.Typ == 112)
            out.push_back(e.Typ);
    return out;
}

}  // namespace

TEST(Beams, GroupsNeverReachPastTheBeamUnit) {
    struct Fall {
        int raster;
        size_t gruppen;
    } faelle[] = {{24, 4}, {48, 2}, {96, 1}, {12, 0}};
    for (const Fall& f : faelle) {
        grundzustand();
        nimmTakt("4|0|4", f.raster, 0, achtel(0, 96));
        EXPECT_EQ(elementeVom(BILD_BALKEN).size(), f.gruppen) << f.raster;
        EXPECT_EQ(elementeVom(BILD_KOPF).size(), f.gruppen ? 8u : 0u) << f.raster;
        EXPECT_EQ(elementeVom(BILD_ACHTEL).size(), f.gruppen ? 0u : 8u) << f.raster;  // unit 12: all flagged
    }
}

TEST(Beams, ElementOrderWithinAGroup) {
    grundzustand();
    nimmTakt("4|0|4", 24, 0, {"0|1|18|1|0|1", "18|1|6|1|0|1", "24|1|24|1|0|1", "48|1|48|1|0|1"});
    // Main beam, then head, dot and stem of the dotted eighth, head and stem of the sixteenth,
    // then the stub to the left at the sixteenth.
    EXPECT_EQ(balkenTypen(), (std::vector<int>{110, 5, 104, 112, 5, 112, 111}));
    auto punkt = elementeVom(BILD_PUNKT);
    ASSERT_EQ(punkt.size(), 1u);
    EXPECT_EQ(punkt[0].X, float(int(x(0))));  // beside the dotted eighth's head, no slot
    EXPECT_EQ(punkt[0].OriginalPos, -1);
    auto stub = elementeVom(BILD_NEBENBALKEN);
    ASSERT_EQ(stub.size(), 1u);
    EXPECT_FLOAT_EQ(stub[0].B, x(18) - 8);
}

TEST(Beams, LoneNotesGetTheirFlag) {
    struct Fall {
        int laenge;
        std::vector<int> typen;
    } faelle[] = {{12, {3}}, {8, {3}}, {18, {3, 104}}, {6, {4}}, {4, {4}}, {9, {4, 104}}, {5, {}}};
    for (const Fall& f : faelle) {
        grundzustand();
        // The note stands after a rest in its unit, so nothing follows it there.
        nimmTakt("4|0|4", 24, 0, {"0|2|12|1|0|1", "12|1|" + std::to_string(f.laenge) + "|1|1|1", "24|1|24|1|0|1", "48|1|48|1|0|1"});
        ASSERT_EQ(balkenTypen(), f.typen) << f.laenge;
        if (f.typen.empty()) continue;
        const BildElement bild = elementeVom(f.typen[0])[0];
        EXPECT_EQ(bild.OriginalPos, 12);
        EXPECT_EQ(bild.HalteBogen, 1);
        EXPECT_EQ(bild.X, float(int(x(12))));
        EXPECT_EQ(bild.Y, y(12));
    }
}

TEST(Beams, FlatBeamLiesSevenUnitsAboveTheHeads) {
    grundzustand();
    nimmTakt("4|0|4", 24, 0, {"0|1|12|1|0|1", "12|1|12|1|0|1", "24|1|24|1|0|1", "48|1|48|1|0|1"});
    auto balken = elementeVom(BILD_BALKEN);
    ASSERT_EQ(balken.size(), 1u);
    EXPECT_EQ(balken[0].X, float(int(x(0) + 12)));
    EXPECT_EQ(balken[0].Y, y(0) - 70);
    EXPECT_FLOAT_EQ(balken[0].B, x(12) + 12);
    EXPECT_FLOAT_EQ(balken[0].H, y(0) - 70);
    for (const BildElement& hals : elementeVom(BILD_HALS)) EXPECT_FLOAT_EQ(hals.H, -70);
}

TEST(Beams, SlopeIsLimitedForRisingAndFallingGroups) {
    // Two eighths from the ledger line (y 180) to the top space (y 130): 50 pixels over 56.9.
    grundzustand();
    nimmTakt("4|0|4", 24, 0, {"0|1|12|0|0|1", "12|1|12|5|0|1", "24|1|24|1|0|1", "48|1|48|1|0|1"});
    float dx = x(12) - x(0);
    ASSERT_LT(-50 / dx, -0.4f);
    ASSERT_EQ(elementeVom(BILD_BALKEN).size(), 1u);
    auto balken = elementeVom(BILD_BALKEN)[0];
    EXPECT_EQ(balken.Y, 180 - 70);
    EXPECT_FLOAT_EQ(balken.H, 180 - 70 - 0.4f * dx);
    auto hals = elementeVom(BILD_HALS);
    ASSERT_EQ(hals.size(), 2u);
    EXPECT_FLOAT_EQ(hals[1].H, 180 - 70 - 0.4f * dx - 130);
    // The beam rises less than the heads, so the highest head's stem is the shortest.
    EXPECT_GT(hals[1].H, -70);
    EXPECT_LT(hals[1].H, -40);

    grundzustand();
    nimmTakt("4|0|4", 24, 0, {"0|1|12|5|0|1", "12|1|12|0|0|1", "24|1|24|1|0|1", "48|1|48|1|0|1"});
    ASSERT_EQ(elementeVom(BILD_BALKEN).size(), 1u);
    balken = elementeVom(BILD_BALKEN)[0];
    EXPECT_FLOAT_EQ(balken.H, 130 - 70 + 0.4f * dx);

    // A gentle slope stays as it is.
    grundzustand();
    nimmTakt("4|0|4", 24, 0, {"0|1|12|2|0|1", "12|1|12|3|0|1", "24|1|24|1|0|1", "48|1|48|1|0|1"});
    ASSERT_EQ(elementeVom(BILD_BALKEN).size(), 1u);
    balken = elementeVom(BILD_BALKEN)[0];
    EXPECT_FLOAT_EQ(balken.H, 160 - 70 - 10);
}

TEST(Beams, BeamClearsAHeadThatSticksOutInTheMiddle) {
    grundzustand();
    // Low, high, low: the middle head lies above the line from the first to the last.
    nimmTakt("4|0|4", 48, 0, {"0|1|12|1|0|1", "12|1|12|5|0|1", "24|1|12|1|0|1", "36|1|12|1|0|1", "48|1|48|1|0|1"});
    ASSERT_EQ(elementeVom(BILD_BALKEN).size(), 1u);
    auto balken = elementeVom(BILD_BALKEN)[0];
    EXPECT_EQ(balken.Y, 170 - 70 - 40);  // lifted by the 40 pixels the middle head sticks out
    EXPECT_FLOAT_EQ(balken.H, 170 - 70 - 40);
    for (const BildElement& hals : elementeVom(BILD_HALS))
        EXPECT_LE(hals.Y + hals.H, 130 - 70) << "every stem reaches the beam 7 units above the highest head";
}

TEST(Beams, SecondaryBeamsAndStubs) {
    struct Fall {
        std::vector<std::string> noten;
        // Each secondary beam as start tick and end x relative to a tick's x.
        std::vector<std::pair<int, std::pair<int, float>>> neben;
    };
    const Fall faelle[] = {
        // eighth, sixteenth, sixteenth: one beam from the second to the third
        {{"0|1|12|1|0|1", "12|1|6|1|0|1", "18|1|6|1|0|1"}, {{12, {18, 12}}}},
        // sixteenth, eighth, sixteenth: a stub right of the first, one left of the last
        {{"0|1|6|1|0|1", "6|1|12|1|0|1", "18|1|6|1|0|1"}, {{0, {0, 32}}, {18, {18, -8}}}},
        // four sixteenths: one beam over all
        {{"0|1|6|1|0|1", "6|1|6|1|0|1", "12|1|6|1|0|1", "18|1|6|1|0|1"}, {{0, {18, 12}}}},
        // sixteenth, dotted eighth: stub to the right
        {{"0|1|6|1|0|1", "6|1|18|1|0|1"}, {{0, {0, 32}}}},
        // eighth-triplets carry none; an eighth triplet stops a sixteenth run
        {{"0|1|8|1|0|1", "8|1|8|1|0|1", "16|1|8|1|0|1"}, {}},
        {{"0|1|6|1|0|1", "6|1|6|1|0|1", "12|1|4|1|0|1", "16|1|8|1|0|1"}, {{0, {12, 12}}}},
    };
    for (const Fall& f : faelle) {
        grundzustand();
        std::vector<std::string> noten = f.noten;
        noten.insert(noten.end(), {"24|1|24|1|0|1", "48|1|48|1|0|1"});
        nimmTakt("4|0|4", 24, 0, noten);
        auto neben = elementeVom(BILD_NEBENBALKEN);
        ASSERT_EQ(neben.size(), f.neben.size()) << f.noten[0] << " " << f.noten[1];
        for (size_t i = 0; i < neben.size(); ++i) {
            int start = f.neben[i].first;
            EXPECT_EQ(neben[i].X, float(int(x(start) + 12))) << i;
            EXPECT_EQ(neben[i].Y, 170 - 70) << i;  // flat group at line 1
            EXPECT_FLOAT_EQ(neben[i].B, x(f.neben[i].second.first) + f.neben[i].second.second) << i;
        }
    }
}

TEST(Beams, QuarterTripletEndsAGroupAndRestsToo) {
    grundzustand();
    nimmTakt("4|0|4", 48, 0, {"0|1|12|1|0|1", "12|1|12|1|0|1", "24|1|16|1|0|1", "40|1|8|1|0|1", "48|1|48|1|0|1"});
    EXPECT_EQ(elementeVom(BILD_BALKEN).size(), 1u);
    EXPECT_EQ(elementeVom(BILD_KOPF).size(), 2u);
    ASSERT_EQ(elementeVom(BILD_VIERTEL).size(), 1u);
    EXPECT_EQ(elementeVom(BILD_VIERTEL)[0].OriginalPos, 24);
    ASSERT_EQ(elementeVom(BILD_ACHTEL).size(), 1u);  // the eighth triplet after it stands alone
    EXPECT_EQ(elementeVom(BILD_ACHTEL)[0].OriginalPos, 40);

    grundzustand();
    nimmTakt("4|0|4", 24, 0, {"0|1|12|1|0|1", "12|2|12|1|0|1", "24|1|24|1|0|1", "48|1|48|1|0|1"});
    EXPECT_EQ(elementeVom(BILD_BALKEN).size(), 0u);
    EXPECT_EQ(elementeVom(BILD_ACHTEL).size(), 1u);
}

TEST(Beams, TheOtherStaffNeitherJoinsNorEndsAGroup) {
    grundzustand();
    nimmTakt("4|0|4", 24, 1,
             {"0|1|12|1|0|1", "12|1|12|1|0|1", "24|1|24|1|0|1", "48|1|48|1|0|1", "0|1|6|1|0|2", "6|1|24|1|0|2", "30|1|66|1|0|2"});
    auto koepfe = elementeVom(BILD_KOPF);
    ASSERT_EQ(koepfe.size(), 2u);
    for (const BildElement& k : koepfe) EXPECT_LT(k.Y, 200);  // both on the upper staff
    auto sechzehntel = elementeVom(BILD_SECHZEHNTEL);
    ASSERT_EQ(sechzehntel.size(), 1u);  // the lower staff's sixteenth stands alone
    EXPECT_GT(sechzehntel[0].Y, 200);
}

TEST(Beams, ALongRunIsSplitIntoGroupsOfNine) {
    grundzustand();
    std::vector<std::string> noten;
    for (int t = 0; t < 48; t += 4) noten.push_back(std::to_string(t) + "|1|4|1|0|1");
    noten.push_back("48|1|48|1|0|1");
    nimmTakt("4|0|4", 48, 0, noten);
    EXPECT_EQ(elementeVom(BILD_BALKEN).size(), 2u);
    EXPECT_EQ(elementeVom(BILD_KOPF).size(), 12u);  // no note is lost
}

TEST(Beams, BarWithoutBeamUnitBeamsByTheBeat) {
    grundzustand();
    nimmTakt({"Format=zq-tb-v01", "Metrum=4|0|4", "Raster=0|100|0", "Note=0|1|12|1|0|1", "Note=12|1|12|1|0|1",
              "Note=24|1|12|1|0|1", "Note=36|1|12|1|0|1", "Note=48|1|48|1|0|1"});
    EXPECT_EQ(elementeVom(BILD_BALKEN).size(), 2u);
}
