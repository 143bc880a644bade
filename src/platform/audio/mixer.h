#pragma once
// The mixer: every sound plays on a channel of its own, with a volume from 0 to 1, and is never
// stopped; it ends when its sample ends. Channels are started, paused, resumed and changed in volume
// by commands from the main thread. Each command carries the clock time (microsecs) at which it is
// due, and the mixer applies it at the audio frame of that time plus one constant delay, so the
// moment at which the main thread happens to send a command never moves a sound against the others.
// A command that comes too late for its frame is applied at the first frame still to be rendered.
// A sound whose frame lies in frames the stream lost (a cycle the output never rendered) starts
// where it would be by then, so that it keeps its place against the others.
// The frames of the output's stream are tied to the clock by an AudioClock, from the times the
// output gives for its cycles.
#include <array>
#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio/internal/audio_clock.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/sound_sample.h"

namespace platform {

using AudioChannel = int;
inline constexpr AudioChannel NoChannel = 0;

class Mixer : public AudioRenderer {
public:
    // How late a command may reach the mixer and still land on its frame (besides one buffer).
    static constexpr int kTimingMarginMicros = 10000;
    static constexpr int kVoices = 256;

    Mixer(int sampleRate, int bufferFrames);
    ~Mixer() override;

    int sampleRate() const { return rate_; }
    // The constant delay from a command's due time to its frame, in frames and in microseconds.
    int delayFrames() const { return delayFrames_; }
    double delayMicros() const { return delayFrames_ * 1e6 / rate_; }

    // Main thread only. `start` opens a new channel playing the sound from its beginning; a paused
    // channel waits without advancing until it is resumed.
    AudioChannel start(const Sound& sound, int64_t dueMicros, bool paused);
    void setVolume(AudioChannel channel, float volume, int64_t dueMicros);
    void setPaused(AudioChannel channel, bool paused, int64_t dueMicros);
    // Takes back a channel that should not sound after all, at once rather than at a due time:
    // its waiting commands are dropped, and a sound already playing on it stops.
    void cancel(AudioChannel channel);

    // Output thread.
    void render(float* out, int frames, const AudioCycle& cycle) override;
    bool microsAtFrame(double frame, double& micros) const override;

    // Commands dropped because the output did not take them fast enough (0 in normal use).
    uint64_t droppedCommands() const { return dropped_.load(std::memory_order_relaxed); }
    // How often the relation of frames and clock was set: 1 once the output runs, one more for
    // every stall of the stream.
    int clockAnchors() const { return anchors_.load(std::memory_order_relaxed); }

private:
    enum class Kind : uint8_t { Start, Volume, Pause, Cancel };
    struct Command {
        Kind kind = Kind::Start;
        bool flag = false;
        AudioChannel channel = NoChannel;
        int64_t due = 0;
        float value = 0;
        const SoundSample* sample = nullptr;
        uint64_t seq = 0;
        int64_t lostFrames = 0;  // frames of it that the stream lost before it could start
    };
    struct Voice {
        bool active = false;
        bool paused = false;
        AudioChannel channel = NoChannel;
        const SoundSample* sample = nullptr;
        double pos = 0;
        double step = 1;
        float volume = 1;
    };
    static constexpr size_t kRingSize = 8192;  // a power of two

    void send(const Command& command);
    int64_t frameOf(int64_t micros) const;
    void apply(const Command& command);
    void skipLost(Voice& voice, int64_t lostFrames);
    Voice* find(AudioChannel channel);
    void mixVoices(float* out, int frames);

    const int rate_;
    const int bufferFrames_;
    const int delayFrames_;

    // Main thread side.
    uint64_t nextSeq_ = 0;
    std::unordered_map<const SoundSample*, Sound> retained_;  // keeps played samples alive

    // Handed from the main thread to the output thread without a lock.
    std::array<Command, kRingSize> ring_{};
    std::atomic<size_t> ringHead_{0};  // next slot to write (main thread)
    std::atomic<size_t> ringTail_{0};  // next slot to read (output thread)
    std::atomic<uint64_t> dropped_{0};
    std::atomic<int> anchors_{0};

    // Output thread side.
    AudioClock clock_;
    std::vector<Command> pending_;
    std::vector<Command> due_;
    bool rendered_ = false;
    int64_t renderedEnd_ = 0;  // the stream's frame after the last one rendered
    std::array<Voice, kVoices> voices_{};
};

}  // namespace platform
