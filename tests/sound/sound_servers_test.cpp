// The program with sound servers that go away and come back, each a server of the test's own: a
// JACK server killed and started again, or stopped (SIGSTOP) while the program closes and opens
// its ports; a PulseAudio server ended and started again, or stopped while the driver is chosen.
// The program's timer ticks are played by calling what they call (WatchSoundServers).
// tests/scripts/sound_servers.sh runs these with VELLUMORE_SERVER_TEST=1, one at a time; without it
// they are skipped.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/internal/server_calls.h"
#include "platform/audio/sound_library_messages.h"
#include "platform/audio/sound_servers.h"
#include "platform/events/clock.h"
#include "platform/gadgets/message_box.h"
#include "server_process.h"
#include "settings/ini_store.h"
#include "sink_monitor.h"
#include "sound/midi.h"
#include "sound/sound_servers.h"
#include "jack_test_clients.h"
#include "sound_test_support.h"

namespace {

using jacktest::AudioEar;
using jacktest::Keyboard;
using jacktest::Listener;
using platform::ServerNews;
using platform::SoundServer;
using News = std::pair<SoundServer, ServerNews>;

bool serverTest() { return getenv("VELLUMORE_SERVER_TEST") != nullptr; }

// An environment variable set for the life of the object; the old value comes back.
class Variable {
public:
    Variable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~Variable() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The timer's ticks, as the window runs them (every 4 ms), until `done` says so; false when it
// does not within `ms`.
bool ticksUntil(const std::function<bool()>& done, int ms) {
    for (const int64_t until = platform::millisecs() + ms; platform::millisecs() < until; platform::sleepMs(4)) {
        WatchSoundServers();
        if (done()) return true;
    }
    return false;
}
void ticksFor(int ms) {
    ticksUntil([] { return false; }, ms);
}

// Lets a stopped server go on after a long while, should a call of the test wait for it; says
// whether it had to.
class Watchdog {
public:
    Watchdog(const soundtest::ServerProcess& server, int ms)
        : thread_([this, &server, ms] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!called_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return off_; })) {
                  fired_ = true;
                  server.signal(SIGCONT);
              }
          }) {}
    ~Watchdog() { callOff(); }
    // True when it had let the server go on.
    bool callOff() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            off_ = true;
        }
        called_.notify_all();
        if (thread_.joinable()) thread_.join();
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable called_;
    bool off_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

// The milliseconds a call took.
int64_t timed(const std::function<void()>& call) {
    const int64_t start = platform::millisecs();
    call();
    return platform::millisecs() - start;
}

// A note sent through the program's MIDI output reaches the synthesizer; notes are sent again
// until one does (JACK takes a new connection into its graph some cycles later).
bool noteArrives(Listener& synth, int note) {
    platform::MidiInputMessage message;
    for (int attempt = 0; attempt < 50; ++attempt) {
        MIDI::SendNote(1, note, 100);
        for (const int64_t until = platform::millisecs() + 200; platform::millisecs() < until;) {
            if (!synth.in->takeMessage(message)) platform::sleepMs(2);
            else if (message.bytes == jacktest::Bytes{0x90, static_cast<unsigned char>(note), 100}) return true;
        }
    }
    return false;
}

// A note of the keyboard reaches the program's MIDI input, polled as a run polls it.
bool keyArrives(Keyboard& keys, int note) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        keys.out->send({0x90, static_cast<unsigned char>(note), 100});
        for (const int64_t until = platform::millisecs() + 200; platform::millisecs() < until;) {
            MIDI::Receive();
            if (const std::optional<MidiMessageTyp> m = MIDI::GetNextMessage(0)) {
                if (m->Typ == 9 && m->Note == note) return true;
            } else {
                platform::sleepMs(2);
            }
        }
    }
    return false;
}

// A sound played now comes out of the program's JACK audio output.
bool soundHeardOnJack() {
    AudioEar ear;
    if (!ear.listenTo("^VellumoreGrande:out_")) return false;
    for (const int64_t until = platform::millisecs() + 10000; ear.cycles < 2 && platform::millisecs() < until;)
        platform::sleepMs(5);
    platform::playSound(soundtest::constantSound(0.1f, 4800), platform::microsecs(), false);
    for (const int64_t until = platform::millisecs() + 10000; !ear.heard && platform::millisecs() < until;)
        platform::sleepMs(5);
    return ear.heard;
}

// The names of the program's ports on the server.
std::vector<std::string> programPorts() {
    std::vector<std::string> ports;
    jack_status_t status;
    jack_client_t* probe = jack_client_open("probe", JackNoStartServer, &status);
    if (!probe) return ports;
    if (const char** names = jack_get_ports(probe, "^VellumoreGrande", nullptr, 0)) {
        for (const char** p = names; *p; ++p) ports.emplace_back(*p);
        jack_free(names);
    }
    jack_client_close(probe);
    std::sort(ports.begin(), ports.end());
    return ports;
}

