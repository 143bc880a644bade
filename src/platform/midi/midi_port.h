#pragma once
// MIDI clients of the system, with the MIDI system chosen explicitly: the ALSA sequencer over
// RtMidi, else JACK through libjack (a running server only; none is started). A machine that
// offers neither gives no client, never a crash.
//
// A port's name is the device name, a blank and the port's index ("Midi Through Port-0 0").
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// Raised when a port cannot be opened or a message cannot be sent.
class MidiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when a port cannot be opened because the MIDI system's server has gone or does not
// answer in time: no fault of the port. (A server that answers late makes the port then.)
class MidiServerError : public MidiError {
public:
    using MidiError::MidiError;
};

struct MidiInputMessage {
    std::vector<unsigned char> bytes;
    int64_t timeMicros = 0;  // its moment on the program clock (microsecs), from the MIDI system's own time stamps where it gives them, else its arrival
};

// The name of port `index` as the program shows and stores it, from the name the MIDI library
// reports: an ALSA sequencer address at its end ("14:0") gives way to the index.
std::string midiPortName(const std::string& reported, int index);

// The port that a stored port name means, among the ports there are now (`ports`, their names in
// the same form). The port is found by its device name; the index at the end of the stored name
// only tells apart ports of the same device name: the one at that index, else the first of them.
// -1 when no port has the device name.
int findMidiPort(const std::vector<std::string>& ports, const std::string& stored);

class MidiOutput {
public:
    // No client when no MIDI system can be reached.
    static std::unique_ptr<MidiOutput> create(const std::string& clientName);
    virtual ~MidiOutput() = default;

    virtual int portCount() = 0;
    // Empty when there is no such port.
    virtual std::string portName(int index) = 0;
    // `ownName` names the program's end of the connection.
    virtual void openPort(int index, const std::string& ownName) = 0;
    // A port of our own that other programs connect to (used by the tests).
    virtual void openVirtualPort(const std::string& name) = 0;
    virtual void closePort() = 0;
    virtual void send(const std::vector<unsigned char>& bytes) = 0;
    // The client's server has gone: the client is dead (it lists no port and sends nothing) and
    // is let go without a call to the server; a new one is made once the server is back.
    virtual bool lost() const { return false; }
};

class MidiInput {
public:
    // Messages are received on a thread of the MIDI library and queued with their arrival time;
    // beyond `queueLimit` waiting messages new ones are lost. No client when no MIDI system can be
    // reached.
    static std::unique_ptr<MidiInput> create(const std::string& clientName, size_t queueLimit);
    virtual ~MidiInput() = default;

    virtual int portCount() = 0;
    virtual std::string portName(int index) = 0;
    virtual void openPort(int index, const std::string& ownName) = 0;
    virtual void openVirtualPort(const std::string& name) = 0;
    virtual void closePort() = 0;
    // Which messages are dropped on arrival (the library drops all three kinds until told).
    virtual void ignoreTypes(bool sysex, bool timing, bool sensing) = 0;
    // Takes the oldest waiting message; false when none waits.
    virtual bool takeMessage(MidiInputMessage& message) = 0;
    // As MidiOutput::lost.
    virtual bool lost() const { return false; }
};

}  // namespace platform
