#include "platform/midi/internal/jack_midi_input.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/jack_client.h"
#include "platform/midi/internal/jack_midi_ports.h"
#include "platform/audio/jack_clock.h"

namespace platform {
namespace {

constexpr size_t kMaxBytes = 256;  // longer messages (large system exclusive ones) are dropped

std::atomic<uint64_t> deliveredCount{0};
std::atomic<uint64_t> droppedCount{0};

class JackMidiInput : public MidiInput, private JackClient::Part {
public:
    JackMidiInput(std::shared_ptr<JackClient> client, size_t limit)
        : client_(std::move(client)), slots_(std::max<size_t>(limit, 1)), incoming_(kIncomingPerCall) {}
    ~JackMidiInput() override {
        client_->detach(*this);
        closePort();
    }
    bool start() { return client_->attach(*this); }

    // The ports that play into an input: every MIDI output port of the server.
    int portCount() override {
        std::vector<std::string> ports = sources();
        return int(ports.size());
    }
    std::string portName(int index) override {
        std::vector<std::string> ports = sources();
        if (index < 0 || index >= int(ports.size())) return "";
        return midiPortName(ports[size_t(index)], index);
    }
    void openPort(int index, const std::string& ownName) override {
        std::vector<std::string> ports = sources();
        if (index < 0 || index >= int(ports.size())) throw MidiError("no MIDI port " + std::to_string(index));
        registerPort(ownName);
        try {
            connectJackMidiPort(*client_, ports[size_t(index)], jack_port_name(port_.load()));
        } catch (const MidiError&) {
            closePort();
            throw;
        }
    }
    void openVirtualPort(const std::string& name) override { registerPort(name); }
    void closePort() override {
        jack_port_t* port = port_.exchange(nullptr);
        if (!port) return;
        client_->waitForProcessEnd();  // a process call under way may still read the port
        client_->release(port);  // it stays ours until the client closes
    }
    void ignoreTypes(bool sysex, bool timing, bool sensing) override {
        ignore_.store((sysex ? 1 : 0) | (timing ? 2 : 0) | (sensing ? 4 : 0));
    }
    bool lost() const override { return client_->gone(); }
    bool takeMessage(MidiInputMessage& message) override {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        const Slot& slot = slots_[tail % slots_.size()];
        message.bytes.assign(slot.bytes.begin(), slot.bytes.begin() + long(slot.size));
        message.timeMicros = slot.micros;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    // A message as read in one call: its offset in the cycle and its first bytes.
    struct Seen {
        jack_nframes_t time = 0;
        size_t size = 0;
        std::array<unsigned char, 4> head{};
        bool operator==(const Seen&) const = default;
    };
    struct Slot {
        int64_t micros = 0;
        size_t size = 0;
        std::array<unsigned char, kMaxBytes> bytes{};
        Seen key;
    };
    static constexpr size_t kSeenPerCall = 64;
    static constexpr size_t kIncomingPerCall = 256;  // the messages one cycle may bring

    std::vector<std::string> sources() { return jackMidiPorts(*client_, JackPortIsOutput); }
    void registerPort(const std::string& name) {
        closePort();
        port_.store(registerJackMidiPort(*client_, name, JackPortIsInput));
    }

    bool ignored(unsigned char status) const {
        const int ignore = ignore_.load(std::memory_order_relaxed);
        return (status == 0xF0 && (ignore & 1)) || (status == 0xF8 && (ignore & 2)) || (status == 0xFE && (ignore & 4));
    }

    static Seen seen(const jack_midi_event_t& event) {
        Seen s;
        s.time = event.time;
        s.size = event.size;
        std::memcpy(s.head.data(), event.buffer, std::min(event.size, s.head.size()));
        return s;
    }

    // JACK's thread: every message of the cycle into the queue, at the moment of its frame, by one
    // reading of the cycle's times (so all of a cycle's messages keep their spacing).
    //
    // The messages are copied out before the cycle's times are read: they belong to that cycle or
    // one before it, never to a later one. A call that finds JACK's frame counter a cycle further
    // on than it expects either follows a cycle JACK did not run us in, or ran so late that JACK
    // had begun the next cycle: then the call after it reads the same counter again, and what the
    // late call found may have been the messages of the cycle before. So what such a call takes is
    // published only with the call after it: when that call repeats the counter, a message it does
    // not find again belonged to the cycle before and takes that cycle's moment; one it finds
    // again is not taken twice.
    void process(jack_nframes_t frames) override {
        jack_port_t* port = port_.load();
        if (!port) {
            written_ = head_.load(std::memory_order_relaxed);  // what a closed port held back goes
            return;
        }
        void* buffer = jack_port_get_buffer(port, frames);
        const jack_nframes_t count = jack_midi_get_event_count(buffer);
        size_t incoming = 0;
        for (jack_nframes_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0) continue;
            if (event.size > kMaxBytes || incoming == incoming_.size()) {
                deliveredCount.fetch_add(1, std::memory_order_relaxed);
                droppedCount.fetch_add(1, std::memory_order_relaxed);  // longer, or more, than we keep
                continue;
            }
            Slot& in = incoming_[incoming++];
            in.key = seen(event);
            in.size = event.size;
            in.micros = event.time;  // its frame in the cycle, for now
            std::memcpy(in.bytes.data(), event.buffer, event.size);
        }

        jack_client_t* handle = client_->handle();
        jack_nframes_t counter = 0;
        jack_time_t usecs = 0, next = 0;
        float period = 0;
        if (jack_get_cycle_times(handle, &counter, &usecs, &next, &period) != 0) {
            counter = jack_last_frame_time(handle);
            usecs = jack_frames_to_time(handle, counter);
            next = jack_frames_to_time(handle, counter + frames);
        }
        const int32_t advanced = started_ ? int32_t(counter - lastCounter_) : int32_t(frames);
        const bool repeated = advanced <= 0;
        const bool jumped = advanced > int32_t(frames);
        started_ = true;
        lastCounter_ = counter;
        int64_t cycleLength = int64_t(next) - int64_t(usecs);

        // What the call before took, when this one repeats its cycle.
        const std::array<Seen, kSeenPerCall>& before = seen_[current_];
        const size_t beforeCount = repeated ? seenCount_[current_] : 0;
        current_ ^= 1;
        seenCount_[current_] = beforeCount;  // a call that repeats a cycle keeps what was taken in it
        std::copy(before.begin(), before.begin() + long(beforeCount), seen_[current_].begin());
        auto foundNow = [&](const Seen& key) {
            for (size_t i = 0; i < incoming; ++i)
                if (incoming_[i].key == key) return true;
            return false;
        };

        // What the call before held back.
        const size_t published = head_.load(std::memory_order_relaxed);
        if (written_ != published) {
            for (size_t h = published; h != written_; ++h) {
                Slot& slot = slots_[h % slots_.size()];
                if (repeated && !foundNow(slot.key)) slot.micros -= heldCycleLength_;
            }
            head_.store(written_, std::memory_order_release);
        }
        if (incoming == 0) return;

        // The output that shares our client times the frames as it places its sounds, so that a
        // tap on a click is timed on that click, also while JACK's own times lag behind a reset
        // of its timer; without it, JACK's times.
        int64_t cycleMicros = 0;
        double start = 0, end = 0;
        const JackClient::Timeline* timeline = client_->timeline();
        if (timeline && timeline->microsAt(counter, 0, start) && timeline->microsAt(counter, double(frames), end)) {
            cycleMicros = std::llround(start);
            cycleLength = std::llround(end - start);
        } else {
            cycleMicros = jackToProgramMicros(usecs, jackClockOffsetNanos());
        }
        const double microsPerFrame = frames > 0 ? double(cycleLength) / double(frames) : 0;
        for (size_t i = 0; i < incoming; ++i) {
            const Slot& in = incoming_[i];
            if (std::find(before.begin(), before.begin() + long(beforeCount), in.key) != before.begin() + long(beforeCount))
                continue;  // taken in the call before
            if (seenCount_[current_] < kSeenPerCall) seen_[current_][seenCount_[current_]++] = in.key;
            deliveredCount.fetch_add(1, std::memory_order_relaxed);
            if (ignored(in.bytes[0])) continue;
            if (written_ - tail_.load(std::memory_order_acquire) >= slots_.size()) {
                droppedCount.fetch_add(1, std::memory_order_relaxed);  // the queue is full
                continue;
            }
            Slot& slot = slots_[written_ % slots_.size()];
            // A later message never gets an earlier moment than the one before it.
            const int64_t micros = cycleMicros + std::llround(double(in.micros) * microsPerFrame);
            slot = in;
            slot.micros = lastMicros_ = std::max(micros, lastMicros_);
            ++written_;
        }
        heldCycleLength_ = cycleLength;
        if (!jumped) head_.store(written_, std::memory_order_release);
    }

