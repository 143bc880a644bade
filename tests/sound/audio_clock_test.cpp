// How the mixer ties the output stream's frames to the clock: the filtered relation of frames and
// cycle times, sounds placed on exact frames whatever the wake-ups do, and stalls of the stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/audio/internal/audio_clock.h"
#include "platform/audio/internal/jack_cycle_times.h"
#include "platform/audio/mixer.h"
#include "platform/audio/internal/pulse_cycle_times.h"
#include "sound_test_support.h"

using namespace soundtest;
using platform::AudioClock;
using platform::AudioCycle;
using platform::CycleClock;
using platform::Mixer;

namespace {

constexpr double kMicrosPerFrame = 1e6 / kRate;

// Wake-ups as an output thread sees them: most a few tens of microseconds late, one in five up to
// `spreadMicros`, and now and then the server asks for several buffers at once, so a run of
// cycles wakes together, late.
struct WakeUps {
    uint32_t seed = 7;
    int64_t spreadMicros = 3000;
    int64_t lateness(int64_t buffer) {
        seed = seed * 1664525u + 1013904223u;
        const int64_t spread = (seed >> 28) < 3 ? spreadMicros : std::min<int64_t>(spreadMicros, 100);
        int64_t late = int64_t(seed >> 8) % (spread + 1);
        const int64_t inBurst = buffer % 37;  // every 37th buffer starts a burst of four
        if (inBurst < 4) late += (4 - inBurst) * int64_t(kBuffer * kMicrosPerFrame);
        return late;
    }
};

// Reports of when a frame plays, as a sound server's timing info gives them: most within ten
// microseconds either side of the truth, one in ten up to 300 us late, one in twenty 40 us
// early; only every third cycle has a report of its own.
struct Reports {
    uint32_t seed = 11;
    AudioCycle cycle(int64_t frame, double trueMicros) {
        if (frame / kBuffer % 3 != 0) return {frame, std::llround(trueMicros) + 777, CycleClock::Untimed};
        seed = seed * 1664525u + 1013904223u;
        const uint32_t pick = seed >> 27;  // 0..31
        double off = double(int32_t(seed >> 8) % 21 - 10);
        if (pick < 3) off = double((seed >> 8) % 301);
        else if (pick < 5) off = -40;
        return {frame, std::llround(trueMicros + off), CycleClock::Reported};
    }
};

// An output stream rendered buffer after buffer through a mixer; what it plays is kept at the
// stream's own frame numbers (frames the stream skipped stay silent).
struct Stream {
    Mixer mixer{kRate, kBuffer};
    std::vector<float> out;
    int64_t frame = 0;
    std::vector<int64_t> anchoredAt;  // the first frames of the cycles that set the clock's relation

    void render(int64_t untilFrame, const std::function<AudioCycle(int64_t frame)>& cycleAt) {
        std::vector<float> buffer(kBuffer);
        while (frame < untilFrame) {
            const AudioCycle cycle = cycleAt(frame);
            const int anchors = mixer.clockAnchors();
            mixer.render(buffer.data(), kBuffer, cycle);
            if (mixer.clockAnchors() != anchors) anchoredAt.push_back(cycle.frame);
            out.resize(size_t(cycle.frame + kBuffer));
            std::copy(buffer.begin(), buffer.end(), out.begin() + cycle.frame);
            frame = cycle.frame + kBuffer;
        }
    }
    void click(int64_t dueMicros) { mixer.start(constantSound(1.0f, 1), dueMicros, false); }
    // Frames at which a sound begins.
    std::vector<int64_t> onsets() const {
        std::vector<int64_t> found;
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i] != 0.0f && (i == 0 || out[i - 1] == 0.0f)) found.push_back(int64_t(i));
        return found;
    }
    int64_t frameOf(int64_t dueMicros, double microsPerFrame = kMicrosPerFrame) const {
        return std::llround(double(dueMicros) / microsPerFrame) + mixer.delayFrames();
    }
};

AudioCycle deviceCycle(int64_t frame, double microsPerFrame = kMicrosPerFrame) {
    return {frame, std::llround(double(frame) * microsPerFrame), CycleClock::Device};
}

}  // namespace

