#pragma once
// Where the sheet and the staves lie on the canvas, in pixels, as multiples of one drawing scale.
// Vertical positions on a staff count in scale units below its top line; its lines lie at 0, 2,
// 4, 6 and 8.

extern float Zoom;         // pixels per scale unit
extern int SystemAbstand;  // top line of the upper staff to top line of the lower, in scale units
extern int BlattOben;      // y of the sheet's top edge
extern int BlattLinks;     // x of the sheet's left edge
extern int BlattBreite;    // width of the sheet
extern int BlattHoehe;     // height of the sheet
extern int NotenOffsetX;   // sheet's left edge to grid slot 0 (tick 0)
extern int NotenOffsetY;   // sheet's top edge to the upper staff's top line
extern int PanelHoehe;     // height kept free below the canvas for the panel of the current mode

// The main window's client height in pixels, kept up to date by the main window. While it is 0
// (no main window yet) the scale that SetzeZoom is asked for stays.
extern int MainWindowHeight;

// Sets the scale, lowered while the sheet (45 scale units) does not fit into the main window's
// height less PanelHoehe and 30 (not in the drum pattern editor), and the sizes derived from it.
void SetzeZoom(int z);

// Test seam: every value above back to its value at start-up (ResetNotationState).
void SetzeBlattGeometrieZurueck();
