// How the JACK output reads its cycles: the stream's frames from JACK's frame counter, and what a
// call does that ran so late that JACK had begun the next cycle.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/internal/jack_cycle_times.h"
#include "platform/audio/mixer.h"
#include "sound_test_support.h"

using platform::AudioCycle;
using platform::CycleClock;
using platform::JackCycleReading;
using platform::JackCycleTimes;

TEST(JackCycleTimes, ALateCallPlaysItsCycleOnceAndEverySoundGoesOnWhole) {
    // Cycles of 256 frames. The call for the cycle at 512 wakes so late that JACK has begun the
    // next one: it reads the counter 768, and the call after it reads 768 again. JACK dropped what
    // the late call would have played at 512; it plays at 768 what the late call rendered (the
    // output plays it again), and the stream goes on from 1024. A sound of 2000 frames that plays
    // across it is neither cut nor doubled, and every call after it is on its frames.
    constexpr int kPeriod = 256;
    std::vector<uint32_t> counters = {0, 256, 768, 768};
    for (uint32_t counter = 1024; counter < 4096; counter += kPeriod) counters.push_back(counter);
    JackCycleTimes times(soundtest::kRate);
    platform::Mixer mixer(soundtest::kRate, kPeriod);
    // Due so that it begins near frame 100 (the mixer plays a sound at its time's frame plus
    // its constant delay).
    const int64_t due = -int64_t(mixer.delayMicros()) + 2000;
    mixer.start(soundtest::constantSound(0.5f, 2000), due, false);
    std::vector<float> out(4096, 0.0f), buffer(kPeriod);
    std::vector<int64_t> frames;
    std::vector<bool> lost;
    for (uint32_t counter : counters) {
        JackCycleReading reading;
        reading.counter = counter;
        reading.cycleMicros = int64_t(counter) * 1000000 / soundtest::kRate;
        reading.wokeMicros = reading.cycleMicros + 100;
        AudioCycle cycle;
        if (times.next(reading, kPeriod, cycle) == JackCycleTimes::Call::Repeat) {
            std::copy(buffer.begin(), buffer.end(), out.begin() + counter);
            frames.push_back(-1);
            lost.push_back(false);
            continue;
        }
        EXPECT_EQ(cycle.clock, CycleClock::Device);
        mixer.render(buffer.data(), kPeriod, cycle);
        std::copy(buffer.begin(), buffer.end(), out.begin() + cycle.frame);
        frames.push_back(cycle.frame);
        lost.push_back(cycle.afterLoss);
    }
    ASSERT_GE(frames.size(), 6u);
    EXPECT_EQ(std::vector<int64_t>(frames.begin(), frames.begin() + 6), (std::vector<int64_t>{0, 256, 768, -1, 1024, 1280}));
    // The jump and the repeat each tell the clock to look whether the timeline moved.
    EXPECT_EQ(std::vector<bool>(lost.begin(), lost.begin() + 6), (std::vector<bool>{false, false, true, false, true, false}));
    int sounding = 0;
    for (float sample : out) sounding += sample == 0.5f;
    EXPECT_EQ(sounding, 2000);
    for (int i = 512; i < 768; ++i) EXPECT_EQ(out[size_t(i)], 0.0f) << i;  // the cycle JACK dropped
}

TEST(JackCycleTimes, TheCounterWrapsWithoutALoss) {
    // JACK's frame counter has 32 bits: the stream's frames go on past it.
    JackCycleTimes times(soundtest::kRate);
    AudioCycle cycle;
    JackCycleReading reading;
    reading.counter = 0xFFFFFF00u;
    times.next(reading, 256, cycle);
    const int64_t start = cycle.frame;
    reading.counter = 0x00000000u;
    reading.cycleMicros += 5333;
    reading.wokeMicros = reading.cycleMicros;
    ASSERT_EQ(times.next(reading, 256, cycle), JackCycleTimes::Call::Render);
    EXPECT_EQ(cycle.frame, start + 256);
    EXPECT_FALSE(cycle.afterLoss);
}
