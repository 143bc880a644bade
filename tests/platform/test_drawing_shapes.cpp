// Rectangles, lines, ovals, colour, alpha and blend modes of the software renderer.
#include "drawing_fixture.h"

namespace drawing_test {

using Blend = draw::Blend;

TEST_F(Canvas, ClsFillsWithTheClearColourOpaque) {
    draw::setClearColor(232, 232, 232);
    draw::cls();
    for (uint32_t p : image.pixels) ASSERT_EQ(p, rgb(232, 232, 232));
}

TEST_F(Canvas, RectanglesCoverExactlyTheirPixelsAndNegativeSizesExtendLeftAndUp) {
    struct Case {
        float x, y, w, h, sx, sy;
        int x0, y0, x1, y1;  // expected pixels [x0, x1) x [y0, y1)
    };
    const Case cases[] = {
        {10, 10, 5, 3, 1, 1, 10, 10, 15, 13},
        {10, 10, -5, -3, 1, 1, 5, 7, 10, 10},  // stem rising from a head, bar line drawn upward
        {10, 10, 5, -3, 1, 1, 10, 7, 15, 10},
        {10, 10, 4, 1, 2, 3, 10, 10, 18, 13},  // the scale stretches the size, not the corner
        {10, 10, -4, 1, 2, 1, 2, 10, 10, 11},
        {60, 40, 10, 20, 1, 1, 60, 40, 64, 48},  // clipped at the target's edge
    };
    for (Blend mode : {Blend::Mask, Blend::Solid, Blend::Alpha})
        for (const Case& c : cases) {
            SetUp();
            draw::setBlend(mode);
            draw::setScale(c.sx, c.sy);
            draw::drawRect(c.x, c.y, c.w, c.h);
            EXPECT_EQ(changed(), block(c.x0, c.y0, c.x1, c.y1))
                << "mode " << int(mode) << " rect " << c.x << "," << c.y << " " << c.w << "x" << c.h;
        }
}

TEST_F(Canvas, EmptyRectanglesAndOvalsDrawNothing) {
    draw::drawRect(5, 5, 0, 10);
    draw::drawRect(5, 5, 10, 0);
    draw::drawOval(5, 5, 0, 10);
    draw::setScale(0, 0);
    draw::drawRect(5, 5, 10, 10);
    EXPECT_TRUE(changed().empty());
}

TEST_F(Canvas, FractionalRectanglesGetSmoothEdgesOnlyInAlphaMode) {
    // a stem 2.5 pixels wide: two full columns and a half one
    draw::setColor(0, 0, 0);
    draw::setBlend(Blend::Alpha);
    draw::setClearColor(255, 255, 255);
    draw::cls();
    draw::drawRect(10, 10, 2.5f, 4);
    EXPECT_EQ(image.at(10, 12), rgb(0, 0, 0));
    EXPECT_EQ(image.at(11, 12), rgb(0, 0, 0));
    EXPECT_NEAR(red(image.at(12, 12)), 128, 1);
    EXPECT_EQ(image.at(13, 12), rgb(255, 255, 255));

    // without smoothing the half column rounds up to a whole one
    draw::cls();
    draw::setBlend(Blend::Mask);
    draw::drawRect(10, 10, 2.5f, 4);
    EXPECT_EQ(image.at(12, 12), rgb(0, 0, 0));
    EXPECT_EQ(image.at(13, 12), rgb(255, 255, 255));

    // a bar line thinner than a pixel (small scales) still shows
    draw::cls();
    draw::drawRect(20.6f, 10, 0.4f, 0.3f);
    int inked = 0;
    for (uint32_t p : image.pixels) inked += p == rgb(0, 0, 0);
    EXPECT_EQ(inked, 1);
    EXPECT_EQ(image.at(21, 10), rgb(0, 0, 0));
}

TEST_F(Canvas, LinesIncludeBothEndPixels) {
    struct Case {
        float x1, y1, x2, y2;
        size_t pixels;
    };
    const Case cases[] = {
        {5, 7, 20, 7, 16},   {20, 7, 5, 7, 16},  // horizontal, both directions
        {9, 3, 9, 30, 28},   {9, 30, 9, 3, 28},  // vertical
        {2, 2, 12, 12, 11},  {12, 2, 2, 12, 11}, // diagonals
        {4, 4, 4, 4, 1},                          // a point
    };
    for (Blend mode : {Blend::Mask, Blend::Alpha})
        for (const Case& c : cases) {
            SetUp();
            draw::setBlend(mode);
            draw::drawLine(c.x1, c.y1, c.x2, c.y2);
            const auto px = changed();
            EXPECT_EQ(px.size(), c.pixels) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
            EXPECT_TRUE(px.count({int(c.x1), int(c.y1)}));
            EXPECT_TRUE(px.count({int(c.x2), int(c.y2)})) << "last pixel missing";
        }
}

TEST_F(Canvas, TheScaleStretchesALineFromItsFirstPoint) {
    draw::setScale(2, 1);
    draw::drawLine(10, 5, 15, 5);
    EXPECT_EQ(changed(), block(10, 5, 21, 6));
}

TEST_F(Canvas, LinesLeavingTheTargetAreClipped) {
    draw::drawLine(-100, 10, 1000, 10);
    EXPECT_EQ(changed(), block(0, 10, 64, 11));
}

TEST_F(Canvas, ABeamBuiltFromLinesAtHalfPixelStepsIsSolid) {
    // A slanted beam is drawn as lines 0.5 pixels apart; every column must be one unbroken,
    // fully inked run, 7 or 8 pixels high, without grey seams between the lines.
    draw::setClearColor(255, 255, 255);
    draw::cls();
    draw::setColor(1, 1, 1);
    draw::setBlend(Blend::Alpha);
    for (float s = 0; s <= 7; s += 0.5f) draw::drawLine(3, 30 - 1 + s, 60, 10.3f - 1 + s);
    for (int x = 3; x <= 60; ++x) {
        int first = -1, last = -1;
        for (int y = 0; y < image.height; ++y) {
            const uint32_t p = image.at(x, y);
            if (p == rgb(255, 255, 255)) continue;
            ASSERT_EQ(p, rgb(1, 1, 1)) << "grey at " << x << "," << y;
            if (first < 0) first = y;
            ASSERT_TRUE(last < 0 || last == y - 1) << "gap in column " << x;
            last = y;
        }
        EXPECT_GE(last - first + 1, 7) << x;
        EXPECT_LE(last - first + 1, 9) << x;
    }
}

TEST_F(Canvas, OvalsFillTheEllipseInsideTheirBox) {
    for (Blend mode : {Blend::Mask, Blend::Alpha}) {
        SetUp();
        draw::setBlend(mode);
        draw::drawOval(10, 10, 20, 10);
        const auto box = changedBox();
        EXPECT_EQ(box, (std::array<int, 4>{10, 10, 30, 20})) << int(mode);
        EXPECT_EQ(image.at(20, 15), rgb(255, 255, 255));
        EXPECT_EQ(image.at(10, 10), background) << "corners of the box stay free";
        EXPECT_EQ(image.at(29, 19), background);
        // symmetric about both axes
        for (int y = 10; y < 20; ++y)
            for (int x = 10; x < 30; ++x) {
                ASSERT_EQ(image.at(x, y), image.at(39 - x, y));
                ASSERT_EQ(image.at(x, y), image.at(x, 29 - y));
            }
    }
}

TEST_F(Canvas, OvalsWithNegativeSizesExtendLeftAndUpAndFollowTheScale) {
    draw::drawOval(30, 30, -10, -10);
    EXPECT_EQ(changedBox(), (std::array<int, 4>{20, 20, 30, 30}));
    SetUp();
    draw::setScale(2, 2);
    draw::drawOval(10, 10, 5, 5);
    EXPECT_EQ(changedBox(), (std::array<int, 4>{10, 10, 20, 20}));
}

TEST_F(Canvas, SmoothOvalsCarryTheirAreaEvenWhenTiny) {
    // The many small faint circles of a tie arc must add up to what their size promises.
    draw::setClearColor(0, 0, 0);
    draw::setBlend(Blend::Alpha);
    for (float d : {0.4f, 1.0f, 2.5f, 4.0f, 7.5f, 12.0f}) {
        draw::cls();
        draw::drawOval(20.3f, 20.6f, d, d);
        double ink = 0;
        for (uint32_t p : image.pixels) ink += red(p) / 255.0;
        const double area = 3.14159265 * d * d / 4;
        EXPECT_NEAR(ink, area, std::max(0.1, area * 0.08)) << "diameter " << d;
    }
}

TEST_F(Canvas, AlphaModeBlendsByTheSetAlpha) {
    draw::setClearColor(0, 0, 255);
    draw::cls();
    draw::setBlend(Blend::Alpha);
    draw::setColor(255, 0, 0);
    draw::setAlpha(0.5f);
    draw::drawRect(0, 0, 10, 10);
    const uint32_t p = image.at(5, 5);
    EXPECT_NEAR(red(p), 128, 1);
    EXPECT_EQ(green(p), 0);
    EXPECT_NEAR(blue(p), 127, 1);
    EXPECT_EQ(p >> 24, 255u) << "an opaque target stays opaque";

    // layers of low alpha add up
    draw::setColor(0, 0, 0);
    draw::setClearColor(255, 255, 255);
    draw::cls();
    draw::setAlpha(0.1f);
    for (int k = 0; k < 10; ++k) draw::drawRect(0, 0, 10, 10);
    EXPECT_NEAR(red(image.at(5, 5)), int(255 * std::pow(0.9, 10)), 3);
}

TEST_F(Canvas, MaskAndSolidModesDrawOpaque) {
    struct Case {
        Blend mode;
        float alpha;
        bool drawn;
    };
    // Mask draws what is at least half opaque; Solid ignores the set alpha.
    const Case cases[] = {{Blend::Mask, 1.0f, true},  {Blend::Mask, 0.6f, true},   {Blend::Mask, 0.4f, false},
                          {Blend::Solid, 1.0f, true}, {Blend::Solid, 0.1f, true}, {Blend::Alpha, 0.0f, false}};
    for (const Case& c : cases) {
        SetUp();
        draw::setBlend(c.mode);
        draw::setAlpha(c.alpha);
        draw::setColor(200, 100, 50);
        draw::drawRect(2, 2, 4, 4);
        draw::drawOval(20, 2, 8, 8);
        draw::drawLine(2, 20, 30, 20);
        for (auto [x, y] : {std::pair{3, 3}, std::pair{24, 6}, std::pair{15, 20}})
            EXPECT_EQ(image.at(x, y), c.drawn ? rgb(200, 100, 50) : background)
                << "mode " << int(c.mode) << " alpha " << c.alpha << " at " << x << "," << y;
    }
}

TEST_F(Canvas, NothingIsDrawnWithoutATarget) {
    draw::setTarget(nullptr);
    draw::cls();
    draw::drawRect(0, 0, 10, 10);
    draw::drawLine(0, 0, 10, 10);
    draw::drawOval(0, 0, 10, 10);
    Picture p;
    EXPECT_FALSE(draw::grabPicture(p, 0, 0, 0, 5));
    EXPECT_EQ(draw::target(), nullptr);
    draw::setTarget(&image);
    EXPECT_TRUE(changed().empty());
}

TEST_F(Canvas, GrabCopiesARegionIntoANewUnmaskedPicture) {
    draw::setColor(255, 0, 0);
    draw::drawRect(10, 10, 4, 4);
    Picture grabbed;
    grabbed.handleX = 7;
    ASSERT_TRUE(draw::grabPicture(grabbed, 8, 8, 10, 6));
    ASSERT_EQ(grabbed.image.width, 10);
    ASSERT_EQ(grabbed.image.height, 6);
    EXPECT_FALSE(grabbed.masked);
    EXPECT_EQ(grabbed.handleX, 0);
    EXPECT_EQ(grabbed.image.at(2, 2), rgb(255, 0, 0));
    EXPECT_EQ(grabbed.image.at(5, 5), rgb(255, 0, 0));
    EXPECT_EQ(grabbed.image.at(0, 0), background);
    EXPECT_EQ(grabbed.image.at(6, 2), background);

    // a region reaching past the target is transparent there
    ASSERT_TRUE(draw::grabPicture(grabbed, 60, -2, 8, 4));
    EXPECT_EQ(grabbed.image.at(0, 2), background);
    EXPECT_EQ(grabbed.image.at(7, 0), 0u);
    EXPECT_EQ(grabbed.image.at(0, 0), 0u);

    // empty regions give no picture and leave the old one alone
    EXPECT_FALSE(draw::grabPicture(grabbed, 0, 0, 0, 10));
    EXPECT_FALSE(draw::grabPicture(grabbed, 0, 0, 10, -1));
    EXPECT_EQ(grabbed.image.width, 8);
}

}  // namespace drawing_test

