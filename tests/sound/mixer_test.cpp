// The mixer through the capture output: where sounds start, their volumes, mixing, and how the
// frames follow the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/capture_output.h"
#include "platform/audio/mixer.h"
#include "sound_test_support.h"

using namespace soundtest;
using platform::CaptureOutput;
using platform::Mixer;

namespace {

// Each test gets a fresh mixer rendered only through the capture output, so output exists only up
// to the time given to renderUntil and its indices are absolute frames.
class MixerTest : public ::testing::Test {
protected:
    // Both take the same rate and buffer size; start runs in the body, once both members exist,
    // and from then on every advanceTo renders this mixer.
    MixerTest() : capture(kRate, kBuffer, 0), mixer(kRate, kBuffer) { capture.start(mixer); }

    // Rounds to the nearest frame before adding the delay: with the 48000 frames per second the
    // 44.1 kHz test implies, a due time of 123457 µs gives 5925.94, so frame 5926 plus
    // delayFrames().
    int64_t frameOf(int64_t dueMicros) const {
        return std::llround(double(dueMicros) * kRate / 1e6) + mixer.delayFrames();
    }
    // Returns everything captured since the start, not only the new part.
    std::vector<float> renderUntil(int64_t micros) {
        capture.advanceTo(micros);
        return capture.captured();
    }
    // The channel is started paused and only unpaused at its due time, so the sound's first frame
    // is the one due, at the volume given.
    platform::AudioChannel play(const platform::Sound& sound, int64_t due, float volume = 1.0f) {
        platform::AudioChannel channel = mixer.start(sound, due, true);
        mixer.setVolume(channel, volume, due);
        mixer.setPaused(channel, false, due);
        return channel;
    }

    CaptureOutput capture;
    Mixer mixer;
};

// Each value tells its position: frame i holds (i + 1) / frames, so the first is 1/frames and the
// last is exactly 1.
platform::Sound ramp(int frames, int rate = kRate) {
    auto sound = std::make_shared<platform::SoundSample>();
    sound->rate = rate;
    for (int i = 0; i < frames; ++i) sound->frames.push_back(float(i + 1) / float(frames));
    return sound;
}

}  // namespace

TEST_F(MixerTest, DelayIsTheTimingMarginPlusOneBuffer) {
    // The margin is converted to frames with integer division before one buffer is added.
    EXPECT_EQ(mixer.delayFrames(), Mixer::kTimingMarginMicros * kRate / 1000000 + kBuffer);
    EXPECT_LT(mixer.delayMicros(), 15000.0);
}

TEST_F(MixerTest, SoundStartsAtTheFrameOfItsDueTimePlusTheDelay) {
    // Includes a due time off any whole frame and two only 990 µs apart, which is still more than
    // the ten frames each sound lasts.
    const int64_t dues[] = {0, 100000, 123457, 250010, 251000};
    for (int64_t due : dues) play(constantSound(0.25f, 10), due);
    std::vector<float> out = renderUntil(400000);
    int64_t from = 0;
    for (int64_t due : dues) {
        SCOPED_TRACE(due);
        int64_t at = firstSound(out, from);
        EXPECT_EQ(at, frameOf(due));
        // The next search starts past this sound's ten frames, so each sound is found once, in
        // order.
        from = at + 10;
    }
}

TEST_F(MixerTest, OrderOfSendingDoesNotMoveASound) {
    // Sent in the opposite order of their due times, from different moments of the rendering.
    play(constantSound(0.5f, 10), 200000);
    // Rendering has already begun when the earlier-due sound is sent.
    renderUntil(50000);
    play(constantSound(0.5f, 10), 150000);
    std::vector<float> out = renderUntil(300000);
    EXPECT_EQ(firstSound(out), frameOf(150000));
    EXPECT_EQ(firstSound(out, frameOf(150000) + 10), frameOf(200000));
}

TEST_F(MixerTest, LateCommandStartsAtTheFirstFrameStillToRender) {
    renderUntil(300000);
    const int64_t rendered = int64_t(capture.captured().size());
    // Due 200 ms before the frames already captured, so it can only begin at the index equal to
    // their count.
    play(constantSound(0.5f, 10), 100000);
    std::vector<float> out = renderUntil(400000);
    EXPECT_EQ(firstSound(out), rendered);
}

