// Choosing the next step of a lesson and using a step: its bar, tempo and drum pattern.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "bars/action_io.h"
#include "bars/bars_hooks.h"
#include "bars/drum_pattern.h"
#include "bars/lessons.h"
#include "bars/save_typ.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "platform/program/random.h"
#include "settings/folders.h"


namespace {

bool inDerReihe() { return SaveTyp::LektionAblauf == 1 || SaveTyp::LektionAblauf == 2; }

// A step drawn at random that is none of the steps chosen last. A lesson of five steps or more
// avoids the last four; a shorter one can only avoid one fewer than it has steps.
int zufallsStep(int steps) {
    const int meiden = std::min<int>(Bars.LetzteSteps.size(), steps - 1);
    std::vector<int> erlaubt;
    for (int c = 1; c <= steps; ++c)
        if (std::find(Bars.LetzteSteps.end() - meiden, Bars.LetzteSteps.end(), c) == Bars.LetzteSteps.end())
            erlaubt.push_back(c);
    return erlaubt[platform::randInt(0, int(erlaubt.size()) - 1)];
}

// The drum pattern of a step without one, by the metre of its bar; empty when there is none.
std::string standardDrum() {
    if (ZeitBasis.Nenner != 4) return {};
    if (ZeitBasis.Zaehler == 2 || ZeitBasis.Zaehler == 8) return "4beat.drm";
    if (ZeitBasis.Zaehler == 6) return "3beat.drm";
    return std::to_string(ZeitBasis.Zaehler) + "beat.drm";
}

// The bar text as it stands, to put back when a step's bar cannot be read.
struct TaktText {
    std::vector<std::string> zeilen;
    int aktZeile;
    std::string name;

    static TaktText merken() {
        return {std::vector<std::string>(SaveTyp::Zeile, SaveTyp::Zeile + SaveTyp::MaxZeilen), SaveTyp::AktZeile,
                SaveTyp::TaktName};
    }
    void zuruecklegen() const {
        std::copy(zeilen.begin(), zeilen.end(), SaveTyp::Zeile);
        SaveTyp::AktZeile = aktZeile;
        SaveTyp::TaktName = name;
    }
};

// A drum name that names a pattern file; texts such as "ohne Schlagzeug" mean no drums.
bool NenntDrumDatei(const std::string& drum) {
    if (drum.size() < 4) return false;
    std::string endung = drum.substr(drum.size() - 4);
    for (char& c : endung) c = char(std::tolower(static_cast<unsigned char>(c)));
    return endung == ".drm";
}

// Where a step's bar is read: a whole path where it names (the lessons of recent bars name a bar
// saved outside the user's bar folder so), any other name in the user's bar folder.
std::string TaktDateiDesSteps(const std::string& datei) {
    return !datei.empty() && datei.front() == '/' ? datei : TaktPfad + datei;
}

}  // namespace

bool SaveTyp::HatNutzbarenStep() {
    return LektionSteps > 0 &&
           std::any_of(LektionListe.begin(), LektionListe.end(), [](const LektionTyp& s) { return !s.Datei.empty(); });
}

void SaveTyp::VerwendeIrgendeinenTakt() {
    int c = 0;
    if (Lauf.JustierModus == 1) {
        c = 0;  // the adjustment exercise keeps its own bar
    } else if (!HatNutzbarenStep()) {
        ZeigeStatus(statustext::UebungOhneSchritte);
        return;
    } else if (inDerReihe()) {
        c = LektionAktStep % LektionSteps + 1;
        if (c < 1) c = 1;
    } else {
        c = zufallsStep(LektionSteps);
    }
    std::rotate(Bars.LetzteSteps.begin(), Bars.LetzteSteps.begin() + 1, Bars.LetzteSteps.end());
    Bars.LetzteSteps.back() = c;
    VerwendeDiesenTakt(c);
}

void SaveTyp::VerwendeDiesenTakt(int n) {
    if (Lauf.JustierModus == 1) return;
    auto step = std::find_if(LektionListe.begin(), LektionListe.end(), [n](const LektionTyp& s) { return s.Nr == n; });
    if (step == LektionListe.end()) return;

    LektionAktStep = n;
    StepGewaehlt(step->Datei);  // the export panel names the bar

    // A collection name is served from the collection whatever the folder. A bar that cannot be
    // read leaves the bar in use; reading empties the bar first, so it is put back.
    // What the step names but cannot be read is said in the status line; the run goes on.
    std::string nichtLesbar;
    auto melde = [&](const char* text, const std::string& datei) {
        if (!nichtLesbar.empty()) nichtLesbar += ' ';
        nichtLesbar += StatusText(text, datei);
    };
    const TaktText vorher = TaktText::merken();
    if (LoadTaktFromKlartext(TaktDateiDesSteps(step->Datei)) != 1) {
        melde(statustext::TaktNichtLesbar, step->Datei);
        vorher.zuruecklegen();
        NimmTakt();
    }

    if (step->Tempo1 > 0) {
        // Either end may be the larger; a range without a usable upper end is its lower end. A
        // tempo no bar can be played at keeps the bar's own.
        int tempo = step->Tempo1;
        if (TempoNutzbar(step->Tempo2) && step->Tempo2 != step->Tempo1)
            tempo = platform::randInt(step->Tempo1, step->Tempo2);
        if (TempoNutzbar(tempo)) {
            SetzeTempo(float(tempo));
        } else {
            std::printf("VerwendeDiesenTakt: tempo %d of step %d ignored\n", tempo, n);
        }
    }

    if (Lauf.SpielLaeuft == 1) {
        const bool eigenerName = !step->Drum.empty();
        if (step->Drum.empty()) step->Drum = standardDrum();
        if (!step->Drum.empty() && ApiClass::FileExists(DatenPfad + step->Drum))
            LoadDrumPattern(DatenPfad + step->Drum, 0);
        else if (eigenerName && NenntDrumDatei(step->Drum))
            melde(statustext::DrumNichtLesbar, step->Drum);
    }
    if (!nichtLesbar.empty()) ZeigeStatus("[*]", nichtLesbar);
}
