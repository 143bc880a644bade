#pragma once
// The run state: the mode of the main window and the run switches (1 = on). Every layer from here
// up reads it; the mode switch, the run controls and the exercises set it.
#include <cstdint>

#include "core/modes.h"

struct LaufZustand {
    Modus SpielMode = Modus::Leer;

    int SpielLaeuft = 0;    // a run is on: keys are taps, expectations are built, marks are drawn
    int ErwartungenAn = 1;  // the layout may build expectations during a run
    int JustierModus = 0;   // the run is the adjustment exercise
    int MetronomAn = 0;     // a start queues the metronome and with it the chain of bars
    int MelodieAn = 0;      // the rhythm is played as tones
    int DrumAn = 0;         // the drum pattern is played
    int TaktSichtbar = 0;   // a bar is shown
    int SignalIn = 0;       // MIDI input is polled

    // Clock time (SoundUhr) at which a delayed run starts; 0 when none is pending.
    int64_t NeustartZeit = 0;

    // Back to the state at start-up: idle, every switch as the program starts.
    void Reset() { *this = LaufZustand{}; }
};

extern LaufZustand Lauf;
