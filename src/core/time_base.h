#pragma once
// The time base of the bar on display: metre, grid unit, tempo and staff count from its header
// lines, and the milliseconds per tick, beat and bar derived from them. Single precision. Every
// layer reads the fields (the time base is the core's, platform/program/owned.h); they are written
// only through the setters below, and those that change the metre, the tempo or its multiplier
// derive the milliseconds at once (ZeitBasisBerechnen), so no writer can leave them behind. The
// multiplier comes from TempoMultiplikatorVon, so the values agree to the last bit wherever they
// are computed.
#include "platform/program/owned.h"

struct ZeitBasisTyp {
    int Zaehler = 4;                 // time-signature numerator
    int Nenner = 4;                  // time-signature denominator; a beat is 96 / Nenner ticks
    int ZweiTakte = 0;               // 1: the bar is two bars written as one
    int ZweiSysteme = 0;             // 1: the bar has two staves
    int Raster = 24;                 // beam and editor grid unit in ticks
    float Tempo = 61.0f;             // quarter notes per minute
    float TempoMultiplikator = 1.0f; // 1 - tempo factor / 100
    float MsProTick = 0.0f;
    float MsProSchlag = 0.0f;
    int MsProTakt = 0;

    // Back to the values at start-up (static, as the setters below change the one time base).
    // Test seam: tests start every case from them.
    static void Reset();
};

extern Owned<"core", ZeitBasisTyp> ZeitBasis;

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

// 1 - tempoFaktor / 100 in single precision, as 1 - tempoFaktor * 0.01: a factor of 20 plays the
// bar faster (0.8), one of -50 slower (1.5). The factor comes from the settings file: one outside
// -MaxTempoFaktor to MaxTempoFaktor counts as the nearer end (with a trace line), so the multiplier
// stays positive and every bar's milliseconds fit their whole number.
constexpr int MaxTempoFaktor = 99;
float TempoMultiplikatorVon(int tempoFaktor);

// The setters. Metre, tempo and multiplier derive the milliseconds again (ZeitBasisBerechnen).
void SetzeZaehler(int zaehler);
void SetzeNenner(int nenner);
void SetzeMetrum(int zaehler, int nenner);
void SetzeTempo(float tempo);
void SetzeTempoMultiplikator(float multiplikator);
void SetzeZweiTakte(int zweiTakte);
void SetzeZweiSysteme(int zweiSysteme);
void SetzeRaster(int raster);
// Taking a bar sets its header's metre and tempo line by line and the multiplier from the
// settings, and derives the milliseconds once, at the end of the take, with ZeitBasisBerechnen; a
// malformed note line ends the take before that and leaves the milliseconds of the bar before.
// These three set without deriving, for that reader alone.
void SetzeKopfMetrum(int zaehler, int nenner);
void SetzeKopfTempo(float tempo);
void SetzeKopfTempoMultiplikator(float multiplikator);

// MsProTick, MsProSchlag and MsProTakt from Tempo, TempoMultiplikator and the metre, in this
// order: MsProTick = (1/24 * TempoMultiplikator) * (60000 / Tempo), MsProSchlag = (96 / Nenner)
// * MsProTick, MsProTakt = MsProSchlag * Zaehler truncated. Leaves them unchanged when Tempo or
// Nenner is not positive.
void ZeitBasisBerechnen();
