#pragma once
// The sound output on a running JACK server, through libjack on the program's own client (which
// also carries the program's MIDI input). Each cycle is timed by JACK's own times, and by our
// wake-ups after JACK has reset its timer (see jack_cycle_times.h); a cycle the server or our
// client lost is passed on as such, so the clock sets itself anew at once where it must.
#include <memory>

#include "platform/audio/audio_output.h"

namespace platform {

// Opens only when a server is already running; it never starts one.
std::unique_ptr<AudioOutput> makeJackOutput();

}  // namespace platform
