#include "practice/score_display.h"

namespace {

std::string punkte;
std::string durchschnitt;

}  // namespace

std::string ProzentText(int prozent) {
    const std::string text = "000" + std::to_string(prozent) + "%";
    return text.substr(text.size() - 4);
}

void ZeigePunkte(int prozent) {
    punkte = ProzentText(prozent);
    // Mdi::PunkteLabel shows it once the practice panel exists.
}

void ZeigeDurchschnitt(int prozent) {
    durchschnitt = ProzentText(prozent);
    // Mdi::SummeLabel shows it once the practice panel exists.
}

void VersteckeFortschritt() {
    // Mdi::ProgBar is hidden here once the practice panel exists.
}

const std::string& PunkteAnzeige() { return punkte; }
const std::string& DurchschnittAnzeige() { return durchschnitt; }
