#pragma once
// PNG pictures into RGBA images (libpng). The program reads PNG pictures and writes none.
#include <string>

#include "platform/drawing/image.h"

namespace platform {

// Largest picture decodePng takes: each side, and all its pixels (64 MiB of RGBA).
constexpr unsigned MaxPngSide = 32768;
constexpr unsigned long long MaxPngPixels = 4096ull * 4096ull;

// Any PNG (grey, palette, RGB, with or without alpha, 8 or 16 bits) into 0xAARRGGBB pixels;
// false when the bytes are no readable PNG or a larger one than the limits above.
bool decodePng(const std::string& bytes, Image& out);

}  // namespace platform
