#pragma once
// Where the sheet and the staves lie on the canvas, in pixels, as multiples of one drawing scale.
// Vertical positions on a staff count in scale units below its top line; its lines lie at 0, 2,
// 4, 6 and 8.
#include "platform/program/owned.h"

extern Owned<"notation", float> Zoom;  // pixels per scale unit
// Top line of the upper staff to top line of the lower, in scale units.
extern Owned<"notation", int> SystemAbstand;
extern Owned<"notation", int> BlattOben;     // y of the sheet's top edge
extern Owned<"notation", int> BlattLinks;    // x of the sheet's left edge
extern Owned<"notation", int> BlattBreite;   // width of the sheet
extern Owned<"notation", int> BlattHoehe;    // height of the sheet
extern Owned<"notation", int> NotenOffsetX;  // sheet's left edge to grid slot 0 (tick 0)
extern Owned<"notation", int> NotenOffsetY;  // sheet's top edge to the upper staff's top line
// Height kept free below the canvas for the panel of the current mode.
extern Owned<"notation", int> PanelHoehe;

// The main window's client height in pixels, kept up to date by the main window. While it is 0
// (no main window yet) the scale that SetzeZoom is asked for stays.
extern Owned<"notation", int> MainWindowHeight;

// Sets the scale, lowered while the sheet (45 scale units) does not fit into the main window's
// height less PanelHoehe and 30 (not in the drum pattern editor), and the sizes derived from it.
void SetzeZoom(int z);

// Single values of the layout, set as they stand; nothing derived from them is computed again
// here. A mode sets the panel's height before it lays the window out again (WindowSizeChanged),
// the main window its height before it asks for the scale, the bar pictures the sheet's width.
void SetzePanelHoehe(int hoehe);
void SetzeSystemAbstand(int abstand);
void SetzeMainWindowHeight(int hoehe);
void SetzeBlattBreite(int breite);
// Puts back a scale kept earlier, as it stands: unlike SetzeZoom it neither lowers it to fit the
// window nor recomputes the sizes derived from it.
void ZoomWiederherstellen(int z);

// Test seam: every value above back to its value at start-up (ResetNotationState).
void ResetBlattGeometrie();
