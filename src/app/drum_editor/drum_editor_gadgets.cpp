// The drum panel's gadgets showing the pattern's settings, and loading a pattern into the editor.
#include <string>

#include "app/drum_editor/drum_editor.h"
#include "app/main_window_gadgets/mdi.h"
#include "bars/drum_pattern.h"
#include "bars/file_names.h"
#include "core/time_base.h"
#include "settings/folders.h"

namespace {

// A slider of the drum panel and its value label. (The main window's slider setter does no more
// than this for these sliders.)
void ZeigeWert(int index, int wert) {
    if (Mdi::Slider[index]) Mdi::Slider[index]->setValue(wert);
    if (Mdi::TextField[index]) Mdi::TextField[index]->setText(std::to_string(wert));
}

}  // namespace

void SetzeDrumGadgets() {
    ZeigeWert(Mdi::SLID_DRUM_TEMPO, int(ZeitBasis.Tempo));
    ZeigeWert(Mdi::SLID_DRUM_ZAHL, ZeitBasis.Zaehler);
    ZeigeWert(Mdi::SLID_DRUM_NENN, ZeitBasis.Nenner);
    ZeigeWert(Mdi::SLID_DRUM_VOLUME, Bars.DrumVolume);
    platform::ComboBox* liste = Mdi::ComboBox[Mdi::COMBO_RASTER];
    if (!liste) return;
    switch (Bars.DrumRaster) {
    case 2: liste->select(0); break;
    case 3: liste->select(1); break;
    case 4: liste->select(2); break;
    case 6: liste->select(3); break;
    default: break;  // the list keeps its choice
    }
}

void LoadBeat(const std::string& path, int flag) {
    if (ApiClass::FileExists(path)) LoadDrumPattern(path, flag);
}

void LoadDrumPatternAction(std::string& aktDatei, const DateiFrage& frage) {
    ZeigeStatus("Aktion jetzt Drum-Pattern laden.");
    const std::string vorschlag = DateiEndungGross(aktDatei) == "DRM" ? aktDatei : UserPfad;
    aktDatei = frage ? frage(vorschlag) : std::string();
    ZeigeStatus("Drum-Pattern wurde nicht geladen!");
    if (aktDatei.empty()) return;
    ZeigeStatus("'[*]' geladen!", aktDatei);
    if (!ApiClass::FileExists(aktDatei)) return;
    LoadBeat(aktDatei, 1);  // metre, tempo, resolution, volume, instruments and the grid
    ZeigeStatus("Drum-Pattern [*] geladen!", aktDatei);
}
