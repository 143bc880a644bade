#pragma once
// Playing the bar again and again in time. Each bar is queued ahead on the sound queue: the
// metronome clicks and, when switched on, the rhythm as tones and the drum pattern. All times are
// milliseconds after the queue's start time, so the bars of a run lie one after another on one
// time base. The bar's last click posts MESSAGE_TAKT_ENDE; the per-tick work then queues the next
// bar.
#include <cstdint>

#include "practice/practice_state.h"  // Practice.TaktOffset, Practice.AktTaktMs

// The clicks of one bar at TaktOffset: the first carries MESSAGE_NEXT_FRAGE, the last (one beat
// before the bar's end) MESSAGE_TAKT_ENDE.
void MetronomEinplanen();
// The rhythm of one bar at TaktOffset as tones, 70 % of each note's length, accented by the metre
// and the setting "AkzentDynamik".
void GrundMelodieSpielen();
// The drum pattern for one bar at TaktOffset: cut at the bar's end, repeated once when shorter.
void DrumsEinplanen();
// Queues the next bar, right after the one queued last.
void NeuerTakt();
// Moves the start of the bar being queued to ms after the queue's start; the length of the bar
// queued last stays, so the next NeuerTakt queues its bar that much later.
void SetzeTaktOffset(int ms);
// Starts playing from the bar's start, now. Each argument sets its switch (MetronomAn,
// MelodieAn, SpielLaeuft); -1 keeps it.
void TaktStarten(int metronom, int melodie, int lauf);
// As the toolbar's Stop with the queue restarting at clock time jetzt: no more clicks, so the chain
// of bars ends; the tones and drums, when switched on, sound once more from now.
void LaufAnhalten(int64_t jetzt);
// Stops a run: the schedule goes, no more taps, marks counted and cleared, grid and drum pattern
// emptied.
void LaufBeenden();

// The three accent velocities below the strong one (100) for a setting of "AkzentDynamik".
struct AkzentStufen {
    int schlag;       // on the beat
    int unterteilung; // on the subdivision
    int nebenschlag;  // anywhere else
};
AkzentStufen AkzentStufenVon(int akzentDynamik);
