// Display elements: pictures of unbeamed notes and rests, and finding the note at an x.
#include <gtest/gtest.h>

#include <cmath>

#include "notation/bar_fixture.h"
#include "notation/display_elements.h"

using testhilfe::grundzustand;

namespace {

struct Erwartet {
    int typ, x, y;
};

// Lays out one note or rest at x 300, y 100 with tie flag 0 and slot 17, then checks the elements
// made in order; the count is asserted first so the loop never indexes past the list.
void pruefe(int laenge, int art, const std::vector<Erwartet>& erwartet) {
    BildElement::ResetListe();
    BildElement::TypFinden(300, 100, laenge, art, 0, 17);
    ASSERT_EQ(BildElement::BildListe.size(), erwartet.size()) << "length " << laenge << " kind " << art;
    for (size_t i = 0; i < erwartet.size(); ++i) {
        const BildElement& e = BildElement::BildListe[i];
        EXPECT_EQ(e.Typ, erwartet[i].typ) << "length " << laenge;
        EXPECT_EQ(e.X, float(erwartet[i].x)) << "length " << laenge;
        EXPECT_EQ(e.Y, float(erwartet[i].y)) << "length " << laenge;
        EXPECT_EQ(e.OriginalPos, 17);
    }
}

}  // namespace

TEST(Elements, NotePictures) {
    grundzustand();
    pruefe(16, 1, {{2, 300, 100}});
    pruefe(24, 1, {{2, 300, 100}});
    pruefe(32, 1, {{1, 300, 100}});
    pruefe(48, 1, {{1, 300, 100}});
    pruefe(64, 1, {{0, 300, 100}});
    pruefe(96, 1, {{0, 300, 100}});
    // Lengths 36, 72 and 144 are 1.5 times 24, 48 and 96: they give the same picture plus an
    // element of type 104 at the same point.
    pruefe(36, 1, {{2, 300, 100}, {104, 300, 100}});
    pruefe(72, 1, {{1, 300, 100}, {104, 300, 100}});
    pruefe(144, 1, {{0, 300, 100}, {104, 300, 100}});
    pruefe(12, 1, {});  // drawn by the beam builder
    pruefe(20, 1, {});
}

TEST(Elements, RestPictures) {
    grundzustand();  // scale 10
    // Rest offsets scale with the zoom and are truncated: type 14 sits 1.25 × 10 = 12.5 lower, at
    // 112, and type 13 sits 0.75 × 10 = 7.5 higher, at 92.
    pruefe(4, 2, {{14, 300, 112}});
    pruefe(6, 2, {{14, 300, 112}});
    pruefe(8, 2, {{13, 300, 92}});
    pruefe(12, 2, {{13, 300, 92}});
    // A rest 1.5 times a plain length adds type 104 three scale units lower, at 130; for the two
    // longest rests it is also 30 to the right.
    pruefe(18, 2, {{13, 300, 92}, {104, 300, 130}});
    pruefe(16, 2, {{12, 300, 100}});
    pruefe(24, 2, {{12, 300, 100}});
    pruefe(36, 2, {{12, 300, 100}, {104, 300, 130}});
    pruefe(32, 2, {{107, 300, 100}});
    pruefe(48, 2, {{107, 300, 100}});
    pruefe(72, 2, {{107, 300, 100}, {104, 330, 130}});
    pruefe(64, 2, {{106, 300, 100}});
    pruefe(96, 2, {{106, 300, 100}});
    pruefe(144, 2, {{106, 300, 100}, {104, 330, 130}});
    // A length with no picture, or kind 0, gives no element at all.
    pruefe(9, 2, {});
    pruefe(24, 0, {});
}

TEST(Elements, FractionalOffsetsAreTruncated) {
    grundzustand();
    Arrange(Zoom) = 7;  // 1.25 x 7 = 8.75, 0.75 x 7 = 5.25
    pruefe(6, 2, {{14, 300, 108}});
    pruefe(12, 2, {{13, 300, 94}});
}

TEST(Elements, TieFlagOnlyOnTheNotePicture) {
    grundzustand();
    // With the tie flag set, only the first element, the note's picture, carries it; the 104
    // element and a rest's picture get 0.
    BildElement::TypFinden(300, 100, 36, 1, 1, 24);
    ASSERT_EQ(BildElement::BildListe.size(), 2u);
    EXPECT_EQ(BildElement::BildListe[0].HalteBogen, 1);
    EXPECT_EQ(BildElement::BildListe[1].HalteBogen, 0);
    BildElement::ResetListe();
    BildElement::TypFinden(300, 100, 24, 2, 1, 24);
    EXPECT_EQ(BildElement::BildListe[0].HalteBogen, 0);
}

TEST(Elements, NoteAtAnXSkipsElementsWithoutSlot) {
    grundzustand();
    // The bar line has no slot, so at x 300 it is passed over and a head answers.
    AddElementOhnePos(300, 80, BILD_TAKTSTRICH, 0, 0, "");
    BildElement::AddElement(303, 100, BILD_KOPF, 24, 0, 0, "", 0);
    BildElement::AddElement(301, 120, BILD_KOPF, 25, 0, 0, "", 0);
    BildElement::AddElement(400, 120, BILD_KOPF, 0, 0, 0, "", 0);
    struct Fall {
        int x, slot;
    } faelle[] = {{300, 24}, {302, 24}, {307, 24}, {308, -1}, {298, 25}, {297, 25}, {296, -1}, {400, 0}, {404, 0}, {405, -1}};
    for (const Fall& f : faelle) EXPECT_EQ(BildElement::OriginalPosBei(f.x), f.slot) << f.x;
}

TEST(Elements, EveryPositionOfALaidOutBarIsWhole) {
    grundzustand();
    // Scale 7 makes many offsets fractional, such as 8.75 and 5.25, so any untruncated position
    // would show.
    SetzeZoom(7);
    testhilfe::nimmTakt("4|0|4", 24, 1,
                        {"0|1|18|0|0|1", "18|1|6|5|0|1", "24|1|8|2|0|1", "32|1|8|3|1|1", "40|1|8|4|0|1",
                         "48|2|12|7|0|1", "60|1|4|1|0|1", "64|1|4|2|0|1", "68|1|4|3|0|1", "72|1|24|1|1|1",
                         "0|1|36|1|0|2", "36|2|12|1|0|2", "48|1|48|2|0|2"});
    // More than 30 elements makes sure the check below covers a well-filled bar rather than a
    // nearly empty list.
    ASSERT_GT(BildElement::BildListe.size(), 30u);
    for (const BildElement& e : BildElement::BildListe) {
        EXPECT_EQ(e.X, std::floor(e.X)) << e.Typ;
        EXPECT_EQ(e.Y, std::floor(e.Y)) << e.Typ;
    }
}
