#pragma once
// PNG files to and from RGBA images (libpng).
#include <string>

#include "platform/drawing/image.h"

namespace platform {

// Largest picture decodePng takes: each side, and all its pixels (64 MiB of RGBA).
constexpr unsigned MaxPngSide = 32768;
constexpr unsigned long long MaxPngPixels = 4096ull * 4096ull;

// Any PNG (grey, palette, RGB, with or without alpha, 8 or 16 bits) into 0xAARRGGBB pixels;
// false when the bytes are no readable PNG or a larger one than the limits above.
bool decodePng(const std::string& bytes, Image& out);
// Test seams: an 8-bit RGBA PNG of the image, false for an empty image or when encoding fails;
// the image written as a PNG file on disk, false when it cannot be written (tests keep what they
// drew for a look and compare it).
bool encodePng(const Image& image, std::string& bytes);
bool savePng(const Image& image, const std::string& path);

}  // namespace platform