// What the program said of its servers, and the message boxes it showed, while a test runs.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!serverTest()) GTEST_SKIP() << "needs tests/scripts/sound_servers.sh, which lets the tests run servers";
        platform::setMessageBoxHook([this](const std::string& text) { boxes.push_back(text); });
        platform::soundServerNews.install([this](SoundServer server, ServerNews what) { news.push_back({server, what}); });
        MIDI::Close();
        platform::selectAudioDriver("NULL");
        folder = std::filesystem::temp_directory_path() / ("vellumore-servers-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        platform::selectAudioDriver("NULL");
        MIDI::Close();
        platform::soundServerNews.remove();
        platform::setMessageBoxHook(nullptr);
        if (server) server->stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    size_t count(SoundServer server, ServerNews what) const {
        return size_t(std::count(news.begin(), news.end(), News{server, what}));
    }

    std::filesystem::path folder;
    std::unique_ptr<soundtest::ServerProcess> server;
    std::vector<News> news;
    std::vector<std::string> boxes;
};

class JackServerLife : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (IsSkipped()) return;
        const std::string name = "vellumore-life-" + std::to_string(getpid());
        jackServer.emplace("JACK_DEFAULT_SERVER", name);
        server = std::make_unique<soundtest::ServerProcess>(
            std::vector<std::string>{"jackd", "-n", name, "--no-realtime", "-t", "5000", "-d", "dummy", "-r", "48000",
                                     "-p", "256"},
            (folder / "jackd.log").string());
        ASSERT_TRUE(startServer()) << server->logTail();
    }
    void TearDown() override {
        ServerTest::TearDown();
        jackServer.reset();
    }
    bool startServer() {
        if (!server->start()) return false;
        platform::quietSoundLibraries();  // JACK's reports of the server not there yet
        for (const int64_t until = platform::millisecs() + 20000; platform::millisecs() < until; platform::sleepMs(50)) {
            jack_status_t status;
            if (jack_client_t* probe = jack_client_open("probe", JackNoStartServer, &status)) {
                jack_client_close(probe);
                return true;
            }
        }
        return false;
    }
    // The program plays on JACK: sound through its audio output (no PulseAudio server is found),
    // notes to the synthesizer, taps from the keyboard, each port opened by its stored name.
    void playOnJack(Listener& synth, Keyboard& keys) {
        ASSERT_TRUE(synth.in && keys.out);
        ASSERT_TRUE(platform::selectAudioDriver("FreeAudio"));
        MIDI::StartUp();
        IniClass::Schreiben("", "MIDI", "MidiOutDevice", jacktest::listedPort("synth", true));
        IniClass::Schreiben("", "MIDI", "MidiInDevice", jacktest::listedPort("keys", false));
        ASSERT_TRUE(noteArrives(synth, 60));
        ASSERT_TRUE(keyArrives(keys, 61));
        news.clear();  // a busy machine's server may have answered the set-up late
    }

    Variable noPulse{"PULSE_SERVER", "unix:/nonexistent/vellumore-" + std::to_string(getpid())};
    std::optional<Variable> jackServer;
};

}  // namespace

