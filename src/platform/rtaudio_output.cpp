/*
 * Opens an audio output on the first of PulseAudio, JACK and ALSA whose default device can play,
 * as a float32 stream of at most two channels. start hands the stream an AudioRenderer. RtAudio's
 * callback then calls fill on its audio thread, where the renderer writes mono samples into mono_
 * chunk by chunk, and each sample is clamped and copied into every channel. close stops the
 * stream, closes it and drops the renderer; the destructor calls close.
 */
#include "platform/rtaudio_output.h"

#include <rtaudio/RtAudio.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/clock.h"
#include "platform/sound_library_messages.h"

namespace platform {
namespace {

constexpr unsigned kPreferredRate = 44100;  // the rate of the shipped samples
constexpr unsigned kBufferFrames = 64;      // small, so that the delay to the speaker stays short


class RtAudioOutput : public AudioOutput {
public:
    ~RtAudioOutput() override { close(); }

    bool open() override {
        // JACK must never be started on our behalf; only a running server is used.
        setenv("JACK_NO_START_SERVER", "1", 1);
        quietSoundLibraries();
        // PulseAudio is tried first; the first system that opens a stream is kept.
        for (RtAudio::Api api : {RtAudio::LINUX_PULSE, RtAudio::UNIX_JACK, RtAudio::LINUX_ALSA}) {
            if (tryOpen(api)) return true;
        }
        return false;
    }

    int sampleRate() const override { return int(rate_); }
    int bufferFrames() const override { return int(frames_); }

    bool start(AudioRenderer& renderer) override {
        // Without a successful open there is no stream to start.
        if (!audio_) return false;
        // The renderer is set before the stream starts, because the callback may run at once. It
        // is cleared again when the start fails.
        renderer_ = &renderer;
        try {
            audio_->startStream();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "audio: stream does not start: %s\n", e.what());
            renderer_ = nullptr;
            return false;
        }
        return true;
    }

    void close() override {
        if (!audio_) return;
        try {
            // Exceptions are ignored so that close can run from the destructor; audio_ is dropped
            // either way.
            if (audio_->isStreamRunning()) audio_->stopStream();
            if (audio_->isStreamOpen()) audio_->closeStream();
        } catch (const std::exception&) {
        }
        audio_.reset();
        renderer_ = nullptr;
    }

private:
    bool tryOpen(RtAudio::Api api) {
        std::vector<RtAudio::Api> compiled;
        RtAudio::getCompiledApi(compiled);
        if (std::find(compiled.begin(), compiled.end(), api) == compiled.end()) return false;
        try {
            auto audio = std::make_unique<RtAudio>(api);
            audio->showWarnings(false);
            // No device, an unprobed default device or one without output channels sends open on
            // to the next system.
            if (audio->getDeviceCount() == 0) return false;
            unsigned device = audio->getDefaultOutputDevice();
            RtAudio::DeviceInfo info = audio->getDeviceInfo(device);
            if (!info.probed || info.outputChannels == 0) return false;

            // For example, a device that prefers 48000 and also lists 44100 gets 44100, while one
            // that lists only 48000 gets 48000. A device that reports no preferred rate starts
            // from 44100.
            unsigned rate = info.preferredSampleRate ? info.preferredSampleRate : kPreferredRate;
            if (std::find(info.sampleRates.begin(), info.sampleRates.end(), kPreferredRate) !=
                info.sampleRates.end())
                rate = kPreferredRate;

            RtAudio::StreamParameters parameters;
            parameters.deviceId = device;
            // A mono device gets 1 channel; a device with six channels gets 2.
            parameters.nChannels = std::min(info.outputChannels, 2u);
            RtAudio::StreamOptions options;
            options.flags = RTAUDIO_MINIMIZE_LATENCY | RTAUDIO_SCHEDULE_REALTIME;
            options.numberOfBuffers = 2;
            options.streamName = "VellumoreGrande";
            // openStream may change frames to the buffer size the device accepts, and frames_
            // keeps that value.
            unsigned frames = kBufferFrames;
            audio->openStream(&parameters, nullptr, RTAUDIO_FLOAT32, rate, &frames, &RtAudioOutput::callback,
                              this, &options);
            channels_ = parameters.nChannels;
            rate_ = rate;
            frames_ = frames;
            // With at least 4096 samples, one chunk covers a callback unless the device's buffers
            // are larger, in which case fill loops.
            mono_.assign(std::max<size_t>(frames, 4096), 0.0f);
            // audio_ is set only after the stream has opened; if anything throws, the new RtAudio
            // object is destroyed.
            audio_ = std::move(audio);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    static int callback(void* output, void*, unsigned frames, double, RtAudioStreamStatus, void* self) {
        static_cast<RtAudioOutput*>(self)->fill(static_cast<float*>(output), frames);
        // Returning 0 keeps the stream running.
        return 0;
    }

    void fill(float* output, unsigned frames) {
        // now is read once per callback, and each chunk's time is offset by the frames already
        // done. For example, at 44100 Hz a chunk starting 4096 frames in is stamped 92879 µs
        // later.
        int64_t now = microsecs();
        unsigned done = 0;
        while (done < frames) {
            unsigned chunk = std::min<unsigned>(frames - done, unsigned(mono_.size()));
            if (renderer_) {
                renderer_->render(mono_.data(), int(chunk), now + int64_t(done * 1e6 / rate_));
            } else {
                // Without a renderer the device plays silence.
                std::fill(mono_.begin(), mono_.begin() + chunk, 0.0f);
            }
            for (unsigned i = 0; i < chunk; ++i) {
                float value = std::clamp(mono_[i], -1.0f, 1.0f);
                // The output is interleaved: each frame writes the same sample once for every
                // channel.
                for (unsigned c = 0; c < channels_; ++c) *output++ = value;
            }
            done += chunk;
        }
    }

    std::unique_ptr<RtAudio> audio_;
    AudioRenderer* renderer_ = nullptr;
    unsigned channels_ = 2;
    unsigned rate_ = kPreferredRate;
    unsigned frames_ = kBufferFrames;
    std::vector<float> mono_;
};

}  // namespace

std::unique_ptr<AudioOutput> makeRtAudioOutput() { return std::make_unique<RtAudioOutput>(); }

}  // namespace platform
