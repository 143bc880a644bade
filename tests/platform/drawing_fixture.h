/*
 * A 64 by 48 image serves as the drawing target for renderer tests. Each test starts from a canvas
 * cleared to one background colour, with every global drawing setting put back to a known value.
 * Tests then compare pixels against that background: changed() collects the pixels that differ,
 * changedBox() bounds them, and block() builds the expected set of pixels for a rectangle.
 */
#pragma once
// A small canvas for the renderer's tests, with the drawing state reset before each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

#include "platform/drawing/drawing.h"

namespace drawing_test {

using namespace platform;

// Packs an opaque pixel as alpha, red, green, blue from the high byte down, so rgb(10, 20, 30)
// gives 0xFF0A141E; red, green and blue undo this by shifting and masking one byte each.
constexpr uint32_t rgb(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }
inline int red(uint32_t p) { return int((p >> 16) & 0xFF); }
inline int green(uint32_t p) { return int((p >> 8) & 0xFF); }
inline int blue(uint32_t p) { return int(p & 0xFF); }

class Canvas : public ::testing::Test {
protected:
    // Must stay equal to the clear colour set in SetUp, or every pixel would count as changed.
    static constexpr uint32_t background = rgb(10, 20, 30);
    Image image{64, 48};

    // The drawing state is global and outlives a test, so the target, colour, alpha, blend, scale
    // and font are all set again before each test.
    void SetUp() override {
        draw::setTarget(&image);
        draw::setClearColor(10, 20, 30);
        draw::cls();
        draw::setColor(255, 255, 255);
        draw::setAlpha(1);
        draw::setBlend(draw::Blend::Mask);
        draw::setScale(1, 1);
        draw::setFont(nullptr);
    }
    // Drops the target before the image member is destroyed, so no later drawing call reaches it.
    void TearDown() override { draw::setTarget(nullptr); }

    // The pixels that differ from the background.
    std::set<std::pair<int, int>> changed() const {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y) != background) out.insert({x, y});
        return out;
    }
    // The box around the changed pixels: left, top, right + 1, bottom + 1.
    std::array<int, 4> changedBox() const {
        // Starts inverted, so an unchanged canvas gives {64, 48, -1, -1}, a box with no area.
        std::array<int, 4> box{image.width, image.height, -1, -1};
        for (auto [x, y] : changed()) {
            box[0] = std::min(box[0], x);
            box[1] = std::min(box[1], y);
            box[2] = std::max(box[2], x + 1);
            box[3] = std::max(box[3], y + 1);
        }
        return box;
    }
    // Half-open like changedBox: block(1, 2, 3, 4) holds x 1 and 2 on rows 2 and 3.
    static std::set<std::pair<int, int>> block(int x0, int y0, int x1, int y1) {
        std::set<std::pair<int, int>> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.insert({x, y});
        return out;
    }
};

}  // namespace drawing_test
