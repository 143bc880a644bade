// Tie arcs, and tied lengths merged so that the run expects and sounds one long note.
#include "core/time_base.h"
#include "notation/display_elements.h"
#include "notation/position_grid.h"
#include "notation/sheet_geometry.h"

void PosTyp::HalteBogen() {
    const int t = TaktLaenge();
    const float z = Zoom;
    for (int s = 0; s < 2; ++s) {
        // Arcs: from the previous note or rest of the staff to the tied note.
        int vorher = 0;
        for (int i = 0; i <= t; ++i) {
            const PosTyp& p = PosFeld[i];
            if (p.Belegt != 1 || p.S_Lang[s] <= 0) continue;
            if (p.S_Bogen[s] == 1) {
                const PosTyp& v = PosFeld[vorher];
                AddElementOhnePos(int(v.X + 0.5f * z), int(v.S_Y[s] + 0.5f * z), BILD_BOGEN, p.X - z - v.X, 0, "");
            }
            vorher = i;
        }
        // Lengths: a tied note hands its length to the first note of its chain of ties and keeps 0,
        // so a chain of any length is one expected attack. A tie with no note before it is ignored.
        int kettenAnfang = -1;
        for (int i = 0; i <= t; ++i) {
            PosTyp& p = PosFeld[i];
            if (p.Belegt != 1 || p.S_NotenTyp[s] != 1) continue;
            if (p.S_Bogen[s] == 1 && kettenAnfang >= 0) {
                PosFeld[kettenAnfang].S_Lang[s] += p.S_Lang[s];
                p.S_Lang[s] = 0;
            } else {
                kettenAnfang = i;
            }
        }
    }
}
