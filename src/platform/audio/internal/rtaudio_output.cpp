#include "platform/audio/internal/rtaudio_output.h"

#include <rtaudio/RtAudio.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/events/clock.h"
#include "platform/audio/sound_library_messages.h"

namespace platform {
namespace {

constexpr unsigned kPreferredRate = 44100;  // the rate of the shipped samples
constexpr unsigned kBufferFrames = 64;      // small, so that the delay to the speaker stays short

// PulseAudio takes the whole of its buffer from the number of buffers: two of 64 frames (3 ms)
// run dry at every hiccup of the machine, and each time the stream's timeline slips. Buffers of
// 256 frames, eight of them (about 46 ms in all), as desktop programs use.
constexpr unsigned kPulseBufferFrames = 256;
constexpr unsigned kPulseBuffers = 8;


class RtAudioOutput : public AudioOutput {
public:
    ~RtAudioOutput() override { close(); }

    bool open() override {
        // JACK must never be started on our behalf (an ALSA device may be JACK's plugin).
        setenv("JACK_NO_START_SERVER", "1", 1);
        quietSoundLibraries();
        for (RtAudio::Api api : {RtAudio::LINUX_PULSE, RtAudio::LINUX_ALSA}) {
            if (tryOpen(api)) return true;
        }
        return false;
    }

    int sampleRate() const override { return int(rate_); }
    int bufferFrames() const override { return int(frames_); }

    bool start(AudioRenderer& renderer) override {
        if (!audio_) return false;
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
            if (audio->getDeviceCount() == 0) return false;
            unsigned device = audio->getDefaultOutputDevice();
            RtAudio::DeviceInfo info = audio->getDeviceInfo(device);
            if (!info.probed || info.outputChannels == 0) return false;

            unsigned rate = info.preferredSampleRate ? info.preferredSampleRate : kPreferredRate;
            if (std::find(info.sampleRates.begin(), info.sampleRates.end(), kPreferredRate) !=
                info.sampleRates.end())
                rate = kPreferredRate;

            RtAudio::StreamParameters parameters;
            parameters.deviceId = device;
            parameters.nChannels = std::min(info.outputChannels, 2u);
            const bool pulse = api == RtAudio::LINUX_PULSE;
            RtAudio::StreamOptions options;
            options.flags = RTAUDIO_MINIMIZE_LATENCY | RTAUDIO_SCHEDULE_REALTIME;
            const unsigned buffers = pulse ? kPulseBuffers : 2;
            options.numberOfBuffers = buffers;
            options.streamName = "VellumoreGrande";
            unsigned frames = pulse ? kPulseBufferFrames : kBufferFrames;
            audio->openStream(&parameters, nullptr, RTAUDIO_FLOAT32, rate, &frames, &RtAudioOutput::callback,
                              this, &options);
            channels_ = parameters.nChannels;
            rate_ = rate;
            frames_ = frames;
            // What the stream holds once full (RtAudio reports the buffers it made itself, which
            // on PulseAudio is not the server's buffer).
            prefillFrames_ = int64_t(frames) * std::max(buffers, options.numberOfBuffers);
            mono_.assign(std::max<size_t>(frames, 4096), 0.0f);
            audio_ = std::move(audio);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    // The cycle that starts now: its first frame in the stream and that frame's time, by the
    // moment the library's thread woke to render it.
    AudioCycle cycleNow(bool underflow) {
        AudioCycle cycle;
        cycle.frame = nextFrame_;
        cycle.micros = microsecs();
        // The first buffers fill the stream and are taken at once, whenever it will begin to
        // play them (a PulseAudio sink that has rendered ahead starts it up to seconds later):
        // their wake-ups say nothing.
        cycle.clock = nextFrame_ < prefillFrames_ ? CycleClock::Prefill : CycleClock::WakeUp;
        // The device ran dry before this buffer (ALSA restarts it): the frames from here on play
        // later than the ones before.
        cycle.afterLoss = underflow;
        return cycle;
    }

    static int callback(void* output, void*, unsigned frames, double, RtAudioStreamStatus status, void* self) {
        static_cast<RtAudioOutput*>(self)->fill(static_cast<float*>(output), frames,
                                                (status & RTAUDIO_OUTPUT_UNDERFLOW) != 0);
        return 0;
    }

    void fill(float* output, unsigned frames, bool underflow) {
        const AudioCycle cycle = cycleNow(underflow);
        nextFrame_ = cycle.frame + frames;
        unsigned done = 0;
        while (done < frames) {
            unsigned chunk = std::min<unsigned>(frames - done, unsigned(mono_.size()));
            if (renderer_) {
                AudioCycle part = cycle;
                part.frame += done;
                part.micros += int64_t(done * 1e6 / rate_);
                if (done > 0) part.afterLoss = false;
                renderer_->render(mono_.data(), int(chunk), part);
            } else {
                std::fill(mono_.begin(), mono_.begin() + chunk, 0.0f);
            }
            for (unsigned i = 0; i < chunk; ++i) {
                float value = std::clamp(mono_[i], -1.0f, 1.0f);
                for (unsigned c = 0; c < channels_; ++c) *output++ = value;
            }
            done += chunk;
        }
    }

    std::unique_ptr<RtAudio> audio_;
    AudioRenderer* renderer_ = nullptr;
    int64_t nextFrame_ = 0;  // the stream's frame after the last cycle
    int64_t prefillFrames_ = 0;  // the frames that fill the stream before it plays
    unsigned channels_ = 2;
    unsigned rate_ = kPreferredRate;
    unsigned frames_ = kBufferFrames;
    std::vector<float> mono_;
};

}  // namespace

std::unique_ptr<AudioOutput> makeRtAudioOutput() { return std::make_unique<RtAudioOutput>(); }

}  // namespace platform
