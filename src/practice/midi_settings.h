#pragma once
// The sound and tap settings a run works with, loaded from section "[MIDI]" of the settings file.

// They are kept in PracticeState: MetronomVolume, MetronomTon1, MetronomTon2, MidiKanal, Latenz,
// TastaturTonAn, TonTabelle.
#include "practice/practice_state.h"

// Reloads those settings and SoundTyp::AudioViaMidi ("SignalOut"). A missing key reads 0.
void LeseMidiParameter();

// Single values set for the run at hand, until the next LeseMidiParameter; the settings file
// stays as it is. Taps, clicks and echo tones read them when they happen.
void SetzeMetronomVolume(int volume);
void SetzeLatenz(int ms);
void SetzeTastaturTon(int an);
