// Drawing the sheet: rules checked on pixels, and reviewed reference renders of typical bars.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/graphics/pictures.h"
#include "core/run_state.h"
#include "helpers/png_file.h"
#include "notation/bar_fixture.h"
#include "notation/draw_sheet.h"
#include "notation/editor_selection.h"
#include "notation/position_grid.h"
#include "platform/files/archive.h"
#include "platform/drawing/drawing.h"
#include "platform/files/files.h"
#include "platform/drawing/png_io.h"
#include "settings/folders.h"

using testhilfe::grundzustand;
using testhilfe::nimmTakt;

namespace {

// Pictures and fonts are loaded once for the suite because every test draws with them; each test
// then starts from the reset state.
class Drawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::registerBuiltinArchive();
        SetzeArchivPfad(platform::ArchivePrefix);
        ASSERT_TRUE(LoadNotenBilder());
        ASSERT_TRUE(LoadSheetPictures());
        ASSERT_TRUE(LoadCanvasFonts());
    }
    void SetUp() override { grundzustand(); }

    // The sheet as the main window draws it, on a canvas wide enough for the whole sheet.
    static platform::Image zeichne() {
        // At scale 10 the sheet is 105 × 10 = 1050 wide from x 60, so it ends at 1110, inside the
        // 1140 of the canvas.
        platform::Image bild(1140, 500);
        platform::draw::setTarget(&bild);
        platform::draw::setBlend(platform::draw::Blend::Alpha);
        DrawTakt();
        // The target is cleared before returning so the drawing layer keeps no pointer to this
        // local image once it goes out of scope.
        platform::draw::setTarget(nullptr);
        return bild;
    }
};

// One reference bar: name is also the PNG file name, and raster and zwei go to nimmTakt after the
// metre; zwei is 1 for the bars that use the second staff.
struct Referenz {
    const char* name;
    const char* metrum;
    int raster, zwei;
    std::vector<std::string> noten;
};

// Bars whose renders were reviewed by eye and committed under tests/notation/reference/.
const Referenz referenzen[] = {
    {"four_quarters", "4|0|4", 24, 0, {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|24|1|0|1", "72|1|24|1|0|1"}},
    {"beamed_eighths_sixteenths", "4|0|4", 24, 0,
     {"0|1|12|1|0|1", "12|1|12|1|0|1", "24|1|6|1|0|1", "30|1|6|1|0|1", "36|1|6|1|0|1", "42|1|6|1|0|1",
      "48|1|12|1|0|1", "60|1|6|1|0|1", "66|1|6|1|0|1", "72|1|6|1|0|1", "78|1|12|1|0|1", "90|1|6|1|0|1"}},
    {"dotted_tied_two_staves", "4|0|4", 24, 1,
     {"0|1|36|1|0|1", "36|1|12|1|0|1", "48|1|18|1|0|1", "66|1|6|1|0|1", "72|1|24|1|1|1", "0|1|48|1|0|2",
      "48|1|24|1|0|2", "72|1|24|1|0|2"}},
    {"eighth_triplets", "4|0|4", 24, 0,
     {"0|1|8|1|0|1", "8|1|8|1|0|1", "16|1|8|1|0|1", "24|1|8|1|0|1", "32|1|8|1|0|1", "40|1|8|1|0|1",
      "48|1|24|1|0|1", "72|1|12|1|0|1", "84|1|12|1|0|1"}},
    {"six_eight", "8|0|6", 36, 0, {"0|1|12|1|0|1", "12|1|12|1|0|1", "24|1|12|1|0|1", "36|1|36|1|0|1"}},
    {"double_bar", "4|1|8", 24, 0,
     {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|12|1|0|1", "60|1|12|1|0|1", "72|1|24|1|0|1", "96|1|48|1|0|1",
      "144|1|24|1|0|1", "168|1|24|1|0|1"}},
    {"all_rests", "4|0|4", 24, 1,
     {"0|2|24|7|0|1", "24|2|12|7|0|1", "36|2|6|7|0|1", "42|2|6|7|0|1", "48|2|48|7|0|1", "0|2|96|7|0|2"}},
    {"heights_and_slopes", "4|0|8", 48, 0,
     {"0|1|12|0|0|1", "12|1|12|1|0|1", "24|1|12|2|0|1", "36|1|12|3|0|1", "48|1|6|5|0|1", "54|1|6|4|0|1",
      "60|1|6|0|0|1", "66|1|6|2|0|1", "72|1|24|0|0|1", "96|1|12|0|0|1", "108|1|12|5|0|1", "120|1|12|4|0|1",
      "132|1|12|1|0|1", "144|1|48|-2|0|1"}},
};

// Pixels are read as 0xRRGGBB in the low 24 bits with the top byte ignored; dark means all three
// channels under 80.
bool dunkel(uint32_t pixel) { return ((pixel >> 16) & 0xFF) < 80 && ((pixel >> 8) & 0xFF) < 80 && (pixel & 0xFF) < 80; }
bool rot(uint32_t pixel) { return ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) < 80 && (pixel & 0xFF) < 80; }
bool weiss(uint32_t pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; }

}  // namespace

