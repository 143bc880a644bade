#include "platform/audio/internal/pulse_output.h"

#include <pthread.h>
#include <pulse/pulseaudio.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/events/clock.h"
#include "platform/audio/internal/pulse_cycle_times.h"
#include "platform/audio/internal/server_calls.h"

namespace platform {
namespace {

constexpr uint32_t kRate = 44100;  // the rate of the shipped samples; the server converts
constexpr uint8_t kChannels = 2;
constexpr size_t kFrameBytes = sizeof(float) * kChannels;
// One render call's frames, and the stream's target fill in those: eight of 256 frames (about
// 46 ms), as desktop programs use; less runs dry at every hiccup of the machine.
constexpr unsigned kBufferFrames = 256;
constexpr unsigned kQueueBuffers = 8;

// The wall clock, in which the server stamps its timing info.
int64_t wallNanos() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

class PulseOutput : public AudioOutput {
public:
    ~PulseOutput() override { close(); }

    // Ready, or connected to a server that has not answered yet (its process stopped, a machine
    // under load): the stream is made once it does. False when there is no server: libpulse finds
    // no socket to connect to at once.
    bool open() override {
        deadline_ = millisecs() + ServerCalls::kAnswerMs;
        mainloop_ = pa_threaded_mainloop_new();
        if (!mainloop_) return false;
        context_ = pa_context_new(pa_threaded_mainloop_get_api(mainloop_), "VellumoreGrande");
        if (!context_) return fail();
        pa_context_set_state_callback(context_, &PulseOutput::onContextState, this);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return fail();
        if (pa_threaded_mainloop_start(mainloop_) < 0) return fail();
        pa_threaded_mainloop_lock(mainloop_);
        waitUntil([this] {
            const pa_context_state_t s = pa_context_get_state(context_);
            return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s);
        });
        const bool good = PA_CONTEXT_IS_GOOD(pa_context_get_state(context_));
        pa_threaded_mainloop_unlock(mainloop_);
        if (!good) return fail();
        return true;
    }

    int sampleRate() const override { return int(kRate); }
    int bufferFrames() const override { return int(kBufferFrames); }

    // The stream is made now, or once the server answers; false when the server refuses it.
    bool start(AudioRenderer& renderer) override {
        if (!context_) return false;
        renderer_ = &renderer;
        mono_.assign(kBufferFrames, 0.0f);
        pa_threaded_mainloop_lock(mainloop_);
        streamWanted_ = true;
        if (pa_context_get_state(context_) == PA_CONTEXT_READY) makeStream();
        waitUntil([this] { return streamReady() || failed(); });
        const bool ready = streamReady(), refused = failed();
        pa_threaded_mainloop_unlock(mainloop_);
        if (refused) {
            std::fprintf(stderr, "audio: the PulseAudio stream does not start: %s\n",
                         pa_strerror(pa_context_errno(context_)));
            dropStream();
            renderer_ = nullptr;
            return false;
        }
        if (!ready) waiting_.store(true);
        return true;
    }

    void close() override {
        if (!mainloop_) return;
        dropStream();
        pa_threaded_mainloop_lock(mainloop_);
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
        pa_threaded_mainloop_unlock(mainloop_);
        pa_threaded_mainloop_stop(mainloop_);
        pa_threaded_mainloop_free(mainloop_);
        mainloop_ = nullptr;
        renderer_ = nullptr;
    }

    // The connection to the server, or the stream, has failed: the server has gone (or refused
    // the stream).
    bool lost() const override { return lost_.load(); }
    bool waitingForServer() const override { return waiting_.load(); }

private:
    bool fail() {
        close();
        return false;
    }

    // Called with the loop locked: waits until `done` says so or the time for an answer is up.
    template <typename Done>
    void waitUntil(Done done) {
        while (!done() && millisecs() < deadline_) {
            pa_threaded_mainloop_unlock(mainloop_);
            sleepMs(5);
            pa_threaded_mainloop_lock(mainloop_);
        }
    }

