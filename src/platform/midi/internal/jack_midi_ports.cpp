#include "platform/midi/internal/jack_midi_ports.h"

#include "platform/audio/jack_client.h"
#include "platform/midi/midi_port.h"

namespace platform {

std::vector<std::string> jackMidiPorts(jack_client_t* client, unsigned long flags) {
    std::vector<std::string> names;
    if (const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, flags)) {
        for (const char** p = ports; *p; ++p)
            if (!jack_port_is_mine(client, jack_port_by_name(client, *p))) names.emplace_back(*p);
        jack_free(ports);
    }
    return names;
}

jack_port_t* registerJackMidiPort(JackClient& client, const std::string& name, unsigned long flags) {
    jack_port_t* port = client.port(name, JACK_DEFAULT_MIDI_TYPE, flags);
    if (!port) throw MidiError("MIDI port " + name + " could not be made");
    return port;
}

}  // namespace platform
