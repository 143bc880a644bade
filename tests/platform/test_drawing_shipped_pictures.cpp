// The canvas pictures in data/: sizes, the white-glyph colour model, and where heads, stems and
// rests lie relative to the points the notation draws them at.
#include <gtest/gtest.h>

#include <string>

#include "platform/drawing/drawing.h"

namespace {

using platform::Picture;

Picture shipped(const std::string& name) {
    Picture p;
    EXPECT_TRUE(platform::loadPicture(std::string(SOURCE_DIR) + "/data/" + name, p)) << name;
    return p;
}

int alphaAt(const Picture& p, int x, int y) { return int(p.image.at(x, y) >> 24); }

// Rows (or columns) holding ink above half coverage: first and last.
std::pair<int, int> inkedRows(const Picture& p, int x0, int x1) {
    int first = -1, last = -1;
    for (int y = 0; y < p.image.height; ++y)
        for (int x = x0; x < x1; ++x)
            if (alphaAt(p, x, y) >= 128) {
                if (first < 0) first = y;
                last = y;
            }
    return {first, last};
}
std::pair<int, int> inkedColumns(const Picture& p, int threshold = 128) {
    int first = -1, last = -1;
    for (int x = 0; x < p.image.width; ++x)
        for (int y = 0; y < p.image.height; ++y)
            if (alphaAt(p, x, y) >= threshold) {
                if (first < 0) first = x;
                last = x;
            }
    return {first, last};
}

TEST(ShippedPictures, HaveTheirSizes) {
    const struct {
        const char* name;
        int w, h;
    } table[] = {
        {"Note96.png", 37, 85},       {"Note48.png", 28, 85},       {"Note24.png", 28, 84},
        {"Note12.png", 46, 84},       {"Note6.png", 48, 85},        {"Note0.png", 27, 84},
        {"Pause24.png", 25, 71},      {"Pause12.png", 25, 71},      {"Pause6.png", 32, 71},
        {"KlammerWhite.png", 27, 320}, {"Schlussel.png", 53, 158},  {"RechteKante.png", 22, 465},
        {"UntereKante.png", 95, 12},  {"ObereKante.png", 95, 4},    {"LinkeKante.png", 13, 12},
        {"DrumLinks.png", 160, 51},
    };
    for (const auto& row : table) {
        const Picture p = shipped(row.name);
        EXPECT_EQ(p.image.width, row.w) << row.name;
        EXPECT_EQ(p.image.height, row.h) << row.name;
    }
}

TEST(ShippedPictures, GlyphsAreWhiteOnTransparentSoTheDrawingColourTintsThem) {
    // Ink (1, 1, 1) must give black notes and red a red note: only white pixels may carry ink.
    for (const char* name : {"Note96.png", "Note48.png", "Note24.png", "Note12.png", "Note6.png", "Note0.png",
                             "Pause24.png", "Pause12.png", "Pause6.png", "KlammerWhite.png", "Schlussel.png"}) {
        const Picture p = shipped(name);
        int inked = 0;
        for (uint32_t px : p.image.pixels) {
            if ((px >> 24) == 0) continue;
            ASSERT_EQ(px & 0xFFFFFF, 0xFFFFFFu) << name;
            ++inked;
        }
        EXPECT_GT(inked, 100) << name;
        EXPECT_EQ(alphaAt(p, 0, 0), 0) << name << ": the corner is background";
    }
}

TEST(ShippedPictures, NoteHeadsSitOnTheStaffPositionAndStemsMeetTheBeamLine) {
    // Drawn with the handle (12, 73) at a staff position's pixel row: the head is centred on that
    // row's middle (73.5); the stem is the notation's own stem, x 24 to 26.5, reaching 70 pixels up.
    for (const char* name : {"Note0.png", "Note24.png", "Note12.png", "Note6.png", "Note48.png", "Note96.png"}) {
        const Picture p = shipped(name);
        const auto [top, bottom] = inkedRows(p, 0, 12);  // the head's left half: no stem, no flag
        EXPECT_NEAR((top + bottom + 1) / 2.0, 73.5, 1.0) << name;
        EXPECT_NEAR(bottom - top + 1, std::string(name) == "Note96.png" ? 19 : 22, 2) << name;
    }
    for (const char* name : {"Note24.png", "Note48.png", "Note12.png", "Note6.png"}) {
        const Picture p = shipped(name);
        for (int y = 42; y < 60; ++y) {  // between the flags and the head
            EXPECT_LT(alphaAt(p, 23, y), 16) << name << " y " << y;
            EXPECT_EQ(alphaAt(p, 24, y), 255) << name << " y " << y;
            EXPECT_EQ(alphaAt(p, 25, y), 255) << name << " y " << y;
            EXPECT_NEAR(alphaAt(p, 26, y), 128, 2) << name << " y " << y;
        }
        EXPECT_LE(inkedRows(p, 24, 26).first, 4) << name << ": the stem reaches the beam line at 3.5";
    }
    // The quarter's stem ends where a beam's line would lie, 70 pixels above the head's row.
    const Picture quarter = shipped("Note24.png");
    EXPECT_EQ(alphaAt(quarter, 24, 2), 0);
    EXPECT_NEAR(alphaAt(quarter, 24, 3), 128, 2);
    // The bare head meets the stem drawn beside it: its right edge is at the stem's right edge,
    // half way into column 26.
    const Picture head = shipped("Note0.png");
    EXPECT_EQ(inkedColumns(head, 100).second, 26);
    EXPECT_EQ(inkedColumns(head, 160).second, 25);
    EXPECT_EQ(inkedColumns(head, 100).first, 0);
    // The flags stand right of the stem.
    EXPECT_GT(inkedColumns(shipped("Note12.png")).second, 34);
    EXPECT_GT(inkedColumns(shipped("Note6.png")).second, 34);
}

TEST(ShippedPictures, RestsLieInTheStaffWhereTheyAreDrawn) {
    // Drawn with their top left at the staff's top line (the eighth rest 7.5 pixels above it, the
    // sixteenth rest 12.5 below): in staff pixels, lines at 0, 20, 40, 60 and 80.
    const struct {
        const char* name;
        double offset;
        int top, bottom;  // expected ink, in staff pixels, within 2
    } rests[] = {
        {"Pause24.png", 0, 9, 67},     // from the top space down into the bottom space
        {"Pause12.png", -7.5, 24, 61}, // its blob in the third space, its stem down to the second line
        {"Pause6.png", 12.5, 24, 81},  // blobs in the third and second spaces, down to the bottom line
    };
    for (const auto& r : rests) {
        const Picture p = shipped(r.name);
        const auto [top, bottom] = inkedRows(p, 0, p.image.width);
        EXPECT_NEAR(top + r.offset, r.top, 2) << r.name;
        EXPECT_NEAR(bottom + 1 + r.offset, r.bottom, 2) << r.name;
        EXPECT_LE(inkedColumns(p).first, 2) << r.name << ": starts at the note's x";
    }
}

TEST(ShippedPictures, BraceSpansBothStavesAndTheClefCurlsRoundTheGLine) {
    const Picture brace = shipped("KlammerWhite.png");
    const auto [top, bottom] = inkedRows(brace, 0, brace.image.width);
    EXPECT_LE(top, 3);
    EXPECT_GE(bottom, 316);  // drawn at 0.875: from the upper staff's top line to the lower's bottom

    // the clef's curl: ink around the G line at 97, a hole in the middle of the curl
    const Picture clef = shipped("Schlussel.png");
    const auto [clefTop, clefBottom] = inkedRows(clef, 0, clef.image.width);
    EXPECT_GT(clefTop, 8) << "room for the small 8 above";
    EXPECT_LT(clefBottom, 158);
    EXPECT_GT(clefBottom, 97 + 40);
    int inkOnGLine = 0;
    for (int x = 0; x < clef.image.width; ++x) inkOnGLine += alphaAt(clef, x, 97) >= 128;
    EXPECT_GE(inkOnGLine, 6);
}

TEST(ShippedPictures, SheetEdgesDoNotDrawTheShadowTwice) {
    // The right edge lies under the sheet's last five columns and under the bottom edge's end.
    const Picture right = shipped("RechteKante.png");
    for (int y = 0; y < right.image.height; ++y)
        for (int x = 0; x < 5; ++x) ASSERT_EQ(alphaAt(right, x, y), 0) << x << "," << y;
    EXPECT_GT(alphaAt(right, 6, 200), 0);
    // The corner piece covers what the stretched bottom edge drew: it is opaque.
    const Picture corner = shipped("LinkeKante.png");
    for (uint32_t px : corner.image.pixels) ASSERT_EQ(px >> 24, 255u);
    const Picture strip = shipped("DrumLinks.png");
    for (uint32_t px : strip.image.pixels) ASSERT_EQ(px >> 24, 255u);
}

}  // namespace
