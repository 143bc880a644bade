// Draws the canvas pictures of the notation (notes, rests, brace, clef, sheet edges, drum editor
// strip) from LilyPond's Emmentaler music font and writes them as PNG files.
//
//   make_canvas_pictures <emmentaler-20.otf> <emmentaler-brace.otf> <output folder>
//
// Scale: the sheet is drawn with 10 pixels per scale unit, and a staff space is 2 units, so a
// staff space is 20 pixels here and 1 em of Emmentaler (4 staff spaces) is 80 pixels. Each
// picture has the size the program expects and is laid out around the point that is placed at
// the drawing position (its handle point):
//   - note pictures, handle (12, 73): the head is centred vertically on the middle of the staff
//     position's pixel row (y 73.5, as staff lines are one pixel high from their y); the stem is
//     the program's own stem, x 24 to 26.5 (1.2 scale units right of the handle, 0.25 wide), and
//     the head's right edge meets the stem's right edge; stems reach 7 units (70 pixels) up
//     (the sixteenth's 3 pixels more, for its two flags); the whole note's head is drawn at
//     0.865 of its size, the largest that fits its 37-pixel picture with room for a dot at 25;
//   - rests, handle top left, drawn at the staff's top line (eighth rest 7.5 pixels higher,
//     sixteenth rest 12.5 lower): each glyph sits on the middle line as in engraved music;
//   - clef, handle (27, 97) on the G line; it is drawn a little smaller than full size so that the
//     small "8" the program writes above it stays clear of its top;
//   - brace: drawn at 0.6 x 0.875 of its size, so that it spans both staves (280 pixels).
//
// Colour model: the glyph pictures (notes, rests, clef, brace) are white, with the glyph's
// coverage as alpha; every pixel outside the glyph is pure black and fully transparent. Loaded
// masked, black stays transparent; the drawing colour tints the white, so ink (1, 1, 1) gives
// black notes and red (255, 0, 0) a red, selected note, with smooth edges when alpha blended.
// The sheet edge pictures carry their own grey shadow (drawn in white, untinted); the corner
// picture and the drum strip are opaque.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double Space = 20.0;         // pixels per staff space
constexpr double UnitsPerSpace = 250;  // Emmentaler: 1000 units per em, 4 spaces per em

// Coverage 0..1 per pixel.
struct Layer {
    int w, h;
    std::vector<float> a;
    Layer(int w_, int h_) : w(w_), h(h_), a(size_t(w_) * size_t(h_), 0.0f) {}
    float& at(int x, int y) { return a[size_t(y) * size_t(w) + size_t(x)]; }
    float at(int x, int y) const { return a[size_t(y) * size_t(w) + size_t(x)]; }
};

struct Bounds {
    double x0, y0, x1, y1;  // in staff spaces, y up
};

FT_Library library;

FT_Face openFace(const char* path) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path, 0, &face) != 0) {
        std::fprintf(stderr, "cannot open font %s\n", path);
        std::exit(1);
    }
    return face;
}

FT_UInt glyphIndex(FT_Face face, const char* name) {
    const FT_UInt index = FT_Get_Name_Index(face, name);
    if (index == 0) {
        std::fprintf(stderr, "glyph %s not found\n", name);
        std::exit(1);
    }
    return index;
}

