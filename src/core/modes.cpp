/*
 * Gives the modes and start types a stream form for tests and traces: the enum's number, a space,
 * then its name.
 */
#include "core/modes.h"

#include <ostream>

namespace {

const char* name(Modus modus) {
    switch (modus) {
    case Modus::Leer: return "Leer";
    case Modus::TaktEditor: return "TaktEditor";
    case Modus::Uebung: return "Uebung";
    case Modus::Hoeren: return "Hoeren";
    case Modus::Export: return "Export";
    case Modus::DrumEditor: return "DrumEditor";
    case Modus::Vorauswahl: return "Vorauswahl";
    }
    // A value outside the enumerators falls through the switch and prints as "?".
    return "?";
}

const char* name(StartArt art) {
    switch (art) {
    case StartArt::Justieren: return "Justieren";
    case StartArt::UebungOderTakt: return "UebungOderTakt";
    case StartArt::Uebung: return "Uebung";
    case StartArt::TaktEditor: return "TaktEditor";
    case StartArt::Schliessen: return "Schliessen";
    case StartArt::Export: return "Export";
    case StartArt::DrumEditor: return "DrumEditor";
    case StartArt::Vorauswahl: return "Vorauswahl";
    }
    return "?";
}

}  // namespace

// For example, Modus::Vorauswahl prints as "11 Vorauswahl".
std::ostream& operator<<(std::ostream& out, Modus modus) { return out << int(modus) << ' ' << name(modus); }

std::ostream& operator<<(std::ostream& out, StartArt art) { return out << int(art) << ' ' << name(art); }
