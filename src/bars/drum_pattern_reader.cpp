// Reading a drum pattern file into the current pattern.
#include "bars/drum_pattern.h"

#include <cstdio>

#include "bars/drum_grid.h"
#include "core/picture.h"
#include "core/time_base.h"
#include "platform/language/text_convert.h"
#include "platform/files/text_stream.h"
#include "settings/ini_store.h"
#include "sound/samples.h"


namespace {

constexpr int MaxVelocity = 127;  // also the highest MIDI note

// The integer after the first occurrence of key in the line; 0 when the key is absent. A written
// fraction is dropped ("94.0000000" reads 94).
int wertNach(const std::string& zeile, const std::string& key) {
    size_t p = zeile.find(key);
    return p == std::string::npos ? 0 : platform::textToInt(zeile.substr(p + key.size()));
}

bool imBereich(int wert, int von, int bis) { return wert >= von && wert <= bis; }

void verworfen(const char* was, const std::string& zeile) {
    std::printf("LoadDrumPattern: %s out of range, ignored: %s\n", was, zeile.c_str());
}

// Values a pattern cannot be played or edited with keep the previous ones, with a trace line: a
// metre the bar grid cannot hold, more than one cell per tick, a tempo outside 1 to MaxTempo, a
// volume outside the MIDI range.
void paramLesen(const std::string& zeile, int flag) {
    const int N = wertNach(zeile, "N="), Z = wertNach(zeile, "Z="), R = wertNach(zeile, "R=");
    const int T = wertNach(zeile, "T="), V = wertNach(zeile, "V=");
    if (imBereich(R, 1, 24))
        SetzeDrumRaster(R);
    else if (R != 0)
        verworfen("cells per quarter", zeile);
    if (imBereich(V, 0, MaxVelocity))
        Bars.DrumVolume = V;
    else
        verworfen("volume", zeile);
    const bool mitMetrum = MetrumNutzbar(N, Z);
    if (mitMetrum)
        Bars.DrumLaenge = Z * 96 / N;
    else if (N > 0 && Z > 0)
        verworfen("metre", zeile);
    if (flag != 1) return;

    if (mitMetrum) {
        SetzeMetrum(Z, N);
    }
    if (TempoNutzbar(T))
        SetzeTempo(float(T));
    else if (T > 0)
        verworfen("tempo", zeile);
    if (ZeitBasis.Tempo <= 0.0f || ZeitBasis.Nenner <= 0) return;
    SetzeTempoMultiplikator(TempoMultiplikatorVon(IniClass::Value("", "MIDI", "TempoFaktor")));
}

void instrLesen(const std::string& zeile) {
    for (int reihe = 0; reihe < 10; ++reihe) {
        const int note = wertNach(zeile, std::string(1, char('A' + reihe)) + "=");
        if (imBereich(note, 0, MaxVelocity))
            SetzeDrumInstrument(reihe, note);
        else
            verworfen("row note", zeile);
    }
    PictureChanged();  // the drum editor's captions name the rows' drums (kept by the sound layer)
}

// A hit outside every bar (no bar is longer than MaxTaktLaenge ticks) or with a note or velocity
// outside the MIDI range is left out.
void eventLesen(const std::string& zeile) {
    DrumEventTyp hit;
    hit.Pos = wertNach(zeile, "P=");
    hit.Note = wertNach(zeile, "N=");
    hit.Volume = wertNach(zeile, "V=");
    if (imBereich(hit.Pos, 0, MaxTaktLaenge) && imBereich(hit.Note, 0, MaxVelocity) &&
        imBereich(hit.Volume, 0, MaxVelocity))
        Bars.DrumListe.push_back(hit);
    else
        verworfen("hit", zeile);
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
            eventLesen(zeile);
        } else if (art == "Instr") {
            instrLesen(zeile);
        }
    }
    datei.close();
    if (flag == 1) DrumEventsToGrid();
}
