#pragma once
// The run's part of a timer tick (250 a second): chaining the bars, polling MIDI input, the
// listening exercise's countdown, playing the due sounds, growing the mark of a held key and the
// delayed start of a run. The window's part (the delayed slider, the redraw, the bar pictures)
// follows it in AllTimerActions (app/application/internal/timer_actions.h).
#include <cstdint>

#include "platform/program/hook.h"

// The clock times kept from one tick to the next are Practice.NaechsteMidiAbfrage and
// Practice.NaechsteHalteZeit.
#include "practice/practice_state.h"

// The run's work of one timer tick.
void LaufArbeit();

// Asks for a delayed start of the run 300 ms from the clock time now; a second request before it
// fires moves it.
void NeustartIn300ms(int64_t jetzt);

// Asked after each MIDI poll: true when the settings dialog holds the focused element and has
// shown the received message on its MIDI input page, which then is no tap. Installed by the
// window at start-up; without it every message may be a tap.
extern Hook<bool()> MidiFuerEinstellungen;
