// Drawing the drum editor: the sheet, a framed box, the grid with its header of beats and its
// captions of drum names, and the filled cells.
#include <string>

#include "app/drum_editor/drum_editor.h"
#include "app/graphics/pictures.h"
#include "bars/drum_pattern.h"
#include "core/time_base.h"
#include "notation/bar_pictures.h"
#include "notation/sheet_geometry.h"
#include "platform/drawing/drawing.h"
#include "sound/samples.h"

namespace draw = platform::draw;

namespace {

constexpr int ErsteDrumNote = 35;

// The cell width for the metre: narrower the more columns a bar has. Up to 12 it stays.
void SetzeZellenbreite() {
    const int m = ZeitBasis.Zaehler * Bars.DrumRaster;
    if (m >= 39)
        DrumZellenBreite = 15;
    else if (m >= 28)
        DrumZellenBreite = 20;
    else if (m >= 17)
        DrumZellenBreite = 30;
    else if (m >= 13)
        DrumZellenBreite = 40;
}

// The sheet with its shadow edges, as the notation draws it at scale 10.
void Blatt() {
    draw::setClearColor(232, 232, 232);
    draw::cls();
    draw::setColor(255, 255, 255);
    draw::setScale(1.11f * Zoom, 0.1f * Zoom);
    draw::drawPicture(UntereKante, float(BlattLinks), float(BlattHoehe + BlattOben - 1));
    draw::drawPicture(ObereKante, float(BlattLinks), float(BlattOben - 3));
    if (Zoom == 10.0f)
        draw::setScale(1, 1);
    else
        draw::setScale(0.1f * Zoom, 0.1001001f * Zoom);
    draw::drawPicture(RechteKante, float(BlattBreite + BlattLinks), float(BlattOben - 3));
    draw::drawPicture(LinkeKante, float(BlattLinks), float(BlattHoehe + BlattOben));
    draw::setScale(1, 1);
    draw::drawRect(float(BlattLinks), float(BlattOben), float(BlattBreite), float(BlattHoehe));
}

// The caption of a row: the drum name of its note; a note without a name shows its number.
std::string DrumName(int note) {
    const int k = note - ErsteDrumNote;
    if (k >= 0 && k < int(GMDrumNamen.size()) && !GMDrumNamen[k].empty()) return GMDrumNamen[k];
    return std::to_string(note);
}

// Header marks and captions.
void Texte(int n) {
    const int zellenLinks = DrumGitterX + DrumNamenBreite;
    // A resolution below 2 still steps forward, and a beat of no whole column counts every column.
    const int h = Bars.DrumRaster / 2 > 0 ? Bars.DrumRaster / 2 : 1;
    const int q =
        ZeitBasis.Nenner > 0 && Bars.DrumRaster * 4 / ZeitBasis.Nenner > 0 ? Bars.DrumRaster * 4 / ZeitBasis.Nenner : 1;
    for (int s = 0; s < n; s += h) {
        std::string text = "+";
        if (s % q == 0) text = std::to_string(int(float(s) / float(Bars.DrumRaster) * float(ZeitBasis.Nenner) * 0.25f + 1.0f));
        draw::drawText(text, float(zellenLinks) + float(DrumZellenBreite) * (float(s) + 0.4f),
                       float(DrumGitterY) + 0.25f * float(DrumZeilenHoehe));
    }
    for (int r = 0; r < DrumFeldZeilen; ++r)
        draw::drawText(DrumName(DrumInstrumente[r]), float(DrumGitterX + 10),
                       float(DrumGitterY) + (float(r) + 1.25f) * float(DrumZeilenHoehe));
}

void ZellenFarbe(int v) {
    static const int farben[8][3] = {{139, 173, 206}, {132, 172, 213}, {125, 171, 220}, {118, 170, 227},
                                     {111, 169, 234}, {104, 168, 241}, {97, 168, 248},  {90, 166, 255}};
    const int* f = farben[(v > 8 ? 8 : v) - 1];
    draw::setColor(f[0], f[1], f[2]);
}

}  // namespace

void DrawDrumEditor() {
    SetzeZoom(10);
    SetzeZellenbreite();
    const int n = DrumSpalten();
    const int w = DrumZellenBreite;
    const int zh = DrumZeilenHoehe;
    const int zellenLinks = DrumGitterX + DrumNamenBreite;

    draw::setBlend(draw::Blend::Alpha);
    draw::setAlpha(1);
    Blatt();
    DrawRahmen(DrumGitterX - 10, DrumGitterY - 10, 900, 11 * zh + 20, 13);

    // Caption column, header row and rows; then the cells.
    draw::setColor(130, 132, 152);
    draw::drawRect(float(DrumGitterX), float(DrumGitterY), float(DrumNamenBreite + n * w), float(11 * zh));
    draw::setColor(128, 134, 153);
    draw::drawRect(float(zellenLinks), float(DrumGitterY + zh), float(n * w), float(10 * zh));

    // Behind the captions of rows 0, 2, 4, 6 and 8.
    draw::setColor(255, 255, 255);
    for (int k = 1; k <= 9; k += 2) draw::drawPicture(DrumLinksBild, float(DrumGitterX), float(DrumGitterY + k * zh));

    draw::setColor(71, 71, 71);
    for (int k = 1; k <= 10; ++k)
        for (int dy : {4, 22}) {
            const float y = float(DrumGitterY + k * zh + dy);
            draw::drawLine(float(zellenLinks + 1), y, float(zellenLinks + n * w), y);
        }
    for (int c = 0; c <= n; ++c) {
        const float x = float(zellenLinks + c * w);
        draw::drawLine(x, float(DrumGitterY), x, float(DrumGitterY + 11 * zh));
    }

    draw::setColor(95, 101, 117);
    draw::drawRect(float(zellenLinks + 1), float(DrumGitterY + 23), float(n * w), 6);
    for (int k = 1; k <= 10; ++k) draw::drawRect(float(zellenLinks + 1), float(DrumGitterY + k * zh + 23), float(n * w), 6);

    // The texts twice: a soft halo, then crisp on top.
    draw::setFont(DrumFont.get());
    draw::setColor(220, 220, 220);
    draw::setBlend(draw::Blend::Alpha);
    draw::setAlpha(0.4f);
    Texte(n);
    draw::setBlend(draw::Blend::Mask);
    draw::setAlpha(1);
    Texte(n);

    for (int r = 0; r < DrumFeldZeilen; ++r)
        for (int c = 0; c < n; ++c) {
            const int v = Bars.DrumFeld[c][r];
            const int x = zellenLinks + c * w;
            const int y = DrumGitterY + (r + 1) * zh;
            if (v >= 1) {
                ZellenFarbe(v);
                draw::drawRect(float(x + 1), float(y + 5), float(w - 1), float(zh - 8));
                if (c == DrumKlickSpalte && r == DrumKlickZeile) {
                    draw::setColor(1, 1, 1);
                    draw::drawText(std::to_string(15 * v), float(x + 3), float(y + 3));
                }
            } else if (Bars.DrumRaster > 0 && c % Bars.DrumRaster == 0) {
                // An empty cell on a quarter note.
                draw::setColor(108, 114, 132);
                draw::drawRect(float(x + 1), float(y + 5), float(w - 1), float(zh - 8));
            }
        }
}
