/*
 * Defines the named hooks through which the main window shows a run's score, average and progress
 * bar, and reports its client size.
 */
#include "practice/run_display.h"

Hook<void(const std::string& text)> PunkteZeigen{"PunkteZeigen"};
Hook<void(const std::string& text)> DurchschnittZeigen{"DurchschnittZeigen"};
Hook<void()> FortschrittZeigen{"FortschrittZeigen"};
Hook<void()> FortschrittVerstecken{"FortschrittVerstecken"};
Hook<void(float anteil)> Fortschritt{"Fortschritt"};
Hook<bool(int& breite, int& hoehe)> Fenstergroesse{"Fenstergroesse"};
