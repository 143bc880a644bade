// MIDI and audio through a running JACK server (the dummy driver). tests/scripts/midi_jack.sh
// starts the server and runs these tests with VELLUMORE_JACK_TEST=1; without it they are skipped.
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/events/clock.h"
#include "platform/gadgets/message_box.h"
#include "platform/midi/midi_port.h"
#include "settings/ini_store.h"
#include "sound/midi.h"
#include "sound/sound_queue.h"
#include "jack_test_clients.h"
#include "sound_test_support.h"

namespace {

using jacktest::AudioEar;
using jacktest::Bytes;
using jacktest::Keyboard;
using jacktest::Listener;
using jacktest::marker;

class MidiJack : public ::testing::Test {
protected:
    void SetUp() override {
        if (!getenv("VELLUMORE_JACK_TEST")) GTEST_SKIP() << "needs the JACK server of tests/scripts/midi_jack.sh";
        platform::setMessageBoxHook([this](const std::string& text) { boxes.push_back(text); });
        MIDI::Close();
    }
    void TearDown() override {
        MIDI::Close();
        platform::setMessageBoxHook(nullptr);
    }
    static std::string portOf(const std::string& client, bool output) { return jacktest::listedPort(client, output); }
    // JACK takes a new connection into its graph some cycles later, later still on a busy
    // machine, and drops what is sent before; a busy machine may also lose a cycle's messages. So
    // our open output sends numbered probes until the last one sent reaches the listener: a port
    // keeps the order of its messages, so whatever was sent before it (an earlier probe, what an
    // exchange before left on its way) has come by then, and goes with it.
    static void waitUntilConnected(Listener& listener) {
        platform::MidiInputMessage message;
        for (unsigned number = 0; number < kProbes; ++number) {
            Arrange(MIDI::MidiOut)->send(marker(number));
            for (const int64_t until = platform::millisecs() + kProbeMs; platform::millisecs() < until;) {
                if (!listener.in->takeMessage(message)) platform::sleepMs(2);
                else if (message.bytes == marker(number)) return;
            }
        }
        FAIL() << "no probe of the output reached the listener in " << kProbes * kProbeMs / 1000 << " s";
    }
    // The same for our open input, played into by the keyboard.
    static void waitUntilConnected(Keyboard& keyboard) {
        for (unsigned number = 0; number < kProbes; ++number) {
            keyboard.out->send(marker(number));
            for (const int64_t until = platform::millisecs() + kProbeMs; platform::millisecs() < until;) {
                MIDI::Receive();
                const std::optional<MidiMessageTyp> m = MIDI::GetNextMessage(0);
                if (!m) platform::sleepMs(2);
                else if (Bytes{static_cast<unsigned char>(m->Typ << 4 | m->Kanal), static_cast<unsigned char>(m->Note),
                               static_cast<unsigned char>(m->Volume)} == marker(number))
                    return;
            }
        }
        FAIL() << "no probe of the keyboard reached the input in " << kProbes * kProbeMs / 1000 << " s";
    }
    // A heavily loaded machine makes JACK skip a client for a cycle, and the MIDI of that cycle
    // is lost. An exchange that brought nothing is tried again, twice at most, each time on a
    // connection that has carried a probe. The output port is opened by name when it is closed.
    static std::vector<Bytes> exchange(Listener& listener, const std::string& port, size_t count,
                                       const std::function<void()>& send) {
        std::vector<Bytes> got;
        for (int attempt = 0; attempt < 3 && got.empty(); ++attempt) {
            if (MIDI::OutStarted != MIDI::OFFEN) MIDI::OutAuf(port);
            waitUntilConnected(listener);
            send();
            got = listener.take(count);
        }
        return got;
    }
    // A probe is sent again after this long without an answer; the last is given up after
    // kProbes of them.
    static constexpr int kProbeMs = 200;
    static constexpr unsigned kProbes = 50;
    std::vector<std::string> boxes;
};

}  // namespace

