// How long the software renderer takes for one frame of a typical bar at the scale 10 on a
// 1020 x 500 canvas: clear, sheet edges and sheet, two staves, clef and time signature, notes,
// beams, rests, dots, a tie and counting syllables, drawn with the shipped pictures and font.
// Also the same bar at the scales 8 and 4 (bar editor, bar pictures), where pictures are scaled.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/archive.h"
#include "platform/drawing/drawing.h"

using namespace platform;
namespace d = platform::draw;

namespace {

// Everything one frame draws, loaded once in main and only read by drawBar afterwards.
struct Assets {
    Picture note24, note12, note6, note0, pause24, pause12, clef, brace, lower, upper, right, corner;
    std::shared_ptr<Font> font;
};

// Sets the handle only when the picture loaded; on failure it names the missing file and returns
// false, so main's && chain stops at the first missing picture.
bool load(Picture& p, const char* name, float hx = 0, float hy = 0) {
    if (!loadPicture(ArchivePrefix + name, p)) {
        std::fprintf(stderr, "missing %s\n", name);
        return false;
    }
    setPictureHandle(p, hx, hy);
    return true;
}

// Beam body and soft edges as the notation draws them: many one-pixel lines.
void beam(float z, float x, float y, float bx, float by, bool secondary) {
    // A secondary beam lies 1.25 z below the main one: 12.5 pixels at the scale 10.
    const float top = secondary ? 1.25f * z : 0.0f;
    // Five edge lines above and five below the body, with alpha 0, 0.2, ... 0.8, each half a pixel
    // further in, so the beam fades out over 2 pixels.
    for (int k = 0; k <= 4; ++k) {
        d::setAlpha(0.2f * float(k));
        const float dd = 0.5f * float(k);
        d::drawLine(x, y + top - 3 + dd, bx, by + top - 3 + dd);
        d::drawLine(x, y + top + 0.7f * z + 1 - dd, bx, by + top + 0.7f * z + 1 - dd);
    }
    d::setAlpha(1);
    // Fully opaque lines every half pixel fill the body, so the number of lines drawn grows with
    // z.
    for (float s = 0; s <= 0.7f * z; s += 0.5f) d::drawLine(x, y + top - 1 + s, bx, by + top - 1 + s);
}

// Draws mirrored pairs of circles at x = mid ± half·sin(phi) and y = y + 20·cos(phi) − r, with
// radii shrinking linearly to 0 at phi = 70°. The three faint passes pile up, each thinner and
// nearer the middle.
void tie(float z, float x, float y, float w) {
    const float mid = x + w / 2, half = w / 2;
    const float alphas[3] = {0.03f, 0.06f, 0.1f}, sides[3] = {2, 1, 0}, thick[3] = {0.2f * z, 0.2f * z - 0.5f, 0.2f * z - 1};
    for (int pass = 0; pass < 3; ++pass) {
        d::setAlpha(alphas[pass]);
        // The 1e-3 lets the end value survive the float steps of 0.3. The first two passes start
        // at −2°, where sin is negative, so their pairs overlap across the middle.
        for (float phi = pass == 2 ? 0.0f : -2.0f; phi <= (pass == 2 ? 69.9f : 70.0f) + 1e-3f; phi += 0.3f) {
            const float r = (70 - phi) * thick[pass] / 70, rad = phi * 3.14159265f / 180;
            // At the scale 4, pass 2's thickness is 0.8 − 1 = −0.2, so every radius is negative
            // and that pass draws nothing.
            if (r <= 0) continue;
            const float yy = y + 20 * std::cos(rad) - r;
            d::drawOval(mid + sides[pass] + half * std::sin(rad), yy, 2 * r, 2 * r);
            d::drawOval(mid - sides[pass] - half * std::sin(rad), yy, 2 * r, 2 * r);
        }
    }
    d::setAlpha(1);
}

void drawBar(const Assets& a, float z) {
    // At the scale 10: width 1050, height 450, offY 50, offX 160.
    const int top = 30, left = 60, width = int(105 * z), height = int(45 * z), offY = int(5 * z), offX = int(16 * z);
    d::setClearColor(232, 232, 232);
    d::cls();
    d::setColor(255, 255, 255);
    d::setScale(1.11f * z, 0.1f * z);
    d::drawPicture(a.lower, float(left), float(height + top - 1));
    d::drawPicture(a.upper, float(left), float(top - 3));
    // At the scale 10 the right edge and corner pictures are drawn at their own size; at 8 and 4
    // they are scaled to 0.8 and 0.4.
    if (z == 10) d::setScale(1, 1); else d::setScale(0.1f * z, 0.1001001f * z);
    d::drawPicture(a.right, float(width + left), float(top - 3));
    d::drawPicture(a.corner, float(left), float(height + top));
    d::setScale(1, 1);
    d::drawRect(float(left), float(top), float(width + 5), float(height));

    d::setColor(1, 1, 1);
    // y0 is the top line of the upper staff, and x0 and xe are the ends of the staff lines.
    const float y0 = float(top + offY), x0 = float(left + offX) - 12 * z, xe = float(left + width) - 4 * z;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k <= 8; k += 2) d::drawRect(x0, y0 + float(k) * z + float(s) * 20 * z, xe - x0, 1);
    // 28 z spans from the upper staff's top line to the lower staff's bottom line (20 z + 8 z).
    d::drawRect(x0, y0, 0.2f * z, 28 * z);
    d::setScale(0.06f * z, 0.0875f * z);
    d::drawPicture(a.brace, x0 - 2 * z, y0);
    d::setScale(1, 1);
    d::drawRect(xe - z, y0, 0.2f * z, 28 * z);
    d::drawRect(xe - 0.5f * z, y0, 0.6666667f * z, 28 * z);
    for (int s = 0; s < 2; ++s) {
        // Dots of diameter z, centred 3 z and 5 z below the staff's top line, between two staff
        // lines.
        d::drawOval(xe - 3 * z, y0 + float(s) * 20 * z + 4.5f * z, z, z);
        d::drawOval(xe - 3 * z, y0 + float(s) * 20 * z + 2.5f * z, z, z);
        d::setScale(0.1f * z, 0.1f * z);
        d::drawPicture(a.clef, x0 + 3 * z, y0 + float(s * 20 + 6) * z);
        d::setFont(a.font.get());
        d::drawText("4", x0 + 6 * z, y0 + float(s * 20 - 1) * z);
        d::drawText("4", x0 + 6 * z, y0 + float(s * 20 + 3) * z);
        d::setScale(1, 1);
    }
    // upper staff: quarter, two beamed eighths, eighth + two sixteenths, a tied pair of quarters
    const float step = 5.5f * z, line = y0 + 6 * z;
    float x = float(left + offX);
    d::setScale(0.1f * z, 0.1f * z);
    d::drawPicture(a.note24, x, line);
    d::setScale(1, 1);
    x += step;
    for (int group = 0; group < 2; ++group) {
        // The first group is two eighths; the second has three notes, with a second beam over its
        // last two.
        const int n = group == 0 ? 2 : 3;
        const float by = line - 7 * z;
        beam(z, x + 1.2f * z, by, x + float(n - 1) * step + 1.2f * z, by, false);
        for (int k = 0; k < n; ++k) {
            d::setScale(0.1f * z, 0.1f * z);
            d::drawPicture(a.note0, x + float(k) * step, line);
            d::setScale(1, 1);
            d::drawRect(x + float(k) * step + 1.2f * z, line, 0.25f * z, by - line);
        }
        if (n == 3) beam(z, x + step + 1.2f * z, by, x + 2 * step + 1.2f * z, by, true);
        // After both groups x is six steps right of the bar's first note.
        x += float(n) * step;
    }
    d::setScale(0.1f * z, 0.1f * z);
    d::drawPicture(a.note24, x, line);
    d::drawPicture(a.note24, x + 2 * step, line);
    d::setScale(1, 1);
    // The tie runs from just past the first quarter over 2·step − z: 100 pixels at the scale 10.
    tie(z, x + 0.5f * z, line + 0.5f * z, 2 * step - z);
    // lower staff: rests, a dotted quarter, an eighth and a sixteenth with flags
    x = float(left + offX);
    const float lower = y0 + 20 * z;
    d::setScale(0.1f * z, 0.1f * z);
    d::drawPicture(a.pause24, x, lower);
    d::drawPicture(a.pause12, x + step, lower - 0.75f * z);
    d::drawPicture(a.note24, x + 2 * step, lower + 6 * z);
    d::setScale(1, 1);
    d::drawOval(x + 2 * step + 2.5f * z, lower + 6 * z - 0.375f * z, 0.75f * z, 0.75f * z);
    d::setScale(0.1f * z, 0.1f * z);
    d::drawPicture(a.note12, x + 4 * step, lower + 6 * z);
    d::drawPicture(a.note6, x + 5 * step, lower + 6 * z);
    // The only red picture; the colour goes back to near black at once.
    d::setColor(255, 0, 0);
    d::drawPicture(a.note24, x + 6 * step, lower + 6 * z);
    d::setColor(1, 1, 1);
    // counting syllables
    d::setScale(0.07f * z, 0.07f * z);
    const char* syllables[] = {"1", "2", "+", "3", "ta-", "ca", "4", "+"};
    // One syllable per step, z left of each note column, 12.5 z below the top staff line.
    for (int k = 0; k < 8; ++k) d::drawText(syllables[k], float(left + offX) + float(k) * step - z, y0 + 12.5f * z);
    d::setScale(1, 1);
}

}  // namespace

