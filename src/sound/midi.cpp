#include "sound/midi.h"

#include <vector>

#include "platform/audio/jack_client.h"
#include "platform/events/clock.h"
#include "platform/gadgets/message_box.h"
#include "settings/ini_store.h"

std::unique_ptr<platform::MidiOutput> MIDI::MidiOut;
std::unique_ptr<platform::MidiInput> MIDI::MidiIn;
int MIDI::OutStarted = MIDI::KEIN_CLIENT;
int MIDI::InStarted = MIDI::KEIN_CLIENT;
std::list<MidiMessageTyp> MIDI::InMessages;

namespace {

const char* const kOutClientName = "VellumoreGrande Out";
const char* const kInClientName = "VellumoreGrande In";
const char* const kOwnOutPortName = "VellumoreGrande Output";
const char* const kOwnInPortName = "VellumoreGrande Input";
constexpr size_t kInputQueueLimit = 100;
// While a side that went with its server waits for it, StartUp is tried this often.
constexpr int64_t kComeBackMs = 250;

// Sides whose client went with its server (JACK's): their clients are made again once the
// program's JACK client can be had, and StartUp is tried until they offer a port again.
bool outLost = false;
bool inLost = false;
int64_t nextComeBack = 0;

// A side whose client's server has gone is let go at once, without a word and without a call to
// the server: state 0, as without a client.
template <class Client>
void letGoIfLost(std::unique_ptr<Client>& client, int& state, bool& lost) {
    if (!client || !client->lost()) return;
    client.reset();
    state = MIDI::KEIN_CLIENT;
    lost = true;
}

void letGoLostClients() {
    letGoIfLost(MIDI::MidiOut, MIDI::OutStarted, outLost);
    letGoIfLost(MIDI::MidiIn, MIDI::InStarted, inLost);
}

// A side that went with its server comes back: without waiting for the server, once the
// program's JACK client is at hand again.
void comeBack() {
    if (!outLost && !inLost) return;
    const int64_t now = platform::millisecs();
    if (now < nextComeBack || !platform::JackClient::programAtHand()) return;
    nextComeBack = now + kComeBackMs;
    MIDI::StartUp();
}

// The steps of opening a port, the same on both sides; `fallbackPorts` is the number of ports
// from which on port 0 is tried when no port carries the name.
template <class Client>
void openByName(Client* client, int& state, const std::string& name, int fallbackPorts, const std::string& problem,
                const std::string& impossible, const char* ownName) {
    // A message box below lets timer ticks run nested; a note or poll among them must not start a
    // second opening of the same side (one flag per side: one per instance of this template).
    static bool busy = false;
    if (state != MIDI::BEREIT || !client || client->lost() || busy) return;
    busy = true;
    // A server that has gone or does not answer is no fault of a port: nothing is said, and the
    // next note or poll tries again.
    bool serverAway = false;
    auto tryPort = [&](int index) {
        try {
            client->openPort(index, ownName);
            state = MIDI::OFFEN;
        } catch (const platform::MidiServerError&) {
            serverAway = true;
        } catch (const std::exception&) {
            platform::notify(problem + client->portName(index));
        }
    };
    // The stored port is found by its device name, wherever another device has pushed it.
    const int count = client->portCount();
    std::vector<std::string> ports;
    for (int i = 0; i < count; ++i) ports.push_back(client->portName(i));
    if (const int named = platform::findMidiPort(ports, name); named >= 0) tryPort(named);
    if (state != MIDI::OFFEN && !serverAway && count >= fallbackPorts) tryPort(0);
    if (state != MIDI::OFFEN && !serverAway && !client->lost()) {
        state = MIDI::GESCHEITERT;
        platform::notify(impossible);
    }
    busy = false;
}

void sendBytes(std::vector<unsigned char> bytes) {
    try {
        MIDI::MidiOut->send(bytes);
    } catch (const std::exception&) {
        // a device that went away: the note is lost, the queue goes on
    }
}

void notesOffSweep() {
    for (int c = 0; c < 16; ++c) sendBytes({static_cast<unsigned char>(0xB0 + c), 123, 0});
    platform::sleepMs(100);
}

}  // namespace

