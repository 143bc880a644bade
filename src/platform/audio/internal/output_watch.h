#pragma once
// The audio output's side of watching the sound servers (sound_servers.h), internal to audio.
#include <cstdint>

namespace platform {

struct OutputNews {
    bool pulseGone = false;     // the PulseAudio output went with its server just now
    bool pulseWaiting = false;  // the PulseAudio output waits for a server that has not answered
};

// Main thread, at every tick: an output whose server has gone is closed (silence until it is
// back); one made again in the background is taken; while the server is away, one is made again
// on the outputs' thread each second (for JACK, once the program's client is at hand).
OutputNews watchAudioOutput(int64_t nowMs);
// Main thread: the next try of a lost output is made at the next watch.
void tryLostOutputNow();

}  // namespace platform
