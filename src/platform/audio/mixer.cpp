/*
 * Mixes up to kVoices sounds into each output buffer, driven by timed commands passed from the
 * main thread through a single-writer, single-reader ring. The main-thread calls fill a Command
 * and send() writes it to the ring. render() on the output thread drains the ring into pending_
 * and moves the commands whose frame falls in or before this buffer into due_. It then mixes the
 * voices piece by piece, applying each command at its offset, with frames taken from the
 * AudioClock plus a constant delay.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Channel numbers are unique for the whole program run, also across driver changes, so that a
// volume change meant for a channel of an earlier mixer can never reach a new one.
std::atomic<AudioChannel> lastChannel{NoChannel};

}  // namespace

// Non-positive arguments fall back to 44100 Hz and 256 frames. The delay is the margin in frames,
// rounded up, plus one buffer: at 44100 Hz, 10000 µs gives 441 frames, or 697 with 256-frame
// buffers.
Mixer::Mixer(int sampleRate, int bufferFrames)
    : rate_(sampleRate > 0 ? sampleRate : 44100),
      bufferFrames_(bufferFrames > 0 ? bufferFrames : 256),
      delayFrames_(int(std::ceil(kTimingMarginMicros * double(rate_) / 1e6)) + bufferFrames_),
      clock_(rate_) {
    // render stops taking commands once pending_ reaches its capacity, so pending_ never grows on
    // the output thread.
    pending_.reserve(kRingSize);
    due_.reserve(kRingSize);
}

Mixer::~Mixer() = default;

AudioChannel Mixer::start(const Sound& sound, int64_t dueMicros, bool paused) {
    if (!sound) return NoChannel;
    // The ring carries only a raw pointer, so the shared pointer is held here; a sample started
    // again keeps its first entry.
    retained_.emplace(sound.get(), sound);
    // Pre-increment makes the first channel 1, never NoChannel, and each later channel larger.
    AudioChannel channel = ++lastChannel;
    Command command;
    command.kind = Kind::Start;
    command.flag = paused;
    command.channel = channel;
    command.due = dueMicros;
    command.sample = sound.get();
    send(command);
    return channel;
}

void Mixer::setVolume(AudioChannel channel, float volume, int64_t dueMicros) {
    if (channel == NoChannel) return;
    Command command;
    command.kind = Kind::Volume;
    command.channel = channel;
    command.due = dueMicros;
    command.value = std::clamp(volume, 0.0f, 1.0f);
    send(command);
}

void Mixer::setPaused(AudioChannel channel, bool paused, int64_t dueMicros) {
    if (channel == NoChannel) return;
    Command command;
    command.kind = Kind::Pause;
    command.flag = paused;
    command.channel = channel;
    command.due = dueMicros;
    send(command);
}

void Mixer::cancel(AudioChannel channel) {
    if (channel == NoChannel) return;
    Command command;
    command.kind = Kind::Cancel;
    command.channel = channel;
    send(command);
}

void Mixer::send(const Command& command) {
    size_t head = ringHead_.load(std::memory_order_relaxed);
    size_t tail = ringTail_.load(std::memory_order_acquire);
    // The indices only grow, so their unsigned difference counts unread commands even after
    // wrapping; a full ring drops the command and counts it.
    if (head - tail >= kRingSize) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    Command& slot = ring_[head & (kRingSize - 1)];
    slot = command;
    // Orders commands due at the same frame by the order they were sent.
    slot.seq = nextSeq_++;
    ringHead_.store(head + 1, std::memory_order_release);
}

int64_t Mixer::frameOf(int64_t micros) const {
    return std::llround(clock_.frameAt(double(micros))) + delayFrames_;
}

Mixer::Voice* Mixer::find(AudioChannel channel) {
    for (Voice& voice : voices_)
        if (voice.active && voice.channel == channel) return &voice;
    return nullptr;
}

void Mixer::apply(const Command& command) {
    if (command.kind == Kind::Start) {
        Voice* voice = nullptr;
        for (Voice& v : voices_)
            if (!v.active) {
                voice = &v;
                break;
            }
        // Channel numbers only grow, so the lowest belongs to the voice started first.
        if (!voice) {  // every voice busy: the oldest gives way
            voice = &voices_[0];
            for (Voice& v : voices_)
                if (v.channel < voice->channel) voice = &v;
        }
        *voice = Voice{};
        // An empty sample leaves the voice inactive, so later commands find no voice.
        voice->active = !command.sample->frames.empty();
        voice->paused = command.flag;
        voice->channel = command.channel;
        voice->sample = command.sample;
        // Sample frames per output frame: a 22050 Hz sample on a 44100 Hz mixer advances 0.5 per
        // frame.
        voice->step = double(command.sample->rate) / double(rate_);
        if (!voice->paused) skipLost(*voice, command.lostFrames);
        return;
    }
    Voice* voice = find(command.channel);
    if (!voice) return;  // the sound has ended (or never started): nothing to change
    if (command.kind == Kind::Volume) {
        voice->volume = command.value;
        return;
    }
    // Only a resume of a paused voice skips lost frames; a paused voice never played in them.
    if (voice->paused && !command.flag) skipLost(*voice, command.lostFrames);
    voice->paused = command.flag;
}

// A sound that plays from frames the stream lost: what it would have played in them is gone with
// them.
void Mixer::skipLost(Voice& voice, int64_t lostFrames) {
    if (lostFrames <= 0) return;
    // With 100 lost frames and step 0.5 the position moves 50 sample frames on; past the end the
    // voice ends unheard.
    voice.pos += double(lostFrames) * voice.step;
    if (size_t(voice.pos) >= voice.sample->frames.size()) voice.active = false;
}

void Mixer::mixVoices(float* out, int frames) {
    for (Voice& voice : voices_) {
        if (!voice.active || voice.paused) continue;
        const float* data = voice.sample->frames.data();
        const size_t length = voice.sample->frames.size();
        const float volume = voice.volume;
        for (int i = 0; i < frames; ++i) {
            size_t index = size_t(voice.pos);
            if (index >= length) {
                voice.active = false;
                break;
            }
            float value = data[index];
            double fraction = voice.pos - double(index);
            if (fraction != 0) {
                float next = index + 1 < length ? data[index + 1] : 0.0f;
                value += (next - value) * float(fraction);
            }
            out[i] += value * volume;
            voice.pos += voice.step;
        }
        if (voice.active && size_t(voice.pos) >= length) voice.active = false;
    }
}

bool Mixer::microsAtFrame(double frame, double& micros) const {
    if (!clock_.anchored()) return false;
    micros = clock_.microsAt(frame);
    return true;
}

void Mixer::render(float* out, int frames, const AudioCycle& cycle) {
    // Cleared before the size check, with negative counts clamped to zero bytes, so the output is
    // silence in any case.
    std::memset(out, 0, sizeof(float) * size_t(std::max(frames, 0)));
    if (frames <= 0) return;
    clock_.update(cycle);
    anchors_.store(clock_.anchors(), std::memory_order_relaxed);

    size_t tail = ringTail_.load(std::memory_order_relaxed);
    size_t head = ringHead_.load(std::memory_order_acquire);
    while (tail != head && pending_.size() < pending_.capacity()) {
        const Command& command = ring_[tail & (kRingSize - 1)];
        // Cancel acts as soon as it is taken, not at a due time: it drops the channel's waiting
        // commands and silences its voice.
        if (command.kind == Kind::Cancel) {
            std::erase_if(pending_, [&](const Command& c) { return c.channel == command.channel; });
            if (Voice* voice = find(command.channel)) voice->active = false;
        } else {
            pending_.push_back(command);
        }
        ++tail;
    }
    ringTail_.store(tail, std::memory_order_release);

    // The commands whose frame lies in this buffer (or has passed already), at their offsets.
    // Frames between the last buffer and this one were lost (the output skipped a cycle): a
    // command due in them applies at once, as if at its frame.
    const int64_t first = cycle.frame;
    const int64_t end = cycle.frame + frames;
    // Example: the last buffer ended at 1000 and this one starts at 1512, so lostFrom is 1000; a
    // command due at 1200 gets offset 0 and 312 lost frames, while one due before 1000 was only
    // late and gets none.
    const int64_t lostFrom = rendered_ && renderedEnd_ < first ? renderedEnd_ : first;
    rendered_ = true;
    renderedEnd_ = end;
    due_.clear();
    size_t kept = 0;
    for (Command& command : pending_) {
        int64_t frame = frameOf(command.due);
        if (frame < end) {
            command.due = std::max<int64_t>(frame - first, 0);  // from here on: offset in buffer
            command.lostFrames = frame >= lostFrom && frame < first ? first - frame : 0;
            due_.push_back(command);
        } else {
            pending_[kept++] = command;
        }
    }
    pending_.resize(kept);
    std::sort(due_.begin(), due_.end(), [](const Command& a, const Command& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });

    int position = 0;
    // Voices are mixed up to each command's offset before it is applied, so its change starts at
    // that exact frame.
    for (const Command& command : due_) {
        int offset = int(command.due);
        if (offset > position) {
            mixVoices(out + position, offset - position);
            position = offset;
        }
        apply(command);
    }
    mixVoices(out + position, frames - position);
}

}  // namespace platform
