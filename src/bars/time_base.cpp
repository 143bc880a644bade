/*
 * Holds the time base's globals with their start values of 4/4, grid 24 and tempo 61. It also
 * checks metres and tempos and derives the bar length and the milliseconds from those values.
 */
#include "bars/time_base.h"

int Zaehler = 4;
int Nenner = 4;
int ZweiTakte = 0;
int ZweiSysteme = 0;
int Raster = 24;
float Tempo = 61.0f;
float TempoMultiplikator = 1.0f;
float MsProTick = 0.0f;
float MsProSchlag = 0.0f;
int MsProTakt = 0;

bool MetrumNutzbar(long long nenner, long long zaehler) {
    if (nenner <= 0 || nenner > 96 || zaehler <= 0 || zaehler > MaxTaktLaenge) return false;
    // For example, 3/8 gives 3 * 96 / 8 = 36 ticks.
    const long long laenge = zaehler * 96 / nenner;
    return laenge >= 1 && laenge <= MaxTaktLaenge;
}

bool TempoNutzbar(long long tempo) { return tempo >= 1 && tempo <= MaxTempo; }

int TaktLaenge() {
    if (Nenner <= 0) return 0;
    const long long t = (long long)Zaehler * 96 / Nenner;
    if (t < 0) return 0;
    return t > MaxTaktLaenge ? MaxTaktLaenge : int(t);
}

void ZeitBasisBerechnen() {
    if (Tempo <= 0.0f || Nenner <= 0) return;
    // At tempo 60 with multiplier 1, a tick lasts about 41.67 ms; in 4/4 a beat is 24 ticks (1000
    // ms) and the bar 4000 ms.
    MsProTick = (0.041666668f * TempoMultiplikator) * (60000.0f / Tempo);
    // Integer division: a denominator of 7 gives a 13-tick beat.
    float schlag = float(96 / Nenner);
    MsProSchlag = schlag * MsProTick;
    MsProTakt = int(schlag * MsProTick * float(Zaehler));
}
