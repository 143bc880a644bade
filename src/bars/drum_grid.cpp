/*
 * Converts between the grid Bars.DrumFeld and the hit list Bars.DrumListe. Each cell edit through
 * SetzeDrumZelle rebuilds the whole list from the grid, while DrumEventsToGrid writes the list's
 * hits into the grid.
 */
#include "bars/drum_grid.h"

#include <algorithm>

#include "bars/bars_hooks.h"
#include "bars/drum_pattern.h"
#include "core/picture.h"
#include "core/time_base.h"
#include "sound/samples.h"


namespace {

bool ImFeld(int spalte, int zeile) {
    return spalte >= 0 && spalte < DrumFeldSpalten && zeile >= 0 && zeile < DrumFeldZeilen;
}

}  // namespace

int DrumSpalten() {
    if (ZeitBasis.Nenner <= 0 || Bars.DrumRaster <= 0) return 0;
    // Columns per bar: 4/4 with raster 4 gives 4*4*4/4 = 16, and 7/8 with raster 2 gives 7*2*4/8 =
    // 7. 12/4 with raster 24 would give 288, which is clamped to 50.
    return std::clamp(ZeitBasis.Zaehler * Bars.DrumRaster * 4 / ZeitBasis.Nenner, 0, DrumFeldSpalten);
}

void DrumGridToEvents() {
    Bars.DrumListe.clear();
    const int n = DrumSpalten();
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < DrumFeldZeilen; ++r)
            if (Bars.DrumFeld[c][r] >= 1) {
                DrumEventTyp hit;
                hit.Note = DrumInstrumente[r];
                // Step 8 becomes velocity 120.
                hit.Volume = 15 * Bars.DrumFeld[c][r];
                // 24 ticks per quarter: raster 4, column 3 gives 96*3/4 = 72, then 72/4 = 18.
                hit.Pos = (96 * c / Bars.DrumRaster) / 4;
                Bars.DrumListe.push_back(hit);
            }
}

void DrumEventsToGrid() {
    // Raster 0 would divide by zero below, so no hits are entered. DrumSpalten guards the other
    // direction by returning 0.
    if (Bars.DrumRaster > 0) {
        for (const DrumEventTyp& hit : Bars.DrumListe) {
            // The inverse of the column's tick: tick 18 with raster 4 gives 72/24 = 3. The step is
            // velocity/15, so 105 gives 7 and 127 gives 8, while a velocity below 15 writes 0 and
            // empties the cell.
            const int spalte = hit.Pos * Bars.DrumRaster / 24;  // a tick between two columns: the earlier
            for (int r = 0; r < DrumFeldZeilen; ++r)
                if (DrumInstrumente[r] == hit.Note && ImFeld(spalte, r)) Bars.DrumFeld[spalte][r] = hit.Volume / 15;
        }
    }
    PictureChanged();  // the drum editor shows the grid
    DrumGridGefuellt();
}

void SetzeDrumZelle(int spalte, int zeile, int stufe) {
    if (spalte < 0 || spalte >= DrumFeldSpalten || zeile < 0 || zeile >= DrumFeldZeilen) return;
    SetzeGezeigt(Bars.DrumFeld[spalte][zeile], stufe);
    DrumGridToEvents();
}

void ResetDrumGrid() {
    Bars.DrumListe.clear();
    // Unlike DrumEventsToGrid, this does not fire DrumGridGefuellt.
    for (auto& spalte : Bars.DrumFeld) std::fill(std::begin(spalte), std::end(spalte), 0);
    PictureChanged();
}