Bounds glyphBounds(FT_Face face, const char* name) {
    FT_Load_Glyph(face, glyphIndex(face, name), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    return {box.xMin / UnitsPerSpace, box.yMin / UnitsPerSpace, box.xMax / UnitsPerSpace, box.yMax / UnitsPerSpace};
}

// Adds a glyph with its origin at picture pixel (ox, oy) (y down), scaled by (sx, sy) pixels per
// staff space. Overlapping shapes keep the larger coverage.
void addGlyph(Layer& layer, FT_Face face, const char* name, double ox, double oy, double sx = Space,
              double sy = Space) {
    FT_Load_Glyph(face, glyphIndex(face, name), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    FT_Outline& outline = face->glyph->outline;
    // font units -> 1/64 pixel; FreeType's bitmap has y going up from its bottom edge
    FT_Matrix m;
    m.xx = FT_Fixed(std::lround(sx / UnitsPerSpace * 64.0 * 65536.0));
    m.yy = FT_Fixed(std::lround(sy / UnitsPerSpace * 64.0 * 65536.0));
    m.xy = m.yx = 0;
    FT_Outline_Transform(&outline, &m);
    FT_Outline_Translate(&outline, FT_Pos(std::lround(ox * 64.0)), FT_Pos(std::lround((layer.h - oy) * 64.0)));
    std::vector<unsigned char> buffer(size_t(layer.w) * size_t(layer.h), 0);
    FT_Bitmap bitmap;
    std::memset(&bitmap, 0, sizeof bitmap);
    bitmap.rows = unsigned(layer.h);
    bitmap.width = unsigned(layer.w);
    bitmap.pitch = layer.w;
    bitmap.buffer = buffer.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    if (FT_Outline_Get_Bitmap(library, &outline, &bitmap) != 0) {
        std::fprintf(stderr, "cannot render %s\n", name);
        std::exit(1);
    }
    for (int y = 0; y < layer.h; ++y)
        for (int x = 0; x < layer.w; ++x)
            layer.at(x, y) = std::max(layer.at(x, y), buffer[size_t(y) * size_t(layer.w) + size_t(x)] / 255.0f);
}

// Adds the rectangle [x0, x1) x [y0, y1) in pixels, with exact coverage at fractional edges.
void addRect(Layer& layer, double x0, double y0, double x1, double y1) {
    for (int y = std::max(0, int(std::floor(y0))); y < std::min(layer.h, int(std::ceil(y1))); ++y)
        for (int x = std::max(0, int(std::floor(x0))); x < std::min(layer.w, int(std::ceil(x1))); ++x) {
            const double cx = std::min(double(x + 1), x1) - std::max(double(x), x0);
            const double cy = std::min(double(y + 1), y1) - std::max(double(y), y0);
            layer.at(x, y) = std::max(layer.at(x, y), float(std::max(0.0, cx) * std::max(0.0, cy)));
        }
}

// 8-bit RGBA rows.
struct Rgba {
    int w, h;
    std::vector<unsigned char> p;
    Rgba(int w_, int h_) : w(w_), h(h_), p(size_t(w_) * size_t(h_) * 4, 0) {}
    void set(int x, int y, double r, double g, double b, double a) {
        unsigned char* q = &p[(size_t(y) * size_t(w) + size_t(x)) * 4];
        const auto byte = [](double v) { return (unsigned char)std::clamp(std::lround(v), 0L, 255L); };
        q[0] = byte(r);
        q[1] = byte(g);
        q[2] = byte(b);
        q[3] = byte(a);
    }
};

void writePng(const Rgba& image, const std::string& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.w);
    png.height = png_uint_32(image.h);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.p.data(), 0, nullptr)) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), png.message);
        std::exit(1);
    }
    std::printf("%s %dx%d\n", path.c_str(), image.w, image.h);
}

// A glyph picture: white with coverage as alpha; outside the glyph pure black, transparent.
void writeGlyphPicture(const Layer& layer, const std::string& path) {
    Rgba image(layer.w, layer.h);
    for (int y = 0; y < layer.h; ++y)
        for (int x = 0; x < layer.w; ++x) {
            const long a = std::lround(layer.at(x, y) * 255.0);
            if (a > 0) image.set(x, y, 255, 255, 255, double(a));
        }
    writePng(image, path);
}

// ---- notes ------------------------------------------------------------------------------------

// Where the program puts things relative to a note picture's handle point (12, 73).
constexpr double HandleX = 12, HandleY = 73;
constexpr double HeadY = HandleY + 0.5;            // middle of the staff position's pixel row
constexpr double StemLeft = HandleX + 12;          // 1.2 scale units right of the handle
constexpr double StemRight = StemLeft + 2.5;       // 0.25 scale units wide
constexpr double StemTop = HeadY - 70;             // 7 scale units up, where a beam's line lies

struct NotePicture {
    const char* file;
    int w, h;
    const char* head;
    bool stem;
    const char* flag;   // or null
    double stemTop;     // y of the stem's upper end
    double headScale;   // 1 but for the whole note, which must fit its narrow picture
    double headLeft;    // x of the head's left edge, or < 0: right edge at the stem's right edge
};

