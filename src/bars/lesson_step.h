#pragma once
// One step of a lesson: the bar to practise, its tempo range and its drum pattern.
#include <string>

struct LektionTyp {
    std::string Datei;  // bar file name, as written after "Takt="
    int Tempo1 = 0;     // lower end of the tempo range; 0 or less keeps the bar's own tempo
    int Tempo2 = 0;     // upper end of the tempo range (either end may be the larger)
    int MetroAn = 0;    // the step's "Metro" value; kept, used by nothing
    int ZaehlenAn = 0;  // counting value, written as "Zaehl"
    std::string Drum;   // drum pattern file name in the data folder; empty chooses a default
    int Benutzt = 0;    // always 0
    int Erfolg = 0;     // always 0
    int Nr = 0;         // step number, 1 to the number of steps
};