    std::shared_ptr<JackClient> client_;
    std::atomic<jack_port_t*> port_{nullptr};
    std::atomic<int> ignore_{1 | 2 | 4};  // as RtMidi: all three kinds dropped until told
    std::vector<Slot> slots_;
    std::atomic<size_t> head_{0};  // next slot to write (process thread)
    std::atomic<size_t> tail_{0};  // next slot to read (main thread)
    // JACK's thread.
    std::vector<Slot> incoming_;  // the cycle's messages as copied out of JACK's buffer
    size_t written_ = 0;      // slots written, published or held back (from head_ on)
    int64_t heldCycleLength_ = 0;  // the length of the cycle whose messages are held back
    int64_t lastMicros_ = 0;  // the moment of the last message
    bool started_ = false;
    jack_nframes_t lastCounter_ = 0;
    std::array<std::array<Seen, kSeenPerCall>, 2> seen_{};  // the messages of the last two calls
    std::array<size_t, 2> seenCount_{};
    size_t current_ = 0;
};

}  // namespace

std::unique_ptr<MidiInput> makeJackMidiInput(const std::string& clientName, size_t queueLimit) {
    // The program's own input shares the program's client with the audio output.
    const std::string program = JackClient::programName();
    std::shared_ptr<JackClient> client =
        clientName.rfind(program, 0) == 0 ? JackClient::program() : JackClient::open(clientName);
    if (!client) return nullptr;
    auto input = std::make_unique<JackMidiInput>(std::move(client), queueLimit);
    if (!input->start()) return nullptr;
    return input;
}

JackMidiCounts jackMidiCounts() {
    return {deliveredCount.load(std::memory_order_relaxed), droppedCount.load(std::memory_order_relaxed)};
}

}  // namespace platform
