// The software renderer's state and its shapes: clear, rectangles, lines, ovals, grabbing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/drawing/internal/draw_pixels.h"
#include "platform/drawing/drawing.h"

namespace platform::draw {

namespace detail {
State& state() {
    static State s;
    return s;
}
}  // namespace detail

using detail::allFinite;
using detail::ceilPixel;
using detail::floorPixel;
using detail::pixelOf;
using detail::put;
using detail::state;

void setTarget(Image* t) { state().target = t; }
Image* target() { return state().target; }

static int clampChannel(int v) { return std::clamp(v, 0, 255); }

void setClearColor(int r, int g, int b) {
    state().clearColor = 0xFF000000u | uint32_t(clampChannel(r)) << 16 |
                         uint32_t(clampChannel(g)) << 8 | uint32_t(clampChannel(b));
}

// Fills whole pixels [x0, x1) x [y0, y1) (already clipped) with one opaque value: the first row
// by hand, the others copied from it (much faster than filling every row pixel by pixel).
static void fillOpaque(Image& t, int x0, int x1, int y0, int y1, uint32_t value) {
    if (x0 >= x1 || y0 >= y1) return;
    uint32_t* first = &t.at(x0, y0);
    std::fill_n(first, x1 - x0, value);
    const size_t bytes = size_t(x1 - x0) * sizeof(uint32_t);
    for (int y = y0 + 1; y < y1; ++y) std::memcpy(&t.at(x0, y), first, bytes);
}

void cls() {
    Image* t = state().target;
    if (!t || t->empty()) return;
    fillOpaque(*t, 0, t->width, 0, t->height, state().clearColor);
}

void setColor(int r, int g, int b) {
    state().r = clampChannel(r);
    state().g = clampChannel(g);
    state().b = clampChannel(b);
}

void setAlpha(float alpha) { state().alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }
void setBlend(Blend blend) { state().blend = blend; }
Blend blend() { return state().blend; }
void setScale(float sx, float sy) {
    state().sx = std::isfinite(sx) ? sx : 0.0f;
    state().sy = std::isfinite(sy) ? sy : 0.0f;
}
void setFont(const Font* font) { state().font = font; }

// ---- rectangles -----------------------------------------------------------------------------

namespace {

// Fills whole pixels [x0, x1) x [y0, y1) (already clipped) with one opacity.
template <Blend M>
void fillSpan(Image& t, int x0, int x1, int y0, int y1, uint32_t rgb, uint32_t a) {
    if ((M != Blend::Alpha || a >= 255) && (M != Blend::Mask || a >= 128) && (M != Blend::Solid || a > 0)) {
        fillOpaque(t, x0, x1, y0, y1, 0xFF000000u | rgb);
        return;
    }
    if (M != Blend::Alpha || a == 0) return;
    // Translucent: every pixel is a blend of the colour and what lies below. What lies below is
    // mostly one colour over long stretches (a sheet, a face, an earlier shadow), so a pixel equal
    // to the one before takes the result computed for that one, and a row equal to the one before
    // (as it was) takes that row's result.
    static std::vector<uint32_t> rowBelow;  // the last row blended, as it was before
    const size_t n = size_t(x1 - x0);
    uint32_t below = t.at(x0, y0), result = below;
    put<Blend::Alpha>(result, rgb, a);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = &t.at(0, y);
        if (y > y0 && std::memcmp(row + x0, rowBelow.data(), n * sizeof(uint32_t)) == 0) {
            std::memcpy(row + x0, &t.at(x0, y - 1), n * sizeof(uint32_t));
            continue;
        }
        rowBelow.assign(row + x0, row + x1);
        for (int x = x0; x < x1; ++x) {
            if (row[x] != below) {
                below = row[x];
                result = below;
                put<Blend::Alpha>(result, rgb, a);
            }
            row[x] = result;
        }
    }
}

void fillPixels(Image& t, int x0, int x1, int y0, int y1, uint32_t rgb, uint32_t a, Blend mode) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, t.width);
    y1 = std::min(y1, t.height);
    if (x0 >= x1 || y0 >= y1) return;
    switch (mode) {
        case Blend::Mask: fillSpan<Blend::Mask>(t, x0, x1, y0, y1, rgb, a); break;
        case Blend::Solid: fillSpan<Blend::Solid>(t, x0, x1, y0, y1, rgb, a); break;
        case Blend::Alpha: fillSpan<Blend::Alpha>(t, x0, x1, y0, y1, rgb, a); break;
    }
}

// How much of pixel i the interval [lo, hi) covers.
float overlap(int i, float lo, float hi) {
    return std::max(0.0f, std::min(float(i + 1), hi) - std::max(float(i), lo));
}

