#pragma once
// The run's part of a timer tick (250 a second): chaining the bars, polling MIDI input, the
// listening exercise's countdown, playing the due sounds, growing the mark of a held key and the
// delayed start of a run. The window's part (the delayed slider, the redraw, the bar pictures)
// follows it in AllTimerActions (app/timer_actions.h).
#include <cstdint>

#include "platform/program/hook.h"

// Clock times kept from one tick to the next: the next MIDI poll (at most every 10 ms) and the
// next growth of a held key's mark (every 50 ms). Both 0 at start-up.
extern int64_t NaechsteMidiAbfrage;
extern int64_t NaechsteHalteZeit;

// The run's work of one timer tick.
void LaufArbeit();

// Asks for a delayed start of the run 300 ms from the clock time now; a second request before it
// fires moves it.
void NeustartIn300ms(int64_t jetzt);

// Asked after each MIDI poll: true when the settings dialog holds the focused element and has
// shown the received message on its MIDI input page, which then is no tap. Installed by the
// window at start-up; without it every message may be a tap.
extern Hook<bool()> MidiFuerEinstellungen;
