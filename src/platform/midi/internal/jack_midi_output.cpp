#include "platform/midi/internal/jack_midi_output.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <array>
#include <atomic>
#include <cstring>
#include <vector>

#include "platform/events/clock.h"
#include "platform/audio/jack_client.h"
#include "platform/midi/internal/jack_midi_ports.h"

namespace platform {
namespace {

constexpr size_t kMaxBytes = 256;  // longer messages (large system exclusive ones) are refused
constexpr size_t kSlots = 1024;    // messages waiting for the next cycle
// JACK takes a new connection into its graph some cycles later; what is sent before that is lost:
// waiting a moment keeps the first note of a run.
constexpr int kSettleMs = 50;

class JackMidiOutput : public MidiOutput, private JackClient::Part {
public:
    explicit JackMidiOutput(std::shared_ptr<JackClient> client) : client_(std::move(client)), slots_(kSlots) {}
    ~JackMidiOutput() override {
        client_->detach(*this);
        closePort();
    }
    bool start() { return client_->attach(*this); }

    // The ports an output plays into: every MIDI input port of the server.
    int portCount() override { return int(destinations().size()); }
    std::string portName(int index) override {
        std::vector<std::string> ports = destinations();
        if (index < 0 || index >= int(ports.size())) return "";
        return midiPortName(ports[size_t(index)], index);
    }
    void openPort(int index, const std::string& ownName) override {
        std::vector<std::string> ports = destinations();
        if (index < 0 || index >= int(ports.size())) throw MidiError("no MIDI port " + std::to_string(index));
        registerPort(ownName);
        try {
            connectJackMidiPort(*client_, jack_port_name(port_.load()), ports[size_t(index)]);
        } catch (const MidiError&) {
            closePort();
            throw;
        }
        sleepMs(kSettleMs);
    }
    void openVirtualPort(const std::string& name) override { registerPort(name); }
    void closePort() override {
        jack_port_t* port = port_.exchange(nullptr);
        if (!port) return;
        client_->waitForProcessEnd();  // a process call under way may still write to the port
        client_->release(port);  // it stays ours until the client closes
        tail_.store(head_.load());  // what was not sent goes with the port
    }
    bool lost() const override { return client_->gone(); }
    // Main thread: the message goes out at the start of the next cycle.
    void send(const std::vector<unsigned char>& bytes) override {
        if (bytes.empty() || !port_.load()) return;
        if (bytes.size() > kMaxBytes) throw MidiError("MIDI message of " + std::to_string(bytes.size()) + " bytes");
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) >= slots_.size()) throw MidiError("MIDI output full");
        Slot& slot = slots_[head % slots_.size()];
        slot.size = bytes.size();
        std::memcpy(slot.bytes.data(), bytes.data(), bytes.size());
        head_.store(head + 1, std::memory_order_release);
    }

private:
    struct Slot {
        size_t size = 0;
        std::array<unsigned char, kMaxBytes> bytes{};
    };

    std::vector<std::string> destinations() { return jackMidiPorts(*client_, JackPortIsInput); }
    void registerPort(const std::string& name) {
        closePort();
        port_.store(registerJackMidiPort(*client_, name, JackPortIsOutput));
    }

    // JACK's thread: the waiting messages at the cycle's first frame, in the order sent; what the
    // cycle's buffer has no room for waits for the next one.
    void process(jack_nframes_t frames) override {
        jack_port_t* port = port_.load();
        if (!port) return;
        void* buffer = jack_port_get_buffer(port, frames);
        jack_midi_clear_buffer(buffer);
        size_t tail = tail_.load(std::memory_order_relaxed);
        const size_t head = head_.load(std::memory_order_acquire);
        for (; tail != head; ++tail) {
            const Slot& slot = slots_[tail % slots_.size()];
            if (jack_midi_event_write(buffer, 0, slot.bytes.data(), slot.size) != 0) break;
        }
        tail_.store(tail, std::memory_order_release);
    }

    std::shared_ptr<JackClient> client_;
    std::atomic<jack_port_t*> port_{nullptr};
    std::vector<Slot> slots_;
    std::atomic<size_t> head_{0};  // next slot to write (main thread)
    std::atomic<size_t> tail_{0};  // next slot to send (process thread)
};

}  // namespace

std::unique_ptr<MidiOutput> makeJackMidiOutput(const std::string& clientName) {
    const std::string program = JackClient::programName();
    std::shared_ptr<JackClient> client =
        clientName.rfind(program, 0) == 0 ? JackClient::program() : JackClient::open(clientName);
    if (!client) return nullptr;
    auto output = std::make_unique<JackMidiOutput>(std::move(client));
    if (!output->start()) return nullptr;
    return output;
}

}  // namespace platform
