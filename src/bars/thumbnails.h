#pragma once
// Small pictures of bars for the preselection view, made in the background one bar per timer
// tick while the main window is idle (mode 0) or shows the preselection view (mode 11): first the
// built-in bars 1 to 600, then the user's numbered bars 0 to 399, and the user's bars again each
// time a restart is requested.
#include <array>
#include <optional>
#include <string>

#include "platform/drawing/drawing.h"

constexpr int TaktFotoAnzahl = 1000;
constexpr int GesamtFotosBis = 600;  // built-in bar n in slot n, 1 to 600
constexpr int EigeneFotosAb = 600;   // user bar n ("Takt236" n ".tkt") in slot 600 + n, n 0 to 399

// The pictures by slot; empty where a bar could not be read.
extern std::array<std::optional<platform::Picture>, TaktFotoAnzahl> TaktFotos;

// The user-bar loading: 0 idle, 1 (re)start requested, 2 loading. Set to 1 when the built-in bars
// are done and each time the file requester opens to save a bar.
extern int FotoLadePhase;

// Kept from one tick to the next: the number of the last built-in bar loaded, the slot the
// user-bar loader filled last, and the clock time (SoundUhr) after which the next built-in bar
// loads. All 0 at start.
extern int GesamtFotoNummer;
extern int EigeneFotoSlot;
extern int64_t NaechsteGesamtFotoZeit;

// The picture of one bar: a collection bar ("Takt0000" n), or a bar file. Takes the bar in
// picture mode (scale 4, sheet 330 wide, its file name as a caption, no expectations), so the bar
// text, grid, display elements and time base are those of the bar pictured afterwards, and the
// scale stays 4. None when the bar cannot be read.
std::optional<platform::Picture> TaktFotoLaden(const std::string& path);

// One step of loading the built-in bars; called on every timer tick.
void GesamtFotosLaden();
// One step of loading the user's bars; called on every timer tick right after GesamtFotosLaden.
void EigeneFotosLaden();