namespace drawing_test {

TEST_F(Canvas, AbsurdCoordinatesAndScalesAreHarmless) {
    const float nan = std::nanf(""), inf = INFINITY;
    Picture picture;
    picture.image = Image(4, 4, rgb(255, 255, 255));
    for (float bad : {nan, inf, -inf}) {
        draw::drawRect(bad, 0, 10, 10);
        draw::drawRect(0, 0, bad, 10);
        draw::drawLine(0, 0, bad, 5);
        draw::drawOval(0, bad, 10, 10);
        draw::drawPicture(picture, bad, 0);
        draw::setScale(bad, 1);
        draw::drawPicture(picture, 5, 5);
        draw::drawRect(5, 5, 3, 3);
        draw::setScale(1, 1);
    }
    EXPECT_TRUE(changed().empty());

    // far away but finite: clipped like anything else
    draw::drawRect(-1e20f, 10, 2e20f, 1);
    draw::drawLine(-1e12f, 20, 1e12f, 20);
    auto expected = block(0, 10, 64, 11);
    expected.merge(block(0, 20, 64, 21));
    EXPECT_EQ(changed(), expected);

    // a picture scaled beyond any sensible size is left out rather than allocated
    SetUp();
    draw::setScale(1e6f, 1e6f);
    draw::drawPicture(picture, 5, 5);
    draw::setScale(1, 1);
    EXPECT_TRUE(changed().empty());
    Picture grabbed;
    EXPECT_FALSE(draw::grabPicture(grabbed, 0, 0, 1 << 20, 1 << 20));
}


TEST_F(Canvas, ATranslucentFillBlendsEachPixelWithWhatLiesBelowIt) {
    // A background of runs, single pixels and bands of equal rows; one large translucent
    // rectangle over it must give every pixel what a rectangle of that one pixel gives.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int row = y >= 10 && y < 20 ? 9 : y >= 30 && y < 34 ? 30 : y;  // bands of equal rows
            image.at(x, y) = (x / 7 + row / 3) % 3 == 0        ? rgb(200, 10, 90)
                             : (x * 31 + row * 17) % 5 == 0 ? rgb(x * 4, row * 5, 7)
                                                            : rgb(10, 20, 30);
        }
    Image single = image;
    draw::setBlend(Blend::Alpha);
    draw::setColor(30, 140, 250);
    for (float alpha : {0.05f, 0.4f, 0.93f}) {
        SCOPED_TRACE(alpha);
        draw::setAlpha(alpha);
        draw::setTarget(&image);
        draw::drawRect(2, 1, 60, 45);
        draw::setTarget(&single);
        for (int y = 1; y < 46; ++y)
            for (int x = 2; x < 62; ++x) draw::drawRect(float(x), float(y), 1, 1);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) ASSERT_EQ(image.at(x, y), single.at(x, y)) << x << "," << y;
    }
}

}  // namespace drawing_test
