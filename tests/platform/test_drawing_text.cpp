// Text through FreeType with the shipped fonts.
#include "drawing_fixture.h"
#include "platform/files/files.h"

namespace drawing_test {

// Reads a font from SOURCE_DIR/data and builds it at the given pixel size. A failed read only
// fails the EXPECT_TRUE, so callers check the result against nullptr.
std::shared_ptr<Font> shippedFont(const char* name, int size, bool smooth = true) {
    std::string bytes;
    EXPECT_TRUE(readFileBytes(std::string(SOURCE_DIR) + "/data/" + name, bytes));
    return loadFontFromBytes(bytes, size, smooth);
}

// Empty bytes, plain text, a missing path and 1000 repeated bytes must each give nullptr rather
// than a font object.
TEST(Font, NotAFontGivesNone) {
    EXPECT_EQ(loadFontFromBytes("", 52), nullptr);
    EXPECT_EQ(loadFontFromBytes("definitely no font", 52), nullptr);
    EXPECT_EQ(loadFont("/nonexistent/times.ttf", 52), nullptr);
    EXPECT_EQ(loadFontFromBytes(std::string(1000, 'x'), 52), nullptr);
}

// Assigning image and calling SetUp again gives a 200 by 100 canvas. In the box from changedBox,
// index 0 is the left, 1 the top and 3 the bottom of the changed pixels.
TEST_F(Canvas, TextHangsBelowItsTopLeftCorner) {
    image = Image(200, 100);
    SetUp();
    const auto font = shippedFont("times.ttf", 52);
    ASSERT_NE(font, nullptr);
    draw::setFont(font.get());
    draw::drawText("8", 20, 10);
    const auto box = changedBox();
    EXPECT_GE(box[0], 20);
    EXPECT_LE(box[0], 25);
    // The corner passed to drawText is the top of the line, not the baseline. So a 52 pixel "8" at
    // y 10 starts some rows lower, here between 11 and 24.
    EXPECT_GT(box[1], 10) << "the glyph starts below the corner, under the ascent";
    EXPECT_LT(box[1], 25);
    EXPECT_GT(box[3] - box[1], 30) << "a 52 pixel digit is over 30 pixels tall";
    EXPECT_LE(box[3], 10 + int(draw::textHeight()));
}

// Width is 0 before any setFont. "44" measures exactly twice "4", so widths add glyph by glyph.
// The height is about 1.15 times the size, 52 giving near 59.8.
TEST_F(Canvas, TextMetricsGrowWithTheTextAndIgnoreTheScale) {
    const auto font = shippedFont("times.ttf", 52);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(draw::textWidth("34"), 0) << "no font, no width";
    draw::setFont(font.get());
    const float one = draw::textWidth("4");
    EXPECT_NEAR(one, 26, 1.5);  // Times digits are half an em wide
    EXPECT_NEAR(draw::textWidth("44"), 2 * one, 0.01);
    EXPECT_NEAR(draw::textHeight(), 52 * 1.15, 4);
    // After setScale(2, 2) the width of "4" is unchanged, so the metrics stay in unscaled units.
    draw::setScale(2, 2);
    EXPECT_NEAR(draw::textWidth("4"), one, 0.01);
}

TEST_F(Canvas, ScaledTextIsRenderedLarger) {
    image = Image(300, 200);
    SetUp();
    const auto font = shippedFont("times.ttf", 52);
    ASSERT_NE(font, nullptr);
    draw::setFont(font.get());
    draw::setScale(0.5f, 0.5f);
    draw::drawText("8", 10, 10);
    const auto small = changedBox();
    // SetUp resets the canvas, so the second changedBox covers only the glyph drawn at scale 1.5.
    SetUp();
    draw::setFont(font.get());
    draw::setScale(1.5f, 1.5f);
    draw::drawText("8", 10, 10);
    const auto large = changedBox();
    // The heights should relate as 1.5 / 0.5 = 3. The 0.35 margin allows for rounding in the small
    // glyph.
    const double ratio = double(large[3] - large[1]) / double(small[3] - small[1]);
    EXPECT_NEAR(ratio, 3.0, 0.35);
}

TEST_F(Canvas, SmoothTextHasGreyEdgesAndTakesTheColour) {
    image = Image(200, 100);
    SetUp();
    draw::setClearColor(255, 255, 255);
    draw::cls();
    const auto smooth = shippedFont("arial.ttf", 30, true);
    const auto sharp = shippedFont("arial.ttf", 30, false);
    ASSERT_TRUE(smooth && sharp);
    // Clears to white, draws red text with the given font and blend mode, and returns the set of
    // distinct pixel values.
    auto shades = [&](const Font* font, draw::Blend mode) {
        draw::cls();
        draw::setFont(font);
        draw::setBlend(mode);
        draw::setColor(255, 0, 0);
        draw::drawText("Bass Drum", 5, 5);
        std::set<uint32_t> out;
        for (uint32_t p : image.pixels) out.insert(p);
        return out;
    };
    const auto smoothShades = shades(smooth.get(), draw::Blend::Alpha);
    EXPECT_GT(smoothShades.size(), 10u);
    // Red blended over white only lowers green and blue, so every shade keeps a red channel of
    // 255.
    for (uint32_t p : smoothShades) EXPECT_EQ(red(p), 255) << "only white, red and shades between";
    EXPECT_TRUE(smoothShades.count(rgb(255, 0, 0)));
    // Mask blending of the smooth font, and alpha blending of the sharp font, each leave exactly
    // white and pure red.
    EXPECT_EQ(shades(smooth.get(), draw::Blend::Mask), (std::set<uint32_t>{rgb(255, 255, 255), rgb(255, 0, 0)}));
    EXPECT_EQ(shades(sharp.get(), draw::Blend::Alpha), (std::set<uint32_t>{rgb(255, 255, 255), rgb(255, 0, 0)}));
}

TEST_F(Canvas, TextWithBytesThatAreNoUtf8StillShows) {
    image = Image(200, 100);
    SetUp();
    const auto font = shippedFont("arial.ttf", 20);
    ASSERT_NE(font, nullptr);
    draw::setFont(font.get());
    // A lone 0xFC byte is no valid UTF-8, yet it measures like the two-byte UTF-8 form. Such bytes
    // are read as one character each.
    const float latin1 = draw::textWidth("\xFC");     // u umlaut, one byte per character
    const float utf8 = draw::textWidth("\xC3\xBC");   // the same letter in UTF-8
    EXPECT_GT(latin1, 5);
    EXPECT_NEAR(latin1, utf8, 0.01);
    draw::drawText("Gr\xFC\xDF", 0, 0);
    EXPECT_FALSE(changed().empty());
}

}  // namespace drawing_test