TEST(AudioClockLoop, FindsTheLineOfFramesAndTime) {
    struct Case {
        const char* name;
        CycleClock clock;
        double ppm;  // how much faster the device's frames run than the clock says
        int64_t spreadMicros;
    };
    const Case cases[] = {
        {"device times", CycleClock::Device, 0, 0},
        {"device 80 ppm fast", CycleClock::Device, 80, 0},
        {"device 120 ppm slow", CycleClock::Device, -120, 0},
        {"wake-ups", CycleClock::WakeUp, 0, 3000},
        {"wake-ups 60 ppm fast", CycleClock::WakeUp, 60, 3000},
        {"reports", CycleClock::Reported, 0, 0},
        {"reports 170 ppm fast", CycleClock::Reported, 170, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClock clock(kRate);
        WakeUps wakeUps{1, c.spreadMicros};
        Reports reports;
        const double microsPerFrame = kMicrosPerFrame * (1 - c.ppm * 1e-6);
        auto trueMicros = [&](int64_t frame) { return 5e6 + double(frame) * microsPerFrame; };
        int64_t frame = 0;
        for (; frame < int64_t(kRate) * 300; frame += kBuffer) {
            if (c.clock == CycleClock::Reported) {
                clock.update(reports.cycle(frame, trueMicros(frame)));
                continue;
            }
            const int64_t late = c.clock == CycleClock::WakeUp ? wakeUps.lateness(frame / kBuffer) : 0;
            clock.update({frame, std::llround(trueMicros(frame)) + late, c.clock});
        }
        // Where the frames of the next second lie: within a tenth of a frame of the truth; by
        // wake-ups, less the earliest wake-ups' own lateness (a frame at most, a constant delay).
        const double lateFrames = c.clock == CycleClock::WakeUp ? 1.0 : 0.0;
        for (int64_t ahead : {int64_t(0), int64_t(kRate / 2), int64_t(kRate)}) {
            const double off = double(frame + ahead) - clock.frameAt(trueMicros(frame + ahead));
            EXPECT_GE(off, -0.1) << ahead;
            EXPECT_LE(off, 0.1 + lateFrames) << ahead;
        }
        EXPECT_NEAR(clock.microsPerFrame(), microsPerFrame, microsPerFrame * 2e-6);
        EXPECT_EQ(clock.anchors(), 1);
    }
}

TEST(AudioClockPlacement, SteadyStreamPlacesBeatsExactlyTheirFramesApart) {
    // 80 beats a minute: 750 ms, 36000 frames at 48 kHz, from the first second on. On a device
    // that runs 50 ppm fast the beats lie 36001.8 of its frames apart, one frame of rounding at
    // most, once the loop has learnt the device's rate (device times are followed narrowly).
    for (double ppm : {0.0, 50.0}) {
        SCOPED_TRACE(ppm);
        Stream stream;
        const double microsPerFrame = kMicrosPerFrame * (1 - ppm * 1e-6);
        const int64_t first = ppm == 0.0 ? 1000000 : 240000000;
        for (int beat = 0; beat < 40; ++beat) stream.click(first + beat * 750000LL);
        stream.render(int64_t(std::llround((double(first) + 31e6) / microsPerFrame)),
                      [&](int64_t frame) { return deviceCycle(frame, microsPerFrame); });
        const std::vector<int64_t> onsets = stream.onsets();
        ASSERT_EQ(onsets.size(), 40u);
        const double apart = 750000 / microsPerFrame;
        for (size_t i = 1; i < onsets.size(); ++i)
            EXPECT_LE(std::fabs(double(onsets[i] - onsets[i - 1]) - apart), 1.0) << i;
        if (ppm == 0.0) {
            for (size_t i = 1; i < onsets.size(); ++i) EXPECT_EQ(onsets[i] - onsets[i - 1], 36000) << i;
            EXPECT_EQ(onsets[0], stream.frameOf(1000000));
        }
    }
}

TEST(AudioClockPlacement, WakeUpJitterDoesNotMoveOnsets) {
    // The same beats through two streams, one whose cycles wake exactly on time and one whose
    // wake-ups come up to 3 ms late and in bursts of four buffers at once.
    Stream exact, jittery;
    WakeUps wakeUps;
    for (Stream* stream : {&exact, &jittery})
        for (int beat = 0; beat < 30; ++beat) stream->click(2000000 + beat * 500000LL);
    exact.render(int64_t(kRate) * 18, [](int64_t frame) {
        return AudioCycle{frame, std::llround(double(frame) * kMicrosPerFrame), CycleClock::WakeUp};
    });
    jittery.render(int64_t(kRate) * 18, [&](int64_t frame) {
        return AudioCycle{frame, std::llround(double(frame) * kMicrosPerFrame) + wakeUps.lateness(frame / kBuffer),
                          CycleClock::WakeUp};
    });
    const std::vector<int64_t> reference = exact.onsets(), moved = jittery.onsets();
    ASSERT_EQ(reference.size(), 30u);
    ASSERT_EQ(moved.size(), reference.size());
    for (size_t i = 0; i < reference.size(); ++i) {
        EXPECT_EQ(reference[i] - (i ? reference[i - 1] : 0), i ? 24000 : reference[0]) << i;
        EXPECT_LE(std::abs(moved[i] - reference[i]), 1) << i;
    }
    EXPECT_EQ(jittery.mixer.clockAnchors(), 1);
}

TEST(AudioClockPlacement, TheWanderOfAYoungServersCycleTimesDoesNotMoveOnsets) {
    // A sound server that has just started times its cycles by a filter of its own that is still
    // settling: its first wake-up came on time and the later ones 80 to 200 us late, so for
    // seconds its cycle times swing by 150 us, as a young JACK server's do, then wander by
    // tens. The frames themselves run evenly, so beats due 750 ms apart from 1.5 s on must lie
    // 36000 frames apart, all alike to within one frame.
    struct ServerFilter {  // a delay-locked loop of 0.125 Hz on the server's wake-ups
        double next = 0, period = 0, omega = 0;
        bool started = false;
        int64_t time(double wakeUp, double nominalPeriod) {
            if (!started) {
                started = true;
                period = nominalPeriod;
                omega = 2 * M_PI * 0.125 * nominalPeriod / 1e6;
                next = wakeUp;
            }
            const double now = next;
            const double delta = omega * (wakeUp - next);
            period += omega * delta;
            next += period + std::sqrt(2.0) * delta;
            return std::llround(now);
        }
    };
    for (int period : {128, 1024}) {
        SCOPED_TRACE(period);
        Stream stream;
        ServerFilter filter;
        uint32_t seed = 3;
        for (int beat = 0; beat < 30; ++beat) stream.click(1500000 + beat * 750000LL);
        std::vector<int64_t> cycleTimes;  // the server's time of each of its cycles
        for (int64_t frame = 0; frame < int64_t(kRate) * 25; frame += period) {
            seed = seed * 1664525u + 1013904223u;
            const double late = frame == 0 ? 0 : 80 + double(seed >> 24) * 0.47;
            cycleTimes.push_back(filter.time(double(frame) * kMicrosPerFrame + late, period * kMicrosPerFrame));
        }
        // The mixer renders smaller buffers inside each server cycle, at its time plus their offset.
        stream.render(int64_t(kRate) * 25, [&](int64_t frame) {
            const int64_t cycle = frame / period;
            return AudioCycle{frame, cycleTimes[size_t(cycle)] + std::llround(double(frame % period) * kMicrosPerFrame),
                              CycleClock::Device};
        });
        const std::vector<int64_t> onsets = stream.onsets();
        ASSERT_EQ(onsets.size(), 30u);
        std::vector<int64_t> intervals;
        for (size_t i = 1; i < onsets.size(); ++i) intervals.push_back(onsets[i] - onsets[i - 1]);
        const auto [shortest, longest] = std::minmax_element(intervals.begin(), intervals.end());
        EXPECT_LE(*longest - *shortest, 1) << "from " << *shortest << " to " << *longest;
        EXPECT_NEAR(double(*shortest), 36000, 1.0);
        EXPECT_EQ(stream.mixer.clockAnchors(), 1);
    }
}

TEST(AudioClockPlacement, ReportsPlaceBeatsEvenlyFromTheirFirstSeconds) {
    // A sound server that reports when frames play (scattered both ways, a few far off) for a
    // sink that runs 170 ppm fast and begins to play 1.3 s after the stream opened; no report
    // comes before. Beats due 750 ms apart from 1.5 s after that on: the loop must have the
    // sink's rate by then, so all intervals lie within one frame of the frames they are apart.
    Stream stream;
    Reports reports;
    constexpr int64_t kPlaysMicros = 1300000;
    const double microsPerFrame = kMicrosPerFrame * (1 - 170e-6);
    for (int beat = 0; beat < 30; ++beat) stream.click(kPlaysMicros + 1500000 + beat * 750000LL);
    stream.render(int64_t(kRate) * 27, [&](int64_t frame) {
        const double micros = double(frame) * microsPerFrame;
        if (micros < kPlaysMicros) return AudioCycle{frame, std::llround(micros), CycleClock::Untimed};
        return reports.cycle(frame, micros);
    });
    const std::vector<int64_t> onsets = stream.onsets();
    ASSERT_EQ(onsets.size(), 30u);
    const double apart = 750000 / microsPerFrame;
    for (size_t i = 1; i < onsets.size(); ++i)
        EXPECT_LE(std::fabs(double(onsets[i] - onsets[i - 1]) - apart), 1.0) << i;
    EXPECT_NEAR(double(onsets[0]), double(kPlaysMicros + 1500000) / microsPerFrame + stream.mixer.delayFrames(), 2.0);
    EXPECT_EQ(stream.mixer.clockAnchors(), 1);
}

TEST(AudioClockPlacement, BuffersThatFillTheStreamGiveNoTime) {
    // A PulseAudio stream takes its first eight buffers at once, then its sink (which had rendered
    // ahead) begins to play them only 1.3 s later; from then on the wake-ups follow the frames.
    // Those first wake-ups are marked as filling the stream and set nothing: the relation comes
    // from the cycles after them, once, and beats are on the frames of their times.
    Stream stream;
    constexpr int64_t kStartsMicros = 1300000;
    constexpr int64_t kFillFrames = 8 * kBuffer;
    WakeUps wakeUps{5, 300};
    for (int beat = 0; beat < 12; ++beat) stream.click(1600000 + beat * 750000LL);
    stream.render(int64_t(kRate) * 11, [&](int64_t frame) {
        if (frame < kFillFrames) return AudioCycle{frame, 1000, CycleClock::Prefill};
        // Frame kFillFrames plays at kStartsMicros; each wake-up comes up to 300 us late.
        const int64_t due = kStartsMicros + std::llround(double(frame - kFillFrames) * kMicrosPerFrame);
        return AudioCycle{frame, due + wakeUps.lateness(frame / kBuffer) % 301, CycleClock::WakeUp};
    });
    EXPECT_EQ(stream.mixer.clockAnchors(), 1);
    const std::vector<int64_t> onsets = stream.onsets();
    ASSERT_EQ(onsets.size(), 12u);
    for (size_t beat = 0; beat < onsets.size(); ++beat) {
        const double played = double(kFillFrames) +
                              double(1600000 + int64_t(beat) * 750000 - kStartsMicros) / kMicrosPerFrame;
        EXPECT_NEAR(double(onsets[beat]), played + stream.mixer.delayFrames(), 1.0) << beat;
        if (beat > 0) {
            EXPECT_EQ(onsets[beat] - onsets[beat - 1], 36000) << beat;
        }
    }
}

TEST(AudioClockPlacement, StallSetsTheRelationAnewOnce) {
    // At 3 s: a stream that stalls for 40 ms (the frames after it play 40 ms later), one that
    // only wakes late for 120 ms and catches up (no frame lost), a device that loses a cycle
    // (its frame counter skips it), a device whose timer stamps one cycle 15 ms late and the next
    // on the line again (as JACK does with the cycle after a lost one), and a device whose
    // timeline moves 40 ms for good. A long sound plays across the disturbance.
    // Reports: a stall (every report after it 40 ms later), and 100 ms of reports 5 ms late.
    enum class Kind { WakeUpStall, LateWakeUps, DeviceSkipsCycle, DeviceGlitch, DeviceStep, ReportStall, LateReports };
    struct Case {
        const char* name;
        Kind kind;
        int64_t stallMicros;  // how much later the frames after the disturbance play
        int anchors;
        // Where a stall sets the relation anew: the first frame of that cycle lies from `anewFrom`
        // to before `anewUntil` frames after the disturbance.
        int64_t anewFrom = 0, anewUntil = 0;
    };
    // Device times: at the second cycle off the line (a single one is a glitch of the timer).
    // Wake-ups and reports: at the end of the second window of a quarter second off the line.
    constexpr int64_t kWindow = kRate / 4;
    const Case cases[] = {
        {"stall of the wake-ups", Kind::WakeUpStall, 40000, 2, 2 * kWindow, 3 * kWindow},
        {"late wake-ups", Kind::LateWakeUps, 0, 1},
        {"device loses a cycle", Kind::DeviceSkipsCycle, 0, 1},
        {"one device time off", Kind::DeviceGlitch, 0, 1},
        {"device timeline moves", Kind::DeviceStep, 40000, 2, kBuffer, 2 * kBuffer},
        {"stall in the reports", Kind::ReportStall, 40000, 2, 2 * kWindow, 3 * kWindow},
        {"a tenth of a second of late reports", Kind::LateReports, 0, 1},
    };
    const int64_t disturbance = int64_t(kRate) * 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream stream;
        Reports reports;
        stream.mixer.start(constantSound(0.5f, kRate), 2500000, false);  // one second long
        for (int beat = 0; beat < 4; ++beat) stream.click(5000000 + beat * 500000LL);
        stream.render(int64_t(kRate) * 8, [&](int64_t frame) -> AudioCycle {
            if (c.kind == Kind::DeviceSkipsCycle && frame == disturbance) frame += 4 * kBuffer;  // never came
            double micros = double(frame) * kMicrosPerFrame;
            if (frame >= disturbance) micros += double(c.stallMicros);
            switch (c.kind) {
                case Kind::WakeUpStall: return {frame, std::llround(micros), CycleClock::WakeUp};
                case Kind::LateWakeUps:  // the machine paused; the cycles then come at once
                    return {frame, std::llround(frame >= disturbance ? std::max(micros, 3120000.0) : micros),
                            CycleClock::WakeUp};
                case Kind::DeviceGlitch:
                    if (frame == disturbance) micros += 15000;
                    break;
                case Kind::ReportStall: return reports.cycle(frame, micros);
                case Kind::LateReports:
                    if (frame >= disturbance && frame < disturbance + kRate / 10) micros += 5000;
                    return reports.cycle(frame, micros);
                default: break;
            }
            return {frame, std::llround(micros), CycleClock::Device};
        });
        EXPECT_EQ(stream.mixer.clockAnchors(), c.anchors);
        ASSERT_EQ(stream.anchoredAt.size(), size_t(c.anchors));
        EXPECT_EQ(stream.anchoredAt.front(), 0) << "the first cycle sets the relation";
        if (c.anchors == 2) {
            EXPECT_GE(stream.anchoredAt.back() - disturbance, c.anewFrom);
            EXPECT_LT(stream.anchoredAt.back() - disturbance, c.anewUntil);
        }
        // The long sound is never cut or doubled: its second of frames plays in one piece.
        const int64_t start = stream.frameOf(2500000);
        ASSERT_FLOAT_EQ(stream.out[size_t(start)], 0.5f);
        int64_t length = 0;
        const int64_t skipped = c.kind == Kind::DeviceSkipsCycle ? 4 * kBuffer : 0;
        for (int64_t i = start; i < int64_t(stream.out.size()) && (stream.out[size_t(i)] != 0.0f ||
                                                                     (i >= disturbance && i < disturbance + skipped));
             ++i)
            length += stream.out[size_t(i)] != 0.0f;
        EXPECT_EQ(length, kRate);
        // The beats after it are on the frames of their times as the stream plays them.
        std::vector<int64_t> onsets = stream.onsets();
        std::erase_if(onsets, [&](int64_t at) { return stream.out[size_t(at)] != 1.0f; });  // the long sound
        ASSERT_EQ(onsets.size(), 4u);
        for (int beat = 0; beat < 4; ++beat)
            EXPECT_NEAR(double(onsets[size_t(beat)]),
                        double(stream.frameOf(5000000 + beat * 500000LL - c.stallMicros)), 1.0)
                << beat;
    }
}

