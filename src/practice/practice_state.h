#pragma once
// Everything the practice run keeps from one call to the next. PracticeState holds the layer's own
// values (the bar schedule, the sound and tap settings read for a run, the expectations' earliest
// windows, the held keys, the per-tick clock times, the listening exercise); its start values are
// those of start-up. The tap marks, expectations and score are SchussTyp's (tap_marks.h), the
// texts of the score labels score_display's; the hooks stay (practice_hooks.h).
#include <array>
#include <cstdint>
#include <optional>

#include "platform/drawing/drawing.h"
#include "platform/program/owned.h"
#include "platform/program/random.h"

struct PracticeState {
    // --- the bar schedule (bar_scheduling.h) ---
    int TaktOffset = 0;  // start of the bar being queued, ms after the queue's start
    int AktTaktMs = 0;   // length of the bar queued last; the next bar starts this much later

    // --- the sound and tap settings a run works with, from section "[MIDI]" (midi_settings.h) ---
    int MetronomVolume = 0;  // velocity of the clicks ("MetronomVolume")
    int MetronomTon1 = 0;    // note of the first (and a double bar's middle) click ("Metronom1")
    int MetronomTon2 = 0;    // note of the other clicks ("Metronom2")
    int MidiKanal = 0;       // channel of the rhythm tones and the key echo ("MidiKanal")
    int Latenz = 0;          // ms subtracted from tap times ("msec")
    int TastaturTonAn = 0;   // 1: every tap sounds an echo tone ("TastaturTonAn")
    // MIDI note per staff line 0 to 5 ("C", "D", "E", "F", "G", "A"); entries 6 to 8 stay 0.
    int TonTabelle[9] = {};

    // --- expectations (expectations.h) ---
    // Per staff index: the earliest tick of the next repetition's first window, seen from this
    // bar. Taps from there on belong to the next repetition; they make no forgotten marks and do
    // not grow held marks.
    int FruehesteErwartung[2] = {0, 0};

    // --- taps (taps.h) ---
    // 1 while a tap key of the staff code (0, 1 upper staff; 2 lower) is held.
    int TastenGedrueckt[3] = {0, 0, 0};
    // The style of new tap marks: 2 x the setting "NotenLang" (0 ovals, 2 bars that grow while
    // held).
    int SchussStil = 0;

    // --- clock times kept from one timer tick to the next (tick_work.h) ---
    int64_t NaechsteMidiAbfrage = 0;  // the next MIDI poll (at most every 10 ms)
    int64_t NaechsteHalteZeit = 0;    // the next growth of a held key's mark (every 50 ms)

    // --- the listening exercise (listening_exercise.h) ---
    // The pictures by place: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    std::array<std::optional<platform::Picture>, 4> VierBilder;
    // The quality colour of each place's frame: 8 (white) not answered, 9 (light green) answered
    // right, 7 (light red) answered wrong.
    int VierBilderMarke[4] = {8, 8, 8, 8};
    int HoerAntwort = 0;    // the place, 0 to 3, whose bar is played
    int64_t HoerStart = 0;  // clock time (SoundUhr) at which the question began
    int HoerDauer = 20000;  // the question's length in ms: 20000 at its start, shortened by answers
    // What the result page reports of the exercise: the questions asked since it started, and
    // the average it showed in the window last.
    int HoerFragen = 0;
    int HoerDurchschnitt = 0;
    // Draws a whole number from lo to hi, both included, for the order of the places. Test seam:
    // tests put their own in its place, to choose the order.
    int (*HoerZufall)(int lo, int hi) = platform::randInt;
};

extern Owned<"practice", PracticeState> Practice;

// Back to the state at start-up: PracticeState, the tap marks, expectations and score, and the
// texts of the score labels. Test seam: tests start every case from a clean state.
void ResetPracticeState();
