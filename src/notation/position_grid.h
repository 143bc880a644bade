#pragma once
// The position grid: the bar on display tick by tick (96 ticks to a whole note). For every tick
// at which a note or rest begins, what begins there on each staff; once laid out, the screen x of
// every tick. Index 0 of the per-staff arrays is the upper staff, 1 the lower.
#include "platform/program/owned.h"

struct PosTyp {
    float X = 0;              // screen x of this tick (set by the layout)
    int Belegt = 0;           // 1 when a note or rest begins here on either staff
    float S_Y[2] = {0, 0};    // y of the note head, or of a rest's staff top line
    int S_Lang[2] = {0, 0};   // length in ticks of what begins here (0: nothing)
    int S_Note[2] = {0, 0};   // staff-line code of the Note line (-1 for a rest)
    int S_NotenTyp[2] = {0, 0};  // 1 note, 2 rest, 0 nothing
    int S_Bogen[2] = {0, 0};  // 1 when the note is tied to the previous note of its staff

    static constexpr int FeldGroesse = 200;
    // Longest note or rest a Note line may give: the layout counts 9999 for a staff without an
    // entry, and sums, square roots and tied lengths stay far from overflowing below it.
    static constexpr int MaxNotenLaenge = 9999;
    static Owned<"notation", PosTyp> PosFeld[FeldGroesse];

    // --- position_grid.cpp ------------------------------------------------------------------
    // Empties the grid for a new bar: slots 0 to T + 5 of the current metre (and every slot a
    // Note line filled since the last reset).
    static void ResetFeld();
    // Test seam: every slot back to its state at start-up, the positions and heights too
    // (ResetNotationState).
    static void ResetGanzesFeld();
    // Enters one Note line (staff 1 or 2). Lines outside the grid or the two staves are ignored,
    // and so are lengths outside 0 to MaxNotenLaenge (with a trace line).
    static void SetPosFeld(int pos, int kind, int length, int line, int tie, int staff);
    // Screen x of a tick; a negative tick counts back from the bar's end, placed before its start.
    static int GetXPos(int tick);
    // Scale units below the staff's top line for a staff-line code (rests use -1: the top line).
    static int StufeVonNote(int line);

    // --- layout.cpp -------------------------------------------------------------------------
    // Gives ticks 0 to T + 1 their x and builds the note, rest, ledger, beam, tie, triplet and
    // counting elements.
    static void ArrangeFeld();

    // --- beams.cpp --------------------------------------------------------------------------
    static void BalkenErstellen();
    // Builds the group of beamed notes (or the lone flagged note) beginning at start on staff
    // index 0 or 1; returns the tick at which collecting stopped.
    static int BalkenWeiter(int start, int staff);

    // --- ties.cpp, triplets.cpp, counting.cpp -------------------------------------------------
    // Tie arcs; each tied note's length is moved onto the first note of its chain.
    static void HalteBogen();
    static void TriolenErstellen();
    // Counting syllables under the upper staff; the style is the setting "ZaehlArt" of [MIDI].
    static void ZaehlenHinzuFuegen();
};