// --- Lost cycles ------------------------------------------------------------------------------

namespace {

// A JACK server with the dummy driver as our client sees it, cycle after cycle: the moments its
// cycles truly begin, JACK's timer (a delay-locked loop of 0.125 Hz on the driver's wake-ups,
// which at an xrun of the server is set to the late wake-up and then goes on from its old
// estimate), our own wake-ups, and the xruns it reports.
struct JackServerModel {
    enum class Loss {
        None,
        ServerXrun,        // the server runs late once; the frames after it play later
        ServerXrunUnseen,  // the same, and our client is not called in the late cycle
        ClientSkipped,     // our client misses a cycle (a client before it was late); nothing moves
    };
    int period = 256;
    Loss loss = Loss::None;
    int64_t lossFrame = int64_t(kRate) * 3;  // the late cycle begins at the first cycle from here
    double shiftMicros = 0;                  // how much later the frames after it play
    // A busy machine: our wake-ups after the lost cycle come this many cycles in a row this late.
    int busyCycles = 0;
    double busyMicros = 0;
    // Called after each cycle the output rendered, with its reading and what it rendered.
    std::function<void(const platform::JackCycleTimes&, const platform::JackCycleReading&, const AudioCycle&,
                       const std::vector<float>&)>
        rendered;

    struct Timer {
        bool started = false;
        double current = 0, next = 0, periodMicros = 0, omega = 0;
        void wake(double wakeUp, double nominal) {
            if (!started) {
                started = true;
                current = wakeUp;
                next = wakeUp + nominal;
                periodMicros = nominal;
                omega = 2 * M_PI * 0.125 * nominal / 1e6;
                return;
            }
            const double delta = omega * (wakeUp - next);
            current = next;
            periodMicros += omega * delta;
            next += std::floor(periodMicros + std::sqrt(2.0) * delta + 0.5);
        }
    } timer;
    uint32_t seed = 17;