// A rectangle with smooth edges: partly covered border pixels get part of the opacity.
void fillSmoothRect(Image& t, float x0, float x1, float y0, float y1, uint32_t rgb, uint32_t a) {
    const int ix0 = std::max(floorPixel(x0), 0), ix1 = std::min(ceilPixel(x1), t.width);
    const int iy0 = std::max(floorPixel(y0), 0), iy1 = std::min(ceilPixel(y1), t.height);
    if (ix0 >= ix1 || iy0 >= iy1) return;
    // Interior of fully covered pixels in one go, then the border pixel by pixel.
    const int fx0 = ceilPixel(x0), fx1 = floorPixel(x1);
    const int fy0 = ceilPixel(y0), fy1 = floorPixel(y1);
    if (fx0 < fx1 && fy0 < fy1) fillPixels(t, fx0, fx1, fy0, fy1, rgb, a, Blend::Alpha);
    for (int y = iy0; y < iy1; ++y) {
        const float cy = overlap(y, y0, y1);
        const bool innerRow = y >= fy0 && y < fy1;
        uint32_t* row = &t.at(0, y);
        for (int x = ix0; x < ix1; ++x) {
            if (innerRow && x >= fx0 && x < fx1) {
                x = fx1 - 1;
                continue;
            }
            const float c = cy * overlap(x, x0, x1);
            put<Blend::Alpha>(row[x], rgb, uint32_t(std::lround(c * float(a))));
        }
    }
}

}  // namespace

void drawRect(float x, float y, float w, float h) {
    const detail::State& s = state();
    if (!s.target) return;
    w *= s.sx;
    h *= s.sy;
    if (!allFinite({x, y, w, h})) return;
    const float x0 = std::min(x, x + w), x1 = std::max(x, x + w);
    const float y0 = std::min(y, y + h), y1 = std::max(y, y + h);
    if (!(x1 > x0) || !(y1 > y0)) return;
    if (s.blend == Blend::Alpha) {
        fillSmoothRect(*s.target, x0, x1, y0, y1, s.rgb(), s.opacity());
        return;
    }
    // Without smoothing the edges round to whole pixels; a thin rectangle keeps one pixel.
    const int ix0 = pixelOf(x0), iy0 = pixelOf(y0);
    const int ix1 = std::max(pixelOf(x1), ix0 + 1), iy1 = std::max(pixelOf(y1), iy0 + 1);
    fillPixels(*s.target, ix0, ix1, iy0, iy1, s.rgb(), s.opacity(), s.blend);
}

// ---- lines ----------------------------------------------------------------------------------

namespace {

void plotClipped(Image& t, int x, int y, uint32_t rgb, uint32_t a, Blend mode) {
    if (x < 0 || y < 0 || x >= t.width || y >= t.height) return;
    put(mode, t.at(x, y), rgb, a);
}

}  // namespace

// A line one pixel thick: at every step along its longer axis it lights the one pixel the line's
// position falls in across. Lines are not smoothed: the notation draws soft edges itself, with
// layers of fainter lines, and a beam built of many lines stays a solid, even black.
void drawLine(float x1, float y1, float x2, float y2) {
    const detail::State& s = state();
    if (!s.target) return;
    Image& t = *s.target;
    const float ex = x1 + (x2 - x1) * s.sx, ey = y1 + (y2 - y1) * s.sy;
    if (!allFinite({x1, y1, ex, ey})) return;
    const bool alongX = std::fabs(ex - x1) >= std::fabs(ey - y1);
    const float a0 = alongX ? x1 : y1, a1 = alongX ? ex : ey;  // along the longer axis
    const float b0 = alongX ? y1 : x1, b1 = alongX ? ey : ex;  // across
    const int i0 = pixelOf(a0), i1 = pixelOf(a1);
    const int n = std::abs(i1 - i0), step = i1 >= i0 ? 1 : -1;
    const uint32_t rgb = s.rgb(), a = s.opacity();
    // Skip the steps that lie outside the target along the longer axis.
    const int limit = alongX ? t.width : t.height;
    int kFirst = 0, kLast = n;
    if (step > 0) {
        kFirst = std::max(kFirst, -i0);
        kLast = std::min(kLast, limit - 1 - i0);
    } else {
        kFirst = std::max(kFirst, i0 - (limit - 1));
        kLast = std::min(kLast, i0);
    }
    for (int k = kFirst; k <= kLast; ++k) {
        const int i = i0 + k * step;
        const int j = pixelOf(n == 0 ? b0 : b0 + (b1 - b0) * float(k) / float(n));
        if (alongX)
            plotClipped(t, i, j, rgb, a, s.blend);
        else
            plotClipped(t, j, i, rgb, a, s.blend);
    }
}

// ---- ovals ----------------------------------------------------------------------------------

