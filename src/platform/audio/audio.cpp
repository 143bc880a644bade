#include "platform/audio/audio.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/audio/internal/jack_output.h"
#include "platform/audio/internal/pulse_output.h"
#include "platform/audio/internal/rtaudio_output.h"

namespace platform {
namespace {

constexpr std::array<const char*, 3> kDrivers = {"DirectSound", "FreeAudio", "NULL"};

struct AudioState {
    std::string driver = "NULL";
    std::unique_ptr<AudioOutput> output;
    std::unique_ptr<Mixer> mixer;

    void shutDown() {
        if (output) output->close();  // no render call runs after this
        output.reset();
        mixer.reset();
        driver = "NULL";
    }
    ~AudioState() { shutDown(); }
};

AudioState& state() {
    static AudioState audio;
    return audio;
}

bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool run(std::unique_ptr<AudioOutput> output, const std::string& name) {
    AudioState& audio = state();
    audio.shutDown();
    if (!output || !output->open()) return false;
    auto mixer = std::make_unique<Mixer>(output->sampleRate(), output->bufferFrames());
    if (!output->start(*mixer)) {
        output->close();
        return false;
    }
    audio.output = std::move(output);
    audio.mixer = std::move(mixer);
    audio.driver = name;
    return true;
}

}  // namespace

std::string audioDriverName(int index) {
    if (index < 0 || index >= int(kDrivers.size())) return "";
    return kDrivers[size_t(index)];
}

bool selectAudioDriver(const std::string& name) {
    for (const char* driver : kDrivers) {
        if (!sameText(name, driver)) continue;
        if (std::string(driver) == "NULL") break;
        // A running PulseAudio server (or PipeWire's) through libpulse, whose timing info ties
        // the stream to the clock; a running JACK server through libjack, on the program's own
        // client; otherwise RtAudio: ALSA, or its own PulseAudio output should ours not start.
        return run(makePulseOutput(), driver) || run(makeJackOutput(), driver) || run(makeRtAudioOutput(), driver);
    }
    state().shutDown();
    return false;
}

bool useAudioOutput(std::unique_ptr<AudioOutput> output) { return run(std::move(output), "Capture"); }

std::string currentAudioDriver() { return state().driver; }

bool audioIsSilent() { return !state().mixer; }

Mixer* currentMixer() { return state().mixer.get(); }

AudioChannel playSound(const Sound& sound, int64_t dueMicros, bool paused) {
    Mixer* mixer = currentMixer();
    return mixer ? mixer->start(sound, dueMicros, paused) : NoChannel;
}

void setChannelVolume(AudioChannel channel, float volume, int64_t dueMicros) {
    if (Mixer* mixer = currentMixer()) mixer->setVolume(channel, volume, dueMicros);
}

void setChannelPaused(AudioChannel channel, bool paused, int64_t dueMicros) {
    if (Mixer* mixer = currentMixer()) mixer->setPaused(channel, paused, dueMicros);
}

void cancelChannel(AudioChannel channel) {
    if (Mixer* mixer = currentMixer()) mixer->cancel(channel);
}

}  // namespace platform
