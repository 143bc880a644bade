#pragma once
// The MIDI ports of the JACK server, for the program's JACK MIDI input and output (internal to
// midi): the names of the other clients' ports to connect to, and a port of our own on the
// program's client.
#include <jack/jack.h>

#include <string>
#include <vector>

namespace platform {

// The full names of the server's MIDI ports with these flags (JackPortIsOutput: the sources an
// input connects to; JackPortIsInput: the destinations of an output).
std::vector<std::string> jackMidiPorts(jack_client_t* client, unsigned long flags);

// A MIDI port of ours with this name and direction; throws MidiError when JACK makes none.
jack_port_t* registerJackMidiPort(jack_client_t* client, const std::string& name, unsigned long flags);

}  // namespace platform
