#pragma once
// The run state: the mode of the main window and the run switches (1 = on). Every layer from here
// up reads it; the mode switch, the run controls and the exercises change it, only through the
// transitions below. There is one run state, Lauf, the core's (platform/program/owned.h): the
// transitions are static members that change it, called as Lauf.UebungStarten().
#include <cstdint>

#include "core/modes.h"
#include "platform/program/owned.h"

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

    // --- the main window's mode --------------------------------------------------------------

    // The main window goes over to another mode (or names the one the next opening starts in).
    static void ModusWechseln(Modus modus);

    // A view that shows a bar and runs nothing of its own opens: the export field, the
    // preselection.
    static void AnsichtOeffnen(Modus modus);

    // --- runs ---------------------------------------------------------------------------------

    // An exercise starts its run: the bar shown, the metronome on, the tones off, taps taken and
    // expectations built.
    static void UebungStarten();

    // The exercise to come is the adjustment of the latency.
    static void JustierenBeginnen();

    // The run ends: keys are no longer taps.
    static void LaufEnde();

    // A bar starts: each switch given as 0 or 1 is set, -1 keeps it.
    static void TaktStart(int metronom, int melodie, int lauf);

    // As the toolbar's Stop: no more clicks, so the chain of bars ends.
    static void Anhalten();

    // A start in 300 ms (or at any clock time) is pending.
    static void NeustartPlanen(int64_t zeit);

    // The pending start has happened; MIDI input is polled as the settings say.
    static void NeustartErfolgt(int signalIn);

    // --- the editors --------------------------------------------------------------------------

    // The bar editor opens: the bar shown, the tones on, no metronome, no run.
    static void TaktEditorOeffnen();

    // The drum editor's sound: the drums and the metronome on, the tones off.
    static void SchlagzeugEditorKlang();

    // --- closing --------------------------------------------------------------------------------

    // Closing begins: no bar shown, no run, the tones off, the metronome and expectations as at
    // start-up.
    static void SchliessenBeginnen();

    // Closing ends in the given mode: no adjustment, no MIDI input polled.
    static void SchliessenBeenden(Modus modus);

    // --- switches of their own ------------------------------------------------------------------

    static void MelodieUmschalten();
    static void DrumUmschalten();

    // The settings' MIDI input page polls the input while it is open.
    static void SetzeSignalIn(int an);

    // Bars taken for pictures build no expectations.
    static void OhneErwartungen();

    // Back to the state at start-up: idle, every switch as the program starts. Test seam: tests
    // start every case from it.
    static void Reset();
};

extern Owned<"core", LaufZustand> Lauf;
