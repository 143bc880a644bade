// Taking a bar: header lines into the time base, Note lines into the position grid, then the
// layout and the staff elements.
#include <cstdio>

#include "bars/bars_state.h"
#include "bars/save_typ.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "notation/display_elements.h"
#include "notation/position_grid.h"
#include "notation/sheet_geometry.h"
#include "notation/staff.h"
#include "platform/program/random.h"
#include "platform/language/text_convert.h"
#include "settings/ini_store.h"

int SaveTyp::SystemDrehZufall = 0;

namespace {

// "Metrum=" N|D|Z, taken by character position: N from the start, D the 3rd character alone, Z
// from the 5th character on. A metre the grid cannot hold (a beat of at least one tick, a bar of
// 1 to 194 ticks) is refused and the previous one kept.
void metrumLesen(const std::string& wert) {
    int nenner = platform::textToInt(wert);
    int zweiTakte = wert.size() > 2 ? platform::textToInt(wert.substr(2, 1)) : 0;
    int zaehler = wert.size() > 4 ? platform::textToInt(wert.substr(4)) : 0;
    if (!MetrumNutzbar(nenner, zaehler)) {
        std::fprintf(stderr, "NimmTakt: metre \"%s\" refused\n", wert.c_str());
        return;
    }
    SetzeKopfMetrum(zaehler, nenner);
    SetzeZweiTakte(zweiTakte);
}

// "Raster=" G|T|S: grid unit, tempo (whole quarter notes per minute), two-staff flag. A tempo
// outside 1 to MaxTempo keeps the previous one (no bar could be timed with it).
void rasterLesen(const std::string& wert) {
    std::string feld[3];
    int n = 0;
    size_t start = 0;
    while (n < 3) {
        size_t p = wert.find('|', start);
        feld[n++] = wert.substr(start, p == std::string::npos ? std::string::npos : p - start);
        if (p == std::string::npos) break;
        start = p + 1;
    }
    SetzeRaster(platform::textToInt(feld[0]));
    int tempo = platform::textToInt(feld[1]);
    if (TempoNutzbar(tempo))
        SetzeKopfTempo(float(tempo));
    else
        std::fprintf(stderr, "NimmTakt: tempo \"%s\" refused\n", feld[1].c_str());
    SetzeZweiSysteme(platform::textToInt(feld[2]) != 0 ? 1 : 0);
}

}  // namespace

void SaveTyp::NimmTakt() {
    SystemDrehZufall = (SindZweiSysteme() == 1 && Lauf.SpielMode == Modus::Uebung) ? platform::randInt(1, 2) : 0;

    PosTyp::ResetFeld();
    BildElement::ResetListe();

    for (int i = 0; i < AktZeile && i < MaxZeilen; ++i) {
        const std::string key = LinkerTeil(Zeile[i]);
        const std::string wert = TrenneWert(Zeile[i]);
        if (key == "Metrum") {
            metrumLesen(wert);
        } else if (key == "Raster") {
            rasterLesen(wert);
        } else if (key == "Note") {
            // A malformed Note line ends the take: the grid keeps the lines before it, nothing is
            // laid out and the time base stays.
            if (ZerlegeNotenZeile(wert) != 0) return;
            if (SystemDrehZufall == 2) locSystem = 3 - locSystem;
            PosTyp::SetPosFeld(locPos, AlsPause, locLang, locNote, locHalteBogen, locSystem);
        }
    }

    // The milliseconds follow from the header just read.
    SetzeKopfTempoMultiplikator(TempoMultiplikatorVon(IniClass::Value("", "MIDI", "TempoFaktor")));
    ZeitBasisBerechnen();

    PosTyp::ArrangeFeld();
    TaktStricheErstellen(ZeitBasis.ZweiSysteme);

    if (Bars.FotoModus == 1)
        BildElement::AddElement(int(float(int(PosTyp::PosFeld[0].X)) + 3 * Zoom), BlattOben, BILD_TEXT, -1, 0.7f, 11,
                                TaktName, 0);

    for (int a = 0; a <= ZeitBasis.ZweiSysteme; ++a) MetrumErstellen(a);
}
