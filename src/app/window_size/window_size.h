#pragma once
// Following the main window's size: called when the main window was resized, once at start-up
// and whenever the mode switch sets up a mode.

// Minimum client size of the main window.
constexpr int MinFensterBreite = 1020;
constexpr int MinFensterHoehe = 500;

// Stops the chain of bars as the toolbar's Stop does, keeps the window at its minimum size, fits
// the drawing scale to the height, places the canvas (x 20, y 0, the window's width less 40, its
// height less PanelHoehe), lays the bar out again and redraws.
void WindowSizeChanged();
