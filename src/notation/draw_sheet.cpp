/*
 * Draws the bar on display. DrawTakt clears the canvas, lays down the sheet's shadow edges, its
 * white face and the staff lines (a second staff when ZweiSysteme is 1), and the adjustment marks.
 * DrawAll then walks BildListe in order, drawing indices into NotenBilder as pictures and higher
 * kinds as shapes. An element turns red when it belongs to the editor's selected slot on the
 * selected staff. UeberBlatt draws over everything last. ZeichneHalteBogen builds tie arcs from
 * mirrored trails of ovals.
 */
#include "notation/draw_sheet.h"

#include <cmath>

#include "core/run_state.h"
#include "core/time_base.h"
#include "notation/display_elements.h"
#include "notation/editor_selection.h"
#include "notation/notation_hooks.h"
#include "notation/note_pictures.h"
#include "notation/position_grid.h"
#include "notation/quality_colours.h"
#include "notation/sheet_geometry.h"
#include "platform/drawing/drawing.h"

namespace draw = platform::draw;

namespace {

void tinte() { draw::setColor(1, 1, 1); }
void rot() { draw::setColor(255, 0, 0); }

// The element lies on the staff of the editor's selection (the upper staff lies above 21 units).
bool aufGewaehltemSystem(const BildElement& e) {
    // At Zoom 10 the boundary is canvas y 210. An EditorSystem other than 1 or 2 never selects
    // anything.
    float grenze = 21 * Zoom;
    return (EditorSystem == 1 && e.Y < grenze) || (EditorSystem == 2 && e.Y > grenze);
}

// The grid slot of a picture, found from its x: the first slot whose x lies less than a pixel
// from it, or the next one when that lies nearer.
int slotVonBild(const BildElement& e, int t) {
    // X is truncated before comparing, and only one following slot is checked. With slots at 99.5
    // and 100.2 and a picture at 100, the first is 0.5 away and the second 0.2, so the second is
    // returned. The FeldGroesse guard keeps i + 1 inside the grid.
    const float x = float(int(e.X));
    for (int i = 0; i <= t; ++i) {
        float d = std::fabs(PosTyp::PosFeld[i].X - x);
        if (d < 1.0f) {
            if (i + 1 < PosTyp::FeldGroesse && std::fabs(PosTyp::PosFeld[i + 1].X - x) < d) return i + 1;
            return i;
        }
    }
    return -1;
}

void bild(const BildElement& e, int t, float c) {
    draw::setScale(c, c);
    // Pictures find their slot from their x, while shapes in form compare OriginalPos. A shape
    // without a slot (-1) never turns red, since EditorPos must be 0 or more.
    bool gewaehlt = EditorPos >= 0 && slotVonBild(e, t) == EditorPos && aufGewaehltemSystem(e);
    gewaehlt ? rot() : tinte();
    draw::drawPicture(NotenBilder[e.Typ], e.X, e.Y);
}

void klammer(const BildElement& e, float c) {
    // The blend mode stays alpha for the elements drawn after the brace.
    draw::setBlend(draw::Blend::Alpha);
    // At Zoom 10 (c = 1) the brace is scaled 0.6 wide and 0.75 high in the bar editor, 0.875 high
    // elsewhere.
    draw::setScale(0.6f * c, (Lauf.SpielMode == Modus::TaktEditor ? 0.75f : 0.875f) * c);
    tinte();
    draw::drawPicture(NotenBilder[BILD_KLAMMER], e.X, e.Y);
}

void hauptBalken(const BildElement& e, float z) {
    // Five half-pixel-stepped lines above and below the body, at alpha 0 to 0.8, soften the edges.
    // The k = 0 pass draws at alpha 0.
    for (int k = 0; k <= 4; ++k) {  // soft edges above and below
        draw::setAlpha(0.2f * float(k));
        float d = 0.5f * float(k);
        draw::drawLine(e.X, e.Y - 3 + d, e.B, e.H - 3 + d);
        draw::drawLine(e.X, e.Y + 0.7f * z + 1 - d, e.B, e.H + 0.7f * z + 1 - d);
    }
    draw::setAlpha(1);
    for (float s = 0; s <= 0.7f * z; s += 0.5f) draw::drawLine(e.X, e.Y - 1 + s, e.B, e.H - 1 + s);
}

void nebenBalken(const BildElement& e, float z) {
    for (int k = 0; k <= 4; ++k) {
        draw::setAlpha(0.2f * float(k));
        float d = 0.5f * float(k);
        draw::drawLine(e.X, e.Y + 1.25f * z - 2 + d, e.B, e.H + 1.25f * z - 2 + d);
        draw::drawLine(e.X, e.Y + 1.95f * z - d, e.B, e.H + 1.95f * z - d);
    }
    draw::setAlpha(1);
    // Below a Zoom of about 2.86, 0.7 * z is under 2 and only the soft edges are drawn. At Zoom 10
    // the body is 11 lines, each one pixel longer on the right.
    if (0.7f * z >= 2)
        for (float s = 1; s <= 0.7f * z - 1; s += 0.5f)
            draw::drawLine(e.X, e.Y + 1.25f * z - 1 + s, e.B + 1, e.H + 1.25f * z - 1 + s);
}

void form(const BildElement& e, float z, float c) {
    draw::setScale(1, 1);
    bool gewaehlt = EditorPos >= 0 && EditorPos == e.OriginalPos && aufGewaehltemSystem(e);
    gewaehlt ? rot() : tinte();
    // Five lines span 8 units. A second staff adds SystemAbstand units, so a single-staff bar line
    // at Zoom 10 is 80 pixels.
    const float strichHoehe = float(ZeitBasis.ZweiSysteme * SystemAbstand + 8) * z;
    switch (e.Typ) {
        case BILD_TAKTSTRICH: draw::drawRect(e.X, e.Y, 0.2f * z, strichHoehe); break;
        case BILD_DICKER_STRICH: draw::drawRect(e.X, e.Y, 0.6666667f * z, strichHoehe); break;
        case BILD_WIEDERHOLUNG:
            draw::drawOval(e.X, e.Y + 4.5f * z, z, z);
            draw::drawOval(e.X, e.Y + 2.5f * z, z, z);
            break;
        // The dot is 0.75 units across, drawn 2.5 units right of and 0.375 units above the
        // element's origin.
        case BILD_PUNKT: draw::drawOval(e.X + 2.5f * z, e.Y - 0.375f * z, 0.75f * z, 0.75f * z); break;
        case BILD_TEXT:
            // A text's size is B times c, and its colour comes from H through the quality colours,
            // overriding the red or ink set above.
            draw::setScale(e.B * c, e.B * c);
            SetzeQualityColour(int(e.H));
            draw::setFont(ElementFont.get());
            draw::drawText(e.T, e.X, e.Y);
            break;
        case BILD_GANZE_PAUSE: draw::drawRect(e.X, e.Y + 2 * z, 4 * z, z); break;
        case BILD_HALBE_PAUSE: draw::drawRect(e.X, e.Y + 3 * z, 4 * z, z); break;
        case BILD_BALKEN: hauptBalken(e, z); break;
        case BILD_NEBENBALKEN: nebenBalken(e, z); break;
        case BILD_HALS: draw::drawRect(e.X, e.Y, 0.25f * z, e.H); break;
        case BILD_HILFSLINIE: draw::drawRect(e.X, e.Y, 4 * z, 1); break;
        case BILD_BOGEN: ZeichneHalteBogen(int(e.X), int(e.Y), int(e.B)); break;
        case BILD_TRIOLE:
            draw::setFont(ElementFont.get());
            draw::drawRect(e.X, e.Y - 2 * z, e.B, 1);
            draw::drawRect(e.X, e.Y - 2 * z, 1, 5);
            draw::drawRect(e.X + e.B, e.Y - 2 * z, 1, 5);
            draw::setScale(0.3f, 0.3f);
            // The "3" is centred over the bracket at x + B / 2, less half a unit.
            draw::drawText("3", e.X - 0.5f * z + 0.5f * e.B, e.Y - 4 * z);
            draw::setScale(1, 1);
            break;
        default: break;
    }
}

}  // namespace

