#include "practice/score_display.h"

#include "app/mdi.h"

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
    if (Mdi::PunkteLabel) Mdi::PunkteLabel->setText(punkte);
}

void ZeigeDurchschnitt(int prozent) {
    durchschnitt = ProzentText(prozent);
    if (Mdi::SummeLabel) Mdi::SummeLabel->setText(durchschnitt);
}

void VersteckeFortschritt() {
    if (Mdi::ProgBar) Mdi::ProgBar->hide();
}

const std::string& PunkteAnzeige() { return punkte; }
const std::string& DurchschnittAnzeige() { return durchschnitt; }
