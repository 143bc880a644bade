#pragma once
// The drum pattern that accompanies a run and that the drum editor shows, and its file (".drm").
//
// File: one byte per character, lines told apart by their first five characters (exact case),
// other lines ignored; each value is a key, "=" and a decimal number, pairs separated by a blank:
//   Param N=4 Z=8 A=1 R=2 T=108.000000 V=90    denominator, numerator, double-bar flag (not read
//                                              back), cells per quarter, tempo, drum volume
//   Instr A=36 B=38 C=42 ... J=54              General MIDI note of each editor row A to J
//   Event P=0 N=36 V=105                       one hit: tick, note, velocity
// The row notes live in DrumInstrumente (sound/samples.h).
#include <string>
#include <vector>

#include "bars/action_io.h"

#include "bars/bars_state.h"  // the pattern: Bars.DrumListe, DrumLaenge, DrumRaster, DrumVolume
#include "bars/drum_event.h"

// The pattern's length in ticks, the drum editor's cells per quarter note and the drum volume, as
// a caller above this layer sets them. Nothing is derived from them ahead: the grid, the editor and
// the schedule read them when they need them.
void SetzeDrumLaenge(int ticks);
void SetzeDrumRaster(int raster);
void SetzeDrumVolume(int volume);

// Reads the pattern at path: its hits, length, cells per quarter, volume and row notes. With flag
// 1 (the drum editor) it also takes the pattern's metre and tempo as the current time base. A
// value that cannot be used keeps the previous one, with a trace line: a metre the bar grid
// cannot hold (MetrumNutzbar) keeps length and metre, cells per quarter outside 1 to 24, a tempo
// outside 1 to MaxTempo, a volume or row note outside 0 to 127 keep theirs; a hit outside 0 to
// MaxTaktLaenge ticks or with a note or velocity outside 0 to 127 is left out.
void LoadDrumPattern(const std::string& path, int flag);

// Writes the current pattern (metre, tempo and double-bar flag of the time base, DrumRaster,
// DrumVolume, DrumInstrumente, DrumListe) to path; false when that fails.
bool DrumPatternSchreiben(const std::string& path);

// The drum editor's save action: asks for a path (proposing aktDatei) and writes the pattern
// there. aktDatei holds the answer afterwards.
void SaveDrumPatternAction(std::string& aktDatei, const DateiFrage& frage);
