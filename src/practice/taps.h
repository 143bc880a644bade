#pragma once
// Taps from the computer keyboard and from a MIDI keyboard. A tap carries the clock time at which
// it happened (the key event's or the MIDI message's own time stamp), so a tap handled late by a
// busy main thread or a 10 ms poll is still rated at its real moment.
#include <cstdint>
#include <optional>

#include "practice/practice_state.h"  // Practice.TastenGedrueckt, Practice.SchussStil

// A key event during a run: down = 1 taps, down = 0 releases every held key. uhrMs is the time
// of the key event on the millisecond clock (SoundUhr).
void TastenSchuss(int key, int down, int64_t uhrMs);
// Takes the oldest received MIDI message and handles it: a note-on with a velocity taps, anything
// else releases the held keys.
void MidiSchussVerarbeiten();

// A moment of the clock seen in the bar that is playing: the bars are counted from the sound
// queue's start, one bar length (MsProTakt) each.
struct TaktZeit {
    int ms = 0;              // after the start of the bar (negative before the queue's start)
    int64_t taktBeginn = 0;  // that bar's start on the clock, which tells the passes of the bar apart
};
// The time in the bar of a moment on the clock; none while there is no bar length to count in.
std::optional<TaktZeit> ZeitImTakt(int64_t uhrMs);

// A time stamp in microseconds of the program's clock, as milliseconds, rounded to the nearest.
int64_t MillisekundenVon(int64_t mikrosekunden);
