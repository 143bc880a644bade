#pragma once
// How the PulseAudio output times its buffers from the server's reports of when the stream's
// frames reach the speaker. Kept apart from libpulse, so that it can be tried without a server.
#include <cstdint>

#include "platform/audio/internal/audio_clock.h"

namespace platform {

class PulseCycleTimes {
public:
    explicit PulseCycleTimes(int sampleRate);

    // A report: frame `frame` of the stream reaches the speaker at `playMicros` (program clock).
    void report(int64_t frame, double playMicros);
    // The server ran out of the stream's frames: the frames from here on play later than the
    // ones before. The first cycle timed by a report after it says so (`AudioCycle::afterLoss`).
    void underflow();

    // The cycle that begins at `frame`, rendered at `nowMicros`. After a fresh report it is timed
    // by that report: when the frame reaches the speaker, less the delay from rendering to the
    // speaker as it was at the first report, so that a cycle's time is when it is rendered, as
    // with every other output (the rest of the way to the speaker is constant; the latency
    // adjustment is for that). Without a fresh report it has no time of its own, except while
    // the server has not reported at all although a second of frames has gone out: then it is
    // timed by its wake-up, so that the stream's sounds are placed all the same.
    AudioCycle cycleAt(int64_t frame, int64_t nowMicros);

private:
    const int rate_;
    bool fresh_ = false;
    bool lost_ = false;
    int64_t reportFrame_ = 0;
    double reportMicros_ = 0;
    bool latencyKnown_ = false;
    double latencyMicros_ = 0;
};

}  // namespace platform
