// Draws the settings dialog's toolbar strip "Toolbar2.png": ten icons of 48 x 48 side by side,
// 0 a gear (general settings), 2 "IN" (MIDI input), 3 "OUT" (MIDI output and tones); the other
// icons stay blank, which makes them separators. Writes the strip as an RGBA PNG file into the
// given folder.
//
// The drawing code (paths, FreeType rasterizer, canvas, materials and the gear) is the element
// picture generator's, compiled into this program so that both toolbars share one look; its own
// main() is renamed out of the way.
//
// Build and run through tools/make_settings_toolbar.sh (same packages as the element pictures).

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define main make_element_pictures_main
#include "make_element_pictures.cpp"
#undef main
#pragma GCC diagnostic pop

namespace {

// A MIDI socket seen from the front: metal ring, dark face, five pins on the upper half circle
// and the key notch at the bottom, centred on (cx, cy).
void midiSocket(Canvas& c, double cx, double cy)
{
    const Path ring = circle(cx, cy, 14);
    shape(c, ring, kSteel, cy - 14, cy + 14);
    const Path face = circle(cx, cy, 10.5);
    c.fill(face, radial(cx, cy - 3, 13, {{0, rgb(0x3a424d)}, {1, rgb(0x15191e)}}));
    c.stroke(face, 1.0, solid(kSteel.line));
    for (int i = 0; i < 5; ++i) {
        const double a = (180 + 45 * i) * M_PI / 180;
        const double px = cx + 6.2 * std::cos(a), py = cy + 6.2 * std::sin(a) + 1.5;
        c.fill(circle(px, py, 1.7), radial(px - 0.5, py - 0.5, 2.2, {{0, rgb(0xfff3c4)}, {1, kGold.bottom}}));
    }
    c.fill(rect(cx - 1.8, cy + 7.5, 3.6, 3.5), solid(kSteel.bottom));
}

// A word in white on a coloured plate along the bottom of the icon.
void wordPlate(Canvas& c, const std::string& word, const Material& m)
{
    const Path plate = roundRect(6.5, 33.5, 35, 13, 3.5);
    shape(c, plate, m, 33, 47);
    gloss(c, plate, 33, 40, 0.35f);
    double width = 0;
    for (char ch : word) width += letter(kSansBold, (unsigned char)ch, 11.5).advance;
    double x = 24 - width / 2;
    for (char ch : word) {
        const Glyph g = letter(kSansBold, (unsigned char)ch, 11.5);
        c.glyph(g, x, 44.3, solid(rgb(0xffffff)));
        x += g.advance;
    }
}

void midiInIcon(Canvas& c)
{
    midiSocket(c, 24, 16);
    wordPlate(c, "IN", kGreen);
}

void midiOutIcon(Canvas& c)
{
    midiSocket(c, 24, 16);
    wordPlate(c, "OUT", kBlue);
}

const IconDraw kSettingsIcons[10] = {
    gearIcon, nullptr, midiInIcon, midiOutIcon, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

void settingsStrip(Canvas& strip)
{
    for (int i = 0; i < 10; ++i) {
        if (!kSettingsIcons[i]) continue;
        Canvas icon(48, 48);
        kSettingsIcons[i](icon);
        Canvas framed(48, 48);
        framed.draw(icon.shadow(1.2, rgb(0x10141a, 0.28), 0, 1), 0, 0);
        framed.draw(icon, 0, 0);
        strip.draw(framed, i * 48, 0);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    Canvas strip(480, 48);
    settingsStrip(strip);
    return strip.writePng(std::string(argv[1]) + "/Toolbar2.png") ? 0 : 1;
}
