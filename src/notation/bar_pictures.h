#pragma once
// Bar pictures cut out of a drawn sheet (the preselection view's thumbnails, the listening
// exercise's four bars) and the raised, shadowed boxes that frame them.
#include <optional>

#include "platform/drawing/drawing.h"

// Grabs the bar that DrawTakt has drawn on the current drawing target (before it is presented)
// into a new picture: from the sheet's left edge to four scale units past the bar's end, or to
// the end of its texts (a thumbnail's caption) when they reach further, as high
// as the upper staff with its counting syllables, and the lower staff when the bar has one.
// A bar wider than maxBreite loses its clef area first, then its start, but keeps its end.
// None when there is nothing to grab. Leaves the scale at 1 and the colour black.
std::optional<platform::Picture> TaktFotoMachen(int maxBreite);

// Draws the bar on display (the grid, elements and geometry as they are now) with DrawTakt on a
// scratch sheet of its own and grabs it with TaktFotoMachen(maxBreite). The canvas keeps what it
// shows, and the previous drawing target stays current afterwards.
std::optional<platform::Picture> TaktFotografieren(int maxBreite);

// A raised, shadowed box at (x, y) of w x h, its inner field in the quality colour farbCode.
// Negative sizes draw to the left of / above the corner. Leaves the blend mode solid.
void DrawRahmen(int x, int y, int w, int h, int farbCode);