TEST_F(JackServerLife, TheProgramComesBackAfterItsServerWasKilled) {
    {
        Listener synth("synth");
        Keyboard keys("keys");
        playOnJack(synth, keys);

        server->kill();
        ASSERT_TRUE(ticksUntil([&] { return !news.empty(); }, 10000)) << "the program did not notice its server's end";
        EXPECT_EQ(news, (std::vector<News>{{SoundServer::Jack, ServerNews::Gone}}));
        EXPECT_TRUE(platform::audioIsSilent());
        EXPECT_EQ(MIDI::OutStarted, MIDI::KEIN_CLIENT);
        EXPECT_EQ(MIDI::InStarted, MIDI::KEIN_CLIENT);

        // While the server is away, a run's notes and polls, its close and a driver chosen again
        // say nothing and make nothing; the tries to come back say nothing either.
        MIDI::SendNote(1, 62, 100);
        MIDI::Receive();
        MIDI::Stop();
        MIDI::StartUp();
        EXPECT_EQ(MIDI::ListOutDevices(0), "");
        EXPECT_FALSE(platform::selectAudioDriver("FreeAudio"));
        ticksFor(2500);
        EXPECT_EQ(news.size(), 1u);
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    }  // the synthesizer and the keyboard went with the server

    ASSERT_TRUE(startServer()) << server->logTail();
    const int64_t back = platform::millisecs();
    ASSERT_TRUE(ticksUntil([] { return !platform::audioIsSilent() && MIDI::OutStarted == MIDI::KEIN_PORT &&
                                       MIDI::InStarted == MIDI::KEIN_PORT; },
                           30000))
        << "the audio output and the MIDI clients did not come back with the server";
    std::printf("the program's audio output and MIDI clients were back %lld ms after the server answered\n",
                static_cast<long long>(platform::millisecs() - back));
    EXPECT_EQ(platform::currentAudioDriver(), "FreeAudio");
    EXPECT_TRUE(soundHeardOnJack()) << "the sound did not come out of the program's output port in 10 s";

    // The other programs come back after the server: the ports open by their stored names at the
    // next note and poll.
    Listener synth("synth");
    Keyboard keys("keys");
    ASSERT_TRUE(ticksUntil([] { return MIDI::OutStarted == MIDI::BEREIT && MIDI::InStarted == MIDI::BEREIT; }, 20000));
    EXPECT_TRUE(noteArrives(synth, 64));
    EXPECT_TRUE(keyArrives(keys, 65));
    EXPECT_EQ(programPorts(), (std::vector<std::string>{"VellumoreGrande:VellumoreGrande Input",
                                                        "VellumoreGrande:VellumoreGrande Output",
                                                        "VellumoreGrande:out_1", "VellumoreGrande:out_2"}));
    // Said once; a server that answers late on a busy machine may be said to, besides.
    EXPECT_EQ(count(SoundServer::Jack, ServerNews::Gone), 1u);
    EXPECT_EQ(count(SoundServer::Jack, ServerNews::Gone) + count(SoundServer::Jack, ServerNews::NotAnswering),
              news.size());
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(JackServerLife, AStoppedServerHoldsUpNoCallForLong) {
    Listener synth("synth");
    Keyboard keys("keys");
    playOnJack(synth, keys);

    server->signal(SIGSTOP);
    Watchdog watchdog(*server, 20000);
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"a run closed (all notes off, the MIDI ports disconnected)", [] { MIDI::Stop(); }},
        {"the MIDI output opened again at a note", [] { MIDI::SendNote(1, 66, 100); }},
        {"the MIDI input opened again at a poll", [] { MIDI::Receive(); }},
        {"the audio driver chosen again", [] { platform::selectAudioDriver("FreeAudio"); }},
        {"the MIDI clients closed and made again", [] {
             MIDI::Close();
             MIDI::StartUp();
         }},
    };
    std::string figures;
    for (const auto& [what, call] : calls) figures += "  " + std::string(what) + ": " + std::to_string(timed(call)) + " ms\n";
    ticksFor(100);
    const bool held = watchdog.callOff();
    server->signal(SIGCONT);
    std::printf("while the JACK server was stopped:\n%s", figures.c_str());
    EXPECT_FALSE(held) << "a call waited for the stopped server until the test let it go on:\n" << figures;
    EXPECT_EQ(news, (std::vector<News>{{SoundServer::Jack, ServerNews::NotAnswering}}));

    // Once the server goes on, what was asked of it is done.
    ASSERT_TRUE(ticksUntil([] { return !platform::ServerCalls::jack().behind(); }, 20000));
    IniClass::Schreiben("", "MIDI", "MidiOutDevice", jacktest::listedPort("synth", true));
    IniClass::Schreiben("", "MIDI", "MidiInDevice", jacktest::listedPort("keys", false));
    EXPECT_TRUE(noteArrives(synth, 68));
    EXPECT_TRUE(keyArrives(keys, 69));
    EXPECT_TRUE(soundHeardOnJack());
    EXPECT_EQ(count(SoundServer::Jack, ServerNews::Gone), 0u);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(JackServerLife, APortThatTheStoppedServerDoesNotMakeIsNoFaultOfThePort) {
    // The first note of a run asks the server for the output's port, which the stopped server
    // does not make in time: nothing is said of the port, the run goes on, and the port is made
    // and opened once the server goes on.
    Listener synth("synth");
    MIDI::StartUp();
    IniClass::Schreiben("", "MIDI", "MidiOutDevice", jacktest::listedPort("synth", true));
    ASSERT_EQ(MIDI::OutStarted, MIDI::BEREIT);
    news.clear();  // a busy machine's server may have answered the set-up late
    server->signal(SIGSTOP);
    Watchdog watchdog(*server, 20000);
    const int64_t first = timed([] { MIDI::SendNote(1, 60, 100); });
    const int64_t second = timed([] { MIDI::SendNote(1, 62, 100); });
    ticksFor(100);
    const bool held = watchdog.callOff();
    server->signal(SIGCONT);
    std::printf("while the JACK server was stopped, the first note of a run took %lld ms, the next %lld ms\n",
                static_cast<long long>(first), static_cast<long long>(second));
    EXPECT_FALSE(held) << "a note waited for the stopped server until the test let it go on";
    EXPECT_EQ(MIDI::OutStarted, MIDI::BEREIT);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(news, (std::vector<News>{{SoundServer::Jack, ServerNews::NotAnswering}}));

    ASSERT_TRUE(ticksUntil([] { return !platform::ServerCalls::jack().behind(); }, 20000));
    EXPECT_TRUE(noteArrives(synth, 64));
    EXPECT_EQ(MIDI::OutStarted, MIDI::OFFEN);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

namespace {

class PulseServerLife : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (IsSkipped()) return;
        const std::string socket = (folder / "native").string();
        pulseServer.emplace("PULSE_SERVER", "unix:" + socket);
        sink.emplace("PULSE_SINK", "tests");
        server = std::make_unique<soundtest::ServerProcess>(
            std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                     "-L", "module-null-sink sink_name=tests format=float32le channels=2 rate=44100",
                                     "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket},
            (folder / "pulseaudio.log").string());
        ASSERT_TRUE(startServer()) << server->logTail();
    }
    void TearDown() override {
        ServerTest::TearDown();
        sink.reset();
        pulseServer.reset();
    }
    bool startServer() {
        if (!server->start()) return false;
        for (const int64_t until = platform::millisecs() + 20000; platform::millisecs() < until; platform::sleepMs(50))
            if (soundtest::SinkMonitor().open()) return true;
        return false;
    }
    // A sound played now reaches the server's sink.
    static bool soundHeardOnSink() {
        soundtest::SinkMonitor monitor;
        if (!monitor.open()) return false;
        for (int attempt = 0; attempt < 10; ++attempt) {
            platform::playSound(soundtest::constantSound(0.1f, 4410, 44100), platform::microsecs(), false);
            if (monitor.hears(0.02f, 2)) return true;
        }
        return false;
    }

    std::optional<Variable> pulseServer, sink;
};

}  // namespace

