// Drawing the drum editor: cell widths, the colours of filled and empty cells, the header marks,
// and patterns from files that do not fit the grid. The render of a typical pattern is written to
// the build folder as drum_editor.png for a look.
#include "app/drum_editor/drum_editor.h"
#include "editors/editor_fixture.h"
#include "helpers/png_file.h"

using namespace editortest;

namespace {

class DrumDrawing : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Arrange(Lauf.SpielMode) = Modus::DrumEditor;
        Arrange(ZeitBasis.Zaehler) = 4, Arrange(ZeitBasis.Nenner) = 4, Arrange(Bars.DrumRaster) = 4;
        Arrange(DrumZellenBreite) = 50;
    }

    static Image Zeichne() {
        Image bild(1000, 380);
        draw::setTarget(&bild);
        DrawDrumEditor();
        draw::setTarget(nullptr);
        return bild;
    }
    static uint32_t Farbe(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }
    // A point inside cell (c, r) away from its text.
    static uint32_t Zelle(const Image& bild, int c, int r) {
        return bild.at(DrumGitterX + DrumNamenBreite + (c + 1) * DrumZellenBreite - 5,
                       DrumGitterY + (r + 1) * DrumZeilenHoehe + 13);
    }
    // Whether the header cell of column c holds light text pixels.
    static bool KopfText(const Image& bild, int c) {
        const int x0 = DrumGitterX + DrumNamenBreite + c * DrumZellenBreite;
        for (int y = DrumGitterY + 1; y < DrumGitterY + 23; ++y)
            for (int x = x0 + 1; x < x0 + DrumZellenBreite; ++x) {
                const uint32_t p = bild.at(x, y);
                if ((p >> 16 & 255) > 190 && (p >> 8 & 255) > 190 && (p & 255) > 190) return true;
            }
        return false;
    }
};

TEST_F(DrumDrawing, CellWidthFollowsTheColumnsOfTheMetre) {
    struct Fall {
        int zaehler, raster, vorher, breite;
    };
    const Fall faelle[] = {
        {4, 2, 50, 50}, {4, 2, 30, 30}, {4, 3, 40, 40},  // 12 or fewer: the width stays
        {4, 4, 50, 40}, {8, 2, 50, 40}, {6, 3, 50, 30}, {7, 4, 50, 20}, {8, 6, 50, 15}, {13, 3, 50, 15},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.zaehler << " at " << f.raster);
        Arrange(ZeitBasis.Zaehler) = f.zaehler, Arrange(Bars.DrumRaster) = f.raster, Arrange(DrumZellenBreite) = f.vorher;
        Zeichne();
        EXPECT_EQ(DrumZellenBreite, f.breite);
        EXPECT_EQ(Zoom, 10.0f);
    }
}

TEST_F(DrumDrawing, ATypicalPatternLooksTidy) {
    // 4/4 at 1/16: bass drum on the quarters, snare on 2 and 4, hi-hat on every eighth, one of each
    // step in the crash row; the last click on the snare at beat 2.
    for (int c = 0; c < 16; c += 4) Arrange(Bars.DrumFeld[c][0]) = 7;
    Arrange(Bars.DrumFeld[4][1]) = 8;
    Arrange(Bars.DrumFeld[12][1]) = 6;
    for (int c = 0; c < 16; c += 2) Arrange(Bars.DrumFeld[c][2]) = 4;
    for (int v = 1; v <= 8; ++v) Arrange(Bars.DrumFeld[v + 7][4]) = v;
    Arrange(DrumKlickSpalte) = 4;
    Arrange(DrumKlickZeile) = 1;
    const Image bild = Zeichne();
    testpng::savePng(bild, std::string(BINARY_DIR) + "/drum_editor.png");

    EXPECT_EQ(DrumZellenBreite, 40);
    const int stufen[8][3] = {{139, 173, 206}, {132, 172, 213}, {125, 171, 220}, {118, 170, 227},
                              {111, 169, 234}, {104, 168, 241}, {97, 168, 248},  {90, 166, 255}};
    for (int v = 1; v <= 8; ++v)
        EXPECT_EQ(Zelle(bild, v + 7, 4), Farbe(stufen[v - 1][0], stufen[v - 1][1], stufen[v - 1][2])) << "step " << v;
    EXPECT_EQ(Zelle(bild, 8, 5), Farbe(108, 114, 132)) << "an empty cell on a quarter";
    EXPECT_EQ(Zelle(bild, 9, 5), Farbe(128, 134, 153)) << "an empty cell between quarters";
    // One mark ("1 + 2 + 3 + 4 +") every second column.
    for (int c = 0; c < 16; ++c) EXPECT_EQ(KopfText(bild, c), c % 2 == 0) << "header of column " << c;
    // The clicked cell shows its velocity in dark ink.
    bool tinte = false;
    const int x0 = DrumGitterX + DrumNamenBreite + 4 * DrumZellenBreite, y0 = DrumGitterY + 2 * DrumZeilenHoehe;
    for (int y = y0 + 3; y < y0 + 20; ++y)
        for (int x = x0 + 3; x < x0 + 30; ++x) tinte = tinte || (bild.at(x, y) & 0xFFFFFF) < 0x404040;
    EXPECT_TRUE(tinte);
}

TEST_F(DrumDrawing, PatternsThatDoNotFitTheGridAreDrawnWithinIt) {
    struct Fall {
        const char* was;
        int zaehler, nenner, raster;
        int instrument;
    };
    const Fall faelle[] = {
        {"one cell per quarter in 3/8", 3, 8, 1, 36},   // header step and beat width below one column
        {"more columns than the grid", 16, 4, 6, 36},
        {"an instrument without a name", 4, 4, 4, 7},
        {"an instrument beyond the names", 4, 4, 4, 200},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Arrange(ZeitBasis.Zaehler) = f.zaehler, Arrange(ZeitBasis.Nenner) = f.nenner, Arrange(Bars.DrumRaster) = f.raster;
        Arrange(DrumInstrumente[0]) = f.instrument;
        for (auto& spalte : Arrange(Bars.DrumFeld)) spalte[0] = 3;
        const Image bild = Zeichne();
        EXPECT_LE(DrumSpalten(), DrumFeldSpalten);
        EXPECT_EQ(Zelle(bild, 0, 0), Farbe(125, 171, 220));
    }
}

}  // namespace
