// Pictures: PNG reading, the mask, tinting, handle points, scaling and its cache.
#include "drawing_fixture.h"
#include "helpers/png_file.h"
#include "platform/drawing/png_io.h"

#include <zlib.h>

namespace drawing_test {

using Blend = draw::Blend;

// A picture from pixel rows, through a real PNG file in memory.
Picture pictureOf(const Image& image, bool masked = true, bool filtered = true) {
    // Encodes the rows as a PNG and reads them back through the loader. A failed encode or load is
    // reported as a test failure, but the default picture is still returned, so the caller goes
    // on.
    const std::string png = testpng::pngBytes(image);
    EXPECT_FALSE(png.empty());
    Picture picture;
    EXPECT_TRUE(loadPictureFromBytes(png, picture, masked, filtered));
    return picture;
}

// The six pixels cover opaque, half, zero and quarter alpha. The round trip must give back every
// 32-bit value exactly, alpha included.
TEST(Png, ReadingKeepsEveryChannel) {
    Image image(3, 2);
    image.pixels = {0xFF000000, 0x80FF0000, 0x00000000, 0xFF00FF00, 0x400000FF, 0xFF123456};
    const std::string bytes = testpng::pngBytes(image);
    ASSERT_FALSE(bytes.empty());
    Image back;
    ASSERT_TRUE(decodePng(bytes, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, image.pixels);
}

// A small PNG whose header claims another size (IHDR's width and height, with its checksum).
std::string claimingSize(uint32_t width, uint32_t height) {
    // Starts from a valid 1×1 PNG and rewrites only the IHDR width and height. The rest of the
    // file still describes one pixel.
    std::string bytes = testpng::pngBytes(Image(1, 1, 0xFF000000));
    EXPECT_FALSE(bytes.empty());
    auto put = [&](size_t at, uint32_t v) {
        // Writes big-endian, most significant byte first (a shift of 24 for i = 0), as PNG stores
        // its integers.
        for (int i = 0; i < 4; ++i) bytes[at + i] = char(v >> (24 - 8 * i));
    };
    put(16, width);  // after the signature (8), the chunk length (4) and "IHDR" (4)
    put(20, height);
    // The CRC covers the chunk type and data: 4 + 13 = 17 bytes from offset 12. It is stored right
    // after them, at 12 + 17 = 29.
    put(29, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17)));
    return bytes;
}

TEST(Png, AHeaderClaimingAHugePictureIsRefusedBeforeAnythingIsAllocated) {
    struct Case {
        uint32_t width, height;
    };
    // Each side within bounds, but 2 GiB of pixels; and pictures just past the limits.
    for (const Case& c : {Case{32768, 16383}, Case{4097, 4096}, Case{32769, 1}, Case{1, 32769},
                          Case{0x7FFFFFFF, 0x7FFFFFFF}}) {
        // Prefilled with 7, so the check below proves a refused header leaves the output
        // untouched.
        Image out(1, 1, 7);
        EXPECT_FALSE(decodePng(claimingSize(c.width, c.height), out)) << c.width << " x " << c.height;
        EXPECT_EQ(out.pixels, std::vector<uint32_t>{7});
    }
    // At the limits the header passes; the missing pixel data then fails the read.
    Image out;
    // 4096 × 4096 passes the size check. The decode still fails because the file holds data for
    // only one pixel.
    EXPECT_FALSE(decodePng(claimingSize(4096, 4096), out));
    // The patched 1×1 header must still read. This shows the rewrite and the recomputed CRC by
    // themselves give a valid file.
    EXPECT_TRUE(decodePng(claimingSize(1, 1), out));
}

TEST(Png, BrokenBytesAreRefused) {
    const std::string bytes = testpng::pngBytes(Image(4, 4, 0xFFFFFFFF));
    ASSERT_FALSE(bytes.empty());
    Picture picture;
    // This sentinel must survive every refused load below.
    picture.image = Image(1, 1, 7);
    // Empty input, text that is no PNG, and a PNG cut off halfway.
    for (const std::string& broken : {std::string(), std::string("not a png"), bytes.substr(0, bytes.size() / 2)})
        EXPECT_FALSE(loadPictureFromBytes(broken, picture));
    EXPECT_EQ(picture.image.pixels, std::vector<uint32_t>{7}) << "a failed load leaves the picture";
}

