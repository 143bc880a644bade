#pragma once
// An output that keeps what would be played in memory instead of sending it to a device. It acts
// as a sound card whose frame k is due at startMicros + k / rate on the program clock:
// - driven by hand (tests): advanceTo(t) renders every buffer whose callback time has come;
// - in real time (benchmarks): a thread of its own renders each buffer when the clock reaches it.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/audio_output.h"

namespace platform {

// Test seam: the program never makes one; tests and benchmarks play through it (useAudioOutput).
class CaptureOutput : public AudioOutput {
public:
    CaptureOutput(int sampleRate = 48000, int bufferFrames = 64, int64_t startMicros = 0);
    ~CaptureOutput() override;

    bool open() override { return true; }
    int sampleRate() const override { return rate_; }
    int bufferFrames() const override { return bufferFrames_; }
    bool start(AudioRenderer& renderer) override;
    void close() override;

    // Hand mode: renders buffer after buffer while the callback time of the next one is not
    // later than `micros`.
    void advanceTo(int64_t micros);
    // Real-time mode: from now on a thread renders each buffer at its callback time.
    void runInRealTime();

    // Clock time at which frame k is due.
    int64_t frameMicros(int64_t frame) const;
    int64_t startMicros() const { return start_; }
    // Everything rendered so far (a copy, safe while the real-time thread runs).
    std::vector<float> captured() const;
    // CPU time the real-time thread spent rendering, in microseconds.
    int64_t renderCpuMicros() const { return cpuMicros_.load(); }
    // Real-time mode: the times at which the thread woke up more than 10 ms after a buffer's time
    // (the whole machine paused; a sound card would have run dry), with that buffer's time.
    struct LateWakeUp {
        int64_t dueMicros;
        int64_t wokeMicros;
    };
    std::vector<LateWakeUp> lateWakeUps() const;

private:
    void renderOneBuffer();

    const int rate_;
    const int bufferFrames_;
    const int64_t start_;
    AudioRenderer* renderer_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<float> captured_;
    std::vector<float> buffer_;
    int64_t framesDone_ = 0;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<int64_t> cpuMicros_{0};
    std::vector<LateWakeUp> lateWakeUps_;
};

}  // namespace platform
