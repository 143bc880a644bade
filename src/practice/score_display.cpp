/*
 * Formats percentages as four-character label texts, keeps the last text of each label and passes
 * it to the window's hooks.
 */
#include "practice/score_display.h"

#include "practice/run_display.h"

namespace {

std::string punkte;
std::string durchschnitt;

}  // namespace

std::string ProzentText(int prozent) {
    const std::string text = "000" + std::to_string(prozent) + "%";
    // The "000" prefix makes the text at least four characters long before the last four are kept:
    // 5 gives "0005%", which becomes "005%".
    return text.substr(text.size() - 4);
}

void ZeigePunkte(int prozent) {
    punkte = ProzentText(prozent);
    PunkteZeigen(punkte);
}

void ZeigeDurchschnitt(int prozent) {
    durchschnitt = ProzentText(prozent);
    DurchschnittZeigen(durchschnitt);
}

void VersteckeFortschritt() {
    FortschrittVerstecken();
}

const std::string& PunkteAnzeige() { return punkte; }
const std::string& DurchschnittAnzeige() { return durchschnitt; }

void ResetAnzeigen() {
    punkte.clear();
    durchschnitt.clear();
}