TEST_F(MixerTest, VolumeChangesLandOnTheirFrames) {
    platform::AudioChannel channel = play(constantSound(1.0f, kRate), 100000, 0.8f);
    mixer.setVolume(channel, 0.5f, 150000);
    // Only 500 µs, about 24 frames, after the previous change, which still gets its own frames.
    mixer.setVolume(channel, 0.25f, 150500);
    mixer.setVolume(channel, 3.0f, 200000);  // above 1: full volume
    std::vector<float> out = renderUntil(300000);
    EXPECT_FLOAT_EQ(out[size_t(frameOf(100000))], 0.8f);
    // The frame just before a change still has the old volume.
    EXPECT_FLOAT_EQ(out[size_t(frameOf(150000) - 1)], 0.8f);
    EXPECT_FLOAT_EQ(out[size_t(frameOf(150000))], 0.5f);
    EXPECT_FLOAT_EQ(out[size_t(frameOf(150500))], 0.25f);
    EXPECT_FLOAT_EQ(out[size_t(frameOf(200000))], 1.0f);
}

TEST_F(MixerTest, PausedChannelWaitsAtItsFirstSample) {
    // Started paused at 100000, it must not run on meanwhile: the first value heard is the ramp's
    // first, 1/100.
    platform::AudioChannel channel = mixer.start(ramp(100), 100000, true);
    mixer.setPaused(channel, false, 200000);
    std::vector<float> out = renderUntil(300000);
    ASSERT_EQ(firstSound(out), frameOf(200000));
    EXPECT_FLOAT_EQ(out[size_t(frameOf(200000))], 1.0f / 100);
    EXPECT_FLOAT_EQ(out[size_t(frameOf(200000) + 99)], 1.0f);
    EXPECT_FLOAT_EQ(out[size_t(frameOf(200000) + 100)], 0.0f);  // ended by itself
}

TEST_F(MixerTest, OverlappingSoundsAddUp) {
    play(constantSound(0.25f, 480), 100000);
    // Each lasts 480 frames (10 ms); the second starts 5 ms in, so the two overlap for half of
    // each.
    play(constantSound(0.5f, 480), 105000);
    std::vector<float> out = renderUntil(200000);
    EXPECT_FLOAT_EQ(out[size_t(frameOf(100000))], 0.25f);
    EXPECT_FLOAT_EQ(out[size_t(frameOf(105000))], 0.75f);
    EXPECT_FLOAT_EQ(out[size_t(frameOf(100000) + 480)], 0.5f);
    EXPECT_FLOAT_EQ(out[size_t(frameOf(105000) + 480)], 0.0f);
}

TEST_F(MixerTest, SampleOfAnotherRateKeepsItsDuration) {
    play(constantSound(0.5f, 4410, 44100), 100000);  // 100 ms at 44.1 kHz
    std::vector<float> out = renderUntil(300000);
    int64_t start = firstSound(out);
    int64_t end = start;
    while (end < int64_t(out.size()) && out[size_t(end)] != 0.0f) ++end;
    // 4410 frames at 44.1 kHz are 100 ms, which is 4800 output frames; one frame of rounding is
    // allowed.
    EXPECT_NEAR(double(end - start), 4800.0, 1.0);
}

TEST_F(MixerTest, VolumeOfAnEndedOrUnknownChannelChangesNothing) {
    platform::AudioChannel channel = play(constantSound(0.5f, 10), 100000);
    mixer.setVolume(channel, 1.0f, 150000);  // the sound has ended by then
    mixer.setVolume(987654, 1.0f, 100000);
    play(constantSound(0.5f, 10), 150000);
    std::vector<float> out = renderUntil(200000);
    EXPECT_FLOAT_EQ(out[size_t(frameOf(150000))], 0.5f);
}

TEST_F(MixerTest, CancelledChannelNeverSoundsOrStopsAtOnce) {
    platform::AudioChannel early = play(constantSound(0.25f, kRate), 100000);
    platform::AudioChannel later = play(constantSound(0.5f, kRate), 150000);
    // Rendering stops between the two onsets.
    renderUntil(130000);  // the first sounds, the second waits for its frame
    mixer.cancel(later);
    mixer.cancel(early);
    const size_t cancelled = capture.captured().size();
    std::vector<float> out = renderUntil(400000);
    EXPECT_FLOAT_EQ(out[cancelled - 1], 0.25f);
    // Neither the waiting channel nor the sounding one adds anything from the cancel on.
    EXPECT_EQ(firstSound(out, int64_t(cancelled)), -1);
}

