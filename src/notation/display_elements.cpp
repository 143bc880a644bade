/*
 * Builds the flat element list that the sheet draws. Each AddElement appends one element and calls
 * PictureChanged. TypFinden turns the length of an unbeamed note or rest into its picture and dot.
 * OriginalPosBei maps a canvas x back to the grid slot of the element drawn there.
 */
#include "notation/display_elements.h"

#include <cmath>

#include "core/picture.h"
#include "notation/sheet_geometry.h"

std::vector<BildElement> BildElement::BildListe;

void BildElement::AddElement(int x, int y, int kind, int slot, float b, float h, const std::string& text, int tie) {
    BildElement e;
    e.X = float(x);
    e.Y = float(y);
    e.Typ = kind;
    e.OriginalPos = slot;
    e.B = b;
    e.H = h;
    e.T = text;
    e.HalteBogen = tie;
    BildListe.push_back(std::move(e));
    // PictureChanged runs once for every element, not once per batch.
    PictureChanged();
}

void AddElementOhnePos(int x, int y, int kind, float b, float h, const std::string& text) {
    BildElement::AddElement(x, y, kind, -1, b, h, text, 0);
}

void BildElement::ResetListe() {
    BildListe.clear();
    PictureChanged();
}

void BildElement::TypFinden(int x, int y, int length, int kind, int tie, int slot) {
    const float z = Zoom;
    auto bild = [&](int typ, int px, int py, int bogen) { AddElement(px, py, typ, slot, 0, 0, "", bogen); };
    // Note lengths not listed here, such as eighths and sixteenths, draw nothing; the beam code
    // draws those.
    if (kind == 1) {
        switch (length) {
            case 16: case 24: bild(BILD_VIERTEL, x, y, tie); break;
            case 32: case 48: bild(BILD_HALBE, x, y, tie); break;
            case 64: case 96: bild(BILD_GANZE, x, y, tie); break;
            // The dot takes the note's own position, because the drawing step shifts every dot 2.5
            // units right of its origin.
            case 36: bild(BILD_VIERTEL, x, y, tie); bild(BILD_PUNKT, x, y, 0); break;
            case 72: bild(BILD_HALBE, x, y, tie); bild(BILD_PUNKT, x, y, 0); break;
            case 144: bild(BILD_GANZE, x, y, tie); bild(BILD_PUNKT, x, y, 0); break;
            default: break;
        }
        return;
    }
    if (kind != 2) return;
    // Rest dots sit 3 units below the rest's y. For half and whole rests they also sit 3 units to
    // the right, clear of the bar.
    const int punktY = int(float(y) + 3 * z);
    switch (length) {
        case 4: case 6: bild(BILD_SECHZEHNTELPAUSE, x, int(float(y) + 1.25f * z), 0); break;
        case 8: case 12: bild(BILD_ACHTELPAUSE, x, int(float(y) - 0.75f * z), 0); break;
        case 18:
            bild(BILD_ACHTELPAUSE, x, int(float(y) - 0.75f * z), 0);
            bild(BILD_PUNKT, x, punktY, 0);
            break;
        case 16: case 24: bild(BILD_VIERTELPAUSE, x, y, 0); break;
        case 36: bild(BILD_VIERTELPAUSE, x, y, 0); bild(BILD_PUNKT, x, punktY, 0); break;
        case 32: case 48: bild(BILD_HALBE_PAUSE, x, y, 0); break;
        case 72: bild(BILD_HALBE_PAUSE, x, y, 0); bild(BILD_PUNKT, int(float(x) + 3 * z), punktY, 0); break;
        case 64: case 96: bild(BILD_GANZE_PAUSE, x, y, 0); break;
        case 144: bild(BILD_GANZE_PAUSE, x, y, 0); bild(BILD_PUNKT, int(float(x) + 3 * z), punktY, 0); break;
        default: break;
    }
}

int BildElement::OriginalPosBei(int x) {
    // The first match in list order wins, not the nearest one. With elements at x 100 and 103, a
    // query at 102 returns the slot at 100. Elements without a slot (-1) are skipped.
    for (const BildElement& e : BildListe)
        if (e.OriginalPos >= 0 && std::fabs(e.X - float(x)) < 5.0f) return e.OriginalPos;
    return -1;
}
