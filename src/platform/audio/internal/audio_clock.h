#pragma once
// The relation between an audio stream's frames and the program's clock, so that a sound due at a
// clock time starts at one exact frame of the stream.
//
// The relation is a straight line (a frame's time = anchor time + frames since the anchor x the
// length of a frame), followed by a delay-locked loop: each cycle's time corrects the line's
// position and slope a little, so it moves only slowly and never jumps while the stream runs.
// A cycle the stream lost (the server reported an xrun, the device's frame counter skipped, the
// sound server ran out of frames) sets the relation anew at once, from the first timed cycle after
// it, when that cycle's time lies off the line; the length of a frame stays as learnt. Otherwise
// only a stall of the stream sets a new anchor, once, after which the loop goes on from there.
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// Where the time of a cycle comes from.
enum class CycleClock : uint8_t {
    // The audio system's own time for the cycle's first frame (JACK's cycle times, the capture
    // output's frame times): smooth, and a cycle the system lost is counted in the frames.
    Device,
    // The audio system's report of when a frame plays (PulseAudio's timing info: the sink's
    // latency at the moment the server answered), measured now and then: right on average, but
    // each report scattered by tens of microseconds either way.
    Reported,
    // The moment the output's thread woke up to render the cycle: never early, but often late
    // by milliseconds (scheduling, a server that asks for several buffers at once).
    WakeUp,
    // No time at all: a buffer the stream took at once to fill itself before it began to play.
    // When its frames play is unknown (a sound server may start the stream long after), so the
    // relation is first set by the cycles after it.
    Prefill,
    // No time of its own: the output has nothing new to say about this cycle (no report came
    // since the last one).
    Untimed,
};

// One buffer that the output asks for.
struct AudioCycle {
    int64_t frame = 0;   // stream position of the buffer's first frame
    int64_t micros = 0;  // program clock time of that frame, by `clock`
    CycleClock clock = CycleClock::WakeUp;
    // The stream lost cycles just before this one: the relation of frames and clock may have
    // moved, and the next timed cycle tells where to.
    bool afterLoss = false;
};

class AudioClock {
public:
    explicit AudioClock(int sampleRate);

    // Takes the time of the cycle that starts at `cycle.frame`.
    void update(const AudioCycle& cycle);

    bool anchored() const { return anchored_; }
    // The stream frame (with its fraction) that plays at this clock time.
    double frameAt(double micros) const;
    // The clock time of a stream frame.
    double microsAt(double frame) const;
    // The length of a frame as followed so far (microseconds).
    double microsPerFrame() const { return microsPerFrame_; }
    // How often the relation was set anew: 1 after the first cycle, one more for every stall.
    int anchors() const { return anchors_; }

    // A wake-up that differs from the line by more than this (the earliest of a window of
    // cycles, twice in a row) is a stall, as is a report (the median of a window, twice in a
    // row); a device time by more than kDeviceJumpMicros (two cycles in a row).
    static constexpr double kStallMicros = 2000;
    static constexpr double kDeviceJumpMicros = 10000;
    // The first timed cycle after a lost one that lies further off the line than this sets the
    // relation anew at once.
    static constexpr double kLossMicros = 1000;
    // Wake-ups after a lost cycle, within kLossMicros: the earliest of the first window after it
    // tells where the line now lies; further off than this, the line moves there at once.
    static constexpr double kLossWindowMicros = 100;

private:
    void anchor(int64_t frame, double micros);
    void resumeAfterLoss(const AudioCycle& cycle);
    void follow(int64_t frame, double error, CycleClock clock);

    const double nominalMicrosPerFrame_;
    const int64_t windowFrames_;  // wake-ups: the earliest of this many frames counts

    bool anchored_ = false;
    int anchors_ = 0;
    int64_t anchorFrame_ = 0;
    double anchorMicros_ = 0;
    double microsPerFrame_;
    double followedMicros_ = 0;  // stream time followed so far (the loop narrows with it)
    bool settling_ = false;      // wake-ups: the first window after the first anchor or a loss
    bool settlingReports_ = false;  // reports: the first window after a loss
    bool lossPending_ = false;   // a lost cycle whose first timed successor has not come yet
    bool lossWindow_ = false;    // wake-ups: the first window after a lost cycle near the line
    CycleClock lastClock_ = CycleClock::Device;  // where the last timed cycle's time came from

    void takeReport(const AudioCycle& cycle, double error);
    bool windowOffTheLine(int64_t frame, double error);

    // The window of wake-ups under way: where it began and the earliest error in it.
    int64_t windowStart_ = 0;
    bool windowOpen_ = false;
    double windowMinError_ = 0;
    // Reports: the errors of the window under way, whose median counts.
    std::array<double, 128> reportErrors_{};
    std::size_t reportCount_ = 0;
    // Reports: the least-squares line through the windows' points since the anchor, which the
    // line is until the fit spans kReportFitMicros.
    struct Fit {
        int points = 0;
        int64_t firstFrame = 0;
        double firstMicros = 0;
        double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    } fit_;
    bool fitting_ = false;
    int windowsOff_ = 0;  // windows in a row whose earliest wake-up lay off the line
    int deviceTimesOff_ = 0;  // device times in a row off the line by more than kDeviceJumpMicros
};

}  // namespace platform
