#include "core/time_base.h"

ZeitBasisTyp ZeitBasis;

int TaktLaenge() {
    if (ZeitBasis.Nenner <= 0) return 0;
    int t = ZeitBasis.Zaehler * 96 / ZeitBasis.Nenner;
    if (t < 0) return 0;
    return t > MaxTaktLaenge ? MaxTaktLaenge : t;
}

float TempoMultiplikatorVon(int tempoFaktor) { return 1.0f - float(tempoFaktor) * 0.01f; }

void ZeitBasisBerechnen() {
    ZeitBasisTyp& z = ZeitBasis;
    if (z.Tempo <= 0.0f || z.Nenner <= 0) return;
    z.MsProTick = (0.041666668f * z.TempoMultiplikator) * (60000.0f / z.Tempo);
    const float schlag = float(96 / z.Nenner);
    z.MsProSchlag = schlag * z.MsProTick;
    z.MsProTakt = int(z.MsProSchlag * float(z.Zaehler));
}
