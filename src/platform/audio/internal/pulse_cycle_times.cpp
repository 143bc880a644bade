/*
 * Turns the server's reports of when a stream frame reaches the speaker into times for rendered
 * cycles. report and underflow set state that the next cycleAt uses only once, carrying the
 * reported time on to the cycle's frame at the sample rate, less the latency fixed at the first
 * report.
 */
#include "platform/audio/internal/pulse_cycle_times.h"

#include <cmath>

namespace platform {

PulseCycleTimes::PulseCycleTimes(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 44100) {}

void PulseCycleTimes::report(int64_t frame, double playMicros) {
    reportFrame_ = frame;
    reportMicros_ = playMicros;
    fresh_ = true;
}

void PulseCycleTimes::underflow() {
    lost_ = true;
    fresh_ = false;  // a report from before it says nothing of the frames after it
}

AudioCycle PulseCycleTimes::cycleAt(int64_t frame, int64_t nowMicros) {
    AudioCycle cycle{frame, nowMicros, CycleClock::Untimed};
    if (!fresh_) {
        // The server has never reported yet, although a second of frames has gone out (frame 44100
        // at 44100 Hz): time the cycle by its wake-up.
        if (!latencyKnown_ && frame >= rate_) cycle.clock = CycleClock::WakeUp;
        return cycle;
    }
    fresh_ = false;
    // A cycle 4410 frames after the reported frame reaches the speaker 100000 µs after the
    // reported time.
    const double playMicros = reportMicros_ + double(frame - reportFrame_) * 1e6 / rate_;
    if (!latencyKnown_) {
        latencyMicros_ = playMicros - double(nowMicros);
        latencyKnown_ = true;
    }
    cycle.micros = std::llround(playMicros - latencyMicros_);
    cycle.clock = CycleClock::Reported;
    cycle.afterLoss = lost_;
    lost_ = false;
    return cycle;
}

}  // namespace platform