TEST_F(Canvas, MaskedPicturesLosePureBlackOnly) {
    Image src(3, 1);
    src.pixels = {rgb(0, 0, 0), rgb(1, 1, 1), rgb(255, 255, 255)};
    const Picture masked = pictureOf(src, true);
    // Only rgb(0, 0, 0) is keyed out. rgb(1, 1, 1) keeps its full alpha.
    EXPECT_EQ(masked.image.pixels[0] >> 24, 0u) << "black is transparent";
    EXPECT_EQ(masked.image.pixels[1], rgb(1, 1, 1)) << "near black stays";
    for (Blend mode : {Blend::Mask, Blend::Solid, Blend::Alpha}) {
        // Each blend mode starts again from a fresh fixture canvas. The keyed pixel must then show
        // the background in every mode.
        SetUp();
        draw::setBlend(mode);
        draw::drawPicture(masked, 5, 5);
        EXPECT_EQ(image.at(5, 5), background) << int(mode);
        EXPECT_EQ(image.at(6, 5), rgb(1, 1, 1));
        EXPECT_EQ(image.at(7, 5), rgb(255, 255, 255));
    }
    SetUp();
    draw::drawPicture(pictureOf(src, false), 5, 5);
    EXPECT_EQ(image.at(5, 5), rgb(0, 0, 0)) << "an unmasked picture keeps its black";
}

// The drawing colour multiplies the picture's channels. Grey 128 with ink 1 gives 128 × 1 / 255 ≈
// 0.5, which rounds to 1. With red, 128 × 255 / 255 stays 128 and green drops to 0.
TEST_F(Canvas, TheColourTintsPicturesSoInkAndRedComeFromOneWhiteGlyph) {
    Image src(2, 1);
    src.pixels = {rgb(255, 255, 255), rgb(128, 128, 128)};
    const Picture glyph = pictureOf(src);
    struct Case {
        int r, g, b;
        uint32_t first, second;
    };
    const Case cases[] = {{255, 255, 255, rgb(255, 255, 255), rgb(128, 128, 128)},
                          {1, 1, 1, rgb(1, 1, 1), rgb(1, 1, 1)},
                          {255, 0, 0, rgb(255, 0, 0), rgb(128, 0, 0)}};
    for (const Case& c : cases) {
        // There is no reset between cases. Each opaque draw overwrites both pixels.
        draw::setColor(c.r, c.g, c.b);
        draw::drawPicture(glyph, 0, 0);
        EXPECT_EQ(image.at(0, 0), c.first) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(image.at(1, 0), c.second);
    }
}

TEST_F(Canvas, PictureAlphaBlendsInAlphaModeAndIsCutAtHalfInMaskMode) {
    Image src(3, 1);
    // Over the black clear colour, alpha mode gives red = alpha × 255 / 255. 0x99 → 153 and 0x40 →
    // 64.
    src.pixels = {0xFFFFFFFF, 0x99FFFFFF, 0x40FFFFFF};  // opaque, 60 %, 25 % white
    const Picture picture = pictureOf(src);
    draw::setClearColor(0, 0, 0);

    draw::cls();
    draw::setBlend(Blend::Alpha);
    draw::drawPicture(picture, 0, 0);
    EXPECT_EQ(red(image.at(0, 0)), 255);
    EXPECT_NEAR(red(image.at(1, 0)), 0x99, 1);
    EXPECT_NEAR(red(image.at(2, 0)), 0x40, 1);
    draw::cls();
    draw::setAlpha(0.5f);
    draw::drawPicture(picture, 0, 0);
    EXPECT_NEAR(red(image.at(0, 0)), 128, 1) << "the set alpha multiplies the picture's own";
    // Set alpha 0.5 times 0x99 gives 76.5, about 0x4C.
    EXPECT_NEAR(red(image.at(1, 0)), 0x4C, 1);

    draw::cls();
    draw::setAlpha(1);
    draw::setBlend(Blend::Mask);
    draw::drawPicture(picture, 0, 0);
    EXPECT_EQ(image.at(0, 0), rgb(255, 255, 255));
    EXPECT_EQ(image.at(1, 0), rgb(255, 255, 255));
    // Mask mode cuts at half. 0x99 (153) is drawn opaque, while 0x40 (64) is dropped and leaves
    // the clear colour.
    EXPECT_EQ(image.at(2, 0), rgb(0, 0, 0));

    draw::cls();
    draw::setBlend(Blend::Solid);
    draw::drawPicture(picture, 0, 0);
    // Solid mode draws even the 25% pixel fully opaque.
    EXPECT_EQ(image.at(2, 0), rgb(255, 255, 255));
}