TEST_F(MidiJack, NotesGoOutAsNoteOnBytesOfTheirChannel) {
    Listener synth("synth");
    ASSERT_TRUE(synth.in);
    MIDI::StartUp();
    ASSERT_EQ(MIDI::OutStarted, MIDI::BEREIT);
    std::string port = portOf("synth", true);
    ASSERT_NE(port, "");
    EXPECT_EQ(port.substr(port.rfind(' ') + 1), std::to_string(0));  // "device name, blank, index"
    MIDI::OutAuf(port);
    ASSERT_EQ(MIDI::OutStarted, MIDI::OFFEN);

    std::vector<Bytes> got = exchange(synth, port, 3, [] {
        MIDI::SendNote(10, 36, 100);
        MIDI::SendNote(1, 60, 0);
        MIDI::SendNote(16, 127 + 61, 80);  // low eight bits of the note
    });
    EXPECT_EQ(got, (std::vector<Bytes>{{0x99, 36, 100}, {0x90, 60, 0}, {0x9F, 188, 80}}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MidiJack, StopSweepsAllNotesOffAndClosesTheOutput) {
    Listener synth("synth");
    MIDI::StartUp();
    const std::string port = portOf("synth", true);
    IniClass::Schreiben("", "MIDI", "MidiOutDevice", port);
    std::vector<Bytes> got = exchange(synth, port, 17, [] {
        MIDI::SendNote(1, 60, 100);
        MIDI::Stop();
    });
    EXPECT_EQ(MIDI::OutStarted, MIDI::BEREIT);
    std::vector<Bytes> expected = {{0x90, 60, 100}};
    for (unsigned char c = 0; c < 16; ++c) expected.push_back({static_cast<unsigned char>(0xB0 + c), 123, 0});
    EXPECT_EQ(got, expected);

    MIDI::AllNotesOff();  // no port open: nothing goes out
    MIDI::SendNote(1, 62, 100);  // the next note opens the port again, by its stored name
    EXPECT_EQ(MIDI::OutStarted, MIDI::OFFEN);
    EXPECT_EQ(exchange(synth, port, 1, [] { MIDI::SendNote(1, 64, 100); }), (std::vector<Bytes>{{0x90, 64, 100}}));
}

TEST_F(MidiJack, UnknownOutputNameFallsBackToPortZeroSilently) {
    Listener first("synthA"), second("synthB");
    MIDI::StartUp();
    const std::string zero = MIDI::ListOutDevices(0);
    ASSERT_NE(MIDI::ListOutDevices(1), "");
    MIDI::OutAuf("Nowhere 7");
    EXPECT_EQ(MIDI::OutStarted, MIDI::OFFEN);
    Listener& atZero = zero.rfind("synthA:", 0) == 0 ? first : second;
    EXPECT_EQ(exchange(atZero, "Nowhere 7", 1, [] { MIDI::SendNote(2, 64, 90); }),
              (std::vector<Bytes>{{0x91, 64, 90}}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MidiJack, InputIsPolledOneMessageAtATime) {
    Keyboard keys("keys");
    ASSERT_TRUE(keys.out);
    MIDI::StartUp();
    ASSERT_EQ(MIDI::InStarted, MIDI::BEREIT);
    // The server offers no port to play into: the input is listed all the same, and notes are
    // dropped without a word.
    EXPECT_EQ(MIDI::OutStarted, MIDI::KEIN_PORT);
    EXPECT_NE(MIDI::ListInDevices(0), "");
    MIDI::SendNote(1, 60, 100);
    IniClass::Schreiben("", "MIDI", "MidiInDevice", portOf("keys", false));
    MIDI::Receive();  // opens the port
    ASSERT_EQ(MIDI::InStarted, MIDI::OFFEN);

    // The messages of a cycle that a loaded machine lost are played again, twice at most.
    int64_t sent = 0;
    int waiting = 0;
    for (int attempt = 0; attempt < 3 && waiting == 0; ++attempt) {
        waitUntilConnected(keys);
        sent = platform::microsecs();
        keys.out->send({0x91, 60, 100});
        keys.out->send({0xF0, 0x7E, 0x01, 0xF7});  // system exclusive: dropped
        keys.out->send({0xF8});                    // timing clock: passed
        keys.out->send({0x81, 60, 0});
        for (const int64_t until = platform::millisecs() + 5000; waiting < 3 && platform::millisecs() < until;) {
            MIDI::Receive();
            ASSERT_LE(MIDI::IsAnyMessage(), waiting + 1) << "one poll moves at most one message";
            waiting = MIDI::IsAnyMessage();
            platform::sleepMs(1);
        }
    }
    ASSERT_EQ(waiting, 3);

    struct Expected {
        int typ, kanal, note, volume;
    };
    const Expected expected[] = {{9, 1, 60, 100}, {15, 8, 0, 0}, {8, 1, 60, 0}};
    // Each message carries the moment of its frame by JACK's own mapping of frames to time, in
    // order. The keyboard's port puts what it sends at the start of the cycle that takes it, and
    // the dummy driver of a busy machine runs its cycles late, while its mapping keeps their
    // planned times; and a late cycle makes the mapping plan the next ones late, though they
    // come on time. So a moment may lie a little before the sending or after the taking, never
    // far (JACK's clock and ours differ by far more, here: an unconverted moment would be caught).
    const int64_t taken = platform::microsecs();
    constexpr int64_t kNear = 250000;
    int64_t last = sent - kNear;
    for (const Expected& e : expected) {
        std::optional<MidiMessageTyp> m = MIDI::GetNextMessage(0);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->Typ, e.typ);
        EXPECT_EQ(m->Kanal, e.kanal);
        EXPECT_EQ(m->Note, e.note);
        EXPECT_EQ(m->Volume, e.volume);
        EXPECT_GE(m->Ankunft, last);
        EXPECT_LE(m->Ankunft, taken + kNear);
        last = m->Ankunft;
    }
    EXPECT_FALSE(MIDI::GetNextMessage(0));
    MIDI::Receive();  // the sysex message never shows up
    EXPECT_EQ(MIDI::IsAnyMessage(), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MidiJack, UnknownInputNameFallsBackOnlyAmongSeveralPorts) {
    {
        Keyboard only("keysOnly");
        MIDI::StartUp();
        IniClass::Schreiben("", "MIDI", "MidiInDevice", "Nowhere 3");
        MIDI::Receive();
        EXPECT_EQ(MIDI::InStarted, MIDI::GESCHEITERT);
        EXPECT_EQ(boxes, std::vector<std::string>{"NO MIDI IN POSSIBLE"});
        MIDI::Receive();  // no further attempt, no further box
        EXPECT_EQ(boxes.size(), 1u);
        MIDI::Stop();
        EXPECT_EQ(MIDI::InStarted, MIDI::BEREIT);
    }
    boxes.clear();
    MIDI::Close();
    Keyboard first("keysA"), second("keysB");
    MIDI::StartUp();
    MIDI::Receive();
    EXPECT_EQ(MIDI::InStarted, MIDI::OFFEN);
    EXPECT_TRUE(boxes.empty());
}

// The stored name of a port ends in the index the port had when it was chosen. Another device
// that starts first takes that index; the port is found all the same, by its device name.
TEST_F(MidiJack, StoredInputIsFoundByNameAfterAnotherSourceTookItsIndex) {
    Keyboard first("aSource"), second("bSource");
    Keyboard keys("keysByName");
    ASSERT_TRUE(first.out && second.out && keys.out);
    MIDI::StartUp();
    const std::string now = portOf("keysByName", false), other = portOf("aSource", false);
    ASSERT_NE(now, "");
    ASSERT_NE(now.substr(now.rfind(' ')), " 0") << "the server lists the keyboard first: port 0 hides the fault";
    // What was stored while the keyboard had the other source's index.
    const std::string stored = now.substr(0, now.rfind(' ')) + other.substr(other.rfind(' '));
    ASSERT_NE(stored, now);
    IniClass::Schreiben("", "MIDI", "MidiInDevice", stored);
    MIDI::Receive();
    ASSERT_EQ(MIDI::InStarted, MIDI::OFFEN);

    // Only the keyboard is heard. A cycle whose MIDI a loaded machine lost brings nothing: the
    // notes are played again, twice at most, each time on a connection that has carried a probe.
    std::vector<int> notes;
    for (int attempt = 0; attempt < 3 && notes.empty(); ++attempt) {
        waitUntilConnected(keys);
        first.out->send({0x90, 50, 100});
        second.out->send({0x90, 51, 100});
        keys.out->send({0x90, 61, 100});
        for (const int64_t until = platform::millisecs() + 5000;
             (notes.empty() || notes.back() != 61) && platform::millisecs() < until;) {
            MIDI::Receive();
            if (std::optional<MidiMessageTyp> m = MIDI::GetNextMessage(0)) notes.push_back(m->Note);
            else platform::sleepMs(2);
        }
    }
    EXPECT_EQ(notes, std::vector<int>{61});
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(IniClass::Lesen("", "MIDI", "MidiInDevice"), stored) << "the stored name keeps its form";
}

TEST_F(MidiJack, StoredOutputIsFoundByNameAfterAnotherTookItsIndex) {
    Listener first("aSynth"), second("bSynth"), synth("synthByName");
    ASSERT_TRUE(first.in && second.in && synth.in);
    MIDI::StartUp();
    const std::string now = portOf("synthByName", true), other = portOf("aSynth", true);
    ASSERT_NE(now, "");
    ASSERT_NE(now.substr(now.rfind(' ')), " 0") << "the server lists the synthesizer first: port 0 hides the fault";
    const std::string stored = now.substr(0, now.rfind(' ')) + other.substr(other.rfind(' '));
    IniClass::Schreiben("", "MIDI", "MidiOutDevice", stored);
    EXPECT_EQ(exchange(synth, stored, 1, [] { MIDI::SendNote(1, 65, 90); }), (std::vector<Bytes>{{0x90, 65, 90}}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MidiJack, FullResetEndsANoteThatSounds) {
    Listener synth("synthReset");
    MIDI::StartUp();
    soundtest::resetSoundState();
    Arrange(SoundUhr) = platform::millisecs;
    Arrange(SoundTyp::AudioViaMidi) = 1;
    std::vector<Bytes> got = exchange(synth, portOf("synthReset", true), 2, [] {
        Arrange(SoundTyp::StartZeit) = platform::millisecs() - 100;
        SoundTyp::AddSound(0, 60, 3, 90, 5000, 0);
        SoundTyp::CheckListe();
        SoundTyp::ResetListe(platform::millisecs(), 1);
        EXPECT_TRUE(SoundTyp::SoundListe.empty());
    });
    EXPECT_EQ(got, (std::vector<Bytes>{{0x92, 60, 90}, {0x92, 60, 0}}));
    Arrange(SoundTyp::AudioViaMidi) = 0;
}

TEST(AudioJack, DriverPlaysThroughARunningServer) {
    if (!getenv("VELLUMORE_JACK_TEST")) GTEST_SKIP() << "needs the JACK server of tests/scripts/midi_jack.sh";
    ASSERT_TRUE(platform::selectAudioDriver("freeaudio"));
    EXPECT_EQ(platform::currentAudioDriver(), "FreeAudio");
    platform::Mixer* mixer = platform::currentMixer();
    ASSERT_TRUE(mixer);
    std::printf("audio through a device: %d Hz, %.1f ms from due time to the output's buffer\n",
                mixer->sampleRate(), mixer->delayMicros() / 1000);
    AudioEar ear;
    ASSERT_TRUE(ear.listenTo("^VellumoreGrande:out_")) << "no output port of the program to listen to";
    for (const int64_t until = platform::millisecs() + 10000; ear.cycles < 2 && platform::millisecs() < until;)
        platform::sleepMs(5);
    ASSERT_GE(ear.cycles, 2) << "the listener's connection did not reach JACK's graph in 10 s";

    const int64_t now = platform::microsecs();
    platform::AudioChannel channel = platform::playSound(soundtest::constantSound(0.1f, 4800), now, true);
    EXPECT_NE(channel, platform::NoChannel);
    platform::setChannelVolume(channel, 0.5f, now);
    platform::setChannelPaused(channel, false, now);
    for (const int64_t until = platform::millisecs() + 10000; !ear.heard && platform::millisecs() < until;)
        platform::sleepMs(5);
    EXPECT_TRUE(ear.heard) << "the sound did not come out of the program's output port in 10 s";
    EXPECT_EQ(mixer->droppedCommands(), 0u);
    platform::selectAudioDriver("NULL");
    EXPECT_TRUE(platform::audioIsSilent());
}

TEST(AudioJack, TheOutputAndTheMidiInputShareTheProgramsOneClient) {
    // The server runs one process call of the program per cycle: the audio output's ports and the
    // program's MIDI input and output ports sit on one client, and no other client of the program
    // is there.
    if (!getenv("VELLUMORE_JACK_TEST")) GTEST_SKIP() << "needs the JACK server of tests/scripts/midi_jack.sh";
    platform::setMessageBoxHook([](const std::string&) {});
    Keyboard keys("keysShared");
    Listener synth("synthShared");
    ASSERT_TRUE(platform::selectAudioDriver("FreeAudio"));
    MIDI::Close();
    MIDI::StartUp();
    for (int i = 0;; ++i) {
        const std::string name = MIDI::ListInDevices(i);
        ASSERT_NE(name, "") << "the keyboard's port is not listed";
        if (name.rfind("keysShared:", 0) == 0) {
            MIDI::InAuf(name);
            break;
        }
    }
    ASSERT_EQ(MIDI::InStarted, MIDI::OFFEN);
    for (int i = 0;; ++i) {
        const std::string name = MIDI::ListOutDevices(i);
        ASSERT_NE(name, "") << "the synthesizer's port is not listed";
        if (name.rfind("synthShared:", 0) == 0) {
            MIDI::OutAuf(name);
            break;
        }
    }
    ASSERT_EQ(MIDI::OutStarted, MIDI::OFFEN);

    jack_status_t status;
    jack_client_t* probe = jack_client_open("probe", JackNoStartServer, &status);
    ASSERT_TRUE(probe);
    std::vector<std::string> ports;
    if (const char** names = jack_get_ports(probe, "^VellumoreGrande", nullptr, 0)) {
        for (const char** p = names; *p; ++p) ports.emplace_back(*p);
        jack_free(names);
    }
    jack_client_close(probe);
    std::sort(ports.begin(), ports.end());
    EXPECT_EQ(ports, (std::vector<std::string>{"VellumoreGrande:VellumoreGrande Input",
                                               "VellumoreGrande:VellumoreGrande Output", "VellumoreGrande:out_1",
                                               "VellumoreGrande:out_2"}));

    // Closing either leaves the other working: the input goes on taking messages.
    platform::selectAudioDriver("NULL");
    bool arrived = false;
    for (const int64_t until = platform::millisecs() + 5000; !arrived && platform::millisecs() < until;) {
        keys.out->send({0x90, 60, 100});
        platform::sleepMs(20);
        MIDI::Receive();
        arrived = MIDI::IsAnyMessage() > 0;
    }
    EXPECT_TRUE(arrived);

    // Closed, the audio output's ports, and stopped, the MIDI ports stay the client's without
    // connections (a port unregistered while the client runs can crash it), and no list of ports
    // to choose from offers them.
    MIDI::Stop();
    probe = jack_client_open("probe", JackNoStartServer, &status);
    ASSERT_TRUE(probe);
    for (const char* name : {"VellumoreGrande:out_1", "VellumoreGrande:out_2", "VellumoreGrande:VellumoreGrande Input",
                             "VellumoreGrande:VellumoreGrande Output"}) {
        jack_port_t* port = jack_port_by_name(probe, name);
        EXPECT_TRUE(port) << name;
        if (port) EXPECT_EQ(jack_port_connected(port), 0) << name;
    }
    jack_client_close(probe);
    for (int i = 0; !MIDI::ListInDevices(i).empty(); ++i)
        EXPECT_NE(MIDI::ListInDevices(i).rfind("VellumoreGrande:", 0), 0u) << MIDI::ListInDevices(i);
    for (int i = 0; !MIDI::ListOutDevices(i).empty(); ++i)
        EXPECT_NE(MIDI::ListOutDevices(i).rfind("VellumoreGrande:", 0), 0u) << MIDI::ListOutDevices(i);
    MIDI::Close();
    platform::setMessageBoxHook(nullptr);
}
