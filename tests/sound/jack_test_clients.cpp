/*
 * Implements the JACK-side test clients. Listener and Keyboard wrap the program's own MIDI port
 * classes, each with one virtual port, while AudioEar is a raw JACK client. Its process callback
 * runs on JACK's thread and shares the `cycles`, `heard` and `gone` atomics with the test thread
 * that polls them.
 */
#include "jack_test_clients.h"

#include <cmath>

#include "platform/events/clock.h"
#include "sound/midi.h"

namespace jacktest {

Bytes marker(unsigned number) {
    // The number is split into two 7-bit data bytes, low first: 200 gives {0xF2, 72, 1}. Bits
    // above the 14th are dropped.
    return {0xF2, static_cast<unsigned char>(number & 0x7F), static_cast<unsigned char>((number >> 7) & 0x7F)};
}

std::string listedPort(const std::string& client, bool output) {
    for (int i = 0;; ++i) {
        std::string name = output ? MIDI::ListOutDevices(i) : MIDI::ListInDevices(i);
        // An empty name marks the end of the list.
        if (name.empty()) return "";
        // Prefix test with the colon, so client "synth" does not match a port of "synthA".
        if (name.rfind(client + ":", 0) == 0) return name;
    }
}

Listener::Listener(const std::string& client) : in(platform::MidiInput::create(client, 1000)) {
    if (!in) return;
    in->ignoreTypes(false, false, false);
    in->openVirtualPort("in");
}

std::vector<Bytes> Listener::take(size_t count) {
    std::vector<Bytes> got;
    const int64_t until = platform::millisecs() + 5000;
    platform::MidiInputMessage message;
    // Gives up after 5 s and returns what came, possibly fewer than `count`.
    while (got.size() < count && platform::millisecs() < until) {
        if (!in->takeMessage(message)) platform::sleepMs(2);
        else got.push_back(message.bytes);
    }
    return got;
}

Keyboard::Keyboard(const std::string& client) : out(platform::MidiOutput::create(client)) {
    if (out) out->openVirtualPort("out");
}

AudioEar::AudioEar() {
    jack_status_t status;
    client = jack_client_open("ear", JackNoStartServer, &status);
    if (!client) return;
    port = jack_port_register(client, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback(client, &AudioEar::process, this);
    jack_on_info_shutdown(client, &AudioEar::shutDown, this);
    // On failure the client is closed and nulled, so listenTo then returns false.
    if (!port || jack_activate(client) != 0) close();
}

AudioEar::~AudioEar() { close(); }

void AudioEar::close() {
    // After a shutdown the client is only forgotten, not closed.
    if (client && !gone) jack_client_close(client);
    client = nullptr;
}

bool AudioEar::listenTo(const char* pattern) {
    if (!client) return false;
    const char** names = jack_get_ports(client, pattern, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    const bool connected = names && names[0] && jack_connect(client, names[0], jack_port_name(port)) == 0;
    if (names) jack_free(names);
    return connected;
}

int AudioEar::process(jack_nframes_t frames, void* self) {
    auto* ear = static_cast<AudioEar*>(self);
    // Cycles before the connection reaches the graph are not counted.
    if (jack_port_connected(ear->port) == 0) return 0;
    ear->cycles.fetch_add(1);
    const auto* in = static_cast<const float*>(jack_port_get_buffer(ear->port, frames));
    for (jack_nframes_t i = 0; i < frames; ++i)
        if (std::fabs(in[i]) > 0.02f) ear->heard = true;
    return 0;
}

void AudioEar::shutDown(jack_status_t, const char*, void* self) { static_cast<AudioEar*>(self)->gone = true; }

}  // namespace jacktest
