#include "platform/audio/internal/jack_output.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/events/clock.h"
#include "platform/audio/jack_clock.h"
#include "platform/audio/jack_client.h"
#include "platform/audio/internal/jack_cycle_times.h"

namespace platform {
namespace {

// Room for the longest period a JACK server offers; a longer one is rendered in parts.
constexpr size_t kMaxFrames = 8192;

class JackOutput : public AudioOutput, private JackClient::Timeline {
public:
    ~JackOutput() override { close(); }

    bool open() override {
        client_ = JackClient::program();
        if (!client_) return false;
        jack_client_t* handle = client_->handle();
        rate_ = int(jack_get_sample_rate(handle));
        frames_ = int(jack_get_buffer_size(handle));
        for (size_t i = 0; i < ports_.size(); ++i) {
            const std::string name = "out_" + std::to_string(i + 1);
            JackClient::Reply reply;
            ports_[i] = client_->port(name, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, reply);
            if (!ports_[i]) {
                close();
                return false;
            }
        }
        mono_.assign(kMaxFrames, 0.0f);
        times_ = std::make_unique<JackCycleTimes>(rate_);
        return true;
    }

    int sampleRate() const override { return rate_; }
    int bufferFrames() const override { return frames_; }

    bool start(AudioRenderer& renderer) override {
        if (!client_) return false;
        renderer_ = &renderer;
        lastXruns_ = client_->xruns();
        if (!client_->attachTimeline(*this)) {
            renderer_ = nullptr;
            return false;
        }
        connectToSpeakers();
        return true;
    }

    // Its server has gone: JACK no longer calls it.
    bool lost() const override { return client_ && client_->gone(); }

    void close() override {
        if (!client_) return;
        client_->detach(*this);
        for (jack_port_t*& port : ports_) {
            if (port) client_->release(port);  // it stays ours until the client closes
            port = nullptr;
        }
        client_.reset();
        renderer_ = nullptr;
    }

private:
    // A frame of the parts that share our client (the MIDI input's messages) is timed as the
    // sounds are placed: through the stream's frames and the renderer's relation to the clock.
    bool microsAt(jack_nframes_t counter, double offset, double& micros) const override {
        return renderer_ && times_ && times_->microsAt(*renderer_, counter, offset, micros);
    }

    // Our ports play into the server's physical outputs, the first into the first and so on; a
    // server with one output takes both. A server that does not answer makes them when it does.
    void connectToSpeakers() {
        std::vector<std::string> speakers;
        if (const char** names = jack_get_ports(client_->handle(), nullptr, JACK_DEFAULT_AUDIO_TYPE,
                                                JackPortIsPhysical | JackPortIsInput)) {
            for (const char** name = names; *name; ++name) speakers.emplace_back(*name);
            jack_free(names);
        }
        for (size_t i = 0; i < ports_.size() && !speakers.empty(); ++i)
            client_->connect(jack_port_name(ports_[i]), speakers[std::min(i, speakers.size() - 1)]);
    }

    // JACK's thread: the cycle's times, then the mixer's frames into both ports.
    void process(jack_nframes_t frames) override {
        const int64_t woke = microsecs();
        std::array<float*, 2> out{};
        for (size_t i = 0; i < ports_.size(); ++i) out[i] = static_cast<float*>(jack_port_get_buffer(ports_[i], frames));

        JackCycleReading reading;
        reading.wokeMicros = woke;
        jack_client_t* handle = client_->handle();
        jack_nframes_t counter = 0;
        jack_time_t usecs = 0, next = 0;
        float period = 0;
        if (jack_get_cycle_times(handle, &counter, &usecs, &next, &period) != 0) {
            counter = jack_last_frame_time(handle);
            usecs = jack_frames_to_time(handle, counter);
        }
        reading.counter = counter;
        reading.cycleMicros = jackToProgramMicros(usecs, jackClockOffsetNanos());
        const uint32_t xruns = client_->xruns();
        reading.xrun = xruns != lastXruns_;
        lastXruns_ = xruns;

        AudioCycle cycle;
        const JackCycleTimes::Call call = times_->next(reading, int(frames), cycle);
        if (call == JackCycleTimes::Call::Repeat) {
            // What the call before rendered for this cycle, once more (it is still in mono_).
            if (frames == renderedFrames_) copyOut(out, 0, frames);
            else for (float* port : out) std::memset(port, 0, sizeof(float) * frames);
            return;
        }
        jack_nframes_t done = 0;
        while (done < frames) {
            const jack_nframes_t chunk = std::min<jack_nframes_t>(frames - done, jack_nframes_t(mono_.size()));
            AudioCycle part = cycle;
            part.frame += done;
            part.micros += int64_t(double(done) * 1e6 / rate_);
            if (done > 0) part.afterLoss = false;
            renderer_->render(mono_.data(), int(chunk), part);
            copyOut(out, done, chunk);
            done += chunk;
        }
        renderedFrames_ = frames <= mono_.size() ? frames : 0;
    }

    void copyOut(const std::array<float*, 2>& out, jack_nframes_t at, jack_nframes_t count) {
        for (jack_nframes_t i = 0; i < count; ++i) {
            const float value = std::clamp(mono_[i], -1.0f, 1.0f);
            for (float* port : out) port[at + i] = value;
        }
    }

    std::shared_ptr<JackClient> client_;
    std::array<jack_port_t*, 2> ports_{};
    AudioRenderer* renderer_ = nullptr;
    int rate_ = 48000;
    int frames_ = 256;
    std::vector<float> mono_;
    // JACK's thread.
    std::unique_ptr<JackCycleTimes> times_;
    uint32_t lastXruns_ = 0;
    jack_nframes_t renderedFrames_ = 0;  // the frames of the last cycle rendered whole into mono_
};

}  // namespace

std::unique_ptr<AudioOutput> makeJackOutput() { return std::make_unique<JackOutput>(); }

}  // namespace platform
