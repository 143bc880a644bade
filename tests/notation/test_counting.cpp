// Counting syllables in both styles.
#include <gtest/gtest.h>

#include "notation/bar_fixture.h"
#include "notation/display_elements.h"
#include "notation/position_grid.h"

using testhilfe::grundzustand;
using testhilfe::nimmTakt;
using testhilfe::setzeEinstellung;

namespace {

// The syllables in order with the tick each stands under.
std::vector<std::pair<int, std::string>> silben() {
    // Pairs come out in list order, so the expected vectors check the order of the syllables as
    // well as their ticks.
    std::vector<std::pair<int, std::string>> out;
    for (const BildElement& e : BildElement::BildListe) {
        // Only text elements 10 high are taken as counting syllables; any other text on the sheet
        // is skipped.
        if (e.Typ != BILD_TEXT || e.H != 10) continue;
        EXPECT_EQ(e.Y, 80 + 125);
        EXPECT_FLOAT_EQ(e.B, 0.7f);
        // The tick stays -1 when no grid slot lies 10 pixels right of the syllable, so a misplaced
        // syllable shows as -1 in the failure message.
        int tick = -1;
        // The first slot whose x, less 10 and truncated, equals the syllable's truncated x wins;
        // later slots at the same x are not looked at.
        for (int t = 0; t < PosTyp::FeldGroesse; ++t)
            if (int(PosTyp::PosFeld[t].X - 10) == int(e.X)) {
                tick = t;
                break;
            }
        out.push_back({tick, e.T});
    }
    return out;
}

using Silben = std::vector<std::pair<int, std::string>>;

}  // namespace

TEST(Counting, SyllablesInBothStyles) {
    struct Fall {
        const char* metrum;
        std::vector<std::string> noten;
        Silben stil1, stil0;
    };
    // Each note string begins with its start tick and has its length in ticks third, as the
    // expected ticks show. In the first case the sixteenths at 0, 6, 12 and 18 read ta- ca ta- ca
    // in style 1 but 1 e + e in style 0, while the longer notes keep their beat numbers in both.
    const Fall faelle[] = {
        {"4|0|4",
         {"0|1|6|1|0|1", "6|1|6|1|0|1", "12|1|6|1|0|1", "18|1|6|1|0|1", "24|1|24|1|0|1", "48|1|48|1|0|1"},
         {{0, "ta-"}, {6, "ca"}, {12, "ta-"}, {18, "ca"}, {24, "2"}, {48, "3"}, {72, "4"}},
         {{0, "1"}, {6, "e"}, {12, "+"}, {18, "e"}, {24, "2"}, {48, "3"}, {72, "4"}}},
        {"4|0|4",
         {"0|1|12|1|0|1", "12|1|6|1|0|1", "18|1|6|1|0|1", "24|1|6|1|0|1", "30|1|6|1|0|1", "36|1|12|1|0|1",
          "48|1|48|1|0|1"},
         {{0, "1"}, {12, "ta-"}, {18, "ca"}, {24, "ta-"}, {30, "ca"}, {36, "+"}, {48, "3"}, {72, "4"}},
         {{0, "1"}, {12, "+"}, {18, "e"}, {24, "2"}, {30, "e"}, {36, "+"}, {48, "3"}, {72, "4"}}},
        {"4|0|4",
         {"0|1|24|1|0|1", "24|1|8|1|0|1", "32|1|8|1|0|1", "40|1|8|1|0|1", "48|1|48|1|0|1"},
         {{0, "1"}, {24, "2"}, {32, "d"}, {40, "d"}, {48, "3"}, {72, "4"}},
         {{0, "1"}, {24, "2"}, {32, "d"}, {40, "d"}, {48, "3"}, {72, "4"}}},
        // a note off every subdivision is counted with its beat number
        {"4|0|4", {"0|1|3|1|0|1", "3|1|93|1|0|1"}, {{0, "1"}, {3, "1"}, {24, "2"}, {48, "3"}, {72, "4"}},
         {{0, "1"}, {3, "1"}, {24, "2"}, {48, "3"}, {72, "4"}}},
        // 6/8: every eighth is a beat; a sixteenth between two is "+"
        {"8|0|6",
         {"0|1|12|1|0|1", "12|1|6|1|0|1", "18|1|6|1|0|1", "24|1|12|1|0|1", "36|1|36|1|0|1"},
         {{0, "1"}, {12, "2"}, {18, "+"}, {24, "3"}, {36, "4"}, {48, "5"}, {60, "6"}},
         {{0, "1"}, {12, "2"}, {18, "+"}, {24, "3"}, {36, "4"}, {48, "5"}, {60, "6"}}},
        // a double bar of 4/4 shown as two halves of 2/4
        {"4|1|4", {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|24|1|0|1", "72|1|24|1|0|1"},
         {{0, "1"}, {24, "2"}, {48, "1"}, {72, "2"}},
         {{0, "1"}, {24, "2"}, {48, "1"}, {72, "2"}}},
    };
    for (const Fall& f : faelle) {
        for (int stil : {1, 0}) {
            // The state is reset before each style so that the bar and the setting of the previous
            // run do not carry over.
            grundzustand();
            setzeEinstellung("MIDI", "ZaehlArt", std::to_string(stil));
            nimmTakt(f.metrum, 24, 0, f.noten);
            EXPECT_EQ(silben(), stil == 1 ? f.stil1 : f.stil0) << f.noten[1] << " style " << stil;
        }
    }
}

TEST(Counting, EmptyBarCountsItsBeatsAndTheLowerStaffCounts) {
    grundzustand();
    nimmTakt("4|0|3", 24, 0, {});
    EXPECT_EQ(silben(), (Silben{{0, "1"}, {24, "2"}, {48, "3"}}));

    grundzustand();
    // The upper staff holds only a half note while the lower staff has sixteenths at 0 and 6, so
    // the ta- ca at 0 and 6 can only come from the lower staff.
    nimmTakt("4|0|2", 24, 1, {"0|1|48|1|0|1", "0|1|6|1|0|2", "6|1|6|1|0|2", "12|1|12|1|0|2", "24|1|24|1|0|2"});
    EXPECT_EQ(silben(), (Silben{{0, "ta-"}, {6, "ca"}, {12, "+"}, {24, "2"}}));
}
