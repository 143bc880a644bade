#pragma once
// What the main window shows of a run: the practice panel's score and average labels and its
// progress bar, and the size of the window in which the listening exercise places its pictures
// (platform/program/hook.h). The window installs them at start-up; without them nothing is shown and the
// listening exercise places its pictures as in the smallest window.
#include <string>

#include "platform/program/hook.h"

extern Hook<void(const std::string& text)> PunkteZeigen;        // the smoothed score, "075%"
extern Hook<void(const std::string& text)> DurchschnittZeigen;  // the overall average
extern Hook<void()> FortschrittZeigen;
extern Hook<void()> FortschrittVerstecken;
extern Hook<void(float anteil)> Fortschritt;                    // 0 to 1
// The client size of the main window; false when there is none.
extern Hook<bool(int& breite, int& hoehe)> Fenstergroesse;