TEST_F(PulseServerLife, TheStreamComesBackAfterItsServerWasEnded) {
    ASSERT_TRUE(platform::selectAudioDriver("FreeAudio"));
    ASSERT_TRUE(soundHeardOnSink());
    news.clear();  // a busy machine's server may have answered the set-up late

    server->stop();
    ASSERT_TRUE(ticksUntil([&] { return !news.empty(); }, 10000)) << "the program did not notice its server's end";
    EXPECT_EQ(news, (std::vector<News>{{SoundServer::PulseAudio, ServerNews::Gone}}));
    EXPECT_TRUE(platform::audioIsSilent());
    EXPECT_EQ(platform::playSound(soundtest::constantSound(0.1f, 441, 44100), platform::microsecs(), false),
              platform::NoChannel);
    ticksFor(2500);  // tries to come back, which say nothing

    ASSERT_TRUE(startServer()) << server->logTail();
    const int64_t back = platform::millisecs();
    ASSERT_TRUE(ticksUntil([] { return !platform::audioIsSilent(); }, 30000)) << "the stream did not come back";
    std::printf("the program's stream was back %lld ms after the server answered\n",
                static_cast<long long>(platform::millisecs() - back));
    EXPECT_EQ(platform::currentAudioDriver(), "FreeAudio");
    EXPECT_TRUE(soundHeardOnSink()) << "the sound did not reach the server's sink";
    EXPECT_EQ(count(SoundServer::PulseAudio, ServerNews::Gone), 1u);
    EXPECT_EQ(count(SoundServer::Jack, ServerNews::Gone) + count(SoundServer::Jack, ServerNews::NotAnswering), 0u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PulseServerLife, AStoppedServerHoldsUpNoChoiceOfTheDriver) {
    server->signal(SIGSTOP);
    bool chosen = false;
    int64_t took = 0;
    bool held = false;
    {
        Watchdog watchdog(*server, 20000);
        took = timed([&] { chosen = platform::selectAudioDriver("FreeAudio"); });
        ticksFor(100);
        held = watchdog.callOff();
    }
    server->signal(SIGCONT);
    std::printf("while the PulseAudio server was stopped, choosing the driver took %lld ms\n",
                static_cast<long long>(took));
    EXPECT_FALSE(held) << "choosing the driver waited for the stopped server until the test let it go on";
    EXPECT_TRUE(chosen) << "a server that is there but does not answer yet is the output all the same";
    EXPECT_EQ(news, (std::vector<News>{{SoundServer::PulseAudio, ServerNews::NotAnswering}}));
    EXPECT_TRUE(soundHeardOnSink()) << "the stream did not play once the server went on";
    EXPECT_EQ(count(SoundServer::PulseAudio, ServerNews::Gone), 0u);
    EXPECT_TRUE(boxes.empty());
}
