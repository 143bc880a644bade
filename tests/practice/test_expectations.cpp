// The expectations of a bar and their acceptance windows.
#include "run_fixture.h"

using lauf::LaufTest;
using Fenster = std::vector<std::vector<int>>;  // expected tick, staff, first and last tick

namespace {

// One table row: a bar given by its metre string, a two-staff flag and note strings, and the
// expectations and earliest ticks that laying it out must produce.
struct FensterFall {
    const char* name;
    const char* metrum;
    int zweiSysteme;
    std::vector<std::string> noten;
    // Rows are {expected tick, staff, first tick, last tick}, in the order fenster() returns them;
    // a last tick below the first, as in {0, 0, 0, -1}, is an empty window.
    Fenster fenster;
    // Expected values of Practice.FruehesteErwartung for staff 0 and staff 1.
    int frueheste0, frueheste1;
};

// The rows show a window starting at the later of tick minus a third of the length and the
// previous window's end plus one. For example, the dotted quarter at 12 (36 ticks) would start at
// 0 but starts at 8, after the eighth's 7, and ends at 12 + 24 - 1 = 35.
const FensterFall faelle[] = {
    {"four quarters; the empty lower staff takes the upper's end", "4|0|4", 0,
     {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|24|1|0|1", "72|1|24|1|0|1"},
     {{0, 0, -8, 15}, {24, 0, 16, 39}, {48, 0, 40, 63}, {72, 0, 64, 87}}, 89, 89},
    {"eighth, dotted quarter, half: the dotted window starts where the eighth's ends", "4|0|4", 0,
     {"0|1|12|1|0|1", "12|1|36|1|0|1", "48|1|48|1|0|1"},
     {{0, 0, -4, 7}, {12, 0, 8, 35}, {48, 0, 36, 79}}, 81, 81},
    {"whole note", "4|0|4", 0, {"0|1|96|1|0|1"}, {{0, 0, -32, 63}}, 65, 65},
    {"rests get no expectation; a tie joins its notes into one", "4|0|4", 0,
     {"0|2|24|-1|0|1", "24|1|24|1|0|1", "48|1|24|1|1|1", "72|1|24|1|0|1"},
     {{24, 0, 8, 55}, {72, 0, 64, 87}}, 89, 89},
    {"upper staff only rests: the lower staff's windows come from its own notes", "4|0|4", 1,
     {"0|2|96|-1|0|1", "0|1|48|1|0|2", "48|1|48|1|0|2"},
     {{0, 1, -16, 31}, {48, 1, 32, 79}}, 1, 81},
    {"two staves have independent windows, lower after upper", "4|0|4", 1,
     {"0|1|48|1|0|1", "48|1|48|1|0|1", "0|1|24|1|0|2", "24|1|72|1|0|2"},
     {{0, 0, -16, 31}, {48, 0, 32, 79}, {0, 1, -8, 15}, {24, 1, 16, 71}}, 81, 73},
    {"a note of two ticks has an empty window", "4|0|4", 0,
     {"0|1|2|1|0|1", "2|1|94|1|0|1"}, {{0, 0, 0, -1}, {2, 0, 0, 63}}, 65, 65},
};

}  // namespace

TEST_F(LaufTest, WindowsOfTypicalBars) {
    for (const FensterFall& f : faelle) {
        // Names the failing row, since every row runs in one test.
        SCOPED_TRACE(f.name);
        takt(f.metrum, f.zweiSysteme, f.noten);
        EXPECT_EQ(fenster(), f.fenster);
        EXPECT_EQ(Practice.FruehesteErwartung[0], f.frueheste0);
        EXPECT_EQ(Practice.FruehesteErwartung[1], f.frueheste1);
    }
}

TEST_F(LaufTest, LayingOutAgainKeepsOneExpectationPerNoteWithFreshFlags) {
    takt("4|0|4", 0, {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|48|1|0|1"});
    const Fenster vorher = fenster();
    // Marks every expectation so that a rebuilt list shows up as flags back at 0.
    for (ErwartungsTyp& e : Arrange(SchussTyp::ErwartungsListe)) e.SchonDa = 1;
    PosTyp::ArrangeFeld();
    EXPECT_EQ(fenster(), vorher);
    for (const ErwartungsTyp& e : SchussTyp::ErwartungsListe) EXPECT_EQ(e.SchonDa, 0);
}

TEST_F(LaufTest, LayoutsOutsideARunLeaveTheListAlone) {
    takt("4|0|4", 0, {"0|1|96|1|0|1"});
    Arrange(SchussTyp::ErwartungsListe.front().SchonDa) = 1;  // a new build would clear it
    // Runs once while playing with expectations off and once with expectations on but not playing;
    // in neither case may the layout rebuild the list.
    for (auto [lauf, an] : {std::pair{0, 1}, std::pair{1, 0}}) {
        Arrange(Lauf.SpielLaeuft) = lauf;
        Arrange(Lauf.ErwartungenAn) = an;
        PosTyp::ArrangeFeld();
        EXPECT_EQ(fenster(), (Fenster{{0, 0, -32, 63}}));
        EXPECT_EQ(SchussTyp::ErwartungsListe.front().SchonDa, 1);
    }
}