void BildElement::DrawAll() {
    const float z = Zoom;
    const float c = 0.1f * z;
    const int t = TaktLaenge();
    tinte();
    for (const BildElement& e : BildListe) {
        // The brace needs its own scale, so it bypasses the picture path. Picture kinds at or
        // beyond NotenBilderAnzahl are skipped. Negative kinds go to form, which ignores kinds it
        // does not know.
        if (e.Typ == BILD_KLAMMER)
            klammer(e, c);
        else if (e.Typ >= 0 && e.Typ <= BILD_MAX_PICTURE) {
            if (e.Typ < NotenBilderAnzahl) bild(e, t, c);
        } else
            form(e, z, c);
    }
    // Whatever scale the last element set, the caller gets scale 1 back.
    draw::setScale(1, 1);
}

void ZeichneHalteBogen(int x, int y, int w) {
    struct Durchgang {
        float alpha, seite, dicke, von;
        int schritte;
    };
    const float z = Zoom;
    // Three passes widen the arc outward (2, 1, 0 pixels) at alphas 0.03, 0.06 and 0.1. At Zoom 10
    // the thicknesses are 2, 1.5 and 1; at Zoom 5 the last is 0 and is skipped.
    const Durchgang durchgaenge[3] = {
        {0.03f, 2, 0.2f * z, -2, 241},
        {0.06f, 1, 0.2f * z - 0.5f, -2, 241},
        {0.1f, 0, 0.2f * z - 1, 0, 234},
    };
    tinte();
    const float mitte = float(x + w + x) / 2;
    const float halb = float(w) / 2;
    constexpr float grad = 3.14159265f / 180;
    for (const Durchgang& d : durchgaenge) {
        if (d.dicke <= 0) continue;  // too thin at small scales
        draw::setAlpha(d.alpha);
        for (int i = 0; i < d.schritte; ++i) {
            // phi walks in 0.3-degree steps: 241 steps from -2 reach 70 degrees, 234 steps from 0
            // reach about 70. The radius shrinks linearly to 0 at 70, so the ends taper.
            float phi = d.von + 0.3f * float(i);
            float r = (70 - phi) * d.dicke / 70;
            // y runs from y + 20 at the middle to about y + 6.8 at 70 degrees. dx reaches about 94
            // percent of half the width.
            float yy = float(y) + 20 * std::cos(phi * grad) - r;
            float dx = halb * std::sin(phi * grad);
            draw::drawOval(mitte + d.seite + dx, yy, 2 * r, 2 * r);
            draw::drawOval(mitte - d.seite - dx, yy, 2 * r, 2 * r);
        }
    }
    draw::setAlpha(1);
}

