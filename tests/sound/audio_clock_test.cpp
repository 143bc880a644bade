// How the mixer ties the output stream's frames to the clock: the filtered relation of frames and
// cycle times, sounds placed on exact frames whatever the wake-ups do, and stalls of the stream.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/audio_clock.h"
#include "platform/mixer.h"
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

// An output stream rendered buffer after buffer through a mixer; what it plays is kept at the
// stream's own frame numbers (frames the stream skipped stay silent).
struct Stream {
    Mixer mixer{kRate, kBuffer};
    std::vector<float> out;
    int64_t frame = 0;

    void render(int64_t untilFrame, const std::function<AudioCycle(int64_t frame)>& cycleAt) {
        std::vector<float> buffer(kBuffer);
        while (frame < untilFrame) {
            const AudioCycle cycle = cycleAt(frame);
            mixer.render(buffer.data(), kBuffer, cycle);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClock clock(kRate);
        WakeUps wakeUps{1, c.spreadMicros};
        const double microsPerFrame = kMicrosPerFrame * (1 - c.ppm * 1e-6);
        auto trueMicros = [&](int64_t frame) { return 5e6 + double(frame) * microsPerFrame; };
        int64_t frame = 0;
        for (; frame < int64_t(kRate) * 120; frame += kBuffer) {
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
    // 80 beats a minute: 750 ms, 36000 frames at 48 kHz. On a device that runs 50 ppm fast the
    // beats lie 36001.8 of its frames apart: one frame of rounding at most.
    for (double ppm : {0.0, 50.0}) {
        SCOPED_TRACE(ppm);
        Stream stream;
        const double microsPerFrame = kMicrosPerFrame * (1 - ppm * 1e-6);
        for (int beat = 0; beat < 40; ++beat) stream.click(1000000 + beat * 750000LL);
        stream.render(int64_t(kRate) * 32, [&](int64_t frame) { return deviceCycle(frame, microsPerFrame); });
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

TEST(AudioClockPlacement, StallSetsTheRelationAnewOnce) {
    // A stream that stalls at 3 s for 40 ms (the frames after it play 40 ms later), one that
    // only wakes late for 120 ms and catches up (no frame lost), and a device that loses a
    // cycle (its frame counter skips it). A long sound plays across the disturbance.
    struct Case {
        const char* name;
        CycleClock clock;
        int64_t stallMicros;  // how much later the frames after the disturbance play
        int anchors;
    };
    const Case cases[] = {
        {"stall of the wake-ups", CycleClock::WakeUp, 40000, 2},
        {"late wake-ups", CycleClock::WakeUp, 0, 1},
        {"device loses a cycle", CycleClock::Device, 0, 1},
    };
    const int64_t disturbance = int64_t(kRate) * 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream stream;
        stream.mixer.start(constantSound(0.5f, kRate), 2500000, false);  // one second long
        for (int beat = 0; beat < 4; ++beat) stream.click(5000000 + beat * 500000LL);
        const std::string name = c.name;
        stream.render(int64_t(kRate) * 8, [&](int64_t frame) -> AudioCycle {
            double micros = double(frame) * kMicrosPerFrame;
            if (c.clock == CycleClock::Device) {
                if (frame == disturbance) frame += 4 * kBuffer;  // this cycle never came
                return {frame, std::llround(double(frame) * kMicrosPerFrame), c.clock};
            }
            if (frame >= disturbance) micros += double(c.stallMicros);
            if (name == "late wake-ups" && frame >= disturbance && micros < 3120000)
                micros = 3120000;  // the machine paused; the cycles then come at once
            return {frame, std::llround(micros), c.clock};
        });
        EXPECT_EQ(stream.mixer.clockAnchors(), c.anchors);
        // The long sound is never cut or doubled: its second of frames plays in one piece.
        const int64_t start = stream.frameOf(2500000);
        ASSERT_FLOAT_EQ(stream.out[size_t(start)], 0.5f);
        int64_t length = 0;
        const int64_t skipped = c.clock == CycleClock::Device ? 4 * kBuffer : 0;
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
