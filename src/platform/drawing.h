#pragma once
// 2D drawing into an RGBA image, in the manner of a small immediate-mode 2D library:
// a current target, colour, alpha, blend mode, scale and font apply to everything drawn next.
// The scale applies to pictures, texts and shapes alike (positions are not scaled).
#include <memory>
#include <string>

#include "platform/image.h"

namespace platform {

struct Picture {
    Image image;
    float handleX = 0;  // the point of the picture placed at the drawing position
    float handleY = 0;
    bool masked = true;    // black pixels are transparent
    bool filtered = true;  // smoothed when scaled
};

// Loads a PNG (disk or archive path). Masked: pure black becomes transparent.
bool loadPicture(const std::string& path, Picture& out, bool masked = true, bool filtered = true);
void setPictureHandle(Picture& picture, float x, float y);

class Font;  // a TrueType face at one pixel size
std::shared_ptr<Font> loadFont(const std::string& path, int pixelSize, bool smooth = true);

namespace draw {

enum class Blend { Mask, Solid, Alpha };

void setTarget(Image* target);
Image* target();

void setClearColor(int r, int g, int b);
void cls();
void setColor(int r, int g, int b);
void setAlpha(float alpha);
void setBlend(Blend blend);
void setScale(float sx, float sy);
void setFont(const Font* font);

// Negative sizes extend the rectangle to the left of / above its corner.
void drawRect(float x, float y, float w, float h);
// Includes its last pixel.
void drawLine(float x1, float y1, float x2, float y2);
// Fills the ellipse inside the box.
void drawOval(float x, float y, float w, float h);
// Top left corner of the text at (x, y).
void drawText(const std::string& utf8, float x, float y);
float textWidth(const std::string& utf8);
float textHeight();
void drawPicture(const Picture& picture, float x, float y);
// A new picture of w x h grabbed from the target at (x, y); false when the region is empty.
bool grabPicture(Picture& into, int x, int y, int w, int h);

}  // namespace draw
}  // namespace platform
