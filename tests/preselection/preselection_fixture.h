#pragma once
// The main window as start-up builds it (see mainwindow/main_window_fixture.h), a built-in bar
// collection of a few bars of our own and two user bars, their thumbnails, and a file requester
// that answers from the test and records what it was asked.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/bar_editor/bar_editor.h"
#include "app/preselection/preselection.h"
#include "bars/bar_collection.h"
#include "bars/save_typ.h"
#include "bars/thumbnails.h"
#include "core/run_state.h"
#include "mainwindow/main_window_fixture.h"
#include "platform/gadgets/file_dialog.h"
#include "platform/temp_folder.h"
#include "settings/folders.h"

namespace vorauswahltest {

// One bar: the metre line value, the grid line value and its Note lines (start|kind|length|line|
// tie|staff).
struct Takt {
    std::string metrum;
    std::string raster;
    std::vector<std::string> noten;
};

inline std::vector<std::string> Zeilen(const Takt& takt) {
    std::vector<std::string> zeilen = {"Format=zq-tb-v01", "Metrum=" + takt.metrum, "Raster=" + takt.raster,
                                       "Gewicht=0|0|0|0"};
    for (const std::string& note : takt.noten) zeilen.push_back("Note=" + note);
    return zeilen;
}

// Features, for the criteria tests:
//   1 quarters                      2 half, quarter rest, eighths    3 3/4 dotted quarter, eighth, quarter
//   4 6/8 eighths                   5 eighth triplet, tied quarter, half
//   6 two staves, whole notes       user 1: 2/4 sixteenths           user 45: 4/4 double bar, wholes
inline const std::map<int, Takt>& GesamtFixture() {
    static const std::map<int, Takt> takte = {
        {1, {"4|0|4", "24|90|0", {"0|1|24|4|0|1", "24|1|24|4|0|1", "48|1|24|4|0|1", "72|1|24|4|0|1"}}},
        {2, {"4|0|4", "24|90|0", {"0|1|48|4|0|1", "48|2|24|4|0|1", "72|1|12|4|0|1", "84|1|12|4|0|1"}}},
        {3, {"4|0|3", "24|90|0", {"0|1|36|4|0|1", "36|1|12|4|0|1", "48|1|24|4|0|1"}}},
        {4, {"8|0|6", "12|90|0", {"0|1|12|4|0|1", "12|1|12|4|0|1", "24|1|12|4|0|1", "36|1|12|4|0|1",
                                   "48|1|12|4|0|1", "60|1|12|4|0|1"}}},
        {5, {"4|0|4", "24|90|0", {"0|1|8|4|0|1", "8|1|8|4|0|1", "16|1|8|4|0|1", "24|1|24|4|1|1", "48|1|48|4|0|1"}}},
        {6, {"4|0|4", "24|90|1", {"0|1|96|4|0|1", "0|1|96|4|0|2"}}},
    };
    return takte;
}

inline const std::map<int, Takt>& EigeneFixture() {
    static const std::map<int, Takt> takte = {
        {1, {"4|0|2", "12|90|0", {"0|1|6|4|0|1", "6|1|6|4|0|1", "12|1|6|4|0|1", "18|1|6|4|0|1", "24|1|6|4|0|1",
                                   "30|1|6|4|0|1", "36|1|6|4|0|1", "42|1|6|4|0|1"}}},
        {45, {"4|1|4", "24|90|0", {"0|1|96|4|0|1", "96|1|96|4|0|1"}}},
    };
    return takte;
}

// A lesson step of the bar file name, with its tempo range, counting and drum pattern.
inline LektionTyp Schritt(const std::string& datei, int tempo1 = 0, int tempo2 = 0, int zaehlen = 0,
                          const std::string& drum = {}) {
    LektionTyp step;
    step.Datei = datei;
    step.Tempo1 = tempo1;
    step.Tempo2 = tempo2;
    step.ZaehlenAn = zaehlen;
    step.Drum = drum;
    return step;
}

inline std::string GesamtName(int n) { return "Takt0000" + std::to_string(n) + ".tkt"; }
inline std::string EigenerName(int n) { return "Takt236" + std::to_string(n) + ".tkt"; }

inline void ResetGesamt() {
    for (auto& takt : Arrange(GesamtTakte))
        for (auto& zeile : takt) zeile.clear();
}

inline void SetzeGesamtTakt(int n, const Takt& takt) {
    const std::vector<std::string> zeilen = Zeilen(takt);
    for (size_t i = 0; i < zeilen.size(); ++i) Arrange(GesamtTakte[n][i]) = zeilen[i];
}

inline void EigenenTaktSchreiben(int n, const Takt& takt) {
    std::string text;
    for (const std::string& zeile : Zeilen(takt)) text += zeile + "\r\n";
    fixture::writeBytes(TaktPfad + EigenerName(n), text);
}

}  // namespace vorauswahltest

// The main window in German with the fixture bars in place and no thumbnails; the criteria all
// "don't care", an empty lesson, mode 11.
class Vorauswahl : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        build();
        vorauswahltest::ResetGesamt();
        for (const auto& [n, takt] : vorauswahltest::GesamtFixture()) vorauswahltest::SetzeGesamtTakt(n, takt);
        std::filesystem::remove_all(TaktPfad);
        std::filesystem::create_directories(TaktPfad);
        for (const auto& [n, takt] : vorauswahltest::EigeneFixture()) vorauswahltest::EigenenTaktSchreiben(n, takt);
        for (auto& foto : Arrange(Bars.TaktFotos)) foto.reset();
        for (int i = 30; i <= 44; ++i) Arrange(ButtonStatus[i]) = 0;
        Arrange(SaveTyp::LektionListe).clear();
        Arrange(SaveTyp::LektionAblauf) = 0;
        Arrange(MarkierterStep) = -1;
        Arrange(Lauf.SpielMode) = Modus::Vorauswahl;
        Arrange(AktDatei).clear();
        platform::setFileDialogHook([this](const platform::FileRequest& frage) {
            fragen.push_back(frage);
            return antwort;
        });
    }
    void TearDown() override {
        platform::setFileDialogHook(nullptr);
        for (auto& foto : Arrange(Bars.TaktFotos)) foto.reset();
        Arrange(Lauf.SpielMode) = Modus::Leer;
        MainWindow::TearDown();
    }

    // Real thumbnails of the fixture bars, in their slots.
    static void FotosLaden() {
        for (const auto& [n, takt] : vorauswahltest::GesamtFixture())
            Arrange(Bars.TaktFotos[size_t(n)]) = TaktFotoLaden(TaktPfad + vorauswahltest::GesamtName(n));
        for (const auto& [n, takt] : vorauswahltest::EigeneFixture())
            Arrange(Bars.TaktFotos[size_t(600 + n)]) = TaktFotoLaden(TaktPfad + vorauswahltest::EigenerName(n));
    }

    std::vector<std::string> Gefunden() const { return {SuchZeile + 1, SuchZeile + 1 + SuchAnzahl}; }

    std::string antwort;                          // what the requester answers
    std::vector<platform::FileRequest> fragen;    // what it was asked
};