void makeNote(FT_Face music, const NotePicture& n, const std::string& folder) {
    Layer layer(n.w, n.h);
    const Bounds head = glyphBounds(music, n.head);
    const double size = Space * n.headScale;
    const double width = (head.x1 - head.x0) * size;
    const double left = n.headLeft >= 0 ? n.headLeft : StemRight - width;
    addGlyph(layer, music, n.head, left - head.x0 * size, HeadY, size, size);
    if (n.stem) {
        // from inside the head (its right edge lies a little above the centre) to the top
        addRect(layer, StemLeft, n.stemTop, StemRight, HeadY - 3);
    }
    // Emmentaler's flags have their origin on the stem's centre line.
    if (n.flag) addGlyph(layer, music, n.flag, (StemLeft + StemRight) / 2, n.stemTop);
    writeGlyphPicture(layer, folder + "/" + n.file);
}

// ---- rests ------------------------------------------------------------------------------------

// A rest picture drawn with its top left at topOffset pixels below the staff's top line; the
// glyph's origin goes on the middle line (40 pixels below the top line), its left edge 1 pixel
// in from the picture's left.
void makeRest(FT_Face music, const char* glyph, const char* file, int w, int h, double topOffset,
              const std::string& folder) {
    Layer layer(w, h);
    const Bounds b = glyphBounds(music, glyph);
    addGlyph(layer, music, glyph, 1.0 - b.x0 * Space, 40.5 - topOffset);
    writeGlyphPicture(layer, folder + "/" + file);
}

// ---- clef and brace ---------------------------------------------------------------------------

void makeClef(FT_Face music, const std::string& folder) {
    Layer layer(53, 158);
    const double scale = 0.85;
    const double size = Space * scale;
    const Bounds b = glyphBounds(music, "clefs.G");
    const double width = (b.x1 - b.x0) * size;
    // centred across the picture, its origin (the curl's centre) on the G line's pixel row
    addGlyph(layer, music, "clefs.G", (53 - width) / 2 - b.x0 * size, 97.5, size, size);
    writeGlyphPicture(layer, folder + "/Schlussel.png");
}

void makeBrace(FT_Face braces, const std::string& folder) {
    // The brace spans 14 staff spaces (two staves of 8 units, 20 units apart at 10 pixels per unit:
    // 280 pixels); the picture is drawn at 0.6 x 0.875, so it is stretched by the inverse here.
    const int w = 27, h = 320;
    const char* name = "brace187";  // the brace glyph made for about 14 spaces
    const Bounds b = glyphBounds(braces, name);
    const double sy = h / (b.y1 - b.y0);
    const double sx = (w - 2) / (b.x1 - b.x0);
    Layer layer(w, h);
    addGlyph(layer, braces, name, 1 - b.x0 * sx, b.y1 * sy, sx, sy);
    writeGlyphPicture(layer, folder + "/KlammerWhite.png");
}

// ---- sheet edges ------------------------------------------------------------------------------

// The sheet at the scale 10 lies at [60, 1115) x [30, 480) on the canvas (background grey 232).
// Its shadow is the sheet moved 3 right and 4 down and blurred; a fainter close shadow follows
// every edge. Opacity of the shadow at a canvas point:
double gaussianBetween(double v, double lo, double hi, double sigma) {
    const auto cdf = [&](double t) { return 0.5 * std::erfc(-t / (sigma * std::sqrt(2.0))); };
    return cdf(v - lo) - cdf(v - hi);
}
double shadowAt(double x, double y) {
    const double drop = 0.30 * gaussianBetween(x, 63, 1118, 3.5) * gaussianBetween(y, 34, 484, 3.5);
    const double close = 0.12 * gaussianBetween(x, 60, 1115, 1.0) * gaussianBetween(y, 30, 480, 1.0);
    return 1 - (1 - drop) * (1 - close);
}
constexpr double ShadowGrey = 30, Background = 232;

