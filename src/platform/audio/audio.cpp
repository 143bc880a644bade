#include "platform/audio/audio.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <optional>

#include "platform/audio/jack_client.h"
#include "platform/audio/internal/jack_output.h"
#include "platform/audio/internal/output_watch.h"
#include "platform/audio/internal/pulse_output.h"
#include "platform/audio/internal/rtaudio_output.h"
#include "platform/audio/internal/server_calls.h"

namespace platform {
namespace {

constexpr std::array<const char*, 3> kDrivers = {"DirectSound", "FreeAudio", "NULL"};
// An output lost to its server is tried again this often until the server is back.
constexpr int64_t kTryAgainMs = 1000;

// Where the sound goes.
enum class Kind { Pulse, Jack, RtAudio, Capture };

std::unique_ptr<AudioOutput> makeOutput(Kind kind) {
    switch (kind) {
    case Kind::Pulse:
        return makePulseOutput();
    case Kind::Jack:
        return makeJackOutput();
    case Kind::RtAudio:
        return makeRtAudioOutput();
    case Kind::Capture:
        break;
    }
    return nullptr;
}

// An output with its mixer, playing. The output is closed before the mixer it renders goes.
struct Playing {
    std::unique_ptr<AudioOutput> output;
    std::unique_ptr<Mixer> mixer;

    Playing() = default;
    Playing(std::unique_ptr<AudioOutput> out, std::unique_ptr<Mixer> mix) : output(std::move(out)), mixer(std::move(mix)) {}
    Playing(Playing&&) = default;
    Playing& operator=(Playing&&) = default;
    ~Playing() {
        if (output) output->close();
    }
};

// Opens and starts the output with a mixer of its own; nothing when it does not play.
Playing startOutput(std::unique_ptr<AudioOutput> output) {
    if (!output || !output->open()) return {};
    auto mixer = std::make_unique<Mixer>(output->sampleRate(), output->bufferFrames());
    if (!output->start(*mixer)) {
        output->close();
        return {};
    }
    return {std::move(output), std::move(mixer)};
}

struct AudioState {
    std::string driver = "NULL";
    Kind kind = Kind::Capture;
    std::unique_ptr<AudioOutput> output;
    std::unique_ptr<Mixer> mixer;
    // An output whose server went away, made again once it is back: its kind and driver's name.
    std::optional<Kind> lostKind;
    std::string lostDriver;
    int64_t nextTry = 0;
    // Counts the selections, so that an output made again for an earlier one is not taken.
    unsigned selection = 0;

    void shutDown() {
        if (output) output->close();  // no render call runs after this
        output.reset();
        mixer.reset();
        driver = "NULL";
    }
    void play(Playing playing, Kind of, const std::string& name) {
        output = std::move(playing.output);
        mixer = std::move(playing.mixer);
        kind = of;
        driver = name;
    }
    ~AudioState() { shutDown(); }
};

AudioState& state() {
    static AudioState audio;
    return audio;
}

// An output made again in the background, handed to the main thread at its next watch.
struct MadeAgain {
    std::mutex mutex;
    bool making = false;
    bool done = false;
    Playing playing;
    unsigned selection = 0;
};

MadeAgain& madeAgain() {
    static auto* made = new MadeAgain;  // the outputs' thread may still hand one over at the end
    return *made;
}

bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool run(std::unique_ptr<AudioOutput> output, Kind kind, const std::string& name) {
    AudioState& audio = state();
    audio.shutDown();
    Playing playing = startOutput(std::move(output));
    if (!playing.output) return false;
    audio.play(std::move(playing), kind, name);
    return true;
}

// The output that went with its server, made again on the outputs' thread.
void tryAgain(AudioState& audio, int64_t now) {
    MadeAgain& made = madeAgain();
    {
        std::lock_guard<std::mutex> lock(made.mutex);
        if (made.making) return;
        made.making = true;
    }
    audio.nextTry = now + kTryAgainMs;
    const Kind kind = *audio.lostKind;
    const unsigned selection = audio.selection;
    ServerCalls::outputs().post([kind, selection] {
        Playing playing = startOutput(makeOutput(kind));
        MadeAgain& made = madeAgain();
        std::lock_guard<std::mutex> lock(made.mutex);
        made.making = false;
        made.done = true;
        made.playing = std::move(playing);
        made.selection = selection;
    });
}

}  // namespace

std::string audioDriverName(int index) {
    if (index < 0 || index >= int(kDrivers.size())) return "";
    return kDrivers[size_t(index)];
}

bool selectAudioDriver(const std::string& name) {
    AudioState& audio = state();
    ++audio.selection;
    for (const char* driver : kDrivers) {
        if (!sameText(name, driver)) continue;
        if (std::string(driver) == "NULL") break;
        // A running PulseAudio server (or PipeWire's) through libpulse, whose timing info ties
        // the stream to the clock; a running JACK server through libjack, on the program's own
        // client; otherwise RtAudio: ALSA, or its own PulseAudio output should ours not start.
        for (Kind kind : {Kind::Pulse, Kind::Jack, Kind::RtAudio}) {
            if (run(makeOutput(kind), kind, driver)) {
                audio.lostKind.reset();
                return true;
            }
        }
        // The output of this driver went with its server, which is not back yet: it is made
        // again once it is, and at once tried again.
        if (audio.lostKind && audio.lostDriver == driver) {
            audio.nextTry = 0;
        } else {
            audio.lostKind.reset();
        }
        return false;
    }
    audio.shutDown();
    audio.lostKind.reset();
    return false;
}

bool useAudioOutput(std::unique_ptr<AudioOutput> output) {
    AudioState& audio = state();
    ++audio.selection;
    audio.lostKind.reset();
    return run(std::move(output), Kind::Capture, "Capture");
}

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

OutputNews watchAudioOutput(int64_t now) {
    AudioState& audio = state();
    OutputNews news;
    if (audio.output && audio.output->lost()) {
        // Closed without a call to the server that has gone; JACK's going is said with its client.
        news.pulseGone = audio.kind == Kind::Pulse;
        audio.lostKind = audio.kind;
        audio.lostDriver = audio.driver;
        audio.nextTry = now;
        audio.shutDown();
    }
    news.pulseWaiting = audio.output && audio.kind == Kind::Pulse && audio.output->waitingForServer();

    Playing taken;
    bool current = false;
    {
        MadeAgain& made = madeAgain();
        std::lock_guard<std::mutex> lock(made.mutex);
        if (made.done) {
            taken = std::move(made.playing);
            current = made.selection == audio.selection && audio.lostKind;
            made.done = false;
        }
    }
    if (!current) taken = {};  // one made for an earlier choice is closed
    if (taken.output) {
        audio.play(std::move(taken), *audio.lostKind, audio.lostDriver);
        audio.lostKind.reset();
    }
    if (audio.lostKind && now >= audio.nextTry &&
        (*audio.lostKind != Kind::Jack || JackClient::programAtHand()))
        tryAgain(audio, now);
    return news;
}

void tryLostOutputNow() { state().nextTry = 0; }

}  // namespace platform
