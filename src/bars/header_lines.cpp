#include "bars/header_lines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bars/save_typ.h"
#include "core/time_base.h"

namespace {

TaktGewichte gewichte;

// Value groups of a length in ticks; every other length belongs to no group.
enum Gruppe { Sechzehntel, Achtel, Viertel, Keine };

Gruppe gruppeVon(int laenge) {
    switch (laenge) {
    case 4: case 6: case 9: return Sechzehntel;
    case 8: case 12: case 18: return Achtel;
    case 16: case 24: case 36: return Viertel;
    default: return Keine;
    }
}

struct GruppenZaehler {
    int anzahl[4] = {0, 0, 0, 0};

    // The class of a set of lines, from which of the three groups occur among them.
    int klasse() const {
        bool achtel = anzahl[Achtel] > 0, viertel = anzahl[Viertel] > 0;
        int k = achtel ? (viertel ? 7 : 4) : (viertel ? 3 : 1);
        if (anzahl[Sechzehntel] > 0) k = k == 1 ? 5 : k == 3 ? 9 : k == 4 ? 10 : 13;
        return k;
    }
};

int wurzelGewicht(int faktor, long long produkt) {
    return int(faktor * std::sqrt(double(produkt)));
}

}  // namespace

const TaktGewichte& LetzteTaktGewichte() { return gewichte; }

void ResetTaktGewichte() { gewichte = TaktGewichte{}; }

void SaveTyp::GewichtFeststellen() {
    // The metre factor compares the whole "Metrum" value with a table of two-field metres
    // ("4|4", "3|4", ...). The header always carries three fields, so nothing ever matches and
    // every bar gets the factor 6; the shipped weights were computed so. A bar without a
    // "Metrum" line would get 0.
    int c = 0;
    int n = 0, a = 0, j = 0, s = 0, r = 0;
    GruppenZaehler noten, pausen;

    for (int i = 0; i < AktZeile && i < MaxZeilen; ++i) {
        const std::string key = LinkerTeil(Zeile[i]);
        if (key == "Metrum") {
            c = 6;
            continue;
        }
        if (key != "Note") continue;
        ++n;
        if (ZerlegeNotenZeile(TrenneWert(Zeile[i])) != 0) return;  // previous weights stay

        const int p = locPos, laenge = locLang;
        if (locHalteBogen == 1) a += 3;
        // A length of 0 or less (only from a damaged file) has no grid of its own: it counts as
        // a Note line and a rest, but adds nothing for its position.
        const bool mitRaster = laenge > 0;
        if (mitRaster && p % laenge != 0) a += 2;
        ++noten.anzahl[gruppeVon(laenge)];
        if (laenge == 9 || laenge == 18 || laenge == 36)
            a += 1;
        else if (laenge == 8 || laenge == 16 || laenge == 32)
            j += 2;
        if (AlsPause == 2) {
            ++r;
            ++pausen.anzahl[gruppeVon(laenge)];
            if (mitRaster && p % laenge != 0) s += 2;
            if (mitRaster && (p / laenge) % 2 == 0) s += 1;
        }
    }

    gewichte.Noten = wurzelGewicht(3, 1LL * c * (std::min(n, 10) + 5) * noten.klasse());
    gewichte.Pausen = wurzelGewicht(4, 1LL * std::min(r, 4) * (std::min(s, 6) + 3) * pausen.klasse());
    gewichte.Triolen = 10 * std::min(j, 10);
    gewichte.Sonstige = 10 * std::min(a, 10);
}

void SaveTyp::AddHeader() {
    Zeile[0] = FormatZeile;
    Zeile[1] = "Metrum=" + std::to_string(ZeitBasis.Nenner) + "|" + std::to_string(ZeitBasis.ZweiTakte) + "|" +
               std::to_string(ZeitBasis.Zaehler);
    Zeile[2] = "Raster=" + std::to_string(ZeitBasis.Raster) + "|" + std::to_string(int(std::trunc(ZeitBasis.Tempo))) +
               "|" + std::to_string(ZeitBasis.ZweiSysteme);
    GewichtFeststellen();
    Zeile[3] = "Gewicht=" + std::to_string(gewichte.Noten) + "|" + std::to_string(gewichte.Pausen) +
               "|" + std::to_string(gewichte.Triolen) + "|" + std::to_string(gewichte.Sonstige);
}
