#pragma once
// MIDI input from a JACK server, read through libjack itself: each message is stamped with the
// moment of its own frame (the cycle's first frame plus the message's offset in it), so messages
// that arrive in one cycle keep their own moments. The frame goes through the relation of frames
// and clock with which the audio output on the same client places its sounds, else through
// JACK's frame-to-time mapping, on the program's clock. The program's own input (a client name that begins with the program's) sits on
// the program's JACK client, beside the audio output; any other has a client of its own.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/midi/midi_port.h"

namespace platform {

// A client of the running JACK server (none is started); none when there is no server.
std::unique_ptr<MidiInput> makeJackMidiInput(const std::string& clientName, size_t queueLimit);

// The messages JACK handed to the process calls of every JACK input since the program began, and
// those of them the inputs dropped (longer than an input keeps, or its queue full).
struct JackMidiCounts {
    uint64_t delivered = 0;
    uint64_t dropped = 0;
};
// Test seam: the counts above, read by the MIDI benchmark.
JackMidiCounts jackMidiCounts();

}  // namespace platform
