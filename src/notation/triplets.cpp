// Triplet brackets: a group of notes (or rests) of a triplet length L starts at a multiple of
// 3 * L / 2 ticks and ends at the note after which the next multiple of its own 3 * length / 2
// is reached.
#include "core/time_base.h"
#include "notation/display_elements.h"
#include "notation/position_grid.h"
#include "notation/sheet_geometry.h"

namespace {

bool triolenLaenge(int l) { return l == 4 || l == 8 || l == 16 || l == 32 || l == 64; }

bool vielfaches(int wert, int von) { return von != 0 && wert % von == 0; }

}  // namespace

void PosTyp::TriolenErstellen() {
    const int t = TaktLaenge();
    const float z = Zoom;
    int letzteTriole = 0;  // kept from group to group and from the upper staff to the lower
    for (int s = 0; s < 2; ++s) {
        int i = 0;
        while (i <= t) {
            int l = PosFeld[i].S_Lang[s];
            if (!triolenLaenge(l) || !vielfaches(i, 3 * l / 2)) {
                ++i;
                continue;
            }
            int ende = -1;
            for (int j = i + 1; j <= t; ++j) {
                int lj = PosFeld[j].S_Lang[s];
                if (lj == 0) continue;
                if (triolenLaenge(lj)) letzteTriole = j;
                if (vielfaches(j + lj, 3 * lj / 2)) {
                    ende = j;
                    break;
                }
            }
            if (ende < 0) {
                ++i;
                continue;
            }
            float xi = PosFeld[i].X;
            AddElementOhnePos(int(xi + 0.5f * z), int(float(NotenOffsetY + BlattOben) + float(s * SystemAbstand) * z),
                              BILD_TRIOLE, z - xi + PosFeld[letzteTriole].X, 0, "");
            i = ende + 2;
        }
    }
}