    // With the loop locked.
    bool streamReady() const { return stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY; }
    bool failed() const {
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) return true;
        if (pa_context_get_state(context_) == PA_CONTEXT_READY && !stream_) return true;  // none was made
        return stream_ && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_));
    }

    // With the loop locked, or on its thread: the playback stream, connected.
    void makeStream() {
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, kRate, kChannels};
        stream_ = pa_stream_new(context_, "VellumoreGrande", &spec, nullptr);
        if (!stream_) return;
        pa_stream_set_write_callback(stream_, &PulseOutput::onWrite, this);
        pa_stream_set_underflow_callback(stream_, &PulseOutput::onUnderflow, this);
        pa_stream_set_state_callback(stream_, &PulseOutput::onStreamState, this);
        pa_buffer_attr buffer;
        buffer.maxlength = uint32_t(-1);
        buffer.tlength = uint32_t(kBufferFrames * kQueueBuffers * kFrameBytes);
        buffer.prebuf = uint32_t(-1);
        buffer.minreq = uint32_t(kBufferFrames * kFrameBytes);
        buffer.fragsize = uint32_t(-1);
        if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) != 0)
            lost_.store(true);
    }

    // Disconnects the stream; once the lock is held no callback runs, and none comes after.
    void dropStream() {
        if (!mainloop_) return;
        pa_threaded_mainloop_lock(mainloop_);
        streamWanted_ = false;
        if (stream_) {
            pa_stream_set_write_callback(stream_, nullptr, nullptr);
            pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        pa_threaded_mainloop_unlock(mainloop_);
    }

    // The loop's thread: a server that answers late gets the stream then; one that goes away
    // leaves the output lost.
    static void onContextState(pa_context* context, void* self) {
        auto* output = static_cast<PulseOutput*>(self);
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY && output->streamWanted_ && !output->stream_) {
            output->makeStream();
            if (!output->stream_) output->lost_.store(true);
        }
        if (!PA_CONTEXT_IS_GOOD(state)) output->lost_.store(true);
    }

    static void onStreamState(pa_stream* stream, void* self) {
        auto* output = static_cast<PulseOutput*>(self);
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_READY) output->waiting_.store(false);
        if (!PA_STREAM_IS_GOOD(state)) output->lost_.store(true);
    }

    static void onWrite(pa_stream*, size_t bytes, void* self) { static_cast<PulseOutput*>(self)->write(bytes); }

    // The server ran out of our frames; it plays on once the stream holds enough again.
    static void onUnderflow(pa_stream*, void* self) { static_cast<PulseOutput*>(self)->times_.underflow(); }

    static void onTiming(pa_stream*, int success, void* self) {
        static_cast<PulseOutput*>(self)->takeTiming(success != 0);
    }

    // The server asks for `bytes` more: rendered in buffers of kBufferFrames, each timed.
    void write(size_t bytes) {
        if (!threadPrepared_) {
            // The loop's thread renders the sound: realtime scheduling where the system grants
            // it, as audio threads have (where it does not, it goes on as it is).
            sched_param parameter{};
            parameter.sched_priority = sched_get_priority_min(SCHED_RR);
            pthread_setschedparam(pthread_self(), SCHED_RR, &parameter);
            threadPrepared_ = true;
        }
        size_t frames = bytes / kFrameBytes;
        while (frames > 0) {
            size_t size = std::min<size_t>(frames, kBufferFrames) * kFrameBytes;
            void* data = nullptr;
            if (pa_stream_begin_write(stream_, &data, &size) < 0 || !data) return;
            const size_t chunk = std::min<size_t>(size / kFrameBytes, kBufferFrames);
            if (chunk == 0) {
                pa_stream_cancel_write(stream_);
                return;
            }
            renderer_->render(mono_.data(), int(chunk), times_.cycleAt(written_, microsecs()));
            float* out = static_cast<float*>(data);
            for (size_t i = 0; i < chunk; ++i) {
                const float value = std::clamp(mono_[i], -1.0f, 1.0f);
                for (unsigned c = 0; c < kChannels; ++c) *out++ = value;
            }
            if (pa_stream_write(stream_, data, chunk * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
            written_ += int64_t(chunk);
            frames -= chunk;
        }
        // Ask for the next report; one at a time.
        if (!timingAsked_) {
            if (pa_operation* operation = pa_stream_update_timing_info(stream_, &PulseOutput::onTiming, this)) {
                pa_operation_unref(operation);
                timingAsked_ = true;
            }
        }
    }

    // A report: the frame the server had read from the stream, and when it reaches the speaker
    // (the moment of the report plus the sink's latency). Only while the stream plays: before
    // it first does, a fresh sink may have rendered seconds ahead, and its latency says nothing
    // about this stream.
    void takeTiming(bool success) {
        timingAsked_ = false;
        if (!success || !stream_) return;
        const pa_timing_info* info = pa_stream_get_timing_info(stream_);
        if (!info || info->read_index_corrupt || !info->playing) return;
        // The wall clock against ours is read anew with every report, so a wall clock that was
        // set or slewed meanwhile does not matter.
        const int64_t wallMicros = int64_t(info->timestamp.tv_sec) * 1000000 + int64_t(info->timestamp.tv_usec);
        times_.report(info->read_index / int64_t(kFrameBytes),
                      double(wallMicros + programClockMinus(&wallNanos) / 1000) + double(info->sink_usec));
    }

    pa_threaded_mainloop* mainloop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    bool streamWanted_ = false;  // with the loop locked
    int64_t deadline_ = 0;       // of the waits for an answer while opening
    std::atomic<bool> lost_{false};
    std::atomic<bool> waiting_{false};
    AudioRenderer* renderer_ = nullptr;
    std::vector<float> mono_;
    // Owned by the loop's thread once the stream runs.
    bool threadPrepared_ = false;
    int64_t written_ = 0;  // frames written to the stream
    bool timingAsked_ = false;
    PulseCycleTimes times_{int(kRate)};
};

}  // namespace

std::unique_ptr<AudioOutput> makePulseOutput() { return std::make_unique<PulseOutput>(); }

}  // namespace platform
