#pragma once
// MIDI input from a JACK server, read through libjack itself: each message is stamped with the
// moment of its own frame (the cycle's first frame plus the message's offset in it, by JACK's
// frame-to-time mapping, on the program's clock), so messages that arrive in one cycle keep their
// own moments.
#include <memory>
#include <string>

#include "platform/midi_port.h"

namespace platform {

// A client of the running JACK server (none is started); none when there is no server.
std::unique_ptr<MidiInput> makeJackMidiInput(const std::string& clientName, size_t queueLimit);

}  // namespace platform
