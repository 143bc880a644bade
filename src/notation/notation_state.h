#pragma once
// Everything the notation keeps from one call to the next, back to its state at start-up: the
// position grid, the display list, the sheet geometry and the editor's selection. The pictures
// and the font loaded at start-up stay. Test seam: tests start every case from a clean state.
void ResetNotationState();
