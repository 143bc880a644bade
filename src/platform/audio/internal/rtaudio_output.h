#pragma once
// The system's default sound output through RtAudio, trying PulseAudio, then ALSA. (JACK has an
// output of its own, jack_output.h.)
#include <memory>

#include "platform/audio/audio_output.h"

namespace platform {

std::unique_ptr<AudioOutput> makeRtAudioOutput();

}  // namespace platform
