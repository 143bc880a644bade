#pragma once
// Sound output for the rest of the program: the list of named drivers, the choice of one, and the
// channels on which sounds play. Main thread only.
//
// Every channel operation carries the clock time (microsecs) at which it is due; the mixer places
// it on the audio frame of that time plus one constant delay (see mixer.h).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sound_sample.h"

namespace platform {

// The drivers in their order: "DirectSound", "FreeAudio" (both the system's default output),
// "NULL" (silent); an empty name past the end.
std::string audioDriverName(int index);

// Selects a driver by name, compared without regard to letter case. A name that matches no
// driver, or a driver whose device does not open, leaves the silent driver, and everything goes
// on without sound. True when sound goes to a device.
bool selectAudioDriver(const std::string& name);
// Test seam: makes the given output the current driver (the capture output of tests and
// benchmarks). True when it started; otherwise the silent driver is left.
bool useAudioOutput(std::unique_ptr<AudioOutput> output);
// Test seams: the driver's name as selected ("NULL" for the silent driver), and whether sound
// goes anywhere.
std::string currentAudioDriver();
bool audioIsSilent();
// The mixer of the current driver; none while the silent driver is selected.
Mixer* currentMixer();

// Starts the sound on a new channel, paused or playing; NoChannel under the silent driver.
AudioChannel playSound(const Sound& sound, int64_t dueMicros, bool paused);
void setChannelVolume(AudioChannel channel, float volume, int64_t dueMicros);
void setChannelPaused(AudioChannel channel, bool paused, int64_t dueMicros);
// Takes back a channel whose sound should not play after all (see Mixer::cancel).
void cancelChannel(AudioChannel channel);

}  // namespace platform
