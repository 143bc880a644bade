// Pictures: decoding, the mask, scaled copies kept per picture, and drawing them by handle point.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/drawing/internal/draw_pixels.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/png_io.h"

namespace platform {

namespace detail {

// A picture's pixels ready to draw at one scale: mask applied, resampled, and for every row the
// range of columns that holds anything visible.
struct PreparedPicture {
    const uint32_t* source = nullptr;  // what it was made from, to notice a changed picture
    int sourceWidth = 0, sourceHeight = 0;
    float sx = 1, sy = 1;
    bool masked = false, filtered = false;
    Image image;  // straight (not premultiplied) colours
    std::vector<std::pair<int, int>> rowSpans;  // [first, last) visible column per row
    // Runs [begin, end) of fully opaque pixels, row after row; row y's are runs[runStart[y]] up
    // to runs[runStart[y + 1]]. Only runs long enough to be worth copying whole.
    std::vector<std::pair<int, int>> runs;
    std::vector<size_t> runStart;
};

}  // namespace detail

namespace {

using detail::PreparedPicture;

// Taps of one destination pixel along one axis: source index and weight.
struct Tap {
    int index;
    float weight;
};

// For each of dstSize pixels, the source pixels (of srcSize) it takes its colour from.
std::vector<std::vector<Tap>> axisTaps(int srcSize, int dstSize, bool filtered) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(dstSize));
    const float ratio = float(dstSize) / float(srcSize);
    for (int i = 0; i < dstSize; ++i) {
        auto& t = taps[size_t(i)];
        if (!filtered) {
            t.push_back({std::clamp(int(std::floor((float(i) + 0.5f) / ratio)), 0, srcSize - 1), 1.0f});
        } else if (ratio >= 1.0f) {
            // enlarging: bilinear between the two nearest source pixels
            const float u = (float(i) + 0.5f) / ratio - 0.5f;
            const int j = int(std::floor(u));
            const float f = u - float(j);
            t.push_back({std::clamp(j, 0, srcSize - 1), 1.0f - f});
            if (f > 0) t.push_back({std::clamp(j + 1, 0, srcSize - 1), f});
        } else {
            // shrinking: the average over the source pixels the destination pixel spans
            const float lo = float(i) / ratio, hi = float(i + 1) / ratio;
            float total = 0;
            for (int j = int(std::floor(lo)); j < int(std::ceil(hi)) && j < srcSize; ++j) {
                const float w = std::min(float(j + 1), hi) - std::max(float(j), lo);
                if (w > 0) {
                    t.push_back({j, w});
                    total += w;
                }
            }
            for (Tap& tap : t) tap.weight /= total;
        }
    }
    return taps;
}

// Resamples straight ARGB pixels in premultiplied form (so transparent pixels add no dark fringe).
Image resample(const Image& src, int dstW, int dstH, bool filtered) {
    const auto xTaps = axisTaps(src.width, dstW, filtered);
    const auto yTaps = axisTaps(src.height, dstH, filtered);
    // premultiplied source as floats, 4 per pixel
    std::vector<float> pre(size_t(src.width) * size_t(src.height) * 4);
    for (size_t k = 0; k < src.pixels.size(); ++k) {
        const uint32_t p = src.pixels[k];
        const float a = float(p >> 24) / 255.0f;
        pre[k * 4 + 0] = a;
        pre[k * 4 + 1] = float((p >> 16) & 0xFF) * a;
        pre[k * 4 + 2] = float((p >> 8) & 0xFF) * a;
        pre[k * 4 + 3] = float(p & 0xFF) * a;
    }
    // across
    std::vector<float> mid(size_t(dstW) * size_t(src.height) * 4, 0.0f);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < dstW; ++x) {
            float* out = &mid[(size_t(y) * size_t(dstW) + size_t(x)) * 4];
            for (const Tap& tap : xTaps[size_t(x)]) {
                const float* in = &pre[(size_t(y) * size_t(src.width) + size_t(tap.index)) * 4];
                for (int c = 0; c < 4; ++c) out[c] += in[c] * tap.weight;
            }
        }
    // down
    Image dst(dstW, dstH, 0);
    for (int y = 0; y < dstH; ++y)
        for (int x = 0; x < dstW; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& tap : yTaps[size_t(y)]) {
                const float* in = &mid[(size_t(tap.index) * size_t(dstW) + size_t(x)) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += in[c] * tap.weight;
            }
            const float a = std::clamp(acc[0], 0.0f, 1.0f);
            if (a <= 0.5f / 255.0f) continue;
            auto channel = [&](float v) { return uint32_t(std::clamp(std::lround(v / a), 0L, 255L)); };
            dst.at(x, y) = uint32_t(std::lround(a * 255.0f)) << 24 | channel(acc[1]) << 16 |
                           channel(acc[2]) << 8 | channel(acc[3]);
        }
    return dst;
}

