#pragma once
// The system's default sound output through RtAudio, trying PulseAudio, then JACK, then ALSA.
#include <memory>

#include "platform/audio_output.h"

namespace platform {

std::unique_ptr<AudioOutput> makeRtAudioOutput();

}  // namespace platform
