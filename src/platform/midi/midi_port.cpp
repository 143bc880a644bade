/*
 * Makes MIDI clients from the ALSA sequencer over RtMidi or from the program's own JACK client,
 * trying the systems in the order of kApis and keeping the first that builds. makeClient silences
 * the libraries while it tries them and hides a missing system. RtOutput and RtInput wrap RtMidi's
 * output and input behind MidiOutput and MidiInput, and turn library exceptions into MidiError.
 * RtInput's callback runs on RtMidi's thread, stamps each message with QueueTimeStamps and queues
 * it; takeMessage drains that queue under the same mutex.
 */
#include "platform/midi/midi_port.h"

#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/events/clock.h"
#include "platform/midi/internal/jack_midi_input.h"
#include "platform/midi/internal/jack_midi_output.h"
#include "platform/midi/internal/midi_time_stamps.h"
#include "platform/audio/sound_library_messages.h"

namespace platform {
namespace {

// The systems tried in turn for every client.
constexpr RtMidi::Api kApis[] = {RtMidi::LINUX_ALSA, RtMidi::UNIX_JACK};

// getCompiledApi lists the systems built into the library, so a system missing from the build is
// skipped without trying to construct it.
bool compiled(RtMidi::Api api) {
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    return std::find(apis.begin(), apis.end(), api) != apis.end();
}

template <class Client>
std::unique_ptr<Client> makeClient(auto&& construct) {
    // The last argument 1 overwrites any value already set, so libjack never starts a server while
    // a client is being made.
    setenv("JACK_NO_START_SERVER", "1", 1);
    quietSoundLibraries();
    QuietStandardError quiet;  // RtMidi's own reports of a missing system
    // ALSA comes first, so it wins when both systems are there. A JACK attempt that finds no
    // server throws MidiError from the lambda, and the catch below moves on to the next system.
    for (RtMidi::Api api : kApis) {
        if (!compiled(api)) continue;
        try {
            return construct(api);
        } catch (const std::exception&) {
            // this MIDI system is not there (no /dev/snd/seq, no JACK server): try the next
        }
    }
    // Reached when no system is compiled in or every attempt threw; create then returns no client.
    return nullptr;
}

template <class Client>
int countPorts(Client& client) {
    // A failing count reads as 0, so nameOfPort and openClientPort treat a broken client as one
    // with no ports.
    QuietStandardError quiet;  // a JACK client without server says so at every count
    try {
        return int(client.getPortCount());
    } catch (const std::exception&) {
        return 0;
    }
}

template <class Client>
std::string nameOfPort(Client& client, int index) {
    // The name is turned into the stored form, e.g. a reported "Midi Through Port-0 14:0" at index
    // 0 becomes "Midi Through Port-0 0". A name the library reports as empty stays empty, the same
    // as no port.
    if (index < 0 || index >= countPorts(client)) return "";
    try {
        std::string name = client.getPortName(unsigned(index));
        return name.empty() ? "" : midiPortName(name, index);
    } catch (const std::exception&) {
        return "";
    }
}

template <class Client>
void openClientPort(Client& client, int index, const std::string& ownName) {
    // The index is checked against the current count, because ports may come and go between
    // listing them and opening one.
    if (index < 0 || index >= countPorts(client)) throw MidiError("no MIDI port " + std::to_string(index));
    try {
        // Any open port is closed first, so the client holds only one connection.
        if (client.isPortOpen()) client.closePort();
        client.openPort(unsigned(index), ownName);
    } catch (const std::exception& e) {
        throw MidiError(e.what());
    }
    // A call that returns without throwing but leaves no port open also counts as a failure.
    if (!client.isPortOpen()) throw MidiError("MIDI port " + std::to_string(index) + " did not open");
}

class RtOutput : public MidiOutput {
public:
    explicit RtOutput(std::unique_ptr<RtMidiOut> out) : out_(std::move(out)) {}
    ~RtOutput() override { closePort(); }

