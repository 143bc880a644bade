#pragma once
// JACK MIDI at exact frames, for the MIDI benchmark and the tests' tapper
// (tests/helpers/midi_tapper.cpp): a client of its own with one MIDI port, and where a message due
// at a frame goes in a cycle. A message written at its offset in a cycle is timed by whoever reads
// it at that very frame, however late the cycle ran on the machine.
#include <jack/jack.h>
#include <jack/midiport.h>

#include <cstdint>

namespace benchsupport {

// A client of the running server (none is started) with one MIDI port, `flags` JackPortIsOutput
// or JackPortIsInput, whose process call is `process`; not yet active, so that further callbacks
// can be set first. False (and no client) when there is no server or no port.
inline bool openMidiClient(const char* clientName, const char* portName, unsigned long flags,
                           JackProcessCallback process, void* self, jack_client_t*& client, jack_port_t*& port) {
    jack_status_t status;
    client = jack_client_open(clientName, JackNoStartServer, &status);
    if (!client) return false;
    port = jack_port_register(client, portName, JACK_DEFAULT_MIDI_TYPE, flags, 0);
    if (!port || jack_set_process_callback(client, process, self) != 0) {
        jack_client_close(client);
        client = nullptr;
        return false;
    }
    return true;
}

// Where a message due at frame `at` goes in the cycle of `frames` frames that begins at frame
// `first`: its offset in the cycle, or the cycle's start when its frame has passed already (a
// cycle was lost on the way; `late` says so). -1 when it is due after this cycle.
inline int64_t offsetInCycle(jack_nframes_t at, jack_nframes_t first, jack_nframes_t frames, bool& late) {
    const int32_t offset = int32_t(at - first);
    if (offset >= int32_t(frames)) return -1;
    late = offset < 0;
    return late ? 0 : offset;
}

}  // namespace benchsupport
