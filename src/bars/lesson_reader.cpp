// Reading a lesson file into the lesson state.
#include <algorithm>
#include <string>

#include "bars/bars_hooks.h"
#include "bars/lessons.h"
#include "bars/save_typ.h"
#include "core/picture.h"
#include "platform/files/files.h"
#include "platform/language/text_convert.h"
#include "settings/ini_store.h"

std::vector<LektionTyp> SaveTyp::LektionListe;
std::string SaveTyp::LektionName;
int SaveTyp::LektionAblauf = 0;
int SaveTyp::LektionSteps = 0;
int SaveTyp::LektionAktStep = 0;

void SaveTyp::SetzeLektionAblauf(int ablauf) { LektionAblauf = ablauf; }
void SaveTyp::SetzeLektionSteps(int steps) { LektionSteps = steps; }

namespace {

// "a-b" gives a and b, "a" gives a twice, the empty text 0 twice.
void tempoLesen(const std::string& text, LektionTyp& step) {
    size_t strich = text.find('-');
    if (strich == std::string::npos) {
        step.Tempo1 = step.Tempo2 = platform::textToInt(text);
    } else {
        step.Tempo1 = platform::textToInt(text.substr(0, strich));
        step.Tempo2 = platform::textToInt(text.substr(strich + 1));
    }
}

}  // namespace

void SaveTyp::LoadLektionFromKlartext(const std::string& path) {
    LektionListe.clear();
    PictureChanged();  // the preselection view shows the lesson's steps
    LektionName = platform::stripFolderAndExtension(path);
    LektionAblauf = IniClass::Value(path, "General", "Ablauf");
    LektionSteps = std::clamp(IniClass::Value(path, "General", "Steps"), 0, MaxLektionSteps);

    for (int i = 1; i <= LektionSteps; ++i) {
        const std::string sektion = "Step " + std::to_string(i);
        LektionTyp step;
        step.Nr = i;
        step.Datei = IniClass::Lesen(path, sektion, "Takt");
        step.Drum = IniClass::Lesen(path, sektion, "Drum");
        tempoLesen(IniClass::Lesen(path, sektion, "Tempo"), step);
        step.MetroAn = IniClass::Value(path, sektion, "Metro");
        // Lessons are written with "Zaehl"; older files carry "Zaehlen".
        std::string zaehl = IniClass::Lesen(path, sektion, "Zaehl");
        step.ZaehlenAn = platform::textToInt(zaehl.empty() ? IniClass::Lesen(path, sektion, "Zaehlen") : zaehl);
        LektionListe.push_back(step);
    }

    // The preselection search runs again. It reads every bar it tests into the bar text, so
    // callers take a lesson step afterwards.
    LektionGelesen();
}
