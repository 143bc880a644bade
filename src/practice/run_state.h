#pragma once
// The mode of the main window and the run flags (1 = on).
#include <cstdint>
#include <string>

// 0 nothing loaded, 1 bar editor, 4 practice run and adjustment exercise, 5 listening exercise,
// 7 export panel, 10 drum pattern editor, 11 preselection view.
extern int SpielMode;

extern int SpielLaeuft;    // a run is on: keys are taps, expectations are built, marks are drawn
extern int ErwartungenAn;  // the layout may build expectations during a run
extern int JustierModus;   // the run is the adjustment exercise
extern int MetronomAn;     // a start queues the metronome and with it the chain of bars
extern int MelodieAn;      // the rhythm is played as tones
extern int DrumAn;         // the drum pattern is played
extern int TaktSichtbar;   // a bar is shown
extern int SignalIn;       // MIDI input is polled

// Clock time (SoundUhr) at which a delayed run starts; 0 when none is pending.
extern int64_t NeustartZeit;

// Path of the current exercise, lesson, bar or drum pattern file: set by the lesson browser and by
// every answer of the file requester, opened by the mode switch.
extern std::string AktDatei;
