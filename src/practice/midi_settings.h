#pragma once
// The sound and tap settings a run works with, loaded from section "[MIDI]" of the settings file.

extern int MetronomVolume;  // velocity of the clicks ("MetronomVolume")
extern int MetronomTon1;    // note of the first (and a double bar's middle) click ("Metronom1")
extern int MetronomTon2;    // note of the other clicks ("Metronom2")
extern int MidiKanal;       // channel of the rhythm tones and the key echo ("MidiKanal")
extern int Latenz;          // ms subtracted from tap times ("msec")
extern int TastaturTonAn;   // 1: every tap sounds an echo tone ("TastaturTonAn")
// MIDI note per staff line 0 to 5 ("C", "D", "E", "F", "G", "A"); entries 6 to 8 stay 0.
extern int TonTabelle[9];

// Reloads the globals above and SoundTyp::AudioViaMidi ("SignalOut"). A missing key reads 0.
void LeseMidiParameter();
