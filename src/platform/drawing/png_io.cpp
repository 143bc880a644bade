#include "platform/drawing/png_io.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files/safe_file.h"

namespace platform {

bool decodePng(const std::string& bytes, Image& out) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        png_image_free(&png);
        return false;
    }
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
        pixel = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        p += 4;
    }
    out = std::move(image);
    return true;
}

bool encodePng(const Image& image, std::string& bytes) {
    if (image.empty() || image.pixels.size() != size_t(image.width) * size_t(image.height))
        return false;
    std::vector<unsigned char> rgba(image.pixels.size() * 4);
    unsigned char* p = rgba.data();
    for (uint32_t pixel : image.pixels) {
        p[0] = (pixel >> 16) & 0xFF;
        p[1] = (pixel >> 8) & 0xFF;
        p[2] = pixel & 0xFF;
        p[3] = pixel >> 24;
        p += 4;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr)) return false;
    bytes.resize(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) return false;
    bytes.resize(size);
    return true;
}

bool savePng(const Image& image, const std::string& path) {
    std::string bytes;
    if (!encodePng(image, bytes)) return false;
    return writeFileSafely(path, bytes);
}

}  // namespace platform
