#pragma once
// The MIDI ports: one output port for the tones, one input port for taps and the settings
// dialog's input test. Ports are opened by the name the settings hold, lazily: the output at the
// first note sent, the input at the first poll or when another input port is chosen.
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "platform/midi/midi_port.h"
#include "platform/program/owned.h"

// One received message.
struct MidiMessageTyp {
    int Typ = 0;       // status byte, high four bits (8 note off, 9 note on, 11 control change, ...)
    int Kanal = 0;     // status byte, low four bits (0 = MIDI channel 1)
    int Note = 0;      // second byte, 0 when there is none
    int Volume = 0;    // third byte, 0 when there is none
    int64_t Ankunft = 0;  // arrival on the microsecond clock
};

struct MIDI {
    static constexpr int DRUM_CHANNEL = 10;

    // States of OutStarted and InStarted.
    static constexpr int KEIN_CLIENT = 0;    // no client
    static constexpr int KEIN_PORT = 1;      // client, but the system offers no port
    static constexpr int BEREIT = 2;         // ports exist, none open
    static constexpr int OFFEN = 3;          // a port is open
    static constexpr int GESCHEITERT = 4;    // opening failed and the user was told

    static Owned<"sound", std::unique_ptr<platform::MidiOutput>> MidiOut;
    static Owned<"sound", std::unique_ptr<platform::MidiInput>> MidiIn;
    static Owned<"sound", int> OutStarted;
    static Owned<"sound", int> InStarted;
    static Owned<"sound", std::list<MidiMessageTyp>> InMessages;
    // Drops the received messages not taken yet.
    static void ResetEingang();

    // Creates whatever client is missing; a side with ports goes to state 2.
    static void StartUp();
    // Name of port i, empty when the side is below state 2 or there is no such port.
    static std::string ListOutDevices(int i);
    static std::string ListInDevices(int i);
    // Open the port of this name, else port 0 (input: only when more than one port exists).
    static void OutAuf(const std::string& name);
    static void InAuf(const std::string& name);
    // Another input port chosen: the open input closes, what it received and nobody took yet is
    // dropped, and the port of this name opens at once (as InAuf, with its fallback and messages).
    static void InWechseln(const std::string& name);
    // Note on (velocity 0: note off) on channel 1..16; opens the output port when needed.
    static void SendNote(int channel, int note, int velocity);
    // Controller 123 on all 16 channels, then 100 ms of quiet; only with an open output port.
    static void AllNotesOff();
    // Opens the input port when needed and moves at most one received message into InMessages.
    static void Receive();
    static int IsAnyMessage();
    // The oldest received message, taken out of InMessages; none when the list is empty.
    static std::optional<MidiMessageTyp> GetNextMessage(int unused);
    // End of a run's use of the ports: they close, and the next note or poll opens them again.
    static void Stop();
    // Closes the ports and frees both clients.
    static void Close();
    // At every timer tick. A side whose client went with its server (JACK's) is let go at once,
    // without a word and without a call to the server: state 0. Once the program's JACK client
    // can be had again, StartUp makes its client anew, tried again until the side offers a port
    // (so the ports open by their stored names at the next note or poll, as after start-up). The
    // same happens at every note and poll. Waits for no server.
    static void WatchServer();
};
