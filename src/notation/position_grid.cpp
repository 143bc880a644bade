/*
 * Keeps the fixed 200-slot tick grid. SetPosFeld fills a slot per staff as Note lines are read,
 * ResetFeld empties the grid between bars, and GetXPos reads the x values that the layout writes
 * later. hoechsterGefuellt links filling and resetting, so that a slot past the current bar's end
 * is still cleared. Each change marks the picture changed.
 */
#include "notation/position_grid.h"

#include <algorithm>
#include <cstdio>

#include "core/picture.h"
#include "core/time_base.h"
#include "notation/sheet_geometry.h"

PosTyp PosTyp::PosFeld[PosTyp::FeldGroesse];

namespace {
// Highest slot that SetPosFeld filled since the last reset; a bar read with a Note line past its
// end would otherwise leave that slot behind for the next, longer bar.
int hoechsterGefuellt = -1;
}

void PosTyp::ResetFeld() {
    // Clears up to T + 5 or the highest filled slot, whichever is larger, capped at the last slot;
    // with T = 96 and a line at tick 150, slots 0 to 150 are cleared. S_Y and S_Note stay as they
    // were.
    int ende = std::min(std::max(TaktLaenge() + 5, hoechsterGefuellt), FeldGroesse - 1);
    for (int i = 0; i <= ende; ++i) {
        PosTyp& p = PosFeld[i];
        p.X = 0;
        p.Belegt = 0;
        for (int s = 0; s < 2; ++s) {
            p.S_NotenTyp[s] = 0;
            p.S_Lang[s] = 0;
            p.S_Bogen[s] = 0;
        }
    }
    hoechsterGefuellt = -1;
    PictureChanged();  // the bar's x positions go
}

void PosTyp::ResetGanzesFeld() {
    for (PosTyp& p : PosFeld) p = PosTyp{};
    hoechsterGefuellt = -1;
    PictureChanged();
}

int PosTyp::StufeVonNote(int line) {
    switch (line) {
        case 0: return 10;
        case 1: return 9;
        case 2: return 8;
        case 3: return 7;
        case 4: return 6;
        case 5: return 5;
        case -2: return 2;
        default: return 0;
    }
}

void PosTyp::SetPosFeld(int pos, int kind, int length, int line, int tie, int staff) {
    if (pos < 0 || pos >= FeldGroesse || (staff != 1 && staff != 2)) return;
    if (length < 0 || length > MaxNotenLaenge) {
        std::printf("SetPosFeld: length %d at tick %d cannot be laid out, the note is left out\n", length, pos);
        return;
    }
    PosTyp& p = PosFeld[pos];
    int s = staff - 1;
    p.Belegt = 1;
    p.S_Lang[s] = length;
    // A rest gets line -1, so StufeVonNote gives 0 and its y is the staff's top line.
    if (kind == 2) line = -1;
    p.S_Note[s] = line;
    p.S_Y[s] = float(NotenOffsetY + BlattOben) + float(StufeVonNote(line) + s * SystemAbstand) * Zoom;
    p.S_NotenTyp[s] = kind;
    p.S_Bogen[s] = tie;
    hoechsterGefuellt = std::max(hoechsterGefuellt, pos);
}

int PosTyp::GetXPos(int tick) {
    if (tick >= 0) return int(PosFeld[std::min(tick, FeldGroesse - 1)].X);
    int t = TaktLaenge();
    // Tick -4 in a 96-tick bar reads slot 92, placed as far before tick 0's x as it lies before
    // the bar's end.
    int i = std::clamp(tick + t, 0, FeldGroesse - 1);
    return int(PosFeld[i].X - PosFeld[t].X + float(NotenOffsetX + BlattLinks));
}
