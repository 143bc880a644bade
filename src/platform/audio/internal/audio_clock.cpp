#include "platform/audio/internal/audio_clock.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The loop's bandwidth narrows as it settles (bandwidth = a constant / seconds followed), from a
// ceiling down to a floor, each by where the cycle times come from.
//
// Wake-ups: each window gives one point, its earliest wake-up, and the points are noisy by tens
// of microseconds; the wide start finds the line and the stream's rate within seconds, then the
// floor averages the noise away.
//
// Device times come from the audio system's own filter of its cycles (JACK's DLL). They are
// smooth from cycle to cycle but wander slowly by tens of microseconds, by a hundred and more in
// the first seconds of a server (its filter settling); a loop that followed them closely would
// carry that wander into the spacing of the sounds, a frame or two at a time. So they are followed
// narrowly from the start: a device whose rate is 100 ppm off its nominal rate is learnt within
// two minutes (sounds sit up to 0.6 ms off meanwhile), while the wander moves sounds by a small
// part of a frame.
struct Bandwidth {
    double settleHertzSeconds;  // bandwidth = this / seconds followed, between the two below
    double floorHertz;
    double maxHertz;
};
constexpr Bandwidth kWakeUpBandwidth{0.3, 0.02, 1.0};
// Device times are never followed wide, not even in their first second: a young server's times
// swing most then, and a wide loop would take that swing for the device's rate and carry it for
// a long while.
constexpr Bandwidth kDeviceBandwidth{0.03, 0.01, 0.1};
// Reports: each window gives one point, the median of its reports.
constexpr Bandwidth kReportBandwidth{0.3, 0.02, 1.0};

Bandwidth bandwidthOf(CycleClock clock) {
    if (clock == CycleClock::Device) return kDeviceBandwidth;
    if (clock == CycleClock::Reported) return kReportBandwidth;
    return kWakeUpBandwidth;
}

constexpr double kMaxLoopGain = 0.3;  // 2 pi x bandwidth x update interval, kept stable
// A frame's length stays within this share of the nominal one, whatever the cycle times say.
constexpr double kMaxRateDeviation = 0.05;
// Reports: for their first seconds the line is fitted through the windows' medians rather than
// followed by the loop, which from scratch would swing past the stream's rate while it learns
// it; a fit over a few seconds of reports finds the rate to a few ppm.
constexpr double kReportFitMicros = 8e6;
constexpr int kReportFitLeast = 3;  // fewer points leave the loop in charge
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
    deviceTimesOff_ = 0;
    lossWindow_ = false;
    settling_ = !anchored_;
    anchored_ = true;
    fit_ = Fit{};
    fitting_ = true;
    ++anchors_;
}

// One step of the loop at `frame`, with the error of the measured time against the line there:
// the line's position takes a part of the error and its slope a smaller part.
void AudioClock::follow(int64_t frame, double error, CycleClock clock) {
    const double interval = double(frame - anchorFrame_) * microsPerFrame_;
    if (interval <= 0) return;
    followedMicros_ += interval;
    const Bandwidth band = bandwidthOf(clock);
    const double hertz = std::clamp(band.settleHertzSeconds * 1e6 / followedMicros_, band.floorHertz, band.maxHertz);
    const double omega = std::min(2 * M_PI * hertz * interval / 1e6, kMaxLoopGain);
    const double predicted = microsAt(double(frame));
    anchorFrame_ = frame;
    anchorMicros_ = predicted + std::sqrt(2.0) * omega * error;
    microsPerFrame_ += omega * omega * error / double(interval / microsPerFrame_);
    microsPerFrame_ = std::clamp(microsPerFrame_, nominalMicrosPerFrame_ * (1 - kMaxRateDeviation),
                                 nominalMicrosPerFrame_ * (1 + kMaxRateDeviation));
}

// The first timed cycle after a lost one, off the line: the relation is set anew at once, from
// this cycle, with the length of a frame as learnt. Sounds already playing go on as they are, and
// the frames of sounds still to come follow from the new line alike, so none moves against
// another. Wake-ups and reports are scattered: the first window after it refines the new line
// (the earliest wake-up, the median report).
void AudioClock::resumeAfterLoss(const AudioCycle& cycle) {
    anchorFrame_ = cycle.frame;
    anchorMicros_ = double(cycle.micros);
    ++anchors_;
    windowOpen_ = false;
    windowsOff_ = 0;
    deviceTimesOff_ = 0;
    lossWindow_ = false;
    // A fit under way holds points of the old line; the loop goes on with the rate as it is.
    fit_ = Fit{};
    fitting_ = false;
    settling_ = cycle.clock == CycleClock::WakeUp;
    settlingReports_ = cycle.clock == CycleClock::Reported;
}

