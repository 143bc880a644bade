#pragma once
// The modes of the main window, and what the mode switch (Mdi::StartAls) is asked to start.
#include <iosfwd>

// What the main window shows and works on. The numbers are the program's own mode numbers, as
// traces and older notes use them.
enum class Modus : int {
    Leer = 0,         // nothing loaded
    TaktEditor = 1,   // bar editor
    Uebung = 4,       // practice run and adjustment exercise
    Hoeren = 5,       // listening exercise
    Export = 7,       // export panel: asks for a file name and writes nothing
    DrumEditor = 10,  // drum pattern editor
    Vorauswahl = 11,  // preselection view
};

// The start types of the mode switch.
enum class StartArt : int {
    Justieren = 0,       // the adjustment exercise
    UebungOderTakt = 1,  // a practice run; asking offers exercises and bars
    Uebung = 2,          // a practice run or a listening exercise; asking offers exercises
    TaktEditor = 3,
    Schliessen = 4,      // close what is open: back to idle
    Export = 7,
    DrumEditor = 10,
    Vorauswahl = 11,
};

// The one mapping from start types to modes. The two run types keep the listening exercise when
// the caller chose it beforehand (the lesson browser does); anything else runs a practice run.
constexpr Modus ModusNach(StartArt art, Modus gewaehlt) {
    switch (art) {
    case StartArt::Justieren: return Modus::Uebung;
    case StartArt::UebungOderTakt:
    case StartArt::Uebung: return gewaehlt == Modus::Hoeren ? Modus::Hoeren : Modus::Uebung;
    case StartArt::TaktEditor: return Modus::TaktEditor;
    case StartArt::Schliessen: return Modus::Leer;
    case StartArt::Export: return Modus::Export;
    case StartArt::DrumEditor: return Modus::DrumEditor;
    case StartArt::Vorauswahl: return Modus::Vorauswahl;
    }
    return Modus::Leer;
}

// Test seam: the mode's number and name ("4 Uebung"), for test messages.
std::ostream& operator<<(std::ostream& out, Modus modus);
std::ostream& operator<<(std::ostream& out, StartArt art);
