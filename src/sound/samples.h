#pragma once
// The sampled sounds and what goes with them: the audio driver, the drum names of the General MIDI
// notes and the drum editor's default instruments.
#include <array>
#include <string>

#include "platform/program/owned.h"

// Selects the driver named by the setting "AudioOutDevice" and, when it is a new one, loads the
// 35 piano and 49 drum samples into the sample slots; a sample that cannot be loaded ends the
// program ("LOAD AUDIO: Piano Sound 7 not found"). Always reads the drum names, resets the drum
// rows and sets the slot bounds.
void LoadAudio();
// Test seam: empties the sample slots and forgets the driver they were loaded for, so that the
// next LoadAudio loads them again (a test that put sounds of its own into the slots, or none,
// leaves nothing that LoadAudio would take for the loaded samples).
void ResetSamples();

// Entry k: the name of General MIDI drum note 35 + k, from "GMDrum.lst".
extern Owned<"sound", std::array<std::string, 50>> GMDrumNamen;
// The General MIDI note of each drum editor row A to J.
extern Owned<"sound", std::array<int, 10>> DrumInstrumente;
// Row reihe (0 to 9) plays General MIDI note note.
void SetzeDrumInstrument(int reihe, int note);
inline constexpr std::array<int, 10> kStandardDrums = {36, 38, 42, 46, 49, 53, 41, 43, 45, 54};