    double random(double from, double to) {
        seed = seed * 1664525u + 1013904223u;
        return from + (to - from) * double(seed >> 8) / double(1u << 24);
    }
    // The true moment frame `frame` plays.
    double trueMicros(int64_t frame) const {
        const bool after = loss != Loss::None && loss != Loss::ClientSkipped && frame >= lossFrame + period;
        return 2e6 + double(frame) * kMicrosPerFrame + (after ? shiftMicros : 0);
    }

    // Plays `seconds` through JACK's cycle times and a mixer of the server's period, as the JACK
    // output does; what the output's buffers hold lands at their frames.
    std::vector<float> play(Mixer& mixer, double seconds) {
        lossFrame = (lossFrame + period - 1) / period * period;
        platform::JackCycleTimes times(kRate);
        std::vector<float> out(size_t(seconds * kRate) + size_t(period), 0.0f);
        std::vector<float> buffer(static_cast<size_t>(period), 0.0f);
        const double nominal = period * kMicrosPerFrame;
        int xrunIn = -1;  // cycles until the server's report of an xrun reaches us
        for (int64_t frame = 0; frame + period <= int64_t(seconds * kRate); frame += period) {
            const bool late = frame == lossFrame && loss != Loss::None;
            double driver = trueMicros(frame) + random(0, 20);
            if (late && loss != Loss::ClientSkipped) driver += shiftMicros + nominal;  // the stalled cycle
            timer.wake(driver, nominal);
            if (late && loss != Loss::ClientSkipped) {
                timer.current = driver;  // JACK's timer reset to the late wake-up
                xrunIn = 2;
            }
            if (late && loss == Loss::ClientSkipped) xrunIn = 1;
            platform::JackCycleReading reading;
            reading.counter = uint32_t(frame);
            reading.cycleMicros = std::llround(timer.current);
            reading.wokeMicros = std::llround(driver + random(30, 300));
            if (xrunIn >= 0 && xrunIn-- == 0) reading.xrun = true;
            if (late && (loss == Loss::ClientSkipped || loss == Loss::ServerXrunUnseen)) continue;  // never called
            if (frame == lossFrame + period && loss == Loss::ClientSkipped) reading.wokeMicros += 10000;
            if (loss != Loss::None && frame > lossFrame && frame <= lossFrame + busyCycles * period)
                reading.wokeMicros += std::llround(busyMicros);
            platform::AudioCycle cycle;
            if (times.next(reading, period, cycle) != platform::JackCycleTimes::Call::Render) continue;
            mixer.render(buffer.data(), period, cycle);
            std::copy(buffer.begin(), buffer.end(), out.begin() + cycle.frame);
            if (rendered) rendered(times, reading, cycle, buffer);
        }
        return out;
    }
};

std::vector<int64_t> onsetsOf(const std::vector<float>& out) {
    std::vector<int64_t> found;
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i] == 1.0f && (i == 0 || out[i - 1] != 1.0f)) found.push_back(int64_t(i));
    return found;
}

}  // namespace

