#pragma once
// Everything the bar layer keeps from one call to the next. BarsState holds the layer's own values
// (the drum pattern and its grid, the lesson steps chosen last, the bar pictures and their
// loading); its start values are those of start-up. The bar text and the lesson are SaveTyp's
// (save_typ.h), the last weights and status text those of their files; the bar collection read at
// start-up stays.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "bars/drum_event.h"
#include "platform/drawing/drawing.h"
#include "platform/program/owned.h"

constexpr int DrumFeldSpalten = 50;
constexpr int DrumFeldZeilen = 10;
constexpr int TaktFotoAnzahl = 1000;
inline constexpr int DrumRasterStart = 4;  // DrumRaster and DrumVolume at start-up
inline constexpr int DrumVolumeStart = 90;

struct BarsState {
    // --- the drum pattern (drum_pattern.h) ---
    std::vector<DrumEventTyp> DrumListe;  // the current pattern's hits, in file order
    int DrumLaenge = 0;                   // the pattern's length in ticks
    int DrumRaster = DrumRasterStart;     // the drum editor's cells per quarter note
    int DrumVolume = DrumVolumeStart;     // the drum volume

    // --- the drum grid (drum_grid.h) ---
    // The grid, indexed [column][row]: 0 empty, else the velocity step.
    int DrumFeld[DrumFeldSpalten][DrumFeldZeilen] = {};

    // --- lessons (lessons.h) ---
    // The numbers of the last four steps chosen, oldest first; kept across lessons.
    std::array<int, 4> LetzteSteps = {0, 0, 0, 0};

    // --- bar pictures (thumbnails.h) ---
    // 1 while a bar picture (thumbnail) is laid out and grabbed: taking a bar then adds the bar's
    // file name as a caption.
    int FotoModus = 0;
    // The pictures by slot; empty where a bar could not be read.
    std::array<std::optional<platform::Picture>, TaktFotoAnzahl> TaktFotos;
    // The user-bar loading: 0 idle, 1 (re)start requested, 2 loading. Set to 1 when the built-in
    // bars are done and each time the file requester opens to save a bar.
    int FotoLadePhase = 0;
    // Kept from one tick to the next: the number of the last built-in bar loaded, the slot the
    // user-bar loader filled last, and the clock time (SoundUhr) after which the next built-in
    // bar loads.
    int GesamtFotoNummer = 0;
    int EigeneFotoSlot = 0;
    int64_t NaechsteGesamtFotoZeit = 0;
};

extern Owned<"bars", BarsState> Bars;

// Back to the state at start-up: BarsState, the bar text and the lesson, the last weights and
// status text. The bar collection read at start-up stays. Test seam: tests start every case from
// a clean state.
void ResetBarsState();
