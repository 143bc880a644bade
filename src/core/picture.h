#pragma once
// Whether the main window's canvas shows what it should. Whatever changes something the canvas
// shows (a tap's mark, the bar and its layout, the sheet's geometry, the editor's selection, the
// drum grid, the preselection's lists and drag, the listening exercise's pictures, the window's
// size, the mode and the run switches) calls PictureChanged where it changes it, in the layer that
// keeps that state. The timer's tick draws the canvas only when the picture is out of date, so a
// tick with nothing changed draws nothing and compares nothing.

// Something the canvas shows has changed: the next tick draws it.
void PictureChanged();
// True when something changed since the canvas was last drawn (or every tick draws, below).
bool PictureOutOfDate();
// The canvas is being drawn from the state as it is now: a change from here on, the drawing's own
// included (the score's dropping of a row, the lesson's next step), needs another drawing.
void PictureDrawn();

// Sets a value the canvas shows, for the layer that keeps it (the run switches, the sheet's
// geometry, a drum cell): the picture is out of date only when the value changes.
template <typename T>
void SetzeGezeigt(T& feld, T wert) {
    if (feld == wert) return;
    feld = wert;
    PictureChanged();
}

// Test seam: every tick draws, whether something changed or not, as before drawing on change;
// the frames on the screen must be the same either way.
void DrawAtEveryTick(bool on);
