// Reading a drum pattern file into the current pattern.
#include "bars/drum_pattern.h"

#include "app/drum_editor.h"
#include "core/time_base.h"
#include "platform/text_convert.h"
#include "platform/text_stream.h"
#include "settings/ini_store.h"
#include "sound/samples.h"

std::vector<DrumEventTyp> DrumListe;
int DrumLaenge = 0;
int DrumRaster = 4;
int DrumVolume = 90;

namespace {

// The integer after the first occurrence of key in the line; 0 when the key is absent. A written
// fraction is dropped ("94.0000000" reads 94).
int wertNach(const std::string& zeile, const std::string& key) {
    size_t p = zeile.find(key);
    return p == std::string::npos ? 0 : platform::textToInt(zeile.substr(p + key.size()));
}

void paramLesen(const std::string& zeile, int flag) {
    const int N = wertNach(zeile, "N="), Z = wertNach(zeile, "Z="), R = wertNach(zeile, "R=");
    const int T = wertNach(zeile, "T="), V = wertNach(zeile, "V=");
    if (R > 0) DrumRaster = R;
    DrumVolume = V;
    const bool mitMetrum = N > 0 && Z > 0;  // the length divides by N
    if (mitMetrum) DrumLaenge = Z * 96 / N;
    if (flag != 1) return;

    if (mitMetrum) {
        ZeitBasis.Nenner = N;
        ZeitBasis.Zaehler = Z;
    }
    if (T > 0) ZeitBasis.Tempo = float(T);
    if (ZeitBasis.Tempo <= 0.0f || ZeitBasis.Nenner <= 0) return;
    ZeitBasis.TempoMultiplikator = TempoMultiplikatorVon(IniClass::Value("", "MIDI", "TempoFaktor"));
    ZeitBasisBerechnen();
}

void instrLesen(const std::string& zeile) {
    for (int reihe = 0; reihe < 10; ++reihe)
        DrumInstrumente[reihe] = wertNach(zeile, std::string(1, char('A' + reihe)) + "=");
}

}  // namespace

void LoadDrumPattern(const std::string& path, int flag) {
    ResetDrumGrid();  // the pattern and the drum editor's grid

    platform::TextStream datei;
    if (!datei.openRead(path, platform::TextEncoding::OneByte)) return;
    while (!datei.eof()) {
        const std::string zeile = datei.readLine();
        const std::string art = zeile.substr(0, 5);
        if (art == "Param") {
            paramLesen(zeile, flag);
        } else if (art == "Event") {
            DrumEventTyp hit;
            hit.Pos = wertNach(zeile, "P=");
            hit.Note = wertNach(zeile, "N=");
            hit.Volume = wertNach(zeile, "V=");
            DrumListe.push_back(hit);
        } else if (art == "Instr") {
            instrLesen(zeile);
        }
    }
    datei.close();
    if (flag == 1) DrumEventsToGrid();
}
