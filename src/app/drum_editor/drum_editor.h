#pragma once
// The drum pattern editor (mode 10): the drum grid (bars/drum_grid.h) on the canvas, its mouse
// and list actions, and the drum panel's gadgets.
#include <string>

#include "bars/action_io.h"
#include "bars/drum_grid.h"
#include "platform/program/owned.h"

// Layout on the canvas, in pixels. Row r lies from DrumGitterY + (r + 1) x DrumZeilenHoehe down,
// column c from DrumGitterX + DrumNamenBreite + c x DrumZellenBreite across.
extern Owned<"app", int> DrumGitterX;       // left edge of the grid (the caption column starts here)
extern Owned<"app", int> DrumGitterY;       // top edge of the grid (the header row starts here)
extern Owned<"app", int> DrumNamenBreite;   // width of the caption column
extern Owned<"app", int> DrumZeilenHoehe;   // height of the header row and of each row
extern Owned<"app", int> DrumZellenBreite;  // width of a column; the drawing sets it for the metre

extern Owned<"app", int> DrumKlickSpalte;  // column of the cell clicked last (its velocity is shown); -1 none
extern Owned<"app", int> DrumKlickZeile;   // its row
extern Owned<"app", int> DrumWahlZeile;    // the row whose instrument the instrument list is choosing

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

// The open action in the drum editor: asks for a pattern file (proposing aktDatei when it is one,
// else the user folder) and loads it into the editor. aktDatei holds the answer afterwards.
void LoadDrumPatternAction(std::string& aktDatei, const DateiFrage& frage);
// Loads the pattern at path with LoadDrumPattern(path, flag) when the file exists.
void LoadBeat(const std::string& path, int flag);