int main() {
    registerBuiltinArchive();
    Assets a;
    // Note pictures share the handle (12, 73) and the clef has (27, 97); the rest keep (0, 0).
    bool ok = load(a.note24, "Note24.png", 12, 73) && load(a.note12, "Note12.png", 12, 73) &&
              load(a.note6, "Note6.png", 12, 73) && load(a.note0, "Note0.png", 12, 73) &&
              load(a.pause24, "Pause24.png") && load(a.pause12, "Pause12.png") &&
              load(a.clef, "Schlussel.png", 27, 97) && load(a.brace, "KlammerWhite.png") &&
              load(a.lower, "UntereKante.png") && load(a.upper, "ObereKante.png") &&
              load(a.right, "RechteKante.png") && load(a.corner, "LinkeKante.png");
    a.font = loadFont(ArchivePrefix + "times.ttf", 52);
    if (!ok || !a.font) return 1;

    Image canvas(1020, 500);
    d::setTarget(&canvas);
    // Alpha blending is what makes the beam and tie alphas visible.
    d::setBlend(d::Blend::Alpha);
    for (float z : {10.0f, 8.0f, 4.0f}) {
        // Untimed frames warm caches before the batches are measured.
        for (int warm = 0; warm < 20; ++warm) drawBar(a, z);
        // The median of many short batches, so that pauses of the machine do not count.
        std::vector<double> perFrame;
        for (int batch = 0; batch < 60; ++batch) {
            const int frames = 20;
            const auto t0 = std::chrono::steady_clock::now();
            for (int f = 0; f < frames; ++f) drawBar(a, z);
            const auto t1 = std::chrono::steady_clock::now();
            // Microseconds per frame for one batch of 20 frames.
            perFrame.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / frames);
        }
        // After sorting, index 30 of the 60 batches is the median and front() is the fastest.
        std::sort(perFrame.begin(), perFrame.end());
        // At 250 frames a second, µs × 250 / 1e6 × 100 gives the share of a core; for example, 400
        // µs gives 10 %.
        std::printf("scale %2.0f: %7.1f us per frame (median), %7.1f us fastest batch; 250 frames/s use %.1f %% of a core\n",
                    double(z), perFrame[perFrame.size() / 2], perFrame.front(), perFrame[perFrame.size() / 2] * 250 / 1e4);
    }
    return 0;
}
