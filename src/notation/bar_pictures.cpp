#include "notation/bar_pictures.h"

#include <algorithm>
#include <cmath>

#include "core/time_base.h"
#include "notation/display_elements.h"
#include "notation/draw_sheet.h"
#include "notation/note_pictures.h"
#include "notation/position_grid.h"
#include "notation/quality_colours.h"
#include "notation/sheet_geometry.h"

namespace draw = platform::draw;

namespace {

// Where the bar's texts end on the sheet, in pixels: a thumbnail's caption, its file name, reaches
// past the end of a short bar. A pixel or two more for the last glyph's edge; 0 without texts.
int textEnde() {
    const float c = 0.1f * Zoom;  // as the sheet draws its texts
    float ende = 0;
    for (const BildElement& e : BildElement::BildListe) {
        if (e.Typ != BILD_TEXT) continue;
        draw::setFont(ElementFont.get());
        ende = std::max(ende, e.X + draw::textWidth(e.T) * e.B * c + 2);
    }
    return int(std::ceil(ende));
}

}  // namespace

std::optional<platform::Picture> TaktFotoMachen(int maxBreite) {
    draw::setScale(1, 1);
    draw::setColor(0, 0, 0);

    // From the sheet's left edge to 4 scale units past the bar's end, and on to the end of its
    // texts when they reach further.
    const int taktBreite = int(4 * Zoom - float(BlattLinks) + float(PosTyp::GetXPos(TaktLaenge())));
    if (taktBreite < 0) return std::nullopt;
    const int breite = std::max(taktBreite, textEnde() - BlattLinks);
    // The upper staff with its syllables, and the lower staff when there is one.
    const int hoehe = int(float(18 + 20 * ZeitBasis.ZweiSysteme) * Zoom);

    int links = BlattLinks;
    int w = breite;
    if (breite >= maxBreite) {
        w = maxBreite;
        if (maxBreite < breite - 39)
            links = BlattLinks + 40;  // leave out the clef's area
        else
            links = BlattLinks + breite - maxBreite;  // keep the bar's end in the picture
    }

    platform::Picture bild;
    if (!draw::grabPicture(bild, links, BlattOben, w, hoehe)) return std::nullopt;
    return bild;
}

std::optional<platform::Picture> TaktFotografieren(int maxBreite) {
    // Big enough for the whole sheet and for the grabbed region, whatever the canvas's size.
    static platform::Image skizze;
    const int rechts = std::max(BlattLinks + BlattBreite + 5, PosTyp::GetXPos(TaktLaenge()) + int(4 * Zoom));
    const int w = std::clamp(rechts + 10, 1, 4000);
    const int h = std::clamp(BlattOben + std::max(BlattHoehe, int(38 * Zoom)) + 10, 1, 4000);
    if (skizze.width != w || skizze.height != h) skizze = platform::Image(w, h);

    platform::Image* vorher = draw::target();
    draw::setTarget(&skizze);
    draw::setBlend(draw::Blend::Alpha);
    draw::cls();
    draw::setColor(255, 255, 255);
    DrawTakt();
    std::optional<platform::Picture> bild = TaktFotoMachen(maxBreite);
    draw::setTarget(vorher);
    return bild;
}

void DrawRahmen(int x, int y, int w, int h, int farbCode) {
    draw::setBlend(draw::Blend::Alpha);
    draw::setColor(55, 55, 55);
    for (int k = 0; k <= 4; ++k) {  // a soft shadow, 7 pixels right and 4 down
        draw::setAlpha(0.025f + 0.02f * float(k));
        draw::drawRect(float(x + 7), float(y + 4), float(w - 1 - k), float(h + 1 - k));
    }
    draw::setBlend(draw::Blend::Solid);
    draw::setAlpha(1);

    draw::setColor(212, 208, 200);  // the face
    draw::drawRect(float(x), float(y), float(w), float(h));

    auto rechteck = [](int rx, int ry, int rw, int rh) { draw::drawRect(float(rx), float(ry), float(rw), float(rh)); };
    // Light from the top left: white outer top and left edges, white inner bottom and right.
    draw::setColor(255, 255, 255);
    rechteck(x, y, w, 1);
    rechteck(x, y, 1, h);
    rechteck(x + 4, y + h - 4, w - 9, -1);
    rechteck(x + w - 4, y + 2, -1, h - 6);
    // Dark outer bottom and right edges, dark inner top and left.
    draw::setColor(64, 64, 64);
    rechteck(x, y + h, w, -1);
    rechteck(x + w, y, -1, h);
    rechteck(x + 5, y + 3, w - 11, 1);
    rechteck(x + 5, y + 3, 1, h - 9);
    draw::setColor(128, 128, 128);
    rechteck(x + 1, y + h - 1, w - 2, -1);
    rechteck(x + w - 1, y + 1, -1, h - 2);
    rechteck(x + 4, y + 2, w - 9, 1);
    rechteck(x + 4, y + 2, 1, h - 7);

    SetzeQualityColour(farbCode);  // the inner field
    rechteck(x + 5, y + 4, w - 11, h - 10);
}
