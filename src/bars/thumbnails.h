#pragma once
// Small pictures of bars for the preselection view, made in the background one bar per timer
// tick while the main window is idle (mode 0) or shows the preselection view (mode 11): first the
// built-in bars 1 to 600, then the user's numbered bars 0 to 399, and the user's bars again each
// time a restart is requested.
#include <array>
#include <optional>
#include <string>

#include "platform/drawing/drawing.h"

#include "bars/bars_state.h"  // TaktFotoAnzahl and the pictures' state

constexpr int GesamtFotosBis = 600;  // built-in bar n in slot n, 1 to 600
constexpr int EigeneFotosAb = 600;   // user bar n ("Takt236" n ".tkt") in slot 600 + n, n 0 to 399

// The pictures by slot (Bars.TaktFotos), the user-bar loading's phase and what the loaders keep
// from one tick to the next are BarsState's.

// The picture of one bar: a collection bar ("Takt0000" n), or a bar file. Takes the bar in
// picture mode (scale 4, sheet 330 wide, its file name as a caption, no expectations), so the bar
// text, grid, display elements and time base are those of the bar pictured afterwards, and the
// scale stays 4. None when the bar cannot be read.
std::optional<platform::Picture> TaktFotoLaden(const std::string& path);

// One step of loading the built-in bars; called on every timer tick.
void GesamtFotosLaden();
// One step of loading the user's bars; called on every timer tick right after GesamtFotosLaden.
void EigeneFotosLaden();
// Asks for the user's bars to be loaded again from the first slot, from the next tick on; a
// loading under way starts over.
void EigeneFotosNeuLaden();
