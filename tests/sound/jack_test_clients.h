#pragma once
// Programs on the other end of the program's JACK ports, for the tests on a JACK server: a
// synthesizer that receives what the program's MIDI output sends, a keyboard that plays into its
// MIDI input, and an ear on its audio output.
#include <jack/jack.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/midi/midi_port.h"

namespace jacktest {

using Bytes = std::vector<unsigned char>;

// The probe of a connection: a song position pointer that carries its number.
Bytes marker(unsigned number);

// The name under which the program's MIDI output (or input) side lists the port of this client;
// empty when it lists none.
std::string listedPort(const std::string& client, bool output);

// A program on the other end: a port that receives what we send.
struct Listener {
    explicit Listener(const std::string& client);
    // Waits (at most a few seconds) until `count` messages have come.
    std::vector<Bytes> take(size_t count);
    std::unique_ptr<platform::MidiInput> in;
};

// A program on the other end that plays into our input.
struct Keyboard {
    explicit Keyboard(const std::string& client);
    std::unique_ptr<platform::MidiOutput> out;
};

// A program on the other end of the audio output: hears whether a sound comes out of the port it
// is connected to. Left without a call when its server has gone (closing it could hang).
struct AudioEar {
    AudioEar();
    ~AudioEar();
    void close();
    // Connects the first audio output port whose name matches the pattern to the ear.
    bool listenTo(const char* pattern);
    static int process(jack_nframes_t frames, void* self);
    static void shutDown(jack_status_t, const char*, void* self);
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    std::atomic<int> cycles{0};  // cycles run with the connection in place
    std::atomic<bool> heard{false};
    std::atomic<bool> gone{false};
};

}  // namespace jacktest
