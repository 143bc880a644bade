#pragma once
// The MIDI ports of the JACK server, for the program's JACK MIDI input and output (internal to
// midi): the names of the other clients' ports to connect to, and a port of our own on the
// program's client.
#include <jack/jack.h>

#include <string>
#include <vector>

namespace platform {

class JackClient;

// The full names of the other clients' MIDI ports with these flags (JackPortIsOutput: the sources
// an input connects to; JackPortIsInput: the destinations of an output). The client's own ports,
// which stay after their use, are not among them.
std::vector<std::string> jackMidiPorts(jack_client_t* client, unsigned long flags);
// The same for our client; none once its server has gone.
std::vector<std::string> jackMidiPorts(JackClient& client, unsigned long flags);

// A MIDI port of ours with this name and direction, the one made before under the name if there
// is one (JackClient::port); throws MidiError when JACK makes none, MidiServerError when the
// server has gone or does not answer.
jack_port_t* registerJackMidiPort(JackClient& client, const std::string& name, unsigned long flags);
// Connects the port named `source` to the port named `destination` (by a server that does not
// answer, once it does); throws as registerJackMidiPort.
void connectJackMidiPort(JackClient& client, const std::string& source, const std::string& destination);

}  // namespace platform
