#pragma once
// Shared pieces of the sound tests: a clock set by hand, sounds that are easy to find in the
// captured output, and a fixture that plays through the capture output.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/audio/capture_output.h"
#include "platform/audio/sound_sample.h"

namespace soundtest {

constexpr int kRate = 48000;
constexpr int kBuffer = 64;

// The queue's millisecond clock during a test.
extern int64_t uhr;
int64_t handUhr();

// A sound whose every sample has this level.
platform::Sound constantSound(float level, int frames, int rate = kRate);

// Empties the queue, the messages and the sample slots; the queue reads the hand clock.
void resetSoundState();

// Plays through a capture output whose frame 0 is at clock time 0.
class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Renders up to the clock time (ms) and returns everything captured.
    std::vector<float> renderUntilMs(int64_t ms);
    // Frame at which a sound due at this clock time (ms) starts.
    int64_t onsetFrame(int64_t dueMs) const;

    platform::CaptureOutput* capture = nullptr;
};

// First frame whose level is not 0, or -1.
int64_t firstSound(const std::vector<float>& samples, int64_t from = 0);

}  // namespace soundtest
