/*
 * Acts as a sound card that writes into memory: each buffer the renderer fills is stamped with the
 * Device time of its first frame and appended to captured_. Buffers render either on the caller's
 * thread through advanceTo, or on a thread of runInRealTime. advanceTo does nothing while that
 * thread runs, so two renders never overlap. start must come before either mode, and close ends
 * both.
 */
#include "platform/audio/capture_output.h"

#include <time.h>

#include <algorithm>
#include <cmath>

#include "platform/events/clock.h"

namespace platform {
namespace {

// Counts only this thread's CPU time, so sleeping between buffers adds nothing to renderCpuMicros.
int64_t threadCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

constexpr int64_t kLateWakeUpMicros = 10000;

}  // namespace

CaptureOutput::CaptureOutput(int sampleRate, int bufferFrames, int64_t startMicros)
    : rate_(sampleRate), bufferFrames_(bufferFrames), start_(startMicros), buffer_(size_t(bufferFrames)) {}

CaptureOutput::~CaptureOutput() { close(); }

bool CaptureOutput::start(AudioRenderer& renderer) {
    renderer_ = &renderer;
    return true;
}

// running_ is cleared before the join so the thread's loop ends; with renderer_ gone, neither mode
// renders again.
void CaptureOutput::close() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
    renderer_ = nullptr;
}

int64_t CaptureOutput::frameMicros(int64_t frame) const {
    // For example, frame 64 at 48000 Hz is due 1333 µs (1333.3 rounded) after start_.
    return start_ + std::llround(double(frame) * 1e6 / rate_);
}

void CaptureOutput::renderOneBuffer() {
    // The render runs outside the lock; only the append and the frame count are guarded.
    renderer_->render(buffer_.data(), bufferFrames_, {framesDone_, frameMicros(framesDone_), CycleClock::Device});
    std::lock_guard<std::mutex> lock(mutex_);
    captured_.insert(captured_.end(), buffer_.begin(), buffer_.end());
    framesDone_ += bufferFrames_;
}

void CaptureOutput::advanceTo(int64_t micros) {
    if (!renderer_ || running_) return;
    while (frameMicros(framesDone_) <= micros) renderOneBuffer();
}

void CaptureOutput::runInRealTime() {
    if (!renderer_ || running_) return;
    running_ = true;
    thread_ = std::thread([this] {
        while (running_) {
            int64_t due = frameMicros(framesDone_);
            int64_t now = microsecs();
            if (now < due) {
                // Sleeps at most 100 ms at a time, so a close is seen within that.
                struct timespec ts{0, long(std::min<int64_t>(due - now, 100000)) * 1000};
                nanosleep(&ts, nullptr);
                continue;
            }
            if (now - due > kLateWakeUpMicros) {
                std::lock_guard<std::mutex> lock(mutex_);
                lateWakeUps_.push_back({due, now});
            }
            int64_t before = threadCpuMicros();
            renderOneBuffer();
            cpuMicros_ += threadCpuMicros() - before;
        }
    });
}

std::vector<CaptureOutput::LateWakeUp> CaptureOutput::lateWakeUps() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lateWakeUps_;
}

std::vector<float> CaptureOutput::captured() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return captured_;
}

}  // namespace platform
