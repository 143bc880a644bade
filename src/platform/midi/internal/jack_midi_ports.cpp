#include "platform/midi/internal/jack_midi_ports.h"

#include "platform/midi/midi_port.h"

namespace platform {

std::vector<std::string> jackMidiPorts(jack_client_t* client, unsigned long flags) {
    std::vector<std::string> names;
    if (const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, flags)) {
        for (const char** p = ports; *p; ++p) names.emplace_back(*p);
        jack_free(ports);
    }
    return names;
}

jack_port_t* registerJackMidiPort(jack_client_t* client, const std::string& name, unsigned long flags) {
    jack_port_t* port = jack_port_register(client, name.c_str(), JACK_DEFAULT_MIDI_TYPE, flags, 0);
    if (!port) throw MidiError("MIDI port " + name + " could not be made");
    return port;
}

}  // namespace platform
