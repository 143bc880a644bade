#pragma once
// What the windows keep from one event to the next besides their gadgets, back to its state at
// start-up: the current file, the last mouse position, the bar editor's tools and the toggle
// states, the drum editor's grid placement and clicked cell, the waiting slider, the preselection
// view's hits, selection and drag, the lesson browser's filter and mode, and the main window's size
// at creation. The gadgets themselves go with their windows. Test seam: tests start every case
// from a clean state.
void ResetWindowState();