TEST_F(Canvas, TheHandlePointLandsOnTheDrawingPositionAtEveryScale) {
    Picture picture = pictureOf(Image(10, 8, rgb(255, 255, 255)));
    struct Case {
        float hx, hy, sx, sy;
        std::array<int, 4> box;
    };
    // Boxes are [x0, y0, x1, y1) with the end exclusive. At (30, 20), handle (5, 4) and scale 2,
    // the left edge is 30 − 5·2 = 20 and the right 20 + 10·2 = 40. The top is 20 − 4·2 = 12 and
    // the bottom 12 + 8·2 = 28.
    const Case cases[] = {
        {0, 0, 1, 1, {30, 20, 40, 28}},
        {5, 4, 1, 1, {25, 16, 35, 24}},
        {5, 4, 2, 2, {20, 12, 40, 28}},   // scaled around the handle point
        {5, 4, 0.5f, 1, {28, 16, 33, 24}},
        {10, 8, 1, 1, {20, 12, 30, 20}},  // handle at the bottom right corner
    };
    for (const Case& c : cases) {
        // The handle is set anew each case. SetUp restores the fixture's drawing state, the scale
        // included.
        SetUp();
        setPictureHandle(picture, c.hx, c.hy);
        draw::setScale(c.sx, c.sy);
        draw::drawPicture(picture, 30, 20);
        EXPECT_EQ(changedBox(), c.box) << "handle " << c.hx << "," << c.hy << " scale " << c.sx << "," << c.sy;
    }
}

TEST_F(Canvas, FilteredPicturesAreSmoothedWhenScaledAndUnfilteredOnesAreNot) {
    Image src(2, 1);
    src.pixels = {rgb(0, 0, 200), rgb(200, 200, 200)};
    draw::setScale(8, 8);
    // Two source pixels scaled by 8 fill columns 0 to 15. Filtering must give a ramp of more than
    // four reds while both ends stay pure.
    draw::drawPicture(pictureOf(src, false, true), 0, 0);
    std::set<int> filteredReds;
    for (int x = 0; x < 16; ++x) filteredReds.insert(red(image.at(x, 4)));
    EXPECT_GT(filteredReds.size(), 4u) << "a ramp between the two colours";
    EXPECT_EQ(red(image.at(0, 4)), 0);
    EXPECT_EQ(red(image.at(15, 4)), 200);

    SetUp();
    draw::setScale(8, 8);
    draw::drawPicture(pictureOf(src, false, false), 0, 0);
    // Unfiltered scaling is a hard step: columns 0 to 7 come from the first pixel, 8 to 15 from
    // the second.
    for (int x = 0; x < 16; ++x) EXPECT_EQ(red(image.at(x, 4)), x < 8 ? 0 : 200) << x;
}

TEST_F(Canvas, ShrinkingAveragesAndKeepsTransparentPixelsFromDarkeningEdges) {
    // white next to transparent black, halved: the edge is half covered but still white
    Image src(4, 2, 0);
    for (int y = 0; y < 2; ++y) src.at(0, y) = src.at(1, y) = src.at(2, y) = rgb(255, 255, 255);
    Picture picture = pictureOf(src);
    draw::setClearColor(0, 0, 255);
    draw::cls();
    draw::setBlend(Blend::Alpha);
    draw::setScale(0.5f, 0.5f);
    draw::drawPicture(picture, 0, 0);
    EXPECT_EQ(image.at(0, 0), rgb(255, 255, 255));
    const uint32_t edge = image.at(1, 0);
    EXPECT_NEAR(red(edge), 128, 2);
    // The second output pixel averages white and transparent. Weighted by alpha it is white at
    // half coverage, giving red 128 and blue 255 over blue. Unweighted it would be grey 128 at
    // half alpha, giving red 64 and blue 191.
    EXPECT_NEAR(blue(edge), 255, 1) << "no grey fringe from the transparent black";
}

TEST_F(Canvas, AChangedPictureIsDrawnAfresh) {
    Picture picture = pictureOf(Image(4, 4, rgb(255, 0, 0)));
    for (float s : {1.0f, 2.0f}) {
        draw::setScale(s, s);
        draw::drawPicture(picture, 0, 0);
        EXPECT_EQ(image.at(1, 1), rgb(255, 0, 0));
    }
    // A new Image replaces the pixels. The next draw must not reuse what the scale-2 draw cached.
    picture.image = Image(4, 4, rgb(0, 255, 0));  // new pixels
    draw::drawPicture(picture, 0, 0);
    EXPECT_EQ(image.at(1, 1), rgb(0, 255, 0));

    // Changing the same storage in place is not noticed without forget(), which drops the cached
    // versions.
    picture.image.pixels.assign(16, rgb(0, 0, 255));  // same storage, changed in place
    picture.forget();
    draw::setScale(1, 1);
    draw::drawPicture(picture, 0, 0);
    EXPECT_EQ(image.at(1, 1), rgb(0, 0, 255));

    const Picture copy = picture;  // a copy draws its own pixels
    // A copied picture starts with an empty cache of its own.
    EXPECT_TRUE(copy.cache.entries.empty());
}

