#pragma once
// 2D drawing into an RGBA image, in the manner of a small immediate-mode 2D library:
// a current target, colour, alpha, blend mode, scale and font apply to everything drawn next.
// The scale applies to pictures, texts and shapes alike (positions are not scaled).
//
// Pixel rules the callers rely on:
// - Pixel (i, j) covers the square [i, i+1) x [j, j+1); a rectangle at whole coordinates fills
//   exactly the pixels x .. x+w-1 and y .. y+h-1.
// - The colour tints pictures and texts: each channel is multiplied by colour / 255. Pictures
//   drawn in white keep their own colours; a white glyph drawn in red comes out red.
// - Blend modes:
//     Mask  draws opaque where the source's opacity (its alpha x the set alpha x coverage) is at
//           least one half, and leaves the rest untouched;
//     Solid draws opaque wherever the source is not fully transparent; the set alpha is ignored;
//     Alpha blends by the source's alpha x the set alpha; rectangles with fractional edges,
//           ovals and texts get smooth edges (lines stay one crisp pixel thick).
// - Drawing is clipped to the target; with no target nothing is drawn.
#include <memory>
#include <string>
#include <vector>

#include "platform/drawing/image.h"

namespace platform {

namespace detail {
struct PreparedPicture;
// Copies of a picture prepared for drawing at the scales it was last drawn at. Belongs to one
// picture: copying a picture gives the copy an empty cache; a change of the picture's pixel
// storage or size makes the cache start again.
class PictureCache {
public:
    PictureCache() = default;
    PictureCache(const PictureCache&) {}
    PictureCache& operator=(const PictureCache&) {
        entries.clear();
        return *this;
    }
    PictureCache(PictureCache&&) noexcept = default;
    PictureCache& operator=(PictureCache&&) noexcept = default;
    std::vector<std::shared_ptr<PreparedPicture>> entries;
};
}  // namespace detail

struct Picture {
    Image image;
    float handleX = 0;  // the point of the picture placed at the drawing position
    float handleY = 0;
    bool masked = true;    // black pixels are transparent
    bool filtered = true;  // smoothed when scaled
    // Scaled copies kept for fast redraws. Call forget() after changing image.pixels in place.
    mutable detail::PictureCache cache;
    void forget() const { cache.entries.clear(); }
};

// Loads a PNG (disk or archive path). Masked: pure black becomes transparent.
bool loadPicture(const std::string& path, Picture& out, bool masked = true, bool filtered = true);
// The same from the bytes of a PNG file.
bool loadPictureFromBytes(const std::string& pngBytes, Picture& out, bool masked = true,
                          bool filtered = true);
void setPictureHandle(Picture& picture, float x, float y);

class Font;  // a TrueType face at one pixel size
// Null when the file cannot be read or is no font.
std::shared_ptr<Font> loadFont(const std::string& path, int pixelSize, bool smooth = true);
std::shared_ptr<Font> loadFontFromBytes(const std::string& fontBytes, int pixelSize,
                                        bool smooth = true);

namespace draw {

enum class Blend { Mask, Solid, Alpha };

// Everything starts as: no target, clear colour black, colour white, alpha 1, blend Mask,
// scale (1, 1), no font.
void setTarget(Image* target);
Image* target();

void setClearColor(int r, int g, int b);
// Fills the whole target with the clear colour, opaque.
void cls();
void setColor(int r, int g, int b);
void setAlpha(float alpha);
void setBlend(Blend blend);
// Test seam: the blend set last.
Blend blend();
void setScale(float sx, float sy);
void setFont(const Font* font);

// Negative sizes extend the rectangle to the left of / above its corner.
void drawRect(float x, float y, float w, float h);
// Includes its last pixel. The scale stretches the line away from its first point.
void drawLine(float x1, float y1, float x2, float y2);
// Fills the ellipse inside the box; negative sizes extend the box left / up like a rectangle.
void drawOval(float x, float y, float w, float h);
// Top left corner of the text at (x, y): the text's ascent lies below y. The scale enlarges the
// glyphs, which are rendered afresh at the scaled size (sharp, not stretched).
void drawText(const std::string& utf8, float x, float y);
// Width of a text in the font's own pixels (the scale is not applied), 0 without font.
float textWidth(const std::string& utf8);
// Test seam: the height of the font's text in its own pixels, 0 without font.
float textHeight();
// The picture's handle point lands at (x, y); the picture is scaled around it.
void drawPicture(const Picture& picture, float x, float y);
// A new picture of w x h grabbed from the target at (x, y); false when the region is empty.
// The picture is not masked, filtered, with its handle at the top left; parts of the region
// outside the target are transparent.
bool grabPicture(Picture& into, int x, int y, int w, int h);

}  // namespace draw
}  // namespace platform
