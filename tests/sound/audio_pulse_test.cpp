// The PulseAudio output on a running server (a null sink). tests/scripts/audio_pulse.sh starts a
// server of its own and runs these tests with VELLUMORE_PULSE_TEST=1; without it they are skipped,
// except the one that needs no server.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/events/clock.h"
#include "platform/audio/internal/pulse_cycle_times.h"
#include "platform/audio/internal/pulse_output.h"
#include "sink_monitor.h"
#include "sound_test_support.h"

using platform::AudioCycle;
using platform::CycleClock;

namespace {

// Keeps every cycle the output asks for, with the moment it asked.
struct CycleRecorder : platform::AudioRenderer {
    struct Entry {
        AudioCycle cycle;
        int frames = 0;
        int64_t wokeMicros = 0;
    };
    std::vector<Entry> entries;  // read once the output is closed
    // How many it has kept, and how many of them the server's reports timed, while it runs.
    std::atomic<int> kept{0}, reported{0};
    CycleRecorder() { entries.reserve(100000); }
    void render(float* out, int frames, const AudioCycle& cycle) override {
        for (int i = 0; i < frames; ++i) out[i] = 0.0f;
        if (entries.size() == entries.capacity()) return;
        entries.push_back({cycle, frames, platform::microsecs()});
        kept.fetch_add(1);
        if (cycle.clock == CycleClock::Reported) reported.fetch_add(1);
    }
};

using soundtest::SinkMonitor;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool serverTest() { return getenv("VELLUMORE_PULSE_TEST") != nullptr; }

}  // namespace

TEST(PulseOutput, DoesNotOpenWithoutARunningServer) {
    // Nor does it start one: the program plays through a server the desktop runs, or another way.
    const char* saved = getenv("PULSE_SERVER");
    const std::string before = saved ? saved : "";
    setenv("PULSE_SERVER", ("unix:/nonexistent/vellumore-" + std::to_string(getpid())).c_str(), 1);
    auto output = platform::makePulseOutput();
    EXPECT_FALSE(output->open());
    output->close();  // closing what never opened, twice, is harmless
    output->close();
    if (saved) setenv("PULSE_SERVER", before.c_str(), 1);
    else unsetenv("PULSE_SERVER");
}

TEST(PulseCycleTimes, ABufferIsTimedByAFreshReportLessTheFirstDelayToTheSpeaker) {
    // 44.1 kHz; the server reports frame 1000 reaching the speaker at 2 s, and the buffer at
    // frame 3205 (50 ms of frames later) is rendered at 1.99 s: it reaches the speaker at 2.05 s,
    // 60 ms after it is rendered, and that delay is what every later report is taken off by.
    platform::PulseCycleTimes times(44100);
    times.report(1000, 2000000.0);
    const AudioCycle first = times.cycleAt(3205, 1990000);
    EXPECT_EQ(first.clock, CycleClock::Reported);
    EXPECT_EQ(first.frame, 3205);
    EXPECT_EQ(first.micros, 1990000);
    // No report since: the next buffer has no time of its own.
    EXPECT_EQ(times.cycleAt(3461, 1995000).clock, CycleClock::Untimed);
    // A second later by the server's account, however late the buffer's own wake-up.
    times.report(45100, 3000000.0);
    const AudioCycle later = times.cycleAt(47305, 2999000);
    EXPECT_EQ(later.clock, CycleClock::Reported);
    EXPECT_EQ(later.micros, 2990000);
    // Reports that stop after they have begun leave the buffers untimed; the clock goes on.
    EXPECT_EQ(times.cycleAt(200000, 6000000).clock, CycleClock::Untimed);
}

TEST(PulseCycleTimes, AServerThatNeverReportsLeavesTheBuffersToTheirWakeUps) {
    // The stream plays (frames go out) but no report says so: for the first second of frames the
    // buffers wait untimed, as a stream does whose sink has not begun; then their wake-ups time
    // them, so sounds are placed all the same.
    platform::PulseCycleTimes times(44100);
    EXPECT_EQ(times.cycleAt(0, 100).clock, CycleClock::Untimed);
    EXPECT_EQ(times.cycleAt(44099, 200).clock, CycleClock::Untimed);
    const AudioCycle woke = times.cycleAt(44100, 1000300);
    EXPECT_EQ(woke.clock, CycleClock::WakeUp);
    EXPECT_EQ(woke.micros, 1000300);
    // Once a report comes, reports time the buffers from then on.
    times.report(50000, 1200000.0);
    EXPECT_EQ(times.cycleAt(51000, 1150000).clock, CycleClock::Reported);
    EXPECT_EQ(times.cycleAt(200000, 5000000).clock, CycleClock::Untimed);
}

