#pragma once
// Shared helpers for the bar and notation tests: a clean program state, settings in the store's
// cache (never written to disk), and taking a bar from a list of lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "bars/bars_state.h"
#include "bars/save_typ.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "helpers/program_state.h"
#include "notation/display_elements.h"
#include "notation/editor_selection.h"
#include "notation/position_grid.h"
#include "notation/sheet_geometry.h"
#include "settings/ini_store.h"

namespace testhilfe {

// A setting as the program reads it through IniClass::Value("", ...).
inline void setzeEinstellung(const std::string& sektion, const std::string& key, const std::string& wert) {
    IniClass::Lesen("", sektion, key);  // brings the settings file into the store's cache
    for (auto& datei : Arrange(IniClass::Liste)) {
        if (datei->Name != IniClass::SettingsPfad()) continue;
        for (auto& z : datei->Zeilen)
            if (z.Sektion == sektion && z.Key == key) {
                z.Content = wert;
                return;
            }
        datei->AddZeile(sektion, key, wert);
        return;
    }
}

// The state at start-up, at the scale 10, with the settings the shipped file holds for layout.
inline void grundzustand() {
    fixture::ResetProgramState();
    // Keep the user's own settings file out of reach.
    setenv("XDG_DATA_HOME", "/nonexistent-vellumore-test-data", 1);
    IniModulInit();
    setzeEinstellung("MIDI", "ZaehlArt", "1");
    setzeEinstellung("MIDI", "TempoFaktor", "0");
    Arrange(MainWindowHeight) = 0;
    Arrange(PanelHoehe) = 60;
    Arrange(SystemAbstand) = 20;
    SetzeZoom(10);
    SaveTyp::Reset();
    BildElement::ResetListe();
}

// Fills the bar text with the lines and takes the bar.
inline void nimmTakt(const std::vector<std::string>& zeilen) {
    SaveTyp::Reset();
    Arrange(SaveTyp::AktZeile) = 0;
    for (const std::string& z : zeilen) Arrange(SaveTyp::Zeile[Arrange(SaveTyp::AktZeile)++]) = z;
    SaveTyp::NimmTakt();
}

// A bar with the usual header: metre "N|D|Z", grid unit, one or two staves, then the Note lines
// given as "P|K|L|H|B|S".
inline void nimmTakt(const std::string& metrum, int raster, int zweiSysteme, const std::vector<std::string>& noten) {
    std::vector<std::string> zeilen = {SaveTyp::FormatZeile, "Metrum=" + metrum,
                                       "Raster=" + std::to_string(raster) + "|100|" + std::to_string(zweiSysteme),
                                       "Gewicht=0|0|0|0"};
    for (const std::string& n : noten) zeilen.push_back("Note=" + n);
    nimmTakt(zeilen);
}

inline std::vector<BildElement> elementeVom(int typ) {
    std::vector<BildElement> out;
    for (const BildElement& e : BildElement::BildListe)
        if (e.Typ == typ) out.push_back(e);
    return out;
}

inline std::vector<int> typen() {
    std::vector<int> out;
    for (const BildElement& e : BildElement::BildListe) out.push_back(e.Typ);
    return out;
}

}  // namespace testhilfe