namespace {

bool insideEllipse(float px, float py, float cx, float cy, float rx, float ry) {
    const float u = (px - cx) / rx, v = (py - cy) / ry;
    return u * u + v * v <= 1.0f;
}

// Share (0..1) of pixel (i, j) inside the ellipse, from a grid of 4 x 4 samples.
float sampledCoverage(int i, int j, float cx, float cy, float rx, float ry) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            inside += insideEllipse(float(i) + (float(sx) + 0.5f) / 4.0f, float(j) + (float(sy) + 0.5f) / 4.0f,
                                    cx, cy, rx, ry);
    return float(inside) / 16.0f;
}

// Approximate distance in pixels from a point to the outline (negative inside), from the
// ellipse's implicit function; exact for circles.
float outlineDistance(float px, float py, float cx, float cy, float rx, float ry) {
    const float u = (px - cx) / rx, v = (py - cy) / ry;
    const float f = std::sqrt(u * u + v * v);
    if (f < 1e-6f) return -std::min(rx, ry);
    const float gx = u / rx, gy = v / ry;
    return (f - 1.0f) * f / std::sqrt(gx * gx + gy * gy);
}

}  // namespace

void drawOval(float x, float y, float w, float h) {
    const detail::State& s = state();
    if (!s.target) return;
    Image& t = *s.target;
    w *= s.sx;
    h *= s.sy;
    if (!allFinite({x, y, w, h})) return;
    const float x0 = std::min(x, x + w), x1 = std::max(x, x + w);
    const float y0 = std::min(y, y + h), y1 = std::max(y, y + h);
    if (!(x1 > x0) || !(y1 > y0)) return;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = std::fabs(w) / 2, ry = std::fabs(h) / 2;
    const int ix0 = std::max(floorPixel(x0), 0), ix1 = std::min(ceilPixel(x1), t.width);
    const int iy0 = std::max(floorPixel(y0), 0), iy1 = std::min(ceilPixel(y1), t.height);
    if (ix0 >= ix1 || iy0 >= iy1) return;
    const uint32_t rgb = s.rgb(), a = s.opacity();
    if (s.blend != Blend::Alpha) {
        for (int j = iy0; j < iy1; ++j)
            for (int i = ix0; i < ix1; ++i)
                if (insideEllipse(float(i) + 0.5f, float(j) + 0.5f, cx, cy, rx, ry)) put(s.blend, t.at(i, j), rgb, a);
        return;
    }
    // Tiny ovals (the many small circles of a tie arc): the outline distance gives each pixel a
    // share, and the shares are then scaled so that together they make the oval's true area.
    if (std::max(rx, ry) < 4.0f && ix1 - ix0 <= 10 && iy1 - iy0 <= 10) {
        const bool circle = rx == ry;
        float share[10][10];
        float sum = 0;
        for (int j = iy0; j < iy1; ++j)
            for (int i = ix0; i < ix1; ++i) {
                const float px = float(i) + 0.5f, py = float(j) + 0.5f;
                const float d = circle ? std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - rx
                                       : outlineDistance(px, py, cx, cy, rx, ry);
                const float c = std::clamp(0.5f - d, 0.0f, 1.0f);
                share[j - iy0][i - ix0] = c;
                sum += c;
            }
        if (sum <= 0) return;
        const float k = std::min(1.0f, 3.14159265f * rx * ry / sum) * float(a);
        for (int j = iy0; j < iy1; ++j)
            for (int i = ix0; i < ix1; ++i) {
                const float c = std::min(float(a), share[j - iy0][i - ix0] * k);
                if (c >= 0.5f) put<Blend::Alpha>(t.at(i, j), rgb, uint32_t(c + 0.5f));
            }
        return;
    }
    // Larger ovals: pixels well inside or outside the outline are whole, those on it are sampled.
    for (int j = iy0; j < iy1; ++j) {
        uint32_t* row = &t.at(0, j);
        for (int i = ix0; i < ix1; ++i) {
            const float d = outlineDistance(float(i) + 0.5f, float(j) + 0.5f, cx, cy, rx, ry);
            if (d >= 1.0f) continue;
            const float c = d <= -1.0f ? 1.0f : sampledCoverage(i, j, cx, cy, rx, ry);
            if (c > 0) put<Blend::Alpha>(row[i], rgb, uint32_t(std::lround(c * float(a))));
        }
    }
}

// ---- grabbing -------------------------------------------------------------------------------

bool grabPicture(Picture& into, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || int64_t(w) * int64_t(h) > (int64_t(1) << 26)) return false;
    Picture picture;
    picture.image = Image(w, h, 0);
    picture.masked = false;
    picture.filtered = true;
    if (const Image* t = state().target) {
        for (int j = 0; j < h; ++j) {
            const int sy = y + j;
            if (sy < 0 || sy >= t->height) continue;
            for (int i = 0; i < w; ++i) {
                const int sx = x + i;
                if (sx >= 0 && sx < t->width) picture.image.at(i, j) = t->at(sx, sy);
            }
        }
    }
    into = std::move(picture);
    return true;
}

}  // namespace platform::draw
