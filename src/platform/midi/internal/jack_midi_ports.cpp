/*
 * Lists, registers and connects the JACK MIDI ports used by the MIDI input and output, and turns
 * JackClient's replies into exceptions: MidiError when a port or a connection is refused,
 * MidiServerError when the server has gone or does not answer. Listing goes through the JackClient
 * overload, which returns nothing once the client is gone, before the libjack one is asked.
 */
#include "platform/midi/internal/jack_midi_ports.h"

#include "platform/audio/jack_client.h"
#include "platform/midi/midi_port.h"

namespace platform {

// jack_get_ports gives null when no port matches, and then the result is empty. The list it
// returns is freed with jack_free. Ports of this same client are left out, so a device never
// offers its own ports as sources or destinations.
std::vector<std::string> jackMidiPorts(jack_client_t* client, unsigned long flags) {
    std::vector<std::string> names;
    if (const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, flags)) {
        for (const char** p = ports; *p; ++p)
            if (!jack_port_is_mine(client, jack_port_by_name(client, *p))) names.emplace_back(*p);
        jack_free(ports);
    }
    return names;
}

std::vector<std::string> jackMidiPorts(JackClient& client, unsigned long flags) {
    // A dead client would list the ports of the graph as it was when its server went.
    if (client.gone()) return {};
    return jackMidiPorts(client.handle(), flags);
}

jack_port_t* registerJackMidiPort(JackClient& client, const std::string& name, unsigned long flags) {
    JackClient::Reply reply;
    // The reply is read only when no port came back: Refused means the name or port was turned
    // down, and any other reply is taken as the server being unreachable.
    jack_port_t* port = client.port(name, JACK_DEFAULT_MIDI_TYPE, flags, reply);
    if (port) return port;
    if (reply == JackClient::Reply::Refused) throw MidiError("MIDI port " + name + " could not be made");
    throw MidiServerError("the JACK server has gone or does not answer");
}

void connectJackMidiPort(JackClient& client, const std::string& source, const std::string& destination) {
    switch (client.connect(source, destination)) {
    case JackClient::Reply::Done:
    // Later counts as success, so openPort returns even though the connection is not yet in the
    // graph.
    case JackClient::Reply::Later:  // made when the server answers
        return;
    case JackClient::Reply::Refused:
        throw MidiError("MIDI port " + source + " did not connect to " + destination);
    case JackClient::Reply::Gone:
        break;
    }
    // Reached for Gone, and also for any reply value outside the four cases above.
    throw MidiServerError("the JACK server has gone");
}

}  // namespace platform
