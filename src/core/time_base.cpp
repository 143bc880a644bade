/*
 * Holds the one shared time base and keeps its derived milliseconds in step with it. The metre,
 * tempo and multiplier setters store a field and then call ZeitBasisBerechnen, while the Kopf
 * setters store without deriving and leave that call to their caller. Reset, the metre setters and
 * SetzeZweiSysteme call PictureChanged when what the canvas shows may differ. TaktLaenge,
 * MetrumNutzbar and TempoNutzbar bound metre and tempo to what the position grid holds.
 */
#include "core/time_base.h"

#include <cstdio>

#include "core/picture.h"

ZeitBasisTyp ZeitBasis;

void ZeitBasisTyp::Reset() {
    // The derived milliseconds return to 0 here, because ZeitBasisBerechnen is not called after
    // the reset.
    ZeitBasis = ZeitBasisTyp{};
    PictureChanged();
}

namespace {
// The metre sets the bar's length and the drum grid's columns, which the canvas shows.
void metrumGezeigt(int zaehler, int nenner) {
    // This compares against the stored metre, so every caller must run it before writing the new
    // values.
    if (ZeitBasis.Zaehler != zaehler || ZeitBasis.Nenner != nenner) PictureChanged();
}
}  // namespace

bool MetrumNutzbar(long long nenner, long long zaehler) {
    // Worked example: 3/8 gives 3 * 96 / 8 = 36 ticks and is usable; 1/64 gives 1; 9/4 gives 216,
    // over 194, and is refused.
    if (nenner <= 0 || nenner > 96 || zaehler <= 0 || zaehler > MaxTaktLaenge) return false;
    const long long laenge = zaehler * 96 / nenner;
    return laenge >= 1 && laenge <= MaxTaktLaenge;
}

bool TempoNutzbar(long long tempo) { return tempo >= 1 && tempo <= MaxTempo; }

int TaktLaenge() {
    if (ZeitBasis.Nenner <= 0) return 0;
    // Integer division truncates: 5/64 gives 480 / 64 = 7 ticks.
    const long long t = (long long)ZeitBasis.Zaehler * 96 / ZeitBasis.Nenner;
    if (t < 0) return 0;
    return t > MaxTaktLaenge ? MaxTaktLaenge : int(t);
}

float TempoMultiplikatorVon(int tempoFaktor) {
    if (tempoFaktor < -MaxTempoFaktor || tempoFaktor > MaxTempoFaktor) {
        std::printf("TempoFaktor %d taken as %d\n", tempoFaktor, tempoFaktor < 0 ? -MaxTempoFaktor : MaxTempoFaktor);
        tempoFaktor = tempoFaktor < 0 ? -MaxTempoFaktor : MaxTempoFaktor;
    }
    // An out-of-range factor of 150 becomes 99, giving about 0.01; -150 becomes -99, giving 1.99.
    return 1.0f - float(tempoFaktor) * 0.01f;
}

void ZeitBasisBerechnen() {
    ZeitBasisTyp& z = ZeitBasis;
    if (z.Tempo <= 0.0f || z.Nenner <= 0) return;
    // Worked example at the defaults (Tempo 61, multiplier 1, 4/4): 60000 / 61 = 983.6 ms per
    // quarter, divided by 24 gives about 40.98 ms per tick.
    z.MsProTick = (0.041666668f * z.TempoMultiplikator) * (60000.0f / z.Tempo);
    // Integer division: a denominator of 5 gives a beat of 19 ticks, not 19.2. For 4/4 at tempo 61
    // the beat is 24 ticks, about 983.6 ms, and the bar truncates to 3934 ms.
    const float schlag = float(96 / z.Nenner);
    z.MsProSchlag = schlag * z.MsProTick;
    z.MsProTakt = int(z.MsProSchlag * float(z.Zaehler));
}

void SetzeZaehler(int zaehler) {
    metrumGezeigt(zaehler, ZeitBasis.Nenner);
    ZeitBasis.Zaehler = zaehler;
    ZeitBasisBerechnen();
}

void SetzeNenner(int nenner) {
    metrumGezeigt(ZeitBasis.Zaehler, nenner);
    ZeitBasis.Nenner = nenner;
    ZeitBasisBerechnen();
}

void SetzeMetrum(int zaehler, int nenner) {
    metrumGezeigt(zaehler, nenner);
    ZeitBasis.Zaehler = zaehler;
    ZeitBasis.Nenner = nenner;
    ZeitBasisBerechnen();
}

void SetzeTempo(float tempo) {
    ZeitBasis.Tempo = tempo;
    ZeitBasisBerechnen();
}

void SetzeTempoMultiplikator(float multiplikator) {
    ZeitBasis.TempoMultiplikator = multiplikator;
    ZeitBasisBerechnen();
}

// This setter and SetzeRaster neither derive milliseconds nor call PictureChanged.
void SetzeZweiTakte(int zweiTakte) { ZeitBasis.ZweiTakte = zweiTakte; }

void SetzeZweiSysteme(int zweiSysteme) {
    if (ZeitBasis.ZweiSysteme != zweiSysteme) PictureChanged();  // the staves drawn
    ZeitBasis.ZweiSysteme = zweiSysteme;
}

void SetzeRaster(int raster) { ZeitBasis.Raster = raster; }

void SetzeKopfMetrum(int zaehler, int nenner) {
    metrumGezeigt(zaehler, nenner);
    ZeitBasis.Zaehler = zaehler;
    ZeitBasis.Nenner = nenner;
}

void SetzeKopfTempo(float tempo) { ZeitBasis.Tempo = tempo; }

void SetzeKopfTempoMultiplikator(float multiplikator) { ZeitBasis.TempoMultiplikator = multiplikator; }