TEST(AudioClockLoss, JackCyclesLostSetTheTimelineAnewAtOnceOrNotAtAll) {
    // Beats every 400 ms from 20 ms after a lost cycle at 3 s of frames. An xrun of the server:
    // its frames play 80 ms (or 6 ms) later from there on, while JACK's timer goes on from the
    // old timeline for seconds. Each beat must lie on the frames of its time as they now play,
    // as far as our wake-ups (30 to 300 us late) tell: the first within the scatter of one
    // wake-up (a quarter of a millisecond), the others within the scatter of the earliest of a
    // quarter second of them (three frames). The same when our client was not called in the late
    // cycle and saw only a jump of the frame counter. A client before ours that was late makes us miss a cycle, and
    // the next one wakes us 10 ms late, but nothing has moved: every beat exactly where it lies
    // without a loss.
    using Loss = JackServerModel::Loss;
    struct Case {
        const char* name;
        Loss loss;
        double shiftMicros;
        int period;
    };
    const Case cases[] = {
        {"xrun of the server, 80 ms", Loss::ServerXrun, 80000, 1024},
        {"xrun of the server, 6 ms", Loss::ServerXrun, 6000, 128},
        {"xrun of the server our client did not see", Loss::ServerXrunUnseen, 80000, 256},
        {"our client skipped a cycle", Loss::ClientSkipped, 0, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = [&](Loss loss, Mixer& mixer) {
            JackServerModel server;
            server.loss = loss;
            server.shiftMicros = c.shiftMicros;
            server.period = c.period;
            server.lossFrame = (server.lossFrame + c.period - 1) / c.period * c.period;
            // 20 ms after the frames play again.
            const int64_t first = std::llround(server.trueMicros(server.lossFrame) + c.shiftMicros) + 20000;
            for (int beat = 0; beat < 10; ++beat) mixer.start(constantSound(1.0f, 1), first + beat * 400000LL, false);
            return std::make_pair(first, onsetsOf(server.play(mixer, 9)));
        };
        Mixer mixer(kRate, c.period), steady(kRate, c.period);
        const auto [first, onsets] = run(c.loss, mixer);
        const std::vector<int64_t> without = run(Loss::None, steady).second;
        ASSERT_EQ(onsets.size(), 10u);
        ASSERT_EQ(without.size(), 10u);
        if (c.loss == Loss::ClientSkipped) {
            EXPECT_EQ(onsets, without);
            EXPECT_EQ(mixer.clockAnchors(), 1);
            continue;
        }
        // Where each beat lies without the loss, less the frames the timeline moved by.
        const int64_t moved = std::llround(c.shiftMicros / kMicrosPerFrame);
        for (size_t beat = 0; beat < onsets.size(); ++beat)
            EXPECT_NEAR(double(onsets[beat]), double(without[beat] - moved), beat == 0 ? 12.0 : 3.0) << beat;
        EXPECT_EQ(mixer.clockAnchors(), 2);
    }
}

TEST(AudioClockLoss, UnderrunsAndSkipsSetTheTimelineAnewAtOnce) {
    // At 3 s the stream loses frames and the frames after play later: a PulseAudio server that
    // ran out of them (by 30 ms, and by 1.5 ms, less than a stall of its reports), ALSA that ran
    // dry under RtAudio (by 20 ms, timed by wake-ups), and a device whose frame counter skips four
    // buffers while 5 ms more went by (its own times say so). The output marks the first cycle
    // after it. Beats every 400 ms from 20 ms after it lie where they lie without the loss, moved
    // by the frames the timeline moved: the first within the scatter of one time of its kind, the
    // others within one frame.
    enum class Kind { PulseUnderrun, AlsaUnderrun, DeviceSkips };
    struct Case {
        const char* name;
        Kind kind;
        double shiftMicros;
        double firstFrames;  // how far the first beat may lie off
    };
    const Case cases[] = {
        {"PulseAudio underrun, 30 ms", Kind::PulseUnderrun, 30000, 15},
        {"PulseAudio underrun, 1.5 ms", Kind::PulseUnderrun, 1500, 15},
        {"ALSA underrun, 20 ms", Kind::AlsaUnderrun, 20000, 15},
        {"device skips frames, 5 ms", Kind::DeviceSkips, 5000, 1},
    };
    const int64_t loss = int64_t(kRate) * 3 + 40 * kBuffer;  // not in a burst of late wake-ups
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = [&](bool lose) {
            Stream stream;
            platform::PulseCycleTimes reports(kRate);
            WakeUps wakeUps{3, 300};
            uint32_t seed = 5;
            const double shift = lose ? c.shiftMicros : 0;
            // When frame `frame` plays; the frames the device skipped never play.
            auto plays = [&](int64_t frame) {
                return 1e6 + double(frame) * kMicrosPerFrame + (frame >= loss ? shift : 0);
            };
            const int64_t first = std::llround(plays(loss) + c.shiftMicros - shift) + 20000;
            for (int beat = 0; beat < 10; ++beat) stream.click(first + beat * 400000LL);
            stream.render(int64_t(kRate) * 9, [&](int64_t frame) -> AudioCycle {
                const bool after = lose && frame == loss;
                switch (c.kind) {
                    case Kind::PulseUnderrun: {
                        // A buffer is rendered 46 ms before it plays; every third one has a fresh
                        // report, scattered as a server's are.
                        if (after) reports.underflow();
                        if (frame / kBuffer % 3 == 0) {
                            seed = seed * 1664525u + 1013904223u;
                            const uint32_t pick = seed >> 27;
                            double off = double(int32_t(seed >> 8) % 21 - 10);
                            if (pick < 3) off = double((seed >> 8) % 301);
                            reports.report(frame, plays(frame) + off);
                        }
                        return reports.cycleAt(frame, std::llround(plays(frame)) - 46000);
                    }
                    case Kind::AlsaUnderrun: {
                        AudioCycle cycle{frame, std::llround(plays(frame)) + wakeUps.lateness(frame / kBuffer) % 301,
                                         CycleClock::WakeUp};
                        cycle.afterLoss = after;
                        return cycle;
                    }
                    case Kind::DeviceSkips: {
                        if (after) frame += 4 * kBuffer;
                        AudioCycle cycle{frame, std::llround(plays(frame)), CycleClock::Device};
                        cycle.afterLoss = after;
                        return cycle;
                    }
                }
                return {};
            });
            std::vector<int64_t> onsets = stream.onsets();
            EXPECT_EQ(stream.mixer.clockAnchors(), lose ? 2 : 1);
            return onsets;
        };
        const std::vector<int64_t> onsets = run(true), without = run(false);
        ASSERT_EQ(onsets.size(), 10u);
        ASSERT_EQ(without.size(), 10u);
        const int64_t moved = std::llround(c.shiftMicros / kMicrosPerFrame);
        for (size_t beat = 0; beat < onsets.size(); ++beat)
            EXPECT_NEAR(double(onsets[beat]), double(without[beat] - moved), beat == 0 ? c.firstFrames : 1.0) << beat;
    }
}