void DrawTakt() {
    const float z = Zoom;
    const int t = TaktLaenge();
    draw::setClearColor(232, 232, 232);
    draw::cls();
    draw::setColor(255, 255, 255);

    // Shadow edges of the sheet.
    draw::setScale(1.11f * z, 0.1f * z);
    draw::drawPicture(UntereKante, float(BlattLinks), float(BlattHoehe + BlattOben - 1));
    draw::drawPicture(ObereKante, float(BlattLinks), float(BlattOben - 3));
    // At Zoom 10 the side edges are drawn unscaled; at any other zoom they are scaled by 0.1 * z
    // across and 0.1001001 * z down.
    if (z == 10.0f)
        draw::setScale(1, 1);
    else
        draw::setScale(0.1f * z, 0.1001001f * z);
    draw::drawPicture(RechteKante, float(BlattBreite + BlattLinks), float(BlattOben - 3));
    draw::drawPicture(LinkeKante, float(BlattLinks), float(BlattHoehe + BlattOben));

    draw::setScale(1, 1);
    draw::setColor(255, 255, 255);
    // The white face reaches 5 pixels past BlattBreite.
    draw::drawRect(float(BlattLinks), float(BlattOben), float(BlattBreite + 5), float(BlattHoehe));

    // Staff lines.
    tinte();
    // The lines run from 12 units left of slot 0 to the bar's end, each width truncated to whole
    // pixels. Five lines lie 2 units apart.
    const float breite = float(int(float(PosTyp::GetXPos(t)) - float(BlattLinks)));
    const float links = float(int(PosTyp::PosFeld[0].X)) - 12 * z;
    for (int k = 0; k <= 8; k += 2) {
        float y = float(BlattOben + NotenOffsetY) + float(k) * z;
        draw::drawRect(links, y, breite, 1);
        if (ZeitBasis.ZweiSysteme == 1) draw::drawRect(links, y + float(SystemAbstand) * z, breite, 1);
    }

    // The adjustment exercise marks its eight quarters.
    if (Lauf.JustierModus == 1)
        for (int tick = 0; tick <= 168; tick += 24)
            draw::drawRect(float(PosTyp::GetXPos(tick)), float(BlattOben) + 10 * z + float(NotenOffsetY), 1, 300);

    // The elements are drawn after the sheet and staff lines so that they lie on top of them.
    BildElement::DrawAll();

    // During a run: the tap marks, the score and the lesson's advance.
    UeberBlatt();
}
