// Horizontal layout of the bar: every tick gets its screen x (square-root spacing spread over the
// sheet's width), then the display elements are built in a fixed order.
#include <algorithm>
#include <cmath>

#include "core/picture.h"
#include "core/time_base.h"
#include "notation/display_elements.h"
#include "notation/notation_hooks.h"
#include "notation/position_grid.h"
#include "notation/sheet_geometry.h"

namespace {

// Length that decides an occupied slot's advance: the shorter of the two staves' lengths, a
// staff without an entry counting as 9999.
int schrittLaenge(const PosTyp& p) {
    int a = p.S_Lang[0] == 0 ? 9999 : p.S_Lang[0];
    int b = p.S_Lang[1] == 0 ? 9999 : p.S_Lang[1];
    return std::min(a, b);
}

// Raw x positions (before scaling) of slots 0 to T + 1; returns the running total at the bar's end.
float roheAbstaende(int t) {
    PosTyp* feld = PosTyp::PosFeld;
    float summeX = 0;
    int summeLaengen = 0;
    int letzter = 0;
    if (feld[t + 1].Belegt != 1) feld[t + 1].X = 0;
    for (int i = 0; i <= t; ++i) {
        if (feld[i].Belegt != 1) continue;
        feld[i].X = summeX;
        int laenge = schrittLaenge(feld[i]);
        summeLaengen += laenge;
        summeX += std::sqrt(float(120 * laenge));
        letzter = i;
    }
    // A bar that is not filled: the remaining ticks advance by the average step so far.
    if (summeLaengen != t) {
        int m = summeLaengen == 0 ? 3 : int(summeX / float(summeLaengen));
        for (int i = letzter + 1; i <= t; ++i) summeX += float(m);
    }
    feld[t].X = summeX;
    // Empty slots lie evenly between their occupied neighbours (the bar's end counting as one).
    int vorher = 0;
    for (int i = 0; i <= t + 1; ++i) {
        if (feld[i].Belegt != 1 && i != t) continue;
        for (int k = 1; k < i - vorher; ++k)
            feld[vorher + k].X = feld[vorher].X + float(k) * (feld[i].X - feld[vorher].X) / float(i - vorher);
        vorher = i;
    }
    return summeX;
}

void aufBlattVerteilen(int t, float summeX) {
    PosTyp* feld = PosTyp::PosFeld;
    const float z = Zoom;
    float f = 1.5f;
    float nenner = summeX * z;
    if (nenner > 0) {
        f = (float(BlattBreite - NotenOffsetX) - 4 * z - float(ZeitBasis.ZweiTakte) * 6 * z) * 10 / nenner;
        f = std::min(f, 1.5f);
    }
    for (int i = 0; i <= t + 1; ++i) feld[i].X = float(BlattLinks + NotenOffsetX) + feld[i].X * f * 0.1f * z;

    if (ZeitBasis.ZweiTakte != 1) return;
    // A double bar opens a gap of 6 scale units in its middle for the middle bar line.
    int haelfte = t / 2;
    for (int i = haelfte; i <= t + 1; ++i) feld[i].X += 6 * z;
    if (haelfte >= 1 && feld[haelfte - 1].Belegt == 0) {
        int p = -1;
        for (int i = haelfte - 1; i >= 0; --i)
            if (feld[i].Belegt == 1) {
                p = i;
                break;
            }
        int n = haelfte - p - 1;
        for (int d = 1; d <= n; ++d) feld[p + d].X += float(d) * 6 * z / float(n);
    }
}

void notenUndPausen(int t) {
    const float z = Zoom;
    for (int i = 0; i <= t; ++i) {
        const PosTyp& p = PosTyp::PosFeld[i];
        if (p.Belegt != 1) continue;
        for (int s = 0; s < 2; ++s) {
            int typ = p.S_NotenTyp[s];
            int laenge = p.S_Lang[s];
            if (typ == 2 || (typ == 1 && (laenge == 16 || laenge > 23)))
                BildElement::TypFinden(int(p.X), int(p.S_Y[s]), laenge, typ, p.S_Bogen[s], i);
            if (typ == 1 && p.S_Note[s] == 0)
                BildElement::AddElement(int(p.X - 1.75f * z), int(p.S_Y[s]), BILD_HILFSLINIE, i, 0, 0, "", 0);
        }
    }
}

}  // namespace

void PosTyp::ArrangeFeld() {
    const int t = TaktLaenge();
    PictureChanged();  // every tick's x and the elements built anew
    float summeX = roheAbstaende(t);
    aufBlattVerteilen(t, summeX);
    notenUndPausen(t);

    BalkenErstellen();
    HalteBogen();  // after the beams: they show the notes as written
    TriolenErstellen();
    ZaehlenHinzuFuegen();
    // The grid is final, with the tied lengths merged: the run builds its expectations from it.
    LayoutFertig();
}
