// TrueType text through FreeType: glyphs rendered once per size and kept, then blended like
// pictures in the current colour.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/drawing/internal/draw_pixels.h"
#include "platform/drawing/drawing.h"

namespace platform {

namespace {

// Creates the FreeType library on the first call only; it stays null when initialisation fails,
// and Font::open then refuses every font.
FT_Library library() {
    // Kept for the whole run: faces may be released during the program's exit.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// A glyph that cannot be loaded stays all zero, with no coverage and no advance, so an unknown
// character draws nothing and takes no room.
struct Glyph {
    int left = 0, top = 0, width = 0, height = 0;  // bitmap placement relative to the pen
    float advance = 0;                               // pixels
    std::vector<uint8_t> coverage;
};

// Glyphs of one rendered size.
struct GlyphSet {
    // In pixels of the set's size. FreeType gives the descender as a negative value, so ascender -
    // descender is the line height that textHeight reports.
    float ascender = 0, descender = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    // Key: the left code point in the upper 32 bits, the right one in the lower 32.
    std::unordered_map<uint64_t, float> kerning;  // by pair of code points, pixels
};

// Next code point of UTF-8 text; a byte that starts no valid sequence stands for itself
// (as in ISO-8859-1), so text with one byte per character still shows.
char32_t nextCodePoint(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The lead byte decides how many continuation bytes follow: C2..DF one, E0..EF two, F0..F4
    // three. C0, C1, F5..FF and stray continuation bytes stand for themselves.
    const size_t extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
    // A sequence cut off by the end of the text also falls back to its single byte.
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return c;
    }
    // 0x3F >> extra keeps the lead byte's payload bits. For example, C3 A9 gives 0x03, then 0x03
    // << 6 | 0x29 = 0xE9.
    char32_t cp = c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        // Only the lead byte is consumed, so the byte that broke the sequence is decoded again on
        // its own.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = cp << 6 | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

}  // namespace

class Font {
public:
    // Null when the bytes hold no scalable font.
    static std::shared_ptr<Font> open(const std::string& bytes, int pixelSize, bool smooth) {
        FT_Library lib = library();
        if (!lib || bytes.empty() || pixelSize <= 0) return nullptr;
        // The Font is built first so that the face is read from the Font's own copy of the bytes,
        // not from the caller's string.
        std::shared_ptr<Font> font(new Font(bytes, pixelSize, smooth));
        const auto* data = reinterpret_cast<const FT_Byte*>(font->bytes_.data());
        if (FT_New_Memory_Face(lib, data, FT_Long(font->bytes_.size()), 0, &font->face_) != 0) {
            // Nulled so that the destructor does not free a face that was never made.
            font->face_ = nullptr;
            return nullptr;
        }
        // Dropping the shared pointer here runs the destructor, which releases the face.
        if (!FT_IS_SCALABLE(font->face_)) return nullptr;
        return font;
    }
    ~Font() {
        if (face_) FT_Done_Face(face_);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return pixelSize_; }

    // Glyphs at the font's size stretched by (sx, sy); null when that size cannot be made.
    GlyphSet* glyphSet(float sx, float sy) const {
        // Sizes are in 26.6 fixed point: pixel size 20 at scale 1.5 gives 20 × 1.5 × 64 = 1920.
        // The limit is 4096 pixels a side. Sets are kept in a std::map, whose nodes do not move,
        // so the returned pointer stays valid while other sizes are added.
        const long w = std::lround(double(pixelSize_) * sx * 64.0), h = std::lround(double(pixelSize_) * sy * 64.0);
        if (w <= 0 || h <= 0 || w > 4096L * 64 || h > 4096L * 64) return nullptr;
        const auto key = std::make_pair(w, h);
        auto it = sets_.find(key);
        if (it != sets_.end()) return &it->second;
        // The size must be selected before reading the metrics, because FreeType reports them for
        // the current size only.
        if (!select(w, h)) return nullptr;
        GlyphSet& set = sets_[key];
        set.ascender = float(face_->size->metrics.ascender) / 64.0f;
        set.descender = float(face_->size->metrics.descender) / 64.0f;
        return &set;
    }

    // The face is shared by all sets, so on a cache miss the set's size is selected again. A
    // failed load is cached too, as an empty glyph, and is not retried. References into an
    // unordered_map survive rehashing.
    const Glyph& glyph(GlyphSet& set, float sx, float sy, char32_t cp) const {
        auto it = set.glyphs.find(cp);
        if (it != set.glyphs.end()) return it->second;
        Glyph g;
        const long w = std::lround(double(pixelSize_) * sx * 64.0), h = std::lround(double(pixelSize_) * sy * 64.0);
        // Smooth fonts render 8-bit coverage with light hinting; the others render 1-bit bitmaps,
        // which are expanded below.
        const FT_Int32 flags = FT_LOAD_RENDER | (smooth_ ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO);
        if (select(w, h) && FT_Load_Char(face_, cp, flags) == 0) {
            const FT_GlyphSlot slot = face_->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = int(bm.width);
            g.height = int(bm.rows);
            // linearHoriAdvance is the unhinted advance in 16.16 fixed point (655360 is 10
            // pixels), so fractional pen positions add up along the text.
            g.advance = float(slot->linearHoriAdvance) / 65536.0f;
            g.coverage.resize(size_t(g.width) * size_t(g.height));
            for (int y = 0; y < g.height; ++y) {
                const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
                for (int x = 0; x < g.width; ++x) {
                    uint8_t v;
                    // In a mono bitmap, bit 7 of byte x / 8 is the leftmost pixel: x = 10 reads
                    // byte 1 with mask 0x20.
                    if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                        v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                    else
                        v = row[x];
                    g.coverage[size_t(y) * size_t(g.width) + size_t(x)] = v;
                }
            }
        }
        return set.glyphs.emplace(cp, std::move(g)).first->second;
    }

