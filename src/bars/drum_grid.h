#pragma once
// The drum grid: the current drum pattern as the drum editor shows it, ten drum rows over the
// columns of one bar, each cell empty or a velocity step 1 to 8 (velocity 15 x step). The grid and
// the pattern DrumListe (drum_pattern.h) change together: every edit of the grid rebuilds the list
// at once, and the list, which the bar scheduling reads at every bar, is what plays and what is
// saved.
//
// Columns: the bar has DrumSpalten() columns, DrumRaster per quarter note; column c lies at tick
// 24 x c / DrumRaster, and an event at tick P lies in column P x DrumRaster / 24.

#include "bars/bars_state.h"  // Bars.DrumFeld, indexed [column][row]: 0 empty, else the velocity step

// Columns of the bar for the current metre and DrumRaster, at most DrumFeldSpalten.
int DrumSpalten();

// DrumListe from the grid: by column, then row, one event per filled cell of the bar.
void DrumGridToEvents();
// Sets cell [spalte][zeile] of the grid to stufe (0 empty, else a velocity step 1 to 8) and
// DrumListe from the grid; a cell outside the grid changes nothing.
void SetzeDrumZelle(int spalte, int zeile, int stufe);
// Enters DrumListe into the grid (not cleared first), then tells the drum panel
// (the hook DrumGridGefuellt). Events outside the grid are not shown.
void DrumEventsToGrid();
// Empties DrumListe and the grid.
void ResetDrumGrid();
