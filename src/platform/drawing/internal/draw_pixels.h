#pragma once
// Inside the renderer (drawing.cpp, picture.cpp, font_renderer.cpp): the current drawing state
// and how one source pixel lands on the target in each blend mode.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "platform/drawing/drawing.h"

namespace platform::draw::detail {

struct State {
    Image* target = nullptr;
    uint32_t clearColor = 0xFF000000;
    int r = 255, g = 255, b = 255;
    float alpha = 1;
    Blend blend = Blend::Mask;
    float sx = 1, sy = 1;
    const Font* font = nullptr;

    uint32_t rgb() const { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }
    bool whiteTint() const { return r == 255 && g == 255 && b == 255; }
    // The opacity (0..255) a fully opaque source gets: the set alpha, except in Solid mode.
    uint32_t opacity() const {
        return blend == Blend::Solid ? 255u : uint32_t(std::lround(alpha * 255.0f));
    }
};

State& state();

// x / 255, rounded, for x up to 255 * 255.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// a colour channel times the tint channel, both 0..255
inline uint32_t tintRgb(uint32_t rgb, const State& s) {
    if (s.whiteTint()) return rgb & 0xFFFFFF;
    return div255(((rgb >> 16) & 0xFF) * uint32_t(s.r)) << 16 |
           div255(((rgb >> 8) & 0xFF) * uint32_t(s.g)) << 8 | div255((rgb & 0xFF) * uint32_t(s.b));
}

// Puts a colour (not premultiplied) of opacity a (0..255) on the target pixel d.
template <Blend M>
inline void put(uint32_t& d, uint32_t rgb, uint32_t a) {
    if constexpr (M == Blend::Mask) {
        if (a >= 128) d = 0xFF000000u | rgb;
    } else if constexpr (M == Blend::Solid) {
        if (a > 0) d = 0xFF000000u | rgb;
    } else {
        if (a == 0) return;
        if (a >= 255) {
            d = 0xFF000000u | rgb;
            return;
        }
        const uint32_t keep = 255 - a;
        const uint32_t r = div255(((rgb >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * keep);
        const uint32_t g = div255(((rgb >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * keep);
        const uint32_t b = div255((rgb & 0xFF) * a + (d & 0xFF) * keep);
        const uint32_t da = a + div255((d >> 24) * keep);
        d = da << 24 | r << 16 | g << 8 | b;
    }
}

inline void put(Blend mode, uint32_t& d, uint32_t rgb, uint32_t a) {
    switch (mode) {
        case Blend::Mask: put<Blend::Mask>(d, rgb, a); break;
        case Blend::Solid: put<Blend::Solid>(d, rgb, a); break;
        case Blend::Alpha: put<Blend::Alpha>(d, rgb, a); break;
    }
}

// Coordinates far outside any target are held at this distance, so that turning them into pixel
// numbers stays well defined (callers reject NaN and infinities first).
constexpr float FarAway = 1e8f;
inline float bounded(float v) { return v < -FarAway ? -FarAway : v > FarAway ? FarAway : v; }
// The pixel a coordinate falls in when shapes are drawn without smoothing (halves round up).
inline int pixelOf(float v) { return int(std::floor(bounded(v) + 0.5f)); }
inline int floorPixel(float v) { return int(std::floor(bounded(v))); }
inline int ceilPixel(float v) { return int(std::ceil(bounded(v))); }
inline bool allFinite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace platform::draw::detail
