// MIDI on a machine that offers no MIDI system: nothing is sent or received, nothing is said,
// nothing breaks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gadgets/message_box.h"
#include "platform/events/clock.h"
#include "platform/midi/midi_port.h"
#include "sound/messages.h"
#include "sound/midi.h"
#include "sound/sound_queue.h"
#include "sound_test_support.h"

TEST(MidiPortNames, DeviceNameBlankAndIndex) {
    const struct {
        const char* reported;
        int index;
        const char* shown;
    } cases[] = {
        {"Midi Through:Midi Through Port-0 14:0", 0, "Midi Through:Midi Through Port-0 0"},  // ALSA
        {"USB Keys:USB Keys MIDI 1 24:0", 2, "USB Keys:USB Keys MIDI 1 2"},
        {"synth:in", 3, "synth:in 3"},                                // JACK
        {"Keyboard 2", 1, "Keyboard 2 1"},                            // a number, no address
        {"Odd 14:x", 0, "Odd 14:x 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::midiPortName(c.reported, c.index), c.shown) << c.reported;
}

TEST(MidiPortNames, AStoredPortIsFoundByItsDeviceName) {
    const std::vector<std::string> ports = {"Other:out 0", "Keys:out 1", "USB Keys MIDI 1 2", "USB Keys MIDI 1 3",
                                            "Midi Through:Midi Through Port-0 4"};
    const struct {
        const char* stored;
        int found;
    } cases[] = {
        {"Keys:out 0", 1},           // another device took its index
        {"Keys:out 1", 1},
        {"Keys:out 7", 1},           // beyond the ports there are
        {"USB Keys MIDI 1 3", 3},    // two ports of one name: the index tells them apart
        {"USB Keys MIDI 1 2", 2},
        {"USB Keys MIDI 1 0", 2},    // neither at that index: the first of them
        {"Keys:out", 1},             // no index at all
        {"Midi Through:Midi Through Port-0 0", 4},
        {"Gone:out 1", -1},          // not there: the caller's fallback decides
        {"Keys:out 1 1", -1},        // the device name is compared whole
        {"keys:out 1", -1},          // letter case included
        {"Keys", -1},
        {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::findMidiPort(ports, c.stored), c.found) << c.stored;
    EXPECT_EQ(platform::findMidiPort({}, "Keys:out 0"), -1);
}

TEST(MidiWithoutSystem, NothingIsSentReceivedOrSaid) {
    if (std::filesystem::exists("/dev/snd/seq")) GTEST_SKIP() << "this machine has an ALSA sequencer";
    setenv("JACK_DEFAULT_SERVER", "vellumore-no-such-server", 1);  // nor a JACK server
    std::vector<std::string> boxes;
    platform::setMessageBoxHook([&](const std::string& text) { boxes.push_back(text); });

    MIDI::Close();
    MIDI::StartUp();
    EXPECT_LE(MIDI::OutStarted, MIDI::KEIN_PORT);
    EXPECT_LE(MIDI::InStarted, MIDI::KEIN_PORT);
    EXPECT_EQ(MIDI::ListOutDevices(0), "");
    EXPECT_EQ(MIDI::ListInDevices(0), "");

    MIDI::SendNote(10, 36, 100);
    MIDI::AllNotesOff();
    MIDI::Receive();
    EXPECT_EQ(MIDI::IsAnyMessage(), 0);
    EXPECT_FALSE(MIDI::GetNextMessage(0).has_value());

    // A run on the MIDI output keeps its time without sound.
    soundtest::resetSoundState();
    Arrange(SoundTyp::AudioViaMidi) = 1;
    SoundTyp::AddSound(0, 60, 1, 100, 200, MESSAGE_TAKT_ENDE);
    soundtest::uhr = 1;
    SoundTyp::CheckListe();
    EXPECT_EQ(SoundTyp::SoundListe.size(), 1u);  // the note-off is queued all the same
    EXPECT_EQ(TMessage::Receive(MESSAGE_TAKT_ENDE), MESSAGE_TAKT_ENDE);
    SoundTyp::ResetListe(2, 1);
    Arrange(SoundUhr) = platform::millisecs;

    MIDI::Stop();
    MIDI::Close();
    EXPECT_EQ(MIDI::OutStarted, MIDI::KEIN_CLIENT);
    EXPECT_EQ(MIDI::InStarted, MIDI::KEIN_CLIENT);
    EXPECT_TRUE(boxes.empty());
    platform::setMessageBoxHook(nullptr);
}
