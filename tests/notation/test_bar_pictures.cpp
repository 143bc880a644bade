// Bar pictures grabbed from the drawn sheet, and the framed boxes around them.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/graphics/pictures.h"
#include "notation/bar_fixture.h"
#include "notation/bar_pictures.h"
#include "notation/canvas_fixture.h"
#include "notation/draw_sheet.h"
#include "notation/position_grid.h"
#include "notation/sheet_geometry.h"
#include "platform/files/archive.h"
#include "platform/drawing/drawing.h"
#include "settings/folders.h"

using testhilfe::grundzustand;
using testhilfe::nimmTakt;
namespace draw = platform::draw;

namespace {

constexpr uint32_t rgb(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }
int rot(uint32_t p) { return int((p >> 16) & 0xFF); }
bool dunkel(uint32_t p) { return rot(p) < 80 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80; }

// --- Which region of the drawing becomes the picture --------------------------------------------

class BarPictureRegion : public ::testing::Test {
protected:
    // Every pixel tells where it lies: red and green the x, blue the y.
    platform::Image muster{1200, 300};

    void SetUp() override {
        grundzustand();
        SetzeZoom(4);
        for (int y = 0; y < muster.height; ++y)
            for (int x = 0; x < muster.width; ++x) muster.at(x, y) = rgb(x & 0xFF, x >> 8, y);
        draw::setTarget(&muster);
    }
    void TearDown() override { draw::setTarget(nullptr); }

    // Places the end of a 4/4 bar so that the sheet's left edge to 4 scale units past it is
    // `breite` pixels.
    static void barBreite(int breite) { Arrange(PosTyp::PosFeld[96].X) = float(breite + BlattLinks - 16); }
    static int xVon(uint32_t p) { return rot(p) | int((p >> 8) & 0xFF) << 8; }
    static int yVon(uint32_t p) { return int(p & 0xFF); }
};

TEST_F(BarPictureRegion, CutsTheBarOutByWidthAndLimit) {
    struct Fall {
        int breite, max, links, w;
    } faelle[] = {
        {300, 340, 60, 300},   // fits: the whole bar from the sheet's left edge
        {339, 340, 60, 339},
        {340, 340, 60, 340},   // as wide as the limit: cut to keep the end, which here is the start
        {360, 340, 80, 340},   // a little too wide: the end stays in, the first 20 pixels go
        {379, 340, 99, 340},
        {380, 340, 100, 340},  // much too wide: the clef's 40 pixels go, and the end too
        {400, 340, 100, 340},
        {436, 9999, 60, 436},  // the listening exercise never cuts
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "width " << f.breite << ", limit " << f.max);
        barBreite(f.breite);
        auto bild = TaktFotoMachen(f.max);
        ASSERT_TRUE(bild.has_value());
        EXPECT_EQ(bild->image.width, f.w);
        EXPECT_EQ(bild->image.height, 72);
        EXPECT_EQ(xVon(bild->image.at(0, 0)), f.links);
        EXPECT_EQ(yVon(bild->image.at(0, 0)), BlattOben);
        EXPECT_EQ(xVon(bild->image.at(f.w - 1, 71)), f.links + f.w - 1);
        EXPECT_EQ(yVon(bild->image.at(f.w - 1, 71)), BlattOben + 71);
    }
}

TEST_F(BarPictureRegion, HeightFollowsTheStavesAndScale) {
    barBreite(300);
    struct Fall {
        int zoom, zwei, hoehe;
    } faelle[] = {{4, 0, 72}, {4, 1, 152}, {10, 0, 180}, {10, 1, 380}};
    for (const Fall& f : faelle) {
        SetzeZoom(f.zoom);
        Arrange(ZeitBasis.ZweiSysteme) = f.zwei;
        auto bild = TaktFotoMachen(9999);
        ASSERT_TRUE(bild.has_value());
        EXPECT_EQ(bild->image.height, f.hoehe) << "scale " << f.zoom << ", two staves " << f.zwei;
    }
}