// Limits of a scaled picture: pictures scaled beyond them are not drawn.
constexpr double MaxSide = 16384, MaxPixels = 1 << 24;

std::shared_ptr<PreparedPicture> prepare(const Picture& picture, float sx, float sy) {
    auto prepared = std::make_shared<PreparedPicture>();
    const Image& src = picture.image;
    prepared->source = src.pixels.data();
    prepared->sourceWidth = src.width;
    prepared->sourceHeight = src.height;
    prepared->sx = sx;
    prepared->sy = sy;
    prepared->masked = picture.masked;
    prepared->filtered = picture.filtered;

    Image base = src;
    if (picture.masked)
        for (uint32_t& p : base.pixels)
            if ((p & 0xFFFFFF) == 0) p = 0;
    const double w = std::round(double(src.width) * sx), h = std::round(double(src.height) * sy);
    // too small to show, or too large to hold: an empty image, nothing is drawn
    if (w < 1 || h < 1 || w > MaxSide || h > MaxSide || w * h > MaxPixels) return prepared;
    if (int(w) == src.width && int(h) == src.height)
        prepared->image = std::move(base);
    else
        prepared->image = resample(base, int(w), int(h), picture.filtered);

    const Image& img = prepared->image;
    prepared->rowSpans.resize(size_t(img.height));
    for (int y = 0; y < img.height; ++y) {
        const uint32_t* row = &img.pixels[size_t(y) * size_t(img.width)];
        int first = 0, last = img.width;
        while (first < last && (row[first] >> 24) == 0) ++first;
        while (last > first && (row[last - 1] >> 24) == 0) --last;
        prepared->rowSpans[size_t(y)] = {first, last};
    }
    constexpr int kShortestRun = 8;
    prepared->runStart.reserve(size_t(img.height) + 1);
    for (int y = 0; y < img.height; ++y) {
        prepared->runStart.push_back(prepared->runs.size());
        const uint32_t* row = &img.pixels[size_t(y) * size_t(img.width)];
        for (int x = 0; x < img.width;) {
            if ((row[x] >> 24) != 255) {
                ++x;
                continue;
            }
            int end = x;
            while (end < img.width && (row[end] >> 24) == 255) ++end;
            if (end - x >= kShortestRun) prepared->runs.emplace_back(x, end);
            x = end;
        }
    }
    prepared->runStart.push_back(prepared->runs.size());
    return prepared;
}

// The prepared copy for this scale, made when missing; a few scales are kept per picture.
const PreparedPicture& preparedFor(const Picture& picture, float sx, float sy) {
    auto& entries = picture.cache.entries;
    const Image& src = picture.image;
    for (size_t k = 0; k < entries.size(); ++k) {
        const PreparedPicture& e = *entries[k];
        if (e.sx == sx && e.sy == sy) {
            if (e.source == src.pixels.data() && e.sourceWidth == src.width && e.sourceHeight == src.height &&
                e.masked == picture.masked && e.filtered == picture.filtered) {
                if (k > 0) std::swap(entries[k], entries[0]);  // most recent first
                return *entries[0];
            }
            break;
        }
    }
    // A changed picture invalidates every scale.
    if (!entries.empty() && (entries[0]->source != src.pixels.data() || entries[0]->sourceWidth != src.width ||
                             entries[0]->sourceHeight != src.height || entries[0]->masked != picture.masked ||
                             entries[0]->filtered != picture.filtered))
        entries.clear();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const auto& e) { return e->sx == sx && e->sy == sy; }),
                  entries.end());
    constexpr size_t kept = 6;
    if (entries.size() >= kept) entries.pop_back();
    entries.insert(entries.begin(), prepare(picture, sx, sy));
    return *entries[0];
}

