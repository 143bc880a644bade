/*
 * MIDI input from a JACK server: JACK's process thread copies each cycle's MIDI events, stamped
 * with program-clock microseconds, into a fixed ring of slots, and the main thread drains them
 * through takeMessage. makeJackMidiInput opens a client without starting a server, the constructor
 * installs the process callback, and only then is the client activated. openPort or
 * openVirtualPort registers a single input port and publishes it atomically, so the process thread
 * sees either no port or a registered one. The ring has one writer and one reader: head_ moves
 * only on the process thread and tail_ only on the reader; both count up without wrapping and are
 * reduced modulo the slot count.
 */
#include "platform/jack_midi_input.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <vector>

#include "platform/jack_clock.h"

namespace platform {
namespace {

// Also the size of every slot's byte array; events of 0 bytes or more than 256 are skipped in
// process.
constexpr size_t kMaxBytes = 256;  // longer messages (large system exclusive ones) are dropped

class JackMidiInput : public MidiInput {
public:
    // At least one slot, so a limit of 0 still leaves the modulo in takeMessage and process with a
    // nonzero divisor. The callback is set before activate, as JACK needs.
    JackMidiInput(jack_client_t* client, size_t limit) : client_(client), slots_(std::max<size_t>(limit, 1)) {
        jack_set_process_callback(client_, &JackMidiInput::process, this);
    }
    ~JackMidiInput() override {
        // Deactivated before closing, so the process callback has stopped before the client goes
        // away.
        jack_deactivate(client_);
        jack_client_close(client_);
    }
    bool activate() { return jack_activate(client_) == 0; }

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
        // Each call lists the server's ports afresh, so the index is checked against the list as
        // it is now.
        if (index < 0 || index >= int(ports.size())) throw MidiError("no MIDI port " + std::to_string(index));
        registerPort(ownName);
        // The chosen source is connected to the port just registered; on failure that port is
        // unregistered before throwing.
        if (jack_connect(client_, ports[size_t(index)].c_str(), jack_port_name(port_.load())) != 0) {
            closePort();
            throw MidiError("MIDI port " + std::to_string(index) + " did not connect");
        }
    }
    void openVirtualPort(const std::string& name) override { registerPort(name); }
    void closePort() override {
        if (jack_port_t* port = port_.exchange(nullptr)) jack_port_unregister(client_, port);
    }
    void ignoreTypes(bool sysex, bool timing, bool sensing) override {
        // Bit 1 for system exclusive, 2 for timing clock, 4 for active sensing, as ignored tests
        // them.
        ignore_.store((sysex ? 1 : 0) | (timing ? 2 : 0) | (sensing ? 4 : 0));
    }
    bool takeMessage(MidiInputMessage& message) override {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        // Empty when the reader has caught up. The acquire load pairs with the writer's release
        // store, so the slot's bytes are complete.
        if (tail == head_.load(std::memory_order_acquire)) return false;
        const Slot& slot = slots_[tail % slots_.size()];
        message.bytes.assign(slot.bytes.begin(), slot.bytes.begin() + long(slot.size));
        message.timeMicros = slot.micros;
        // The release store hands the slot back; until then the writer counts it as full.
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    struct Slot {
        int64_t micros = 0;
        size_t size = 0;
        std::array<unsigned char, kMaxBytes> bytes{};
    };

    std::vector<std::string> sources() {
        std::vector<std::string> names;
        if (const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput)) {
            for (const char** p = ports; *p; ++p) names.emplace_back(*p);
            jack_free(ports);
        }
        return names;
    }
    void registerPort(const std::string& name) {
        closePort();
        jack_port_t* port = jack_port_register(client_, name.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        if (!port) throw MidiError("MIDI port " + name + " could not be made");
        port_.store(port);
    }

    bool ignored(const jack_midi_event_t& event) const {
        const int ignore = ignore_.load(std::memory_order_relaxed);
        const unsigned char status = event.buffer[0];
        // Only the first byte is checked: 0xF0 starts system exclusive, 0xF8 is timing clock and
        // 0xFE active sensing.
        return (status == 0xF0 && (ignore & 1)) || (status == 0xF8 && (ignore & 2)) || (status == 0xFE && (ignore & 4));
    }

    // JACK's process thread: every message of the cycle, at the moment of its frame.
    static int process(jack_nframes_t frames, void* self) {
        auto* in = static_cast<JackMidiInput*>(self);
        jack_port_t* port = in->port_.load();
        if (!port) return 0;
        void* buffer = jack_port_get_buffer(port, frames);
        const jack_nframes_t count = jack_midi_get_event_count(buffer);
        if (count == 0) return 0;
        const jack_nframes_t cycleStart = jack_last_frame_time(in->client_);
        // One clock offset measured per cycle that has events, shared by all of that cycle's
        // messages.
        const int64_t offset = jackClockOffsetNanos();
        for (jack_nframes_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0 || event.size > kMaxBytes) continue;
            if (in->ignored(event)) continue;
            const size_t head = in->head_.load(std::memory_order_relaxed);
            // With 4 slots, head 9 and tail 5 give 4 in use, so the message is dropped; head never
            // falls behind tail, so the unsigned difference does not wrap.
            if (head - in->tail_.load(std::memory_order_acquire) >= in->slots_.size()) continue;  // full: lost
            Slot& slot = in->slots_[head % in->slots_.size()];
            // JACK's mapping of frames to time is set anew after an overload: a later message never
            // gets an earlier moment than the one before it.
            const int64_t micros = jackToProgramMicros(jack_frames_to_time(in->client_, cycleStart + event.time), offset);
            // Clamped to the previous moment, so stamps never go backwards.
            slot.micros = in->lastMicros_ = std::max(micros, in->lastMicros_);
            slot.size = event.size;
            std::memcpy(slot.bytes.data(), event.buffer, event.size);
            // Published only after the bytes are copied, so the reader never sees a half-written
            // slot.
            in->head_.store(head + 1, std::memory_order_release);
        }
        return 0;
    }

    jack_client_t* client_;
    std::atomic<jack_port_t*> port_{nullptr};
    std::atomic<int> ignore_{1 | 2 | 4};  // as RtMidi: all three kinds dropped until told
    std::vector<Slot> slots_;
    std::atomic<size_t> head_{0};  // next slot to write (process thread)
    std::atomic<size_t> tail_{0};  // next slot to read (main thread)
    int64_t lastMicros_ = 0;       // the moment of the last message (process thread)
};

}  // namespace

// Returns null with no running server or when activation fails; in the latter case the object is
// destroyed, which deactivates and closes the client.
std::unique_ptr<MidiInput> makeJackMidiInput(const std::string& clientName, size_t queueLimit) {
    jack_status_t status;
    jack_client_t* client = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
    if (!client) return nullptr;
    auto input = std::make_unique<JackMidiInput>(client, queueLimit);
    if (!input->activate()) return nullptr;
    return input;
}

}  // namespace platform