    // The font's own kerning between two characters ("To", "Te", ...), in pixels of this size.
    float kerning(GlyphSet& set, float sx, float sy, char32_t left, char32_t right) const {
        // Faces without kerning data give 0 without filling the cache.
        if (!FT_HAS_KERNING(face_)) return 0;
        const uint64_t key = uint64_t(left) << 32 | uint64_t(right);
        auto it = set.kerning.find(key);
        if (it != set.kerning.end()) return it->second;
        float pixels = 0;
        const long w = std::lround(double(pixelSize_) * sx * 64.0), h = std::lround(double(pixelSize_) * sy * 64.0);
        FT_Vector delta{};
        // Unfitted kerning comes in 26.6 units, hence the division by 64.
        if (select(w, h) && FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right),
                                           FT_KERNING_UNFITTED, &delta) == 0)
            pixels = float(delta.x) / 64.0f;
        set.kerning.emplace(key, pixels);
        return pixels;
    }

private:
    Font(const std::string& bytes, int pixelSize, bool smooth) : bytes_(bytes), pixelSize_(pixelSize), smooth_(smooth) {}

    // Remembering the last size avoids resizing the face for every glyph. At 72 dpi, points equal
    // pixels, so the 26.6 values are pixel sizes.
    bool select(long w, long h) const {
        if (selected_ == std::make_pair(w, h)) return true;
        if (FT_Set_Char_Size(face_, w, h, 72, 72) != 0) return false;
        selected_ = {w, h};
        return true;
    }

    const std::string bytes_;  // FreeType reads the face from this memory
    FT_Face face_ = nullptr;
    int pixelSize_;
    bool smooth_;
    mutable std::pair<long, long> selected_{0, 0};
    mutable std::map<std::pair<long, long>, GlyphSet> sets_;
};

std::shared_ptr<Font> loadFontFromBytes(const std::string& fontBytes, int pixelSize, bool smooth) {
    return Font::open(fontBytes, pixelSize, smooth);
}

namespace draw {

namespace {

// Clips the glyph's rows and columns to the target. Coverage is scaled by the opacity unless the
// opacity is full, and zero coverage is skipped.
template <Blend M>
void blitGlyph(Image& t, const Glyph& g, int left, int top, uint32_t rgb, uint32_t opacity) {
    const int y0 = std::max(0, -top), y1 = std::min(g.height, t.height - top);
    const int x0 = std::max(0, -left), x1 = std::min(g.width, t.width - left);
    for (int y = y0; y < y1; ++y) {
        const uint8_t* cov = &g.coverage[size_t(y) * size_t(g.width)];
        uint32_t* dst = &t.at(0, top + y) + left;
        for (int x = x0; x < x1; ++x)
            if (cov[x]) detail::put<M>(dst[x], rgb, opacity == 255 ? cov[x] : detail::div255(cov[x] * opacity));
    }
}

}  // namespace

// The glyphs come from the set at the scaled size, but x and y are not scaled. The pen moves in
// fractions, and only each glyph's placement is rounded to a pixel.
void drawText(const std::string& utf8, float x, float y) {
    const detail::State& s = detail::state();
    if (!s.target || !s.font || utf8.empty()) return;
    if (!(s.sx > 0) || !(s.sy > 0) || !std::isfinite(x) || !std::isfinite(y)) return;
    GlyphSet* set = s.font->glyphSet(s.sx, s.sy);
    if (!set) return;
    // The baseline lies one ascender below y, which puts the text's top at y; an ascender of 15.6
    // adds 16.
    const int baseline = detail::pixelOf(y) + int(std::lround(set->ascender));
    const uint32_t rgb = s.rgb(), opacity = s.opacity();
    float pen = x;
    char32_t previous = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, i);
        // The first character gets no kerning, since previous is still 0.
        if (previous) pen += s.font->kerning(*set, s.sx, s.sy, previous, cp);
        previous = cp;
        const Glyph& g = s.font->glyph(*set, s.sx, s.sy, cp);
        // bitmap_top is the bitmap's height above the baseline.
        const int left = detail::pixelOf(pen) + g.left, top = baseline - g.top;
        switch (s.blend) {
            case Blend::Mask: blitGlyph<Blend::Mask>(*s.target, g, left, top, rgb, opacity); break;
            case Blend::Solid: blitGlyph<Blend::Solid>(*s.target, g, left, top, rgb, opacity); break;
            case Blend::Alpha: blitGlyph<Blend::Alpha>(*s.target, g, left, top, rgb, opacity); break;
        }
        pen += g.advance;
    }
}

// Sums the advances and kerning at scale 1, without rounding, as drawText moves its pen at scale
// 1.
float textWidth(const std::string& utf8) {
    const Font* font = detail::state().font;
    if (!font) return 0;
    GlyphSet* set = font->glyphSet(1, 1);
    if (!set) return 0;
    float width = 0;
    char32_t previous = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, i);
        if (previous) width += font->kerning(*set, 1, 1, previous, cp);
        previous = cp;
        width += font->glyph(*set, 1, 1, cp).advance;
    }
    return width;
}

float textHeight() {
    const Font* font = detail::state().font;
    if (!font) return 0;
    GlyphSet* set = font->glyphSet(1, 1);
    // For example, an ascender of 15.6 and a descender of -4.2 give 19.8, which rounds to 20.
    return set ? std::round(set->ascender - set->descender) : 0;
}

}  // namespace draw
}  // namespace platform
