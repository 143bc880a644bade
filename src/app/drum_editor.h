#pragma once
// The drum pattern editor (mode 10): a grid of ten drum rows over the columns of one bar, each
// cell empty or a velocity step 1 to 8 (velocity 15 x step). The grid and the current pattern
// DrumListe change together: every edit of the grid rebuilds the list at once, and the list, which
// the bar scheduling reads at every bar, is what plays and what is saved.
//
// Columns: the bar has DrumSpalten() columns, DrumRaster per quarter note; column c lies at tick
// 24 x c / DrumRaster, and an event at tick P lies in column P x DrumRaster / 24.
#include <string>

#include "bars/action_io.h"

namespace platform {
struct Event;
}  // namespace platform

constexpr int DrumFeldSpalten = 50;
constexpr int DrumFeldZeilen = 10;
// The grid, indexed [column][row]: 0 empty, else the velocity step.
extern int DrumFeld[DrumFeldSpalten][DrumFeldZeilen];

// Layout on the canvas, in pixels. Row r lies from DrumGitterY + (r + 1) x DrumZeilenHoehe down,
// column c from DrumGitterX + DrumNamenBreite + c x DrumZellenBreite across.
extern int DrumGitterX;       // left edge of the grid (the caption column starts here)
extern int DrumGitterY;       // top edge of the grid (the header row starts here)
extern int DrumNamenBreite;   // width of the caption column
extern int DrumZeilenHoehe;   // height of the header row and of each row
extern int DrumZellenBreite;  // width of a column; the drawing sets it for the metre

extern int DrumKlickSpalte;  // column of the cell clicked last (its velocity is shown); -1 none
extern int DrumKlickZeile;   // its row
extern int DrumWahlZeile;    // the row whose instrument the instrument list is choosing

// Columns of the bar for the current metre and DrumRaster, at most DrumFeldSpalten.
int DrumSpalten();

// DrumListe from the grid: by column, then row, one event per filled cell of the bar.
void DrumGridToEvents();
// Enters DrumListe into the grid (not cleared first), then SetzeDrumGadgets. Events outside the
// grid are not shown.
void DrumEventsToGrid();
// Empties DrumListe and the grid.
void ResetDrumGrid();

// Shows tempo, metre, drum volume and resolution on the drum panel.
void SetzeDrumGadgets();

// Draws the editor on the current drawing target.
void DrawDrumEditor();
// A mouse press on the canvas at (x, y) with button (1 left): a caption opens the row's
// instrument list, a cell changes its step.
void DrumGridMouse(int x, int y, int button);

// The instrument list chose item index (note index + 35) for DrumWahlZeile; the list is hidden.
void DrumInstrumentAction(int index);
// The resolution list chose item index 0 to 3 (2, 3, 4 or 6 cells per quarter); the pattern is
// emptied. No choice (-1) empties the pattern and keeps the resolution.
void DrumRasterAction(int index);
// Runs the action of the instrument or resolution list when the event's source is one; false for
// any other source.
bool DrumEditorEvent(const platform::Event* event);

// The open action in the drum editor: asks for a pattern file (proposing aktDatei when it is one,
// else the user folder) and loads it into the editor. aktDatei holds the answer afterwards.
void LoadDrumPatternAction(std::string& aktDatei, const DateiFrage& frage);
// Loads the pattern at path with LoadDrumPattern(path, flag) when the file exists.
void LoadBeat(const std::string& path, int flag);