TEST(AudioClockLoss, ASoundDueInALostCycleKeepsItsPlace) {
    // Our client misses the cycle in which a long sound is due to begin. What that cycle would
    // have played is lost with it; from the next cycle on, the sound plays exactly what it plays
    // there without the loss, at the same frames. Started playing, and started paused and let play
    // at the same moment (as the sound queue does).
    using Loss = JackServerModel::Loss;
    auto ramp = std::make_shared<platform::SoundSample>();
    ramp->rate = kRate;
    for (int i = 0; i < kRate; ++i) ramp->frames.push_back(float(i + 1) * 1e-6f);
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "started paused" : "started playing");
        auto run = [&](Loss loss, int64_t& lostCycle) {
            JackServerModel server;
            server.loss = loss;
            server.period = 1024;
            server.lossFrame = (server.lossFrame + 1023) / 1024 * 1024;
            lostCycle = server.lossFrame;
            Mixer mixer(kRate, server.period);
            // Due 300 frames into the lost cycle, by the mixer's line and delay.
            const int64_t due = std::llround(server.trueMicros(lostCycle + 300 - mixer.delayFrames()));
            platform::AudioChannel channel = mixer.start(ramp, due, paused);
            if (paused) mixer.setPaused(channel, false, due);
            return server.play(mixer, 5);
        };
        int64_t lostCycle = 0;
        const std::vector<float> lost = run(Loss::ClientSkipped, lostCycle), steady = run(Loss::None, lostCycle);
        const size_t after = size_t(lostCycle + 1024);
        ASSERT_GT(steady[after], 0.0f);
        for (size_t i = after; i < after + 2048; ++i) ASSERT_EQ(lost[i], steady[i]) << i;
        for (size_t i = size_t(lostCycle); i < after; ++i) ASSERT_EQ(lost[i], 0.0f) << i;  // never played
    }
}