void MIDI::StartUp() {
    letGoLostClients();
    if (OutStarted == KEIN_CLIENT) {
        MidiOut = platform::MidiOutput::create(kOutClientName);
        if (MidiOut) OutStarted = KEIN_PORT;
    }
    if (OutStarted == KEIN_PORT && MidiOut->portCount() > 0) OutStarted = BEREIT;

    if (InStarted == KEIN_CLIENT) {
        MidiIn = platform::MidiInput::create(kInClientName, kInputQueueLimit);
        if (MidiIn) InStarted = KEIN_PORT;
    }
    if (InStarted == KEIN_PORT && MidiIn->portCount() > 0) InStarted = BEREIT;
    if (OutStarted >= BEREIT) outLost = false;
    if (InStarted >= BEREIT) inLost = false;
}

void MIDI::WatchServer() {
    letGoLostClients();
    comeBack();
}

std::string MIDI::ListOutDevices(int i) {
    letGoLostClients();
    if (OutStarted < BEREIT || !MidiOut) return "";
    return MidiOut->portName(i);
}

std::string MIDI::ListInDevices(int i) {
    letGoLostClients();
    if (InStarted < BEREIT || !MidiIn) return "";
    return MidiIn->portName(i);
}

void MIDI::OutAuf(const std::string& name) {
    StartUp();
    openByName(MidiOut.get(), OutStarted, name, 1, "MIDI OUT PROBLEM with ", "NO MIDI OUT POSSIBLE",
               kOwnOutPortName);
}

void MIDI::InAuf(const std::string& name) {
    StartUp();
    openByName(MidiIn.get(), InStarted, name, 2, "MIDI IN PROBLEM with ", "NO MIDI IN POSSIBLE", kOwnInPortName);
    if (InStarted == OFFEN) MidiIn->ignoreTypes(true, false, false);
}

void MIDI::InWechseln(const std::string& name) {
    letGoLostClients();
    if (InStarted == OFFEN || InStarted == GESCHEITERT) {
        MidiIn->closePort();
        InStarted = BEREIT;
    }
    if (MidiIn) {
        platform::MidiInputMessage alt;
        while (MidiIn->takeMessage(alt)) {
        }
    }
    InMessages.clear();
    InAuf(name);
}

void MIDI::SendNote(int channel, int note, int velocity) {
    std::vector<unsigned char> bytes = {static_cast<unsigned char>(0x90 + channel - 1),
                                        static_cast<unsigned char>(note), static_cast<unsigned char>(velocity)};
    letGoLostClients();
    comeBack();
    if (OutStarted == BEREIT) OutAuf(IniClass::Lesen("", "MIDI", "MidiOutDevice"));
    if (OutStarted == OFFEN) sendBytes(bytes);
}

void MIDI::AllNotesOff() {
    letGoLostClients();
    if (OutStarted == OFFEN) notesOffSweep();
}

void MIDI::Receive() {
    letGoLostClients();
    comeBack();
    if (InStarted == BEREIT) InAuf(IniClass::Lesen("", "MIDI", "MidiInDevice"));
    if (InStarted != OFFEN) return;
    platform::MidiInputMessage received;
    if (!MidiIn->takeMessage(received) || received.bytes.empty()) return;
    MidiMessageTyp message;
    message.Typ = received.bytes[0] >> 4;
    message.Kanal = received.bytes[0] & 0x0F;
    if (received.bytes.size() > 1) message.Note = received.bytes[1];
    if (received.bytes.size() > 2) message.Volume = received.bytes[2];
    message.Ankunft = received.timeMicros;
    InMessages.push_back(message);
}

void MIDI::ResetEingang() { InMessages.clear(); }

int MIDI::IsAnyMessage() { return int(InMessages.size()); }

std::optional<MidiMessageTyp> MIDI::GetNextMessage(int) {
    if (InMessages.empty()) return std::nullopt;
    MidiMessageTyp message = InMessages.front();
    InMessages.pop_front();
    return message;
}

void MIDI::Stop() {
    InMessages.clear();
    letGoLostClients();
    if (OutStarted == OFFEN || OutStarted == GESCHEITERT) {
        if (OutStarted == OFFEN) notesOffSweep();
        MidiOut->closePort();
        OutStarted = BEREIT;
    }
    if (InStarted == OFFEN || InStarted == GESCHEITERT) {
        MidiIn->closePort();
        InStarted = BEREIT;
    }
}

void MIDI::Close() {
    outLost = inLost = false;
    nextComeBack = 0;
    if (OutStarted > KEIN_CLIENT) {
        if (MidiOut) MidiOut->closePort();
        MidiOut.reset();
        OutStarted = KEIN_CLIENT;
    }
    if (InStarted > KEIN_CLIENT) {
        if (MidiIn) MidiIn->closePort();
        MidiIn.reset();
        InStarted = KEIN_CLIENT;
    }
}