template <draw::Blend M>
void blitRows(Image& t, const PreparedPicture& p, int left, int top, const draw::detail::State& s) {
    const Image& img = p.image;
    const int y0 = std::max(0, -top), y1 = std::min(img.height, t.height - top);
    const uint32_t opacity = s.opacity();
    const bool white = s.whiteTint();
    const uint32_t tint = s.rgb();
    for (int y = y0; y < y1; ++y) {
        auto [first, last] = p.rowSpans[size_t(y)];
        first = std::max(first, -left);
        last = std::min(last, t.width - left);
        if (first >= last) continue;
        const uint32_t* src = &img.pixels[size_t(y) * size_t(img.width)];
        uint32_t* dst = &t.at(0, top + y) + left;
        // Stretched pictures (the sheet's shadow edges) repeat a pixel over runs of the same
        // target colour: such a pixel takes the result of the one before.
        uint32_t lastPixel = 0, lastBelow = 0, lastResult = 0;
        auto blend = [&](int from, int to) {
            for (int x = from; x < to; ++x) {
                const uint32_t pixel = src[x];
                const uint32_t sa = pixel >> 24;
                if (sa == 0) continue;
                if (pixel == lastPixel && dst[x] == lastBelow) {
                    dst[x] = lastResult;
                    continue;
                }
                lastPixel = pixel;
                lastBelow = dst[x];
                const uint32_t a = opacity == 255 ? sa : draw::detail::div255(sa * opacity);
                uint32_t rgb = pixel & 0xFFFFFF;
                if (!white) rgb = rgb == 0xFFFFFF ? tint : draw::detail::tintRgb(rgb, s);  // glyphs are white
                draw::detail::put<M>(dst[x], rgb, a);
                lastResult = dst[x];
            }
        };
        if (!white || opacity != 255) {
            blend(first, last);
            continue;
        }
        // Untinted and fully opaque, an opaque pixel lands as it is in every mode: its runs are
        // copied whole.
        int x = first;
        for (size_t k = p.runStart[size_t(y)]; k < p.runStart[size_t(y) + 1]; ++k) {
            const int begin = std::max(p.runs[k].first, x), end = std::min(p.runs[k].second, last);
            if (begin >= end) continue;
            blend(x, begin);
            std::memcpy(dst + begin, src + begin, size_t(end - begin) * sizeof(uint32_t));
            x = end;
        }
        blend(x, last);
    }
}

}  // namespace

bool loadPictureFromBytes(const std::string& pngBytes, Picture& out, bool masked, bool filtered) {
    Picture picture;
    if (!decodePng(pngBytes, picture.image)) return false;
    if (masked)
        for (uint32_t& p : picture.image.pixels)
            if ((p & 0xFFFFFF) == 0) p = 0;
    picture.masked = masked;
    picture.filtered = filtered;
    out = std::move(picture);
    return true;
}

void setPictureHandle(Picture& picture, float x, float y) {
    picture.handleX = x;
    picture.handleY = y;
}

namespace draw {

void drawPicture(const Picture& picture, float x, float y) {
    const detail::State& s = detail::state();
    if (!s.target || picture.image.empty()) return;
    if (!(s.sx > 0) || !(s.sy > 0) || !detail::allFinite({x, y, picture.handleX, picture.handleY})) return;
    const PreparedPicture& p = preparedFor(picture, s.sx, s.sy);
    if (p.image.empty()) return;
    const int left = detail::pixelOf(x - picture.handleX * s.sx);
    const int top = detail::pixelOf(y - picture.handleY * s.sy);
    Image& t = *s.target;
    if (left >= t.width || top >= t.height || left + p.image.width <= 0 || top + p.image.height <= 0) return;
    switch (s.blend) {
        case Blend::Mask: blitRows<Blend::Mask>(t, p, left, top, s); break;
        case Blend::Solid: blitRows<Blend::Solid>(t, p, left, top, s); break;
        case Blend::Alpha: blitRows<Blend::Alpha>(t, p, left, top, s); break;
    }
}

}  // namespace draw
}  // namespace platform
