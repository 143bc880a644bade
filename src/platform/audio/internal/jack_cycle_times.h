#pragma once
// How the JACK output times its cycles from what JACK says of each, kept apart from libjack so
// that it can be tried without a server.
//
// JACK counts the frames of the cycles it runs and stamps each cycle with the time its filter of
// the driver's wake-ups gives: smooth, within tens of microseconds. Three things disturb that:
// - Our client misses a cycle (it was not finished, or a client before it in the graph was late):
//   the frame counter jumps by the frames we never saw. The timeline has not moved.
// - Our call runs so late that JACK has begun the next cycle: it reads the next cycle's counter,
//   and the call after it reads the same counter again.
// - The server itself ran late (the driver's xrun): the frames after it play later than before.
//   JACK stamps that cycle with its late wake-up, then goes on from its filter's old estimate, so
//   for seconds its times lie on the old timeline while the frames play on the new one, and its
//   filter swings towards the new one, past it and back.
// After such a reset the cycles are timed by our own wake-ups, less the least delay from a cycle's
// start to our wake-up as it was before, until JACK's times agree with our wake-ups again. A
// client that missed the reset's own cycle sees only a lost cycle: when its wake-ups then keep
// coming later after JACK's times than they used to, JACK's times are taken as reset all the same.
#include <array>
#include <cstdint>

#include "platform/audio/internal/audio_clock.h"
#include "platform/audio/audio_output.h"

namespace platform {

// What a process call reads of its cycle.
struct JackCycleReading {
    uint32_t counter = 0;     // JACK's frame counter at the cycle's start (it wraps)
    int64_t cycleMicros = 0;  // JACK's time of the cycle's start, on the program clock
    int64_t wokeMicros = 0;   // when our process call began, on the program clock
    bool xrun = false;        // the server reported an xrun since the call before
};

class JackCycleTimes {
public:
    explicit JackCycleTimes(int sampleRate);

    enum class Call : uint8_t {
        Render,  // render the stream's frames from `cycle.frame` on
        Repeat,  // the call before ran into this cycle and rendered its frames already: play them again
    };
    // The cycle this call plays, `frames` long.
    Call next(const JackCycleReading& reading, int frames, AudioCycle& cycle);

    // The clock time of frame `offset` of the cycle whose JACK frame counter is `counter` (near the
    // last one read, before or after it), by the relation with which `renderer` places its sounds;
    // false before the first cycle and while the renderer has no relation yet.
    bool microsAt(const AudioRenderer& renderer, uint32_t counter, double offset, double& micros) const;

    // Whether JACK's times are trusted (false from a reset of its timer until they agree with our
    // wake-ups again).
    bool trusted() const { return !stale_; }

    // JACK's time that jumps further ahead of what its frames say than this: a reset of its timer.
    static constexpr int64_t kResetMicros = 1000;
    // JACK's times agree with our wake-ups again when the least delay of each of this many
    // windows in a row lies within kAgreeMicros of the least delay before the reset. JACK's filter
    // swings past the new timeline and back for seconds after a reset, by hundreds of
    // microseconds at the end of it; sounds placed by its times meanwhile would follow that swing.
    static constexpr int kAgreeWindows = 8;
    static constexpr int64_t kAgreeMicros = 100;
    // After a lost cycle: the cycles whose least delay tells whether JACK's times still hold. A
    // least delay later than before by more than kMissedResetMicros over them is a reset we did
    // not see. A smaller one may be no more than a busy spell of the machine (our thread woke
    // late for a few cycles while the server kept its time), so the least delay of the whole
    // window after the loss decides: later by more than kMissedShiftMicros, the timeline moved.
    static constexpr int kCheckCycles = 4;
    static constexpr int64_t kMissedResetMicros = 10000;
    static constexpr int64_t kMissedShiftMicros = 200;

private:
    void takeDelay(int64_t frame, int64_t delay);
    void checkDelay(int64_t frame, int64_t delay);

    const double microsPerFrame_;
    const int64_t windowFrames_;

    bool started_ = false;
    uint32_t counter_ = 0;       // JACK's counter at the call before
    int64_t frame_ = 0;          // the stream's frame at the call before (the counter, unwrapped)
    int64_t expectedFrame_ = 0;  // the frame that follows the frames rendered so far
    int64_t cycleMicros_ = 0;    // JACK's time at the call before
    bool lost_ = false;          // cycles were lost since the last timed cycle

    // The least delay from JACK's time to our wake-up, per window of a quarter second: the last
    // windows while JACK's times were trusted (the floor is their mean), and the window under way.
    std::array<int64_t, 4> floors_{};
    int floorCount_ = 0;
    int64_t floor_ = 0;
    int64_t windowStart_ = 0;
    int64_t windowLeast_ = 0;
    bool windowOpen_ = false;
    bool stale_ = false;
    int agreeing_ = 0;  // windows in a row whose least delay agrees with the floor
    // After a lost cycle while JACK's times are trusted: the cycles still to check, and their
    // least delay so far.
    int checking_ = 0;
    int64_t checkLeast_ = 0;
    int64_t checkUntil_ = 0;  // the frame up to which a smaller least delay is watched
};

}  // namespace platform