void AudioClock::update(const AudioCycle& cycle) {
    if (cycle.afterLoss) lossPending_ = true;
    if (cycle.clock == CycleClock::Prefill || cycle.clock == CycleClock::Untimed) return;
    if (!anchored_ || cycle.frame < anchorFrame_) {  // the first cycle, or a stream begun anew
        anchor(cycle.frame, double(cycle.micros));
        lossPending_ = false;
        return;
    }
    const double error = double(cycle.micros) - microsAt(double(cycle.frame));
    if (lossPending_) {
        lossPending_ = false;
        if (std::fabs(error) > kLossMicros) {
            resumeAfterLoss(cycle);
            return;
        }
        // Near the line: the stream lost frames but not its timing (a skipped cycle that the
        // frame counter accounts for), or the timeline moved by less than one wake-up tells.
        // A device time says so exactly; wake-ups say so by the earliest of the window after it.
        if (cycle.clock == CycleClock::WakeUp) {
            lossWindow_ = true;
            windowOpen_ = false;
            windowsOff_ = 0;
        }
    }
    // An output whose times change their kind (JACK's own, or wake-ups while JACK's are
    // unsure) starts the windows of the new kind afresh.
    if (cycle.clock != lastClock_) {
        lastClock_ = cycle.clock;
        windowOpen_ = false;
        windowsOff_ = 0;
        deviceTimesOff_ = 0;
    }

    if (cycle.clock == CycleClock::Device) {
        if (std::fabs(error) <= kDeviceJumpMicros) {
            deviceTimesOff_ = 0;
            follow(cycle.frame, error, cycle.clock);
            return;
        }
        // One cycle time far off the line is a glitch of the device's timer (JACK stamps the cycle
        // after a lost one with its late wake-up, and the next one lies on the line again); two in
        // a row, the stream's timeline has moved.
        if (++deviceTimesOff_ >= 2) anchor(cycle.frame, double(cycle.micros));
        return;
    }

    if (cycle.clock == CycleClock::Reported) {
        takeReport(cycle, error);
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

    // The first window after a lost cycle: a line that moved by more than the scatter of the
    // earliest wake-ups is set anew there at once, as a loss further off is.
    if (lossWindow_) {
        lossWindow_ = false;
        if (std::fabs(windowMinError_) > kLossWindowMicros) {
            const double micros = microsAt(double(cycle.frame)) + windowMinError_;
            anchorFrame_ = cycle.frame;
            anchorMicros_ = micros;
            ++anchors_;
            return;
        }
    }

    // Even the earliest wake-ups of two windows in a row off the line: a stall.
    if (windowOffTheLine(cycle.frame, windowMinError_)) return;
    // The window's earliest error stands for the whole window; it is applied at its end.
    follow(cycle.frame, windowMinError_, cycle.clock);
}

// A window's point (at `frame`, `error` off the line) that lies more than kStallMicros off: the
// stream stalled (frames went unplayed) or skipped, once it happens twice in a row. Then the line
// moves there, once, and the loop goes on from there with its slope and bandwidth.
bool AudioClock::windowOffTheLine(int64_t frame, double error) {
    if (std::fabs(error) <= kStallMicros) {
        windowsOff_ = 0;
        return false;
    }
    if (++windowsOff_ >= 2) {
        anchor(frame, microsAt(double(frame)) + error);
        settling_ = false;
    }
    return true;
}

// Reports scatter both ways, a few by tens of microseconds: neither the earliest of a window nor
// any single one lies on the line, but the median of a window does.
void AudioClock::takeReport(const AudioCycle& cycle, double error) {
    if (!windowOpen_) {
        windowOpen_ = true;
        windowStart_ = cycle.frame;
        reportCount_ = 0;
    }
    if (reportCount_ < reportErrors_.size()) reportErrors_[reportCount_++] = error;
    if (cycle.frame - windowStart_ < windowFrames_) return;
    windowOpen_ = false;
    const auto middle = reportErrors_.begin() + std::ptrdiff_t(reportCount_ / 2);
    std::nth_element(reportErrors_.begin(), middle, reportErrors_.begin() + std::ptrdiff_t(reportCount_));
    const double median = *middle;

    // The first window after a loss: the line set on one report moves to the window's median.
    if (settlingReports_) {
        settlingReports_ = false;
        const double micros = microsAt(double(cycle.frame)) + median;
        anchorFrame_ = cycle.frame;
        anchorMicros_ = micros;
        return;
    }

    // Most reports of two windows in a row off the line: a stall.
    if (windowOffTheLine(cycle.frame, median)) return;
    if (!fitting_) {
        follow(cycle.frame, median, cycle.clock);
        return;
    }

    // The window's point: the frame at its end and that frame's time by the median report.
    const double micros = microsAt(double(cycle.frame)) + median;
    if (fit_.points == 0) {
        fit_.firstFrame = cycle.frame;
        fit_.firstMicros = micros;
    }
    const double x = double(cycle.frame - fit_.firstFrame), y = micros - fit_.firstMicros;
    ++fit_.points;
    fit_.sumX += x;
    fit_.sumY += y;
    fit_.sumXX += x * x;
    fit_.sumXY += x * y;
    if (fit_.points < kReportFitLeast) {
        follow(cycle.frame, median, cycle.clock);
        return;
    }
    const double n = fit_.points;
    const double slope = (n * fit_.sumXY - fit_.sumX * fit_.sumY) / (n * fit_.sumXX - fit_.sumX * fit_.sumX);
    const double offset = (fit_.sumY - slope * fit_.sumX) / n;
    followedMicros_ += double(cycle.frame - anchorFrame_) * microsPerFrame_;
    anchorFrame_ = cycle.frame;
    anchorMicros_ = fit_.firstMicros + offset + slope * x;
    microsPerFrame_ = std::clamp(slope, nominalMicrosPerFrame_ * (1 - kMaxRateDeviation),
                                 nominalMicrosPerFrame_ * (1 + kMaxRateDeviation));
    // From here on the loop follows, as narrowly as the time followed so far says.
    if (x * nominalMicrosPerFrame_ >= kReportFitMicros) fitting_ = false;
}

}  // namespace platform