TEST_F(Canvas, PicturesAreClippedAtEveryEdge) {
    const Picture picture = pictureOf(Image(20, 20, rgb(255, 255, 255)));
    // The target is 64 × 48. Each of the first three draws shows a 10 × 10 corner, 100 pixels
    // each. The draws at x −30 and x 70 lie wholly outside, which makes 300.
    for (auto [x, y] : {std::pair{-10, -10}, std::pair{54, 38}, std::pair{-10, 38}, std::pair{-30, 0}, std::pair{70, 0}})
        draw::drawPicture(picture, float(x), float(y));
    const auto px = changed();
    EXPECT_TRUE(px.count({0, 0}));
    EXPECT_TRUE(px.count({63, 47}));
    EXPECT_TRUE(px.count({0, 47}));
    EXPECT_EQ(px.size(), 100u + 100u + 100u);
}

TEST_F(Canvas, APictureLandsAsItsPixelsWouldOneByOne) {
    // Long opaque runs broken by translucent and transparent pixels, and a row of one
    // translucent colour, drawn untinted and tinted, in every mode, partly off the target on
    // both sides, over runs of equal pixels: each pixel must land as a rectangle of that one
    // pixel in its colour and opacity lands.
    Image src(90, 7, 0);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            // Red steps by x × 2, green by y × 40, and blue falls as 200 − x.
            const uint32_t colour = uint32_t(x * 2) << 16 | uint32_t(y * 40) << 8 | uint32_t(200 - x);
            const bool gap = (x + 3 * y) % 23 == 0 || (x > 40 && x < 44);
            // Gap pixels are transparent where x % 3 == 0 and otherwise get alpha 60 + x. For
            // example x = 42 is transparent and x = 41 has alpha 101. Every other pixel is opaque.
            src.at(x, y) = (gap ? uint32_t(x % 3 == 0 ? 0 : 60 + x) << 24 : 0xFF000000u) | colour;
            // Row 6 is one translucent colour up to x 49 and another from x 50 on.
            if (y == 6) src.at(x, y) = x < 50 ? 0x80123456u : 0xC0654321u;
        }
    const Picture picture = pictureOf(src, false, false);
    for (Blend mode : {Blend::Mask, Blend::Solid, Blend::Alpha})
        for (int tint : {255, 128}) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " tint " << tint);
            SetUp();
            // The background is cut into runs of 8 equal pixels by pixel index, whose red steps by
            // 3.
            for (uint32_t& p : image.pixels) p = rgb(int(&p - image.pixels.data()) / 8 % 64 * 3, 90, 20);
            Image single = image;
            draw::setBlend(mode);
            draw::setColor(255, tint, 255);
            // At x −13 the 90-pixel rows span −13 to 76, so they run off both sides of the 64-wide
            // target.
            draw::drawPicture(picture, -13, 20);
            draw::setTarget(&single);
            for (int y = 0; y < src.height; ++y)
                for (int x = 0; x < src.width; ++x) {
                    const uint32_t p = src.at(x, y);
                    // Transparent pixels get no rectangle. Solid mode ignores the set alpha, so
                    // one would still land.
                    if ((p >> 24) == 0) continue;
                    // (g + (g >> 8)) >> 8 divides by 255, rounded. Green 240 with tint 128 gives g
                    // = 30848, then (30848 + 120) >> 8 = 120, and 240 · 128 / 255 ≈ 120.5. Red and
                    // blue are tinted by 255 and stay as they are.
                    const int g = int((p >> 8) & 0xFF) * tint + 128;  // green times the tint, rounded
                    draw::setColor(int(p >> 16 & 0xFF), (g + (g >> 8)) >> 8, int(p & 0xFF));
                    draw::setAlpha(float(p >> 24) / 255.0f);
                    draw::drawRect(float(x - 13), float(y + 20), 1, 1);
                }
            draw::setTarget(&image);
            // Alpha is reset to 1 before moving to the next mode and tint.
            draw::setAlpha(1);
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) ASSERT_EQ(image.at(x, y), single.at(x, y)) << x << "," << y;
        }
}

}  // namespace drawing_test
