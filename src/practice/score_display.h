#pragma once
// The run's figures in the main window's practice panel: the smoothed score, the overall average
// and the progress bar.
#include <string>

// "000" + the value + "%", of which the last four characters: 0 shows as "000%", 75 as "075%",
// 100 as "100%".
std::string ProzentText(int prozent);

// Writes the smoothed score into the score label.
void ZeigePunkte(int prozent);
// Writes the overall average into the average label.
void ZeigeDurchschnitt(int prozent);
// Hides the practice panel's progress bar.
void VersteckeFortschritt();

// Test seams: the texts shown last in the two labels, and forgetting both.
const std::string& PunkteAnzeige();
const std::string& DurchschnittAnzeige();
void ResetAnzeigen();
