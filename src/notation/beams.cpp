// Beams and flags. Notes shorter than a quarter are drawn alone with a flag, or in groups under a
// common beam that never reaches past the beam unit (Raster) in which it starts. Stems always
// point up; beams lie above the heads.
#include <algorithm>

#include "core/time_base.h"
#include "notation/display_elements.h"
#include "notation/position_grid.h"
#include "notation/sheet_geometry.h"

namespace {

constexpr int MaxGruppe = 9;

bool balkenbar(const PosTyp& p, int s) {
    int l = p.S_Lang[s];
    return p.S_NotenTyp[s] == 1 && (l <= 12 || l == 18);
}

// Sixteenths, their triplets and dotted sixteenths carry a secondary beam.
bool sechzehntelArt(int laenge) { return laenge == 9 || laenge <= 6; }

// The beam unit; a bar without a positive one beams by the beat.
int balkenEinheit() {
    if (ZeitBasis.Raster > 0) return ZeitBasis.Raster;
    return ZeitBasis.Nenner > 0 && 96 / ZeitBasis.Nenner > 0 ? 96 / ZeitBasis.Nenner : 24;
}

struct Glied {
    float x, y;
    int slot, laenge, bogen;
};

void einzelneNote(const Glied& g) {
    auto bild = [&](int typ) { BildElement::AddElement(int(g.x), int(g.y), typ, g.slot, 0, 0, "", g.bogen); };
    auto punkt = [&] { AddElementOhnePos(int(g.x), int(g.y), BILD_PUNKT, 0, 0, ""); };
    switch (g.laenge) {
        case 18: bild(BILD_ACHTEL); punkt(); break;
        case 12: case 8: bild(BILD_ACHTEL); break;
        case 9: bild(BILD_SECHZEHNTEL); punkt(); break;
        case 6: case 4: bild(BILD_SECHZEHNTEL); break;
        default: break;
    }
}

void gruppe(const Glied* g, int n) {
    const float z = Zoom;
    const Glied& a = g[0];
    const Glied& e = g[n];
    int ymin = int(a.y), ymax = int(a.y);
    for (int k = 1; k <= n; ++k) {
        ymin = std::min(ymin, int(g[k].y));
        ymax = std::max(ymax, int(g[k].y));
    }
    float dx = e.x - a.x;
    float steigung = dx != 0 ? (e.y - a.y) / dx : 0.0f;
    float d = 0;
    if (int(e.y) == ymin && int(a.y) == ymax) {
        steigung = std::max(steigung, -0.4f);  // rising (or flat)
    } else if (int(a.y) == ymin && int(e.y) == ymax) {
        steigung = std::min(steigung, 0.4f);  // falling
    } else {
        // Heads in the middle stick out above the line from first to last: lift the beam to
        // clear the last of them.
        for (int k = 0; k <= n; ++k) {
            float unterschied = g[k].y - (a.y + (g[k].x - a.x) * steigung);
            if (unterschied < 0) d = float(int(unterschied));
        }
    }
    auto balkenLinie = [&](float x) { return a.y - 7 * z + d + (x - a.x) * steigung; };

    BildElement::AddElement(int(a.x + 1.2f * z), int(a.y - 7 * z + d), BILD_BALKEN, -1, e.x + 1.2f * z,
                            balkenLinie(e.x), "", 0);
    for (int k = 0; k <= n; ++k) {
        BildElement::AddElement(int(g[k].x), int(g[k].y), BILD_KOPF, g[k].slot, 0, 0, "", g[k].bogen);
        if (g[k].laenge == 18 || g[k].laenge == 9) AddElementOhnePos(int(g[k].x), int(g[k].y), BILD_PUNKT, 0, 0, "");
        BildElement::AddElement(int(g[k].x + 1.2f * z), int(g[k].y), BILD_HALS, g[k].slot, 0,
                                balkenLinie(g[k].x) - g[k].y, "", 0);
    }

    // Secondary beams over runs of sixteenth-type notes; a lone one gets a stub.
    const float s = float(int(a.y - 7 * z + d));
    auto neben = [&](float x, float endX, float endOffset) {
        AddElementOhnePos(int(x + 1.2f * z), int(s + (x - a.x) * steigung), BILD_NEBENBALKEN, endX,
                          s + endOffset * steigung, "");
    };
    int l = 0;
    while (l <= n) {
        if (!sechzehntelArt(g[l].laenge)) {
            ++l;
            continue;
        }
        int r = l;
        while (r < n && g[r + 1].laenge <= 9 && g[r + 1].laenge != 8) ++r;
        if (r > l)
            neben(g[l].x, g[r].x + 1.2f * z, g[r].x - a.x);
        else if (l != n)
            neben(g[l].x, g[l].x + 3.2f * z, g[l].x - a.x + 2 * z);
        else
            neben(g[l].x, g[l].x - 0.8f * z, g[l].x - a.x - 2 * z);
        l = r + 1;
    }
}

}  // namespace

void PosTyp::BalkenErstellen() {
    const int t = TaktLaenge();
    for (int s = 0; s < 2; ++s) {
        int i = 0;
        while (i <= t) {
            if (PosFeld[i].Belegt == 1 && balkenbar(PosFeld[i], s))
                i = BalkenWeiter(i, s) + 1;
            else
                ++i;
        }
    }
}

int PosTyp::BalkenWeiter(int start, int staff) {
    const int t = TaktLaenge();
    const int einheit = balkenEinheit();
    Glied g[MaxGruppe];
    int n = 0;
    auto glied = [&](int i) {
        const PosTyp& p = PosFeld[i];
        return Glied{p.X, p.S_Y[staff], i, p.S_Lang[staff], p.S_Bogen[staff]};
    };
    g[0] = glied(start);
    int j = start + 1;
    for (; j <= t; ++j) {
        if (j % einheit == einheit - 1) break;  // the next tick begins a new beam unit
        int laenge = PosFeld[j].S_Lang[staff];
        if (laenge > 15 && laenge != 18) break;  // a quarter, quarter triplet or longer
        if (laenge == 0) continue;
        if (PosFeld[j].S_NotenTyp[staff] != 1) break;  // a rest
        if (n + 1 == MaxGruppe) {
            // A full group: the note at j begins the next one.
            --j;
            break;
        }
        g[++n] = glied(j);
    }
    if (n == 0)
        einzelneNote(g[0]);
    else
        gruppe(g, n);
    return j;
}