// A transparent picture of the shadow, placed at canvas (left, top), stretched across by sx;
// it leaves out what lies left of fromX, where another edge picture has drawn the shadow.
void makeShadow(const char* file, int w, int h, double left, double top, double sx, double fromX,
                const std::string& folder) {
    Rgba image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (left + x * sx < fromX) continue;
            const double a = shadowAt(left + (x + 0.5) * sx, top + y + 0.5);
            if (a * 255 >= 0.5) image.set(x, y, ShadowGrey, ShadowGrey, ShadowGrey, a * 255);
        }
    writePng(image, folder + "/" + file);
}

// The bottom left corner is opaque, the shadow already laid on the background, so that it covers
// whatever the stretched bottom edge put there.
void makeCorner(const std::string& folder) {
    Rgba image(13, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 13; ++x) {
            const double a = shadowAt(60 + x + 0.5, 480 + y + 0.5);
            const double v = Background * (1 - a) + ShadowGrey * a;
            image.set(x, y, v, v, v, 255);
        }
    writePng(image, folder + "/LinkeKante.png");
}

// ---- drum editor strip -------------------------------------------------------------------------

// Behind the captions of two instrument rows (25 pixels each, one pixel more below): a slightly
// raised panel for the first row and a plainer one for the second, with light top and dark bottom
// edges, shading a little towards the right like the cells' bands.
void makeDrumStrip(const std::string& folder) {
    Rgba image(160, 51);
    for (int y = 0; y < 51; ++y)
        for (int x = 0; x < 160; ++x) {
            const int row = y % 25;
            const bool first = y < 25;
            const double fade = double(x) / 159.0;
            double r = first ? 120 : 104, g = first ? 124 : 108, b = first ? 148 : 132;
            r -= 14 * fade;
            g -= 14 * fade;
            b -= 12 * fade;
            if (row == 0 && y < 50) r += 26, g += 26, b += 24;  // light top edge
            if (row == 24 || y == 50) r = 72, g = 76, b = 94;    // dark bottom edge
            image.set(x, y, r, g, b, 255);
        }
    writePng(image, folder + "/DrumLinks.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s emmentaler-20.otf emmentaler-brace.otf output-folder\n", argv[0]);
        return 2;
    }
    if (FT_Init_FreeType(&library) != 0) return 1;
    FT_Face music = openFace(argv[1]);
    FT_Face braces = openFace(argv[2]);
    const std::string out = argv[3];

    const NotePicture notes[] = {
        // file          w   h   head            stem   flag        stem top       head scale, left
        {"Note96.png", 37, 85, "noteheads.s0", false, nullptr, StemTop, 0.865, 0.5},
        {"Note48.png", 28, 85, "noteheads.s1", true, nullptr, StemTop, 1.0, 0.3},
        {"Note24.png", 28, 84, "noteheads.s2", true, nullptr, StemTop, 1.0, -1},
        {"Note12.png", 46, 84, "noteheads.s2", true, "flags.u3", StemTop, 1.0, -1},
        {"Note6.png", 48, 85, "noteheads.s2", true, "flags.u4", StemTop - 3, 1.0, -1},
        {"Note0.png", 27, 84, "noteheads.s2", false, nullptr, StemTop, 1.0, -1},
    };
    for (const NotePicture& n : notes) makeNote(music, n, out);

    makeRest(music, "rests.2", "Pause24.png", 25, 71, 0, out);
    makeRest(music, "rests.3", "Pause12.png", 25, 71, -7.5, out);
    makeRest(music, "rests.4", "Pause6.png", 32, 71, 12.5, out);
    makeClef(music, out);
    makeBrace(braces, out);

    // Edges at the scale 10: bottom and top are stretched 11.1 times across from x 60.
    // The right edge begins under the sheet's last 5 columns; it shows only what lies beyond the
    // sheet, where neither the bottom nor the top edge reaches.
    makeShadow("UntereKante.png", 95, 12, 60, 479, 11.1, 0, out);
    makeShadow("ObereKante.png", 95, 4, 60, 27, 11.1, 0, out);
    makeShadow("RechteKante.png", 22, 465, 1110, 27, 1, 1115, out);
    makeCorner(out);
    makeDrumStrip(out);

    FT_Done_Face(music);
    FT_Done_Face(braces);
    FT_Done_FreeType(library);
    return 0;
}
