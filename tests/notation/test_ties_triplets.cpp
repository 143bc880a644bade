// Tie arcs with merged lengths, and triplet brackets.
#include <gtest/gtest.h>

#include "notation/bar_fixture.h"
#include "notation/display_elements.h"
#include "notation/position_grid.h"

using testhilfe::elementeVom;
using testhilfe::grundzustand;
using testhilfe::nimmTakt;

namespace {
float x(int tick) { return PosTyp::PosFeld[tick].X; }
int lang(int tick, int s = 0) { return PosTyp::PosFeld[tick].S_Lang[s]; }
}  // namespace

TEST(Ties, TiedPairBecomesOneNoteWithOneArc) {
    grundzustand();
    nimmTakt("4|0|4", 24, 0, {"0|1|24|1|0|1", "24|1|24|1|1|1", "48|1|48|1|0|1"});
    EXPECT_EQ(lang(0), 48);
    EXPECT_EQ(lang(24), 0);
    EXPECT_EQ(lang(48), 48);
    auto boegen = elementeVom(BILD_BOGEN);
    ASSERT_EQ(boegen.size(), 1u);
    EXPECT_EQ(boegen[0].X, float(int(x(0) + 5)));
    EXPECT_EQ(boegen[0].Y, 170 + 5);
    EXPECT_FLOAT_EQ(boegen[0].B, x(24) - 10 - x(0));
    EXPECT_EQ(boegen[0].OriginalPos, -1);
    // The pictures still show both notes as written; the tied one carries the tie flag.
    auto viertel = elementeVom(BILD_VIERTEL);
    ASSERT_EQ(viertel.size(), 2u);
    EXPECT_EQ(viertel[1].HalteBogen, 1);
}

TEST(Ties, ChainOfTiesIsOneNoteOfTheWholeLength) {
    grundzustand();
    nimmTakt("4|0|4", 24, 1,
             {"0|1|24|1|0|1", "24|1|24|1|1|1", "48|1|12|1|1|1", "60|1|12|1|0|1", "72|1|24|1|0|1",
              "0|1|48|1|0|2", "48|1|48|1|1|2"});
    EXPECT_EQ(lang(0), 60);
    EXPECT_EQ(lang(24), 0);
    EXPECT_EQ(lang(48), 0);
    EXPECT_EQ(lang(60), 12);
    EXPECT_EQ(lang(0, 1), 96);  // the lower staff on its own
    EXPECT_EQ(lang(48, 1), 0);
    EXPECT_EQ(elementeVom(BILD_BOGEN).size(), 3u);
}

TEST(Ties, ArcFromARestAndTieWithoutNoteBefore) {
    grundzustand();
    // A tie flag on the first note of a staff, and on a note after a rest.
    nimmTakt("4|0|4", 24, 0, {"0|2|24|1|0|1", "24|1|24|1|1|1", "48|1|48|1|0|1"});
    EXPECT_EQ(lang(0), 24);   // the rest keeps its length
    EXPECT_EQ(lang(24), 24);  // the note is still played
    EXPECT_EQ(elementeVom(BILD_BOGEN).size(), 1u);  // the arc is drawn as written

    grundzustand();
    nimmTakt("4|0|4", 24, 1, {"24|1|24|1|1|1", "48|1|48|1|0|1", "0|1|96|1|0|2"});
    EXPECT_EQ(lang(24), 24);
    EXPECT_EQ(lang(0), 0);
}

TEST(Triplets, BracketFromTheFirstToTheLastTripletNote) {
    grundzustand();
    nimmTakt("4|0|4", 24, 0, {"0|1|24|1|0|1", "24|1|8|1|0|1", "32|1|8|1|0|1", "40|1|8|1|0|1", "48|1|48|1|0|1"});
    auto klammern = elementeVom(BILD_TRIOLE);
    ASSERT_EQ(klammern.size(), 1u);
    EXPECT_EQ(klammern[0].X, float(int(x(24) + 5)));
    EXPECT_EQ(klammern[0].Y, 80);
    EXPECT_FLOAT_EQ(klammern[0].B, 10 - x(24) + x(40));
}

TEST(Triplets, GroupsOfEveryTripletValueOnBothStaves) {
    struct Fall {
        std::vector<std::string> noten;
        std::vector<std::pair<int, int>> klammern;  // first and last tick, staff index
        std::vector<int> system;
    };
    const Fall faelle[] = {
        // sixteenth triplets, two groups in one beat
        {{"0|1|4|1|0|1", "4|1|4|1|0|1", "8|1|4|1|0|1", "12|1|4|1|0|1", "16|1|4|1|0|1", "20|1|4|1|0|1",
          "24|1|72|1|0|1"},
         {{0, 8}, {12, 20}},
         {0, 0}},
        // quarter triplets over a half, with a rest inside
        {{"0|1|16|1|0|1", "16|2|16|1|0|1", "32|1|16|1|0|1", "48|1|48|1|0|1"}, {{0, 32}}, {0}},
        // on the lower staff
        {{"0|1|96|1|0|1", "0|1|8|1|0|2", "8|1|8|1|0|2", "16|1|8|1|0|2", "24|1|72|1|0|2"}, {{0, 16}}, {1}},
        // an eighth triplet that starts off its place is no group
        {{"0|1|6|1|0|1", "6|1|8|1|0|1", "14|1|8|1|0|1", "22|1|8|1|0|1", "30|1|18|1|0|1", "48|1|48|1|0|1"}, {}, {}},
        // the middle note tied to the first: the group still has its bracket
        {{"0|1|8|1|0|1", "8|1|8|1|1|1", "16|1|8|1|0|1", "24|1|72|1|0|1"}, {{0, 16}}, {0}},
    };
    for (const Fall& f : faelle) {
        grundzustand();
        nimmTakt("4|0|4", 24, 1, f.noten);
        auto klammern = elementeVom(BILD_TRIOLE);
        ASSERT_EQ(klammern.size(), f.klammern.size()) << f.noten[1];
        for (size_t i = 0; i < klammern.size(); ++i) {
            int von = f.klammern[i].first, bis = f.klammern[i].second;
            EXPECT_EQ(klammern[i].X, float(int(x(von) + 5))) << f.noten[1];
            EXPECT_FLOAT_EQ(klammern[i].B, 10 - x(von) + x(bis)) << f.noten[1];
            EXPECT_EQ(klammern[i].Y, 80 + 200 * f.system[i]) << f.noten[1];
        }
    }
}
