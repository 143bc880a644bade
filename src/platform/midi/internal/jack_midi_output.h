#pragma once
// MIDI output to a JACK server, written through libjack itself. The program's own output (a
// client name that begins with the program's) sits on the program's JACK client, beside the audio
// output and the MIDI input, so the server runs no client of ours besides that one; any other has
// a client of its own.
#include <memory>
#include <string>

#include "platform/midi/midi_port.h"

namespace platform {

// A client of the running JACK server (none is started); none when there is no server.
std::unique_ptr<MidiOutput> makeJackMidiOutput(const std::string& clientName);

}  // namespace platform
