#pragma once
// The work of one timer tick (250 a second): chaining the bars, polling MIDI input, playing the
// due sounds, growing the mark of a held key, the delayed start of a run, the delayed slider,
// the redraw and the background loading of bar pictures.
#include <cstdint>

// Clock times kept from one tick to the next: the next MIDI poll (at most every 10 ms) and the
// next growth of a held key's mark (every 50 ms). Both 0 at start-up.
extern int64_t NaechsteMidiAbfrage;
extern int64_t NaechsteHalteZeit;

// One timer tick; the dispatcher calls it for every timer-tick event.
void AllTimerActions();

// Asks for a delayed start of the run 300 ms from the clock time now; a second request before it
// fires moves it.
void NeustartIn300ms(int64_t jetzt);