TEST_F(BarPictureRegion, NoPictureWithoutAWidth) {
    barBreite(-1);
    EXPECT_FALSE(TaktFotoMachen(340).has_value());
    barBreite(0);
    EXPECT_FALSE(TaktFotoMachen(340).has_value());
}

TEST_F(BarPictureRegion, GrabbedPictureIsOpaqueAndFiltered) {
    barBreite(200);
    auto bild = TaktFotoMachen(340);
    ASSERT_TRUE(bild.has_value());
    EXPECT_FALSE(bild->masked);  // black notes must not become transparent
    EXPECT_TRUE(bild->filtered);
    EXPECT_EQ(bild->handleX, 0);
    EXPECT_EQ(bild->handleY, 0);
}

// --- Real bars drawn and grabbed ----------------------------------------------------------------

class BarPictureOfBar : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(testhilfe::leinwandBereit());
    }
    void SetUp() override {
        grundzustand();
        SetzeZoom(4);
        Arrange(BlattBreite) = 330;  // as the thumbnail maker lays bars out
    }
    void TearDown() override { draw::setTarget(nullptr); }

    // The sheet as DrawTakt draws it on a canvas.
    static platform::Image aufLeinwand() {
        platform::Image leinwand(1000, 400);
        draw::setTarget(&leinwand);
        draw::setBlend(draw::Blend::Alpha);
        DrawTakt();
        draw::setTarget(nullptr);
        return leinwand;
    }
};

TEST_F(BarPictureOfBar, ThumbnailHoldsTheWholeBarAsTheCanvasShowsIt) {
    struct Fall {
        int zwei, hoehe;
        std::vector<std::string> noten;
    } faelle[] = {
        {0, 72, {"0|1|12|1|0|1", "12|1|12|1|0|1", "24|1|24|1|0|1", "48|1|6|1|0|1", "54|1|6|1|0|1", "60|1|12|1|0|1", "72|1|24|1|0|1"}},
        {1, 152, {"0|1|48|1|0|1", "48|1|48|1|0|1", "0|1|24|1|0|2", "24|1|24|1|0|2", "48|2|48|7|0|2"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "two staves " << f.zwei);
        nimmTakt("4|0|4", 24, f.zwei, f.noten);
        const platform::Image leinwand = aufLeinwand();

        platform::Image andererZiel(10, 10, rgb(1, 2, 3));
        draw::setTarget(&andererZiel);
        auto bild = TaktFotografieren(340);
        EXPECT_EQ(draw::target(), &andererZiel);          // the caller's target stays current
        EXPECT_EQ(andererZiel.at(5, 5), rgb(1, 2, 3));   // and untouched
        ASSERT_TRUE(bild.has_value());

        const platform::Image& p = bild->image;
        EXPECT_EQ(p.height, f.hoehe);
        // The bar's end lies within the sheet of 330 pixels, so nothing is cut.
        EXPECT_EQ(p.width, int(16 - BlattLinks + PosTyp::GetXPos(96)));
        EXPECT_LT(p.width, 340);
        int verschieden = 0, dunkle = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                verschieden += p.at(x, y) != leinwand.at(BlattLinks + x, BlattOben + y);
                dunkle += dunkel(p.at(x, y));
            }
        EXPECT_EQ(verschieden, 0);
        EXPECT_GT(dunkle, 300);  // staff lines, notes and bar lines are in it
    }
}

// --- Framed boxes ---------------------------------------------------------------------------------

class FramedBox : public ::testing::Test {
protected:
    static constexpr uint32_t grund = rgb(232, 232, 232);
    platform::Image bild{160, 90, grund};
    static constexpr int x = 20, y = 10, w = 100, h = 50;

