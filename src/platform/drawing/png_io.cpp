/*
 * Decodes PNG bytes from memory with libpng's simplified API: the header is read first, its size
 * is checked against the limits before anything is allocated, and then the whole image is read as
 * 8-bit RGBA and repacked into 0xAARRGGBB pixels. Every failure frees the png_image and leaves out
 * untouched.
 */
#include "platform/drawing/png_io.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

bool decodePng(const std::string& bytes, Image& out) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        png_image_free(&png);
        return false;
    }
    // Set after the header is read and before PNG_IMAGE_SIZE, which sizes the buffer from it;
    // libpng converts any colour type and depth to 8-bit RGBA.
    png.format = PNG_FORMAT_RGBA;
    // The header's size decides what is allocated, before a single pixel is read: a few bytes
    // must not claim gigabytes.
    const uint64_t pixels = uint64_t(png.width) * png.height;
    if (png.width == 0 || png.height == 0 || png.width > MaxPngSide || png.height > MaxPngSide ||
        pixels > MaxPngPixels) {
        std::printf("PNG of %u x %u pixels refused\n", unsigned(png.width), unsigned(png.height));
        png_image_free(&png);
        return false;
    }
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    Image image(int(png.width), int(png.height));
    const unsigned char* p = rgba.data();
    for (uint32_t& pixel : image.pixels) {
        // libpng's bytes run R, G, B, A; alpha moves to the top byte.
        pixel = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        p += 4;
    }
    out = std::move(image);
    return true;
}

}  // namespace platform
