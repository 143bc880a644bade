#pragma once
// The time base of the bar on display: metre, grid unit, tempo and staff count from its header
// lines, and the milliseconds per tick, beat and bar derived from them. Single precision, as
// every writer computes it.

extern int Zaehler;                // time-signature numerator
extern int Nenner;                 // time-signature denominator; a beat is 96 / Nenner ticks
extern int ZweiTakte;              // 1: the bar is two bars written as one
extern int ZweiSysteme;            // 1: the bar has two staves
extern int Raster;                 // beam and editor grid unit in ticks
extern float Tempo;                // quarter notes per minute
extern float TempoMultiplikator;   // 1 - tempo factor / 100
extern float MsProTick;
extern float MsProSchlag;
extern int MsProTakt;

// Highest bar length the position grid can hold (200 slots, cleared up to five past the end).
constexpr int MaxTaktLaenge = 194;

// Highest tempo in quarter notes per minute that a bar or drum pattern may bring.
constexpr int MaxTempo = 2000;

// A metre the grid can hold: a denominator of 1 to 96 (a beat of at least one tick) and a bar of
// 1 to MaxTaktLaenge ticks. Computed wide, so no numerator overflows.
bool MetrumNutzbar(long long nenner, long long zaehler);
// A tempo from 1 to MaxTempo.
bool TempoNutzbar(long long tempo);

// The bar's length in ticks, Zaehler * 96 / Nenner, kept within 0 .. MaxTaktLaenge so that no
// walk over the grid leaves it (0 for a denominator of 0 or less).
int TaktLaenge();

// MsProTick, MsProSchlag and MsProTakt from Tempo, TempoMultiplikator and the metre, in the
// order taking a bar uses: MsProTick = (1/24 * TempoMultiplikator) * (60000 / Tempo). Leaves
// them unchanged when Tempo or Nenner is not positive.
void ZeitBasisBerechnen();