TEST_F(MixerTest, MoreSoundsThanVoicesLetTheOldestGiveWay) {
    platform::Sound sound = constantSound(0.001f, kRate);
    // Start times 1 µs apart; the checked frame lies after the last start, when only kVoices
    // sounds can still add their 0.001.
    for (int i = 0; i < Mixer::kVoices + 10; ++i) play(sound, 100000 + i);
    std::vector<float> out = renderUntil(300000);
    EXPECT_NEAR(out[size_t(frameOf(100000 + Mixer::kVoices + 10))], 0.001f * Mixer::kVoices, 1e-4);
}

TEST(MixerClock, FramesFollowJitteryCallbacksAndJumpAfterAStall) {
    Mixer mixer(kRate, kBuffer);
    std::vector<float> buffer(kBuffer);
    std::vector<float> out;
    const double microsPerBuffer = kBuffer * 1e6 / kRate;
    uint32_t seed = 1;
    // The top ten bits of a 32-bit linear congruential step, 0 to 1023 µs.
    auto jitter = [&seed] {  // a wake-up up to a millisecond late
        seed = seed * 1664525u + 1013904223u;
        return int64_t(seed >> 22);
    };
    auto renderBuffers = [&](int from, int count, int64_t shift) {
        for (int b = from; b < from + count; ++b) {
            // Frame positions advance one buffer per cycle; only the reported wake-up time carries
            // the shift and the jitter.
            const platform::AudioCycle cycle{int64_t(b) * kBuffer, int64_t(b * microsPerBuffer) + shift + jitter(),
                                             platform::CycleClock::WakeUp};
            mixer.render(buffer.data(), kBuffer, cycle);
            out.insert(out.end(), buffer.begin(), buffer.end());
        }
    };
    renderBuffers(0, 1000, 0);  // 1.33 s
    // Started unpaused, with 500 more buffers after it, enough to cover 1.5 s.
    mixer.start(constantSound(1.0f, 1), 1500000, false);
    renderBuffers(1000, 500, 0);
    int64_t at = firstSound(out);
    EXPECT_NEAR(double(at), double(1500000LL * kRate / 1000000 + mixer.delayFrames()), 1.0);

    // The output stalls for 100 ms: from then on its frames are due 100 ms later. Once the
    // earliest wake-ups of two windows of cycles (half a second) show it, the new relation
    // holds, off by the jitter's least lateness at most.
    mixer.start(constantSound(1.0f, 1), 2700000, false);
    // The same frame positions now come with wake-ups 100000 µs later, so a due time maps to 100
    // ms fewer frames than before.
    renderBuffers(1500, 1000, 100000);
    int64_t later = firstSound(out, at + 1);
    EXPECT_NEAR(double(later), double((2700000LL - 100000) * kRate / 1000000 + mixer.delayFrames()), 1.0);
    // One anchor from the start and one taken after the stall.
    EXPECT_EQ(mixer.clockAnchors(), 2);
}

TEST(AudioDrivers, ListAndSilentFallback) {
    EXPECT_EQ(platform::audioDriverName(0), "DirectSound");
    EXPECT_EQ(platform::audioDriverName(1), "FreeAudio");
    EXPECT_EQ(platform::audioDriverName(2), "NULL");
    // An index past the three drivers gives an empty name.
    EXPECT_EQ(platform::audioDriverName(3), "");

    // An unknown name is refused and leaves the silent "NULL" driver in place.
    EXPECT_FALSE(platform::selectAudioDriver("NoSuchDriver"));
    EXPECT_TRUE(platform::audioIsSilent());
    EXPECT_EQ(platform::currentAudioDriver(), "NULL");
    // A silent driver hands out no channel, and a volume change on a channel number nobody holds
    // is simply ignored.
    EXPECT_EQ(platform::playSound(constantSound(1.0f, 10), 0, false), platform::NoChannel);
    platform::setChannelVolume(5, 0.5f, 0);  // nothing to change, no harm

    // A capture output runs as a driver; choosing a name that matches nothing stops it again.
    ASSERT_TRUE(platform::useAudioOutput(std::make_unique<CaptureOutput>()));
    EXPECT_FALSE(platform::audioIsSilent());
    EXPECT_NE(platform::playSound(constantSound(1.0f, 10), 0, false), platform::NoChannel);
    // The lowercase name does not match "FreeAudio" or any other driver.
    platform::selectAudioDriver("openal");
    EXPECT_TRUE(platform::audioIsSilent());
}
