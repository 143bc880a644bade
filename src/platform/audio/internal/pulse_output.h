#pragma once
// The system's default sound output on a PulseAudio server (or PipeWire's PulseAudio service),
// through libpulse. Beside each buffer it asks the server when the stream's frames reach the
// speaker (the stream's timing info), so the buffers are tied to the program's clock by the
// server's own account rather than by the moments the output's thread happens to wake up.
#include <memory>

#include "platform/audio/audio_output.h"

namespace platform {

// Opens only when a server is already running; it never starts one.
std::unique_ptr<AudioOutput> makePulseOutput();

}  // namespace platform
