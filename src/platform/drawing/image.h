#pragma once
// An RGBA picture in memory: what the software renderer draws into, what the canvas gadget
// shows and what picture panels and buttons display.
#include <cstdint>
#include <vector>

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    // Row-major, one 0xAARRGGBB value per pixel, not premultiplied.
    std::vector<uint32_t> pixels;

    Image() = default;
    Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

}  // namespace platform
