#include "platform/audio_clock.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The loop's bandwidth narrows as it settles: wide at the start, so the first seconds find the
// line quickly, then down to a floor that averages away what the cycle times carry of jitter.
// Device times are smooth and the floor can be higher; wake-ups are filtered harder.
constexpr double kSettleHertzSeconds = 0.3;  // bandwidth = this / seconds followed
constexpr double kMaxHertz = 1.0;
constexpr double kDeviceFloorHertz = 0.05;
constexpr double kWakeUpFloorHertz = 0.02;
constexpr double kMaxLoopGain = 0.3;  // 2 pi x bandwidth x update interval, kept stable
// A frame's length stays within this share of the nominal one, whatever the cycle times say.
constexpr double kMaxRateDeviation = 0.05;
// Wake-ups: the earliest of a quarter of a second of cycles.
constexpr int kWindowsPerSecond = 4;

}  // namespace

AudioClock::AudioClock(int sampleRate)
    : nominalMicrosPerFrame_(1e6 / (sampleRate > 0 ? sampleRate : 44100)),
      windowFrames_((sampleRate > 0 ? sampleRate : 44100) / kWindowsPerSecond),
      microsPerFrame_(nominalMicrosPerFrame_) {}

double AudioClock::frameAt(double micros) const {
    return double(anchorFrame_) + (micros - anchorMicros_) / microsPerFrame_;
}

double AudioClock::microsAt(double frame) const {
    return anchorMicros_ + (frame - double(anchorFrame_)) * microsPerFrame_;
}

void AudioClock::anchor(int64_t frame, double micros) {
    anchorFrame_ = frame;
    anchorMicros_ = micros;
    windowOpen_ = false;
    windowsOff_ = 0;
    settling_ = !anchored_;
    anchored_ = true;
    ++anchors_;
}

// One step of the loop at `frame`, with the error of the measured time against the line there:
// the line's position takes a part of the error and its slope a smaller part.
void AudioClock::follow(int64_t frame, double error, CycleClock clock) {
    const double interval = double(frame - anchorFrame_) * microsPerFrame_;
    if (interval <= 0) return;
    followedMicros_ += interval;
    const double floor = clock == CycleClock::Device ? kDeviceFloorHertz : kWakeUpFloorHertz;
    const double hertz = std::clamp(kSettleHertzSeconds * 1e6 / followedMicros_, floor, kMaxHertz);
    const double omega = std::min(2 * M_PI * hertz * interval / 1e6, kMaxLoopGain);
    const double predicted = microsAt(double(frame));
    anchorFrame_ = frame;
    anchorMicros_ = predicted + std::sqrt(2.0) * omega * error;
    microsPerFrame_ += omega * omega * error / double(interval / microsPerFrame_);
    microsPerFrame_ = std::clamp(microsPerFrame_, nominalMicrosPerFrame_ * (1 - kMaxRateDeviation),
                                 nominalMicrosPerFrame_ * (1 + kMaxRateDeviation));
}

void AudioClock::update(const AudioCycle& cycle) {
    if (!anchored_ || cycle.frame < anchorFrame_) {  // the first cycle, or a stream begun anew
        anchor(cycle.frame, double(cycle.micros));
        return;
    }
    const double error = double(cycle.micros) - microsAt(double(cycle.frame));

    if (cycle.clock == CycleClock::Device) {
        if (std::fabs(error) > kDeviceJumpMicros) anchor(cycle.frame, double(cycle.micros));
        else follow(cycle.frame, error, cycle.clock);
        return;
    }

    // A wake-up is never early, so the earliest ones of a window lie on the line; the late ones
    // say nothing about it. Until the first window after an anchor is complete, the anchor
    // moves down to the earliest wake-up seen (the one it was set on may have been late).
    if (settling_ && error < 0) {
        anchorFrame_ = cycle.frame;
        anchorMicros_ = double(cycle.micros);
        return;
    }
    if (!windowOpen_) {
        windowOpen_ = true;
        windowStart_ = cycle.frame;
        windowMinError_ = error;
    } else {
        windowMinError_ = std::min(windowMinError_, error);
    }
    if (cycle.frame - windowStart_ < windowFrames_) return;
    windowOpen_ = false;
    settling_ = false;

    // Even the earliest wake-ups of two windows in a row lie off the line: the stream stalled
    // (frames went unplayed) or skipped. The line moves there once and is followed from there.
    if (std::fabs(windowMinError_) > kStallMicros) {
        if (++windowsOff_ >= 2) {
            anchor(cycle.frame, microsAt(double(cycle.frame)) + windowMinError_);
            settling_ = false;  // the loop goes on as it was, with its slope and bandwidth
        }
        return;
    }
    windowsOff_ = 0;
    // The window's earliest error stands for the whole window; it is applied at its end.
    follow(cycle.frame, windowMinError_, cycle.clock);
}

}  // namespace platform