    int portCount() override { return countPorts(*out_); }
    std::string portName(int index) override { return nameOfPort(*out_, index); }
    void openPort(int index, const std::string& ownName) override { openClientPort(*out_, index, ownName); }
    void openVirtualPort(const std::string& name) override {
        try {
            out_->openVirtualPort(name);
        } catch (const std::exception& e) {
            throw MidiError(e.what());
        }
    }
    // Exceptions are swallowed because the destructor calls this.
    void closePort() override {
        try {
            out_->closePort();
        } catch (const std::exception&) {
        }
    }
    void send(const std::vector<unsigned char>& bytes) override {
        try {
            out_->sendMessage(&bytes);
        } catch (const std::exception& e) {
            throw MidiError(e.what());
        }
    }

private:
    std::unique_ptr<RtMidiOut> out_;
};

class RtInput : public MidiInput {
public:
    RtInput(std::unique_ptr<RtMidiIn> in, size_t limit) : in_(std::move(in)), limit_(limit) {
        // The callback gets this as its user data, so arrived reaches the object's queue and
        // stamps for as long as the callback is registered.
        in_->setCallback(&RtInput::arrived, this);
    }
    ~RtInput() override {
        closePort();
        try {
            // The callback is cancelled in the destructor, before in_, mutex_ and queue_ are
            // destroyed, because arrived uses them through this.
            in_->cancelCallback();
        } catch (const std::exception&) {
        }
    }

    int portCount() override { return countPorts(*in_); }
    std::string portName(int index) override { return nameOfPort(*in_, index); }
    void openPort(int index, const std::string& ownName) override {
        openClientPort(*in_, index, ownName);
        // The stamps restart with each new connection, so the first message's delta is not added
        // to the previous connection's queue time.
        restartStamps();
    }
    void openVirtualPort(const std::string& name) override {
        restartStamps();
        try {
            in_->openVirtualPort(name);
        } catch (const std::exception& e) {
            throw MidiError(e.what());
        }
    }
    void closePort() override {
        try {
            in_->closePort();
        } catch (const std::exception&) {
        }
    }
    void ignoreTypes(bool sysex, bool timing, bool sensing) override { in_->ignoreTypes(sysex, timing, sensing); }
    bool takeMessage(MidiInputMessage& message) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.empty()) return false;
        message = std::move(queue_.front());
        queue_.pop_front();
        return true;
    }

private:
    void restartStamps() {
        std::lock_guard<std::mutex> lock(mutex_);
        stamps_.restart();
    }
    // Runs on the MIDI library's thread. On the ALSA sequencer the delta time comes from the
    // queue's own time stamps, so a message keeps its moment however late the thread wakes.
    static void arrived(double delta, std::vector<unsigned char>* bytes, void* self) {
        auto* input = static_cast<RtInput*>(self);
        // A null or empty message is dropped before it is stamped.
        if (!bytes || bytes->empty()) return;
        // The arrival time is read before the lock is taken, so waiting for takeMessage's lock
        // does not count as delay.
        const int64_t now = microsecs();
        std::lock_guard<std::mutex> lock(input->mutex_);
        // Every message is stamped, even one that the full queue drops, because each delta time is
        // measured from the message before.
        MidiInputMessage message{*bytes, input->stamps_.stamp(delta, now)};
        // When the queue is full, the new message is lost and the older waiting ones are kept.
        if (input->queue_.size() < input->limit_) input->queue_.push_back(std::move(message));
    }

    std::unique_ptr<RtMidiIn> in_;
    size_t limit_;
    std::mutex mutex_;
    std::deque<MidiInputMessage> queue_;
    QueueTimeStamps stamps_;
};

}  // namespace

std::unique_ptr<MidiOutput> MidiOutput::create(const std::string& clientName) {
    return makeClient<MidiOutput>([&](RtMidi::Api api) -> std::unique_ptr<MidiOutput> {
        // RtMidi's JACK output is a client of its own; ours shares the program's client.
        if (api == RtMidi::UNIX_JACK) {
            auto output = makeJackMidiOutput(clientName);
            // A null result means no JACK server; throwing lets makeClient treat JACK as absent.
            if (!output) throw MidiError("no JACK server");
            return output;
        }
        return std::make_unique<RtOutput>(std::make_unique<RtMidiOut>(api, clientName));
    });
}

std::unique_ptr<MidiInput> MidiInput::create(const std::string& clientName, size_t queueLimit) {
    return makeClient<MidiInput>([&](RtMidi::Api api) -> std::unique_ptr<MidiInput> {
        // RtMidi stamps JACK's messages with the time its process callback runs, the same for
        // every message of a cycle; our own JACK client stamps each with its frame.
        if (api == RtMidi::UNIX_JACK) {
            auto input = makeJackMidiInput(clientName, queueLimit);
            if (!input) throw MidiError("no JACK server");
            return input;
        }
        // The queue limit goes both to RtMidiIn and to RtInput's own queue.
        return std::make_unique<RtInput>(std::make_unique<RtMidiIn>(api, clientName, unsigned(queueLimit)),
                                         queueLimit);
    });
}

}  // namespace platform