    void SetUp() override {
        draw::setTarget(&bild);
        draw::setBlend(draw::Blend::Alpha);
        draw::setAlpha(1);
        draw::setScale(1, 1);
    }
    void TearDown() override { draw::setTarget(nullptr); }
    uint32_t at(int dx, int dy) const { return bild.at(x + dx, y + dy); }
};

TEST_F(FramedBox, RaisedFaceWithSunkenColouredField) {
    DrawRahmen(x, y, w, h, 0);
    EXPECT_EQ(draw::blend(), draw::Blend::Solid);
    struct Punkt {
        int dx, dy;
        uint32_t farbe;
        const char* was;
    } punkte[] = {
        {50, 0, rgb(255, 255, 255), "outer top edge"},
        {0, 25, rgb(255, 255, 255), "outer left edge"},
        {0, 0, rgb(255, 255, 255), "top left corner"},
        {50, h - 1, rgb(64, 64, 64), "outer bottom edge"},
        {w - 1, 25, rgb(64, 64, 64), "outer right edge"},
        {50, h - 2, rgb(128, 128, 128), "second bottom line"},
        {w - 2, 25, rgb(128, 128, 128), "second right line"},
        {2, 25, rgb(212, 208, 200), "face"},
        {50, h - 3, rgb(212, 208, 200), "face below the field"},
        {50, 2, rgb(128, 128, 128), "field's grey top line"},
        {4, 25, rgb(128, 128, 128), "field's grey left line"},
        {50, 3, rgb(64, 64, 64), "field's dark top line"},
        {50, h - 5, rgb(255, 255, 255), "field's white bottom line"},
        {w - 5, 25, rgb(255, 255, 255), "field's white right line"},
        {5, 4, rgb(0, 255, 0), "field's top left"},
        {93, 43, rgb(0, 255, 0), "field's bottom right"},
        {94, 25, rgb(212, 208, 200), "right of the field"},
        {50, 44, rgb(212, 208, 200), "below the field"},
        {-1, 25, grund, "left of the box"},
        {50, -1, grund, "above the box"},
        {3, h + 2, grund, "no shadow below the left end"},
        {w + 6, 25, grund, "right of the shadow"},
        {50, h + 5, grund, "below the shadow"},
    };
    for (const Punkt& p : punkte) EXPECT_EQ(at(p.dx, p.dy), p.farbe) << p.was;

    // The field is 89 x 40 at (x + 5, y + 4).
    int gruen = 0;
    for (int j = 0; j < bild.height; ++j)
        for (int i = 0; i < bild.width; ++i) gruen += bild.at(i, j) == rgb(0, 255, 0);
    EXPECT_EQ(gruen, 89 * 40);

    // A soft shadow 7 right and 4 down: darker near the box, fading outwards.
    const int nah = rot(at(w + 1, 25)), mitte = rot(at(w + 4, 25)), fern = rot(at(w + 5, 25));
    EXPECT_LT(nah, mitte);
    EXPECT_LT(mitte, fern);
    EXPECT_LT(fern, 232);
    EXPECT_LT(rot(at(50, h + 1)), rot(at(50, h + 4)));
    EXPECT_LT(rot(at(50, h + 4)), 232);
    EXPECT_EQ(at(w + 1, 25) & 0xFFFFFF, uint32_t(nah) * 0x010101u);  // a neutral grey
}

TEST_F(FramedBox, FieldTakesTheColourOfItsCode) {
    struct Fall {
        int code;
        uint32_t farbe;
    } faelle[] = {{0, rgb(0, 255, 0)},     {7, rgb(255, 100, 100)}, {8, rgb(255, 255, 255)},
                  {9, rgb(100, 255, 100)}, {13, rgb(95, 101, 117)}};
    for (const Fall& f : faelle) {
        DrawRahmen(x, y, w, h, f.code);
        EXPECT_EQ(at(50, 25), f.farbe) << "code " << f.code;
        EXPECT_EQ(at(2, 25), rgb(212, 208, 200)) << "code " << f.code;
    }
}

}  // namespace