TEST_F(Drawing, SheetStaffLinesAndBackground) {
    nimmTakt("4|0|4", 24, 1, {"0|1|96|1|0|1", "0|1|96|1|0|2"});
    platform::Image bild = zeichne();
    EXPECT_EQ(bild.at(30, 250) & 0xFFFFFF, 0xE8E8E8u);  // the canvas's grey around the sheet
    EXPECT_TRUE(weiss(bild.at(700, 440)));
    // k steps by two codes of 10 pixels each, so the five lines lie at 80, 100, 120, 140 and 160
    // on the upper staff and 200 lower on the lower one.
    for (int k = 0; k <= 8; k += 2) {
        for (int staff = 0; staff < 2; ++staff) {
            int y = 80 + k * 10 + staff * 200;
            EXPECT_TRUE(dunkel(bild.at(200, y))) << y;
            EXPECT_TRUE(weiss(bild.at(200, y + 1))) << y;  // one pixel high
        }
    }
    // The lines run from 12 units left of tick 0 to the bar's end lines.
    int ende = PosTyp::GetXPos(96);
    // At scale 10 tick 0 lies at x 220 and 12 units are 120 pixels, so x 100 is the lines' first
    // pixel; 20 pixels right of the bar's end still hits its end lines, 60 right of it does not.
    EXPECT_TRUE(dunkel(bild.at(100, 100)));
    EXPECT_TRUE(dunkel(bild.at(ende + 20, 100)));
    EXPECT_TRUE(weiss(bild.at(ende + 60, 100)));
}

TEST_F(Drawing, StemsMeetTheirBeam) {
    nimmTakt("4|0|4", 24, 0, {"0|1|12|1|0|1", "12|1|12|1|0|1", "24|1|6|3|0|1", "30|1|6|5|0|1", "36|1|12|4|0|1",
                              "48|1|48|1|0|1"});
    platform::Image bild = zeichne();
    for (const BildElement& hals : testhilfe::elementeVom(BILD_HALS)) {
        int x = int(hals.X) + 1;
        // Ink all the way from the head up to the beam line, and the beam right above.
        for (int y = int(hals.Y + hals.H) + 1; y < int(hals.Y); ++y) ASSERT_TRUE(dunkel(bild.at(x, y))) << x << "," << y;
        EXPECT_TRUE(dunkel(bild.at(x, int(hals.Y + hals.H) + 3))) << x;
    }
}

