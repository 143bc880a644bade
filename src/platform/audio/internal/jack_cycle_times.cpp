#include "platform/audio/internal/jack_cycle_times.h"

#include <algorithm>

namespace platform {

JackCycleTimes::JackCycleTimes(int sampleRate)
    : microsPerFrame_(1e6 / (sampleRate > 0 ? sampleRate : 48000)),
      windowFrames_((sampleRate > 0 ? sampleRate : 48000) / 4) {}

JackCycleTimes::Call JackCycleTimes::next(const JackCycleReading& reading, int frames, AudioCycle& cycle) {
    if (reading.xrun) lost_ = true;
    if (!started_) {
        started_ = true;
        counter_ = reading.counter;
        frame_ = reading.counter;
        expectedFrame_ = frame_ + frames;
        cycleMicros_ = reading.cycleMicros;
        takeDelay(frame_, reading.wokeMicros - reading.cycleMicros);
        cycle = AudioCycle{frame_, reading.cycleMicros, CycleClock::Device, false};
        lost_ = false;
        return Call::Render;
    }

    // The counter has not moved on: the call before ran into this cycle and read its counter.
    const int32_t advanced = int32_t(reading.counter - counter_);
    if (advanced <= 0) {
        lost_ = true;
        return Call::Repeat;
    }
    counter_ = reading.counter;
    frame_ += advanced;
    if (frame_ != expectedFrame_) lost_ = true;  // cycles we never saw
    expectedFrame_ = frame_ + frames;

    // JACK reset its timer to a late wake-up: its time jumps further ahead than its frames say,
    // to where our wake-up is. (While its filter catches up after a reset, its times jump ahead
    // too, but lie far before our wake-ups.)
    const double expectedMicros = double(cycleMicros_) + double(advanced) * microsPerFrame_;
    const int64_t delay = reading.wokeMicros - reading.cycleMicros;
    const bool reset = double(reading.cycleMicros) - expectedMicros > double(kResetMicros) &&
                       delay - floor_ <= kResetMicros;
    cycleMicros_ = reading.cycleMicros;
    cycle.frame = frame_;
    if (reset) {
        stale_ = true;
        agreeing_ = 0;
        checking_ = 0;
        windowOpen_ = false;
        // This cycle itself ran late and says nothing of the timeline after it.
        cycle.micros = reading.wokeMicros;
        cycle.clock = CycleClock::Untimed;
        cycle.afterLoss = true;
        lost_ = false;
        return Call::Render;
    }
    if (lost_ && !stale_) {
        checking_ = kCheckCycles;
        checkLeast_ = delay;
        checkUntil_ = frame_ + windowFrames_;
    }
    takeDelay(frame_, delay);
    checkDelay(frame_, delay);
    if (stale_) {
        cycle.micros = reading.wokeMicros - floor_;
        cycle.clock = CycleClock::WakeUp;
    } else {
        cycle.micros = reading.cycleMicros;
        cycle.clock = CycleClock::Device;
    }
    cycle.afterLoss = lost_;
    lost_ = false;
    return Call::Render;
}

bool JackCycleTimes::microsAt(const AudioRenderer& renderer, uint32_t counter, double offset, double& micros) const {
    if (!started_) return false;
    return renderer.microsAtFrame(double(frame_ + int32_t(counter - counter_)) + offset, micros);
}

// The cycles after a lost one: when even the least of their delays lies later than our wake-ups
// used to come, JACK's times have stayed on the timeline from before the loss (a reset that
// this client did not see): from this cycle on, the wake-ups time them, as after a reset. Far
// later, that shows within a few cycles; a little later, only when it lasts a window (a busy
// machine wakes us late for a few cycles now and then, with the server on time).
void JackCycleTimes::checkDelay(int64_t frame, int64_t delay) {
    if (checking_ == 0) return;
    checkLeast_ = std::min(checkLeast_, delay);
    if (checking_ > 1) {
        --checking_;
        return;
    }
    const int64_t late = checkLeast_ - floor_;
    const bool whole = frame >= checkUntil_;
    const bool missed = late > kMissedResetMicros || (whole && late > kMissedShiftMicros);
    if (whole || missed || late <= kMissedShiftMicros) checking_ = 0;
    if (missed) {
        stale_ = true;
        agreeing_ = 0;
        windowOpen_ = false;
        lost_ = true;
    }
}

// The delay from JACK's time of a cycle to our wake-up: its least value per window, while JACK's
// times are trusted, is how late we wake at the least (the floor); while they are not, a least delay that
// agrees with that again for a second says JACK's filter has found the timeline again.
void JackCycleTimes::takeDelay(int64_t frame, int64_t delay) {
    if (!windowOpen_) {
        windowOpen_ = true;
        windowStart_ = frame;
        windowLeast_ = delay;
    } else {
        windowLeast_ = std::min(windowLeast_, delay);
    }
    if (!stale_ && floorCount_ == 0) floor_ = windowLeast_;  // until the first window is complete
    if (frame - windowStart_ < windowFrames_) return;
    windowOpen_ = false;
    if (!stale_) {
        floors_[size_t(floorCount_) % floors_.size()] = windowLeast_;
        ++floorCount_;
        // The mean of the windows' least delays, as the clock takes the earliest wake-up of each
        // window: so the wake-ups less it lie where JACK's times did, on average.
        const int kept = std::min(floorCount_, int(floors_.size()));
        int64_t sum = 0;
        for (int i = 0; i < kept; ++i) sum += floors_[size_t(i)];
        floor_ = sum / kept;
        return;
    }
    const int64_t off = windowLeast_ - floor_;
    if (off <= kAgreeMicros && off >= -kAgreeMicros) {
        if (++agreeing_ >= kAgreeWindows) {
            stale_ = false;
            agreeing_ = 0;
        }
    } else {
        agreeing_ = 0;
    }
}

}  // namespace platform