TEST(AudioPulse, BuffersAreTimedByTheServersReports) {
    if (!serverTest()) GTEST_SKIP() << "needs the PulseAudio server of tests/scripts/audio_pulse.sh";
    auto output = platform::makePulseOutput();
    ASSERT_TRUE(output->open());
    EXPECT_EQ(output->sampleRate(), 44100);
    CycleRecorder recorder;
    ASSERT_TRUE(output->start(recorder));
    // A fresh null sink begins to play a new stream about 1.3 s after it opened; then the reports
    // time the buffers.
    for (const int64_t until = platform::millisecs() + 30000;
         (recorder.reported < 40 || recorder.kept < 100) && platform::millisecs() < until;)
        platform::sleepMs(10);
    output->close();

    const auto& entries = recorder.entries;
    ASSERT_GT(entries.size(), 100u);
    std::vector<CycleRecorder::Entry> reported;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The buffers follow one another in the stream, none left out or rendered twice.
        if (i > 0) {
            ASSERT_EQ(entries[i].cycle.frame, entries[i - 1].cycle.frame + entries[i - 1].frames) << i;
        }
        ASSERT_TRUE(entries[i].cycle.clock == CycleClock::Reported || entries[i].cycle.clock == CycleClock::Untimed)
            << i;
        if (entries[i].cycle.clock == CycleClock::Reported) reported.push_back(entries[i]);
    }
    ASSERT_GT(reported.size(), 20u);
    // The reports tie frames to the program's clock at the stream's rate (frames, not bytes;
    // microseconds of the program's clock, not of the wall clock), and a buffer's time is when
    // it is rendered: the delay to the speaker is taken off. Medians, so that a busy machine's
    // late wake-up or a stall of the stream does not decide.
    std::vector<double> microsPerFrame, offRendered;
    for (size_t i = 1; i < reported.size(); ++i) {
        const AudioCycle& a = reported[i - 1].cycle;
        const AudioCycle& b = reported[i].cycle;
        microsPerFrame.push_back(double(b.micros - a.micros) / double(b.frame - a.frame));
    }
    for (const auto& entry : reported) offRendered.push_back(std::fabs(double(entry.cycle.micros - entry.wokeMicros)));
    EXPECT_NEAR(median(microsPerFrame), 1e6 / 44100, 1e6 / 44100 * 0.01);
    EXPECT_LT(median(offRendered), 20000.0);
}

TEST(AudioPulse, TheDefaultDriverPlaysThroughTheServer) {
    if (!serverTest()) GTEST_SKIP() << "needs the PulseAudio server of tests/scripts/audio_pulse.sh";
    SinkMonitor monitor;
    ASSERT_TRUE(monitor.open()) << "the sink's monitor does not record";
    ASSERT_TRUE(platform::selectAudioDriver("FreeAudio"));
    platform::Mixer* mixer = platform::currentMixer();
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->sampleRate(), 44100);
    const int64_t now = platform::microsecs();
    EXPECT_NE(platform::playSound(soundtest::constantSound(0.1f, 4410, 44100), now, false), platform::NoChannel);
    for (const int64_t until = platform::millisecs() + 10000; mixer->clockAnchors() == 0 && platform::millisecs() < until;)
        platform::sleepMs(10);
    EXPECT_TRUE(monitor.hears(0.02f, 10)) << "the sound did not reach the server's sink in 10 s of its sound";
    // The stream's time is set when it begins to play (a busy machine may stall the stream and
    // set it once more; the clock's own tests see that it is not set again without cause).
    EXPECT_GE(mixer->clockAnchors(), 1);
    EXPECT_EQ(mixer->droppedCommands(), 0u);
    platform::selectAudioDriver("NULL");
    EXPECT_TRUE(platform::audioIsSilent());
}