TEST_F(Drawing, SelectedNoteIsRedOnItsStaffOnly) {
    nimmTakt("4|0|4", 24, 1, {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|48|1|0|1", "0|1|24|1|0|2", "24|1|24|1|0|2", "48|1|48|1|0|2"});
    const int x24 = PosTyp::GetXPos(24);
    // EditorPos picks the tick and EditorSystem the staff, 1 upper and 2 lower; a head on code 1
    // sits at y 170 and its twin on the lower staff at 370.
    Arrange(EditorPos) = 24;
    Arrange(EditorSystem) = 1;
    platform::Image bild = zeichne();
    EXPECT_TRUE(rot(bild.at(x24, 170)));                       // its head
    EXPECT_TRUE(rot(bild.at(x24 + 13, 140)));                  // its stem (part of the picture)
    EXPECT_TRUE(dunkel(bild.at(PosTyp::GetXPos(0), 170)));      // another note
    EXPECT_TRUE(dunkel(bild.at(x24, 370)));                    // the same tick on the other staff
    Arrange(EditorSystem) = 2;
    bild = zeichne();
    EXPECT_TRUE(dunkel(bild.at(x24, 170)));
    EXPECT_TRUE(rot(bild.at(x24, 370)));
    Arrange(EditorPos) = -1;
    bild = zeichne();
    EXPECT_TRUE(dunkel(bild.at(x24, 370)));
}

TEST_F(Drawing, AdjustmentExerciseMarksItsQuarters) {
    nimmTakt("4|0|8", 24, 0, {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|144|1|0|1"});
    // The mode is set back right after drawing, so the last check, which draws the same bar again,
    // shows the bar without the marks.
    Arrange(Lauf.JustierModus) = 1;
    platform::Image bild = zeichne();
    Arrange(Lauf.JustierModus) = 0;
    // In 8/4 the quarters lie at ticks 0, 24, ..., 168, eight marks, each thin enough that two
    // pixels to its right is white.
    for (int tick = 0; tick <= 168; tick += 24) {
        int x = PosTyp::GetXPos(tick);
        EXPECT_TRUE(dunkel(bild.at(x, 300))) << tick;
        EXPECT_TRUE(dunkel(bild.at(x, 479))) << tick;  // 300 pixels from 30 + 50 + 100
        EXPECT_FALSE(dunkel(bild.at(x, 481))) << tick;
        EXPECT_TRUE(weiss(bild.at(x + 2, 300))) << tick;
    }
    EXPECT_TRUE(weiss(zeichne().at(PosTyp::GetXPos(24), 300)));
}

TEST_F(Drawing, TieArcHangsBelowItsPoint) {
    platform::Image bild(200, 100);
    platform::draw::setTarget(&bild);
    platform::draw::setBlend(platform::draw::Blend::Alpha);
    platform::draw::setClearColor(255, 255, 255);
    platform::draw::cls();
    ZeichneHalteBogen(40, 30, 100);
    platform::draw::setTarget(nullptr);
    // tiefste ends as the lowest inked row in column 90, the middle of an arc starting at 40 and
    // 100 wide; starting at y 30, 20 pixels deep gives about 50.
    int tiefste = -1;
    for (int y = 0; y < 100; ++y)
        if (!weiss(bild.at(90, y))) tiefste = y;
    EXPECT_GE(tiefste, 48);  // 20 pixels deep in the middle, whatever the scale
    EXPECT_LE(tiefste, 53);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 28; ++y) ASSERT_TRUE(weiss(bild.at(x, y))) << x << "," << y;
    EXPECT_TRUE(weiss(bild.at(20, 45)));   // nothing beyond its ends
    EXPECT_TRUE(weiss(bild.at(165, 45)));

    // At small scales the thinnest passes are left out instead of drawing negative circles.
    SetzeZoom(4);
    platform::draw::setTarget(&bild);
    ZeichneHalteBogen(40, 30, 100);
    platform::draw::setTarget(nullptr);
}

TEST_F(Drawing, EditorScaleKeepsTheSheetInItsPlace) {
    // The scale is set before the bar is taken so the layout is made for scale 8; staff lines then
    // lie 16 pixels apart from y 70.
    SetzeZoom(8);
    nimmTakt("4|0|4", 24, 0, {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|48|1|0|1"});
    platform::Image bild = zeichne();
    for (int k = 0; k <= 8; k += 2) EXPECT_TRUE(dunkel(bild.at(180, 70 + 8 * k))) << k;
    EXPECT_TRUE(weiss(bild.at(880, 380)));          // sheet 840 x 360 from (60, 30)
    EXPECT_FALSE(weiss(bild.at(910, 380)));         // right of it: the shadow and the grey
    // Just below the sheet's bottom at 30 + 360 = 390 is not white either.
    EXPECT_FALSE(weiss(bild.at(600, 395)));
}

TEST_F(Drawing, ReferenceRenders) {
    // With NOTATION_WRITE_REFERENCE set to any value, each render overwrites its PNG and nothing
    // is compared.
    const char* neu = std::getenv("NOTATION_WRITE_REFERENCE");
    const std::string ordner = std::string(SOURCE_DIR) + "/tests/notation/reference/";
    for (const Referenz& r : referenzen) {
        // The fixture's SetUp runs once for this whole test, so each bar resets the state itself.
        grundzustand();
        nimmTakt(r.metrum, r.raster, r.zwei, r.noten);
        platform::Image bild = zeichne();
        const std::string pfad = ordner + r.name + ".png";
        if (neu) {
            ASSERT_TRUE(testpng::savePng(bild, pfad));
            continue;
        }
        std::string bytes;
        platform::Image referenz;
        ASSERT_TRUE(platform::readFileBytes(pfad, bytes) && platform::decodePng(bytes, referenz)) << pfad;
        ASSERT_EQ(referenz.width, bild.width);
        ASSERT_EQ(referenz.height, bild.height);
        // Small differences of smoothing are allowed; a moved or missing symbol is not.
        int abweichend = 0;
        for (size_t i = 0; i < bild.pixels.size(); ++i) {
            uint32_t a = bild.pixels[i], b = referenz.pixels[i];
            // Only the three colour channels are compared, not the alpha byte. A pixel counts
            // once, at its first channel off by more than 24: 200 against 230 counts, 200 against
            // 220 does not.
            for (int shift : {0, 8, 16})
                if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24) {
                    ++abweichend;
                    break;
                }
        }
        EXPECT_LE(abweichend, 50) << r.name << ": differs from the reviewed render; if the change is intended, "
                                  << "review it and rewrite the references with NOTATION_WRITE_REFERENCE=1";
    }
}