TEST(AudioClockLoss, AMoveOfTheServersTimelineIsTakenAtOnceAndNoMoreFollowsFromIt) {
    // An xrun of the server moves its frames later by a little or by much, seen by our client or
    // not. JACK's timer swings past the new timeline and back for seconds after it; our clock
    // must neither creep after the move nor follow that swing. Beats every 750 ms for half a
    // minute from 20 ms after the loss: from the second on (a window of wake-ups later) each lies
    // within two frames of where it lies without the loss, moved by the frames the timeline
    // moved, and no interval between those differs by more than one frame from its interval
    // without the loss.
    using Loss = JackServerModel::Loss;
    struct Case {
        const char* name;
        Loss loss;
        double shiftMicros;
        int period;
    };
    const Case cases[] = {
        {"seen, 0.3 ms", Loss::ServerXrun, 300, 256},
        {"seen, 1 ms", Loss::ServerXrun, 1000, 256},
        {"not seen, 1 ms", Loss::ServerXrunUnseen, 1000, 256},
        {"seen, 6 ms", Loss::ServerXrun, 6000, 128},
        {"seen, 80 ms", Loss::ServerXrun, 80000, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = [&](Loss loss, Mixer& mixer) {
            JackServerModel server;
            server.loss = loss;
            server.shiftMicros = c.shiftMicros;
            server.period = c.period;
            server.lossFrame = (server.lossFrame + c.period - 1) / c.period * c.period;
            const int64_t first = std::llround(server.trueMicros(server.lossFrame) + c.shiftMicros) + 20000;
            for (int beat = 0; beat < 40; ++beat) mixer.start(constantSound(1.0f, 1), first + beat * 750000LL, false);
            return onsetsOf(server.play(mixer, 34));
        };
        Mixer mixer(kRate, c.period), steady(kRate, c.period);
        const std::vector<int64_t> onsets = run(c.loss, mixer), without = run(Loss::None, steady);
        ASSERT_EQ(onsets.size(), 40u);
        ASSERT_EQ(without.size(), 40u);
        const double moved = c.shiftMicros / kMicrosPerFrame;
        for (size_t beat = 1; beat < onsets.size(); ++beat) {
            EXPECT_NEAR(double(onsets[beat]), double(without[beat]) - moved, 2.0) << beat;
            if (beat >= 2) {
                EXPECT_NEAR(double(onsets[beat] - onsets[beat - 1]), double(without[beat] - without[beat - 1]), 1.0)
                    << beat;
            }
        }
    }
}

TEST(AudioClockLoss, WakeUpsLateAfterACycleOurClientMissedMoveNothing) {
    // Our client misses a cycle and, the machine being busy, wakes 2.5 ms late for a few cycles
    // after it while the server keeps its time: that is no reset of JACK's timer that we missed.
    // Every beat lies exactly where it lies without the loss, and the clock is never set anew.
    using Loss = JackServerModel::Loss;
    for (int period : {128, 256, 1024}) {
        for (int busyCycles : {6, 12}) {
            SCOPED_TRACE(std::to_string(period) + " frames, late for " + std::to_string(busyCycles) + " cycles");
            auto run = [&](Loss loss, Mixer& mixer) {
                JackServerModel server;
                server.loss = loss;
                server.period = period;
                server.busyCycles = busyCycles;
                server.busyMicros = 2500;
                server.lossFrame = (server.lossFrame + period - 1) / period * period;
                const int64_t first = std::llround(server.trueMicros(server.lossFrame)) + 20000;
                for (int beat = 0; beat < 12; ++beat) mixer.start(constantSound(1.0f, 1), first + beat * 750000LL, false);
                return onsetsOf(server.play(mixer, 13));
            };
            Mixer mixer(kRate, period), steady(kRate, period);
            const std::vector<int64_t> onsets = run(Loss::ClientSkipped, mixer), without = run(Loss::None, steady);
            ASSERT_EQ(onsets.size(), 12u);
            EXPECT_EQ(onsets, without);
            EXPECT_EQ(mixer.clockAnchors(), 1);
        }
    }
}

TEST(AudioClockLoss, ATapOnAHeardClickIsTimedOnItAfterTheServersTimelineMoved) {
    // A MIDI note-on at the very frame of each click heard after an xrun of the server (JACK's
    // frame counter of its cycle and its offset in it, as JACK hands it over) is timed at the
    // click's own time and the output's constant delay, within a frame: taps and clicks go through
    // the same relation of frames and clock, also in the seconds in which JACK's own times lag
    // behind the move and swing about the new timeline.
    using Loss = JackServerModel::Loss;
    struct Case {
        const char* name;
        Loss loss;
        double shiftMicros;
        int period;
    };
    const Case cases[] = {
        {"seen, 6 ms", Loss::ServerXrun, 6000, 128},
        {"seen, 80 ms", Loss::ServerXrun, 80000, 1024},
        {"not seen, 1 ms", Loss::ServerXrunUnseen, 1000, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JackServerModel server;
        server.loss = c.loss;
        server.shiftMicros = c.shiftMicros;
        server.period = c.period;
        server.lossFrame = (server.lossFrame + c.period - 1) / c.period * c.period;
        Mixer mixer(kRate, c.period);
        const int64_t first = std::llround(server.trueMicros(server.lossFrame) + c.shiftMicros) + 20000;
        std::vector<int64_t> due;
        for (int beat = 0; beat < 12; ++beat) {
            due.push_back(first + beat * 500000LL);
            mixer.start(constantSound(1.0f, 1), due.back(), false);
        }
        std::vector<double> taps;
        server.rendered = [&](const platform::JackCycleTimes& times, const platform::JackCycleReading& reading,
                              const AudioCycle&, const std::vector<float>& buffer) {
            for (size_t i = 0; i < buffer.size(); ++i) {
                if (buffer[i] != 1.0f) continue;
                double micros = 0;
                ASSERT_TRUE(times.microsAt(mixer, reading.counter, double(i), micros));
                taps.push_back(micros);
            }
        };
        server.play(mixer, 9);
        ASSERT_EQ(taps.size(), due.size());
        for (size_t beat = 0; beat < taps.size(); ++beat)
            EXPECT_NEAR(taps[beat], double(due[beat]) + mixer.delayMicros(), kMicrosPerFrame) << beat;
    }
}
