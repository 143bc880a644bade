// Bar lines, brace, repeat signs, clef and time signature.
#include <gtest/gtest.h>

#include "notation/bar_fixture.h"
#include "notation/display_elements.h"
#include "notation/position_grid.h"

using testhilfe::grundzustand;
using testhilfe::nimmTakt;

namespace {

// One frame element reduced to its type, its position truncated to whole numbers, and its text.
// The defaulted == compares all four members, so a whole expected list can be checked at once.
struct Teil {
    int typ, x, y;
    std::string text;
    bool operator==(const Teil&) const = default;
};

// Lets gtest print a Teil when a comparison fails. The text follows y with no separator, so {105,
// 129, 35, "8"} prints as "105@129,358".
std::ostream& operator<<(std::ostream& os, const Teil& t) { return os << t.typ << "@" << t.x << "," << t.y << t.text; }

// The frame elements in order: everything but notes, rests, beams, ties, triplets and syllables.
std::vector<Teil> rahmen() {
    std::vector<Teil> out;
    // Collects in the order of BildElement::BildListe, so each expected vector pins the order of
    // the frame elements as well as their values.
    for (const BildElement& e : BildElement::BildListe) {
        // Type 105 counts as frame only when its H is 11; other 105 elements are skipped with the
        // rest.
        bool rahmenTyp = e.Typ == 18 || e.Typ == 19 || e.Typ == 101 || e.Typ == 102 || e.Typ == 103 ||
                         (e.Typ == 105 && e.H == 11);
        if (!rahmenTyp) continue;
        // A frame element must not carry tie data. A mismatch is reported, but the element is
        // still collected so the list comparison also runs.
        EXPECT_EQ(e.OriginalPos, -1);
        EXPECT_EQ(e.HalteBogen, 0);
        out.push_back({e.Typ, int(e.X), int(e.Y), e.T});
    }
    return out;
}

}  // namespace

TEST(Staff, OneStaffBar) {
    grundzustand();
    nimmTakt("4|0|3", 24, 0, {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|24|1|0|1"});
    // The last three line-type entries below are placed from this x: at l, l + 5 and l - 20.
    const int l = int(30 + PosTyp::GetXPos(72));
    EXPECT_EQ(rahmen(), (std::vector<Teil>{
                            {101, 100, 80, ""},
                            {101, l, 80, ""},
                            {102, l + 5, 80, ""},
                            {103, l - 20, 80, ""},
                            {19, 130, 140, ""},
                            {105, 129, 35, "8"},
                            {105, 160, 70, "3"},
                            {105, 160, 110, "4"},
                        }));
}

// Third argument 1 instead of 0: an element of type 18 appears, and the lower staff repeats the
// frame 200 lower (80→280, 140→340, 70→270, 110→310).
TEST(Staff, TwoStaffBar) {
    grundzustand();
    nimmTakt("4|0|4", 24, 1, {"0|1|96|1|0|1", "0|1|96|1|0|2"});
    const int l = int(30 + PosTyp::GetXPos(96));
    EXPECT_EQ(rahmen(), (std::vector<Teil>{
                            {101, 100, 80, ""},
                            {18, 80, 80, ""},
                            {101, l, 80, ""},
                            {102, l + 5, 80, ""},
                            {103, l - 20, 80, ""},
                            {103, l - 20, 280, ""},
                            {19, 130, 140, ""},
                            {105, 129, 35, "8"},
                            {105, 160, 70, "4"},
                            {105, 160, 110, "4"},
                            {19, 130, 340, ""},
                            {105, 160, 270, "4"},
                            {105, 160, 310, "4"},
                        }));
}

TEST(Staff, DoubleBarShowsHalfTheNumeratorAndAMiddleLine) {
    grundzustand();
    nimmTakt("4|1|4", 24, 0, {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|24|1|0|1", "72|1|24|1|0|1"});
    auto teile = rahmen();
    ASSERT_EQ(teile.size(), 9u);
    EXPECT_EQ(teile[0], (Teil{101, 100, 80, ""}));  // the opening line where a single bar has it
    // The element at index 4 sits 60 left of the x for tick 48.
    EXPECT_EQ(teile[4], (Teil{101, int(PosTyp::GetXPos(48) - 60), 80, ""}));
    // The numerator 4 halved gives the "2"; the denominator stays "4".
    EXPECT_EQ(teile[7].text, "2");
    EXPECT_EQ(teile[8].text, "4");
}

TEST(Staff, FrameFollowsTheScale) {
    grundzustand();
    SetzeZoom(8);  // slot 0 at 60 + 128
    nimmTakt("4|0|4", 24, 0, {"0|1|96|1|0|1"});
    auto teile = rahmen();
    ASSERT_EQ(teile.size(), 8u);
    // All three checks are offsets from 188: x 92 and y 70 for the first element, 116/118 for the
    // clef, 140/62 for the numeral.
    EXPECT_EQ(teile[0], (Teil{101, 188 - 96, 70, ""}));
    EXPECT_EQ(teile[4], (Teil{19, 188 - 72, 70 + 48, ""}));
    EXPECT_EQ(teile[6], (Teil{105, 188 - 48, 70 - 8, "4"}));
}
