// MIDI taps against the moments they were played at.
//
//   bench_midi_tap_timing [seconds] [configurations...]      (30 s; 128 1024 alsa)
//
// A number: a JACK server of its own with the dummy driver at 48 kHz and that period, and
// jack_metro on it. A JACK MIDI client of the bench (the keyboard) plays note-ons into the
// program's MIDI input, each at an exact frame of a cycle (not at the cycle's start), and the
// moment the program gives each tap is compared with that frame's time by JACK's own
// frame-to-time mapping, on the program's clock. The program runs as it does in a practice run:
// its audio output on the server playing clicks (80 a minute) and its MIDI input polled every
// 10 ms, each poll moving at most one message. A listener of the bench hears the clicks in the
// server's frames, and the keyboard taps once more one period after each, at the same place in
// its cycle: the moment the program gives such a tap is compared with that click's due time, the
// output's delay and the period (the target: a tap on a heard click is timed on it). Half way
// through, the whole server is held for 20 ms once (its timeline moves and JACK resets its
// timer); the taps of the 3 s after it are shown apart. Before the program starts, the server
// runs as long with jack_metro and the idle keyboard alone, and the cycles lost in each half are
// counted: cycles with an xrun report (the server reports a cycle once for each client that was
// not finished in it), the reports, and the clients not finished by client and state (running:
// still at work; waiting: not begun, as a client before it in the graph was late).
//
// alsa: the same through the ALSA sequencer, the MIDI system a desktop user's program opens
// first: a sequencer client of the bench schedules note-ons on a queue of its own at exact real
// times, and the moment the program gives each tap is compared with that time on the program's
// clock. It needs the kernel's sequencer (/dev/snd/seq, with snd-seq-dummy or any device).
//
// Every tap carries its own note and velocity, so a tap that is lost is known by name. Printed:
// taps, the error of their moments (mean, standard deviation, largest), the taps lost (and of them
// the ones JACK delivered to the program), and the cycles lost.
#include <alsa/asoundlib.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/events/clock.h"
#include "platform/audio/jack_clock.h"
#include "platform/midi/internal/jack_midi_input.h"
#include "platform/gadgets/message_box.h"
#include "platform/audio/mixer.h"
#include "sound/midi.h"
#include "sound/sound_queue.h"
#include "support/jack_midi_frames.h"
#include "support/servers.h"

using namespace benchsupport;

namespace {

constexpr double kTargetMs = 0.1;

// Tap number k as a note-on of its own: note and velocity name it.
unsigned char noteOf(int k) { return static_cast<unsigned char>(36 + k % 48); }
unsigned char velocityOf(int k) { return static_cast<unsigned char>(1 + (k / 48) % 127); }
int tapOf(unsigned char note, unsigned char velocity) { return (velocity - 1) * 48 + (note - 36); }

// The spacing of the taps: 100 to 300 ms, so that they fall anywhere in a cycle.
struct Spacing {
    uint32_t seed = 12345;
    int64_t nextMicros() {
        seed = seed * 1664525u + 1013904223u;
        return 100000 + int64_t(seed >> 8) % 200000;
    }
};

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one.empty() ? "?" : one;
}

constexpr int kClickNote = 81;       // the first metronome note of the shipped settings
constexpr float kClickLevel = 0.5f;
constexpr int kClickMs = 750;        // 80 a minute
constexpr int kStallMicros = 20000;  // the server held once in mid-run

struct Result {
    int played = 0, taken = 0;
    std::vector<int> lost;  // the taps that never reached the program
    std::vector<std::pair<int, double>> wide;  // the taps off by more than the target, and by how much (ms)
    double mean = 0, sd = 0, largest = 0;
    uint64_t delivered = 0, dropped = 0;  // JACK only: what JACK handed to the program, and it dropped
};

// The program's side, as its timer does in a run: a poll every 10 ms that moves at most one
// message, until `until`; each note-on's moment by its tap number.
std::map<int, int64_t> pollProgram(int64_t untilMs) {
    std::map<int, int64_t> moments;
    while (platform::millisecs() < untilMs) {
        SoundTyp::CheckListe();  // the clicks, where a run plays them
        MIDI::Receive();
        while (std::optional<MidiMessageTyp> m = MIDI::GetNextMessage(0))
            if (m->Typ == 9 && m->Volume > 0) moments[tapOf(static_cast<unsigned char>(m->Note), static_cast<unsigned char>(m->Volume))] = m->Ankunft;
        platform::sleepMs(10);
    }
    return moments;
}

// The errors of the taps against their true moments, and the taps lost.
void compare(const std::vector<int64_t>& truth, const std::map<int, int64_t>& taken, Result& r) {
    std::vector<double> errors;
    for (int k = 0; k < int(truth.size()); ++k) {
        auto found = taken.find(k);
        if (found == taken.end()) {
            r.lost.push_back(k);
            continue;
        }
        errors.push_back(double(found->second - truth[size_t(k)]) / 1000.0);
        if (std::fabs(errors.back()) > kTargetMs) r.wide.emplace_back(k, errors.back());
    }
    r.played = int(truth.size());
    r.taken = int(errors.size());
    for (double v : errors) r.mean += v;
    if (!errors.empty()) r.mean /= double(errors.size());
    for (double v : errors) {
        r.sd += (v - r.mean) * (v - r.mean);
        r.largest = std::max(r.largest, std::fabs(v));
    }
    if (!errors.empty()) r.sd = std::sqrt(r.sd / double(errors.size()));
}

bool openProgramInput(const std::string& client) {
    MIDI::Close();
    MIDI::StartUp();
    std::string port;
    for (int i = 0; port.empty(); ++i) {
        const std::string name = MIDI::ListInDevices(i);
        if (name.empty()) break;
        if (name.rfind(client, 0) == 0) port = name;
    }
    if (!port.empty()) MIDI::InAuf(port);
    return !port.empty() && MIDI::InStarted == MIDI::OFFEN;
}

void printResult(const Result& r) {
    std::printf("  %d taps played, %d taken, %zu lost", r.played, r.taken, r.lost.size());
    for (size_t i = 0; i < r.lost.size() && i < 8; ++i) std::printf("%s#%d", i ? " " : " (", r.lost[i]);
    std::printf("%s\n", r.lost.empty() ? "" : r.lost.size() > 8 ? " ...)" : ")");
    std::printf("  error of the tap's moment against its true moment: mean %+.4f ms  sd %.4f ms  largest %.4f ms\n",
                r.mean, r.sd, r.largest);
    if (r.wide.empty()) return;
    std::printf("  taps off by more than %.1f ms:", kTargetMs);
    for (size_t i = 0; i < r.wide.size() && i < 8; ++i) std::printf(" #%d %+.3f", r.wide[i].first, r.wide[i].second);
    std::printf("%s\n", r.wide.size() > 8 ? " ..." : "");
}

// --- JACK -------------------------------------------------------------------------------------

// The keyboard: note-ons at frames that fall anywhere in a cycle, each at the moment its frame
// has by JACK's mapping.
struct Keyboard {
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    std::atomic<bool> playing{false};
    std::atomic<long> xruns{0};
    jack_nframes_t next = 0;
    bool scheduled = false;
    Spacing spacing;
    int played = 0;
    std::mutex mutex;
    std::vector<int64_t> moments;  // per tap: its frame's time on the program clock (microseconds)
    std::vector<jack_nframes_t> frames;  // per tap: its frame
    std::vector<int> onClick;  // per tap: the click (counted from 1) one period before it, or -1
    // From the listener: the frame of the click it heard last (0 when taken), and how many it heard.
    std::atomic<jack_nframes_t> heardClick{0};
    std::atomic<int> heardCount{0};
    long late = 0;                 // taps whose frame had passed when their cycle came (a lost cycle)
    // Cycles with an xrun report: the server reports a cycle once for every client that was not
    // finished in it, so reports from the same cycle count once.
    std::atomic<long> lostCycles{0};
    std::atomic<jack_nframes_t> lastXrunFrame{0};
    jack_nframes_t period = 0;

    static int xrun(void* self) {
        auto* k = static_cast<Keyboard*>(self);
        k->xruns.fetch_add(1);
        const jack_nframes_t frame = jack_last_frame_time(k->client);
        if (k->lostCycles.load() == 0 || jack_nframes_t(frame - k->lastXrunFrame.load()) > 2 * k->period)
            k->lostCycles.fetch_add(1);
        k->lastXrunFrame.store(frame);
        return 0;
    }

    bool open() {
        if (!openMidiClient("bench keyboard", "out", JackPortIsOutput, &Keyboard::process, this, client, port))
            return false;
        period = jack_get_buffer_size(client);
        jack_set_xrun_callback(client, &Keyboard::xrun, this);
        moments.reserve(100000);
        frames.reserve(100000);
        onClick.reserve(100000);
        return jack_activate(client) == 0;
    }
    void close() {
        if (client) jack_client_close(client);
        client = nullptr;
    }
    static int process(jack_nframes_t n, void* self) {
        auto* k = static_cast<Keyboard*>(self);
        void* buffer = jack_port_get_buffer(k->port, n);
        jack_midi_clear_buffer(buffer);
        const jack_nframes_t first = jack_last_frame_time(k->client);
        if (!k->playing.load()) {
            k->scheduled = false;
            return 0;
        }
        if (!k->scheduled) {
            k->next = first + 24000;
            k->scheduled = true;
        }
        const int64_t offset = platform::jackClockOffsetNanos();
        // A tap one period after the click the listener heard last, at the same place in its cycle.
        const jack_nframes_t click = k->heardClick.exchange(0);
        jack_nframes_t clickAt = click ? click + n - first : n;
        if (click && int32_t(clickAt) < 0) clickAt = n;  // a cycle was lost in between: none
        auto write = [&](jack_nframes_t at, int onClick) {
            const unsigned char bytes[3] = {0x90, noteOf(k->played), velocityOf(k->played)};
            if (jack_midi_event_write(buffer, at, bytes, 3) != 0) return;
            std::lock_guard<std::mutex> lock(k->mutex);
            k->moments.push_back(platform::jackToProgramMicros(jack_frames_to_time(k->client, first + at), offset));
            k->frames.push_back(first + at);
            k->onClick.push_back(onClick);
            ++k->played;
        };
        bool late = false;
        for (int64_t offset; (offset = offsetInCycle(k->next, first, n, late)) >= 0;) {
            const jack_nframes_t at = jack_nframes_t(offset);
            if (late) ++k->late;
            if (clickAt <= at) {
                write(clickAt, k->heardCount.load());
                clickAt = n;
            }
            write(at, -1);
            k->next += jack_nframes_t(k->spacing.nextMicros() * 48 / 1000);
        }
        if (clickAt < n) write(clickAt, k->heardCount.load());
        return 0;
    }
};

// Hears the program's output in the server's frames: the frame of each click.
struct Listener {
    Keyboard* keyboard = nullptr;  // told of each click, to tap on it
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    std::mutex mutex;
    std::vector<jack_nframes_t> clicks;
    bool quiet = true;

    bool open() {
        jack_status_t status;
        client = jack_client_open("bench listener", JackNoStartServer, &status);
        if (!client) return false;
        port = jack_port_register(client, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(client, &Listener::process, this);
        return port && jack_activate(client) == 0;
    }
    void close() {
        if (client) jack_client_close(client);
        client = nullptr;
    }
    static int process(jack_nframes_t n, void* self) {
        auto* l = static_cast<Listener*>(self);
        const auto* in = static_cast<const float*>(jack_port_get_buffer(l->port, n));
        const jack_nframes_t first = jack_last_frame_time(l->client);
        for (jack_nframes_t i = 0; i < n; ++i) {
            const bool loud = in[i] > kClickLevel / 2;
            if (loud && l->quiet) {
                std::lock_guard<std::mutex> lock(l->mutex);
                l->clicks.push_back(first + i);
                if (l->keyboard) {
                    l->keyboard->heardCount.store(int(l->clicks.size()));
                    l->keyboard->heardClick.store(first + i);
                }
            }
            l->quiet = !loud;
        }
        return 0;
    }
};

// The program's clicks, one every kClickMs from `startMs` on the program's millisecond clock: the
// metronome note on the drum channel, its sample a single frame.
void queueClicks(int seconds, int64_t startMs) {
    auto click = std::make_shared<platform::SoundSample>();
    click->rate = 48000;
    click->frames.assign(4800, 0.0f);
    click->frames[0] = kClickLevel;
    Arrange(SoundTyp::zqAudio[kClickNote]) = click;
    Arrange(SoundTyp::AudioViaMidi) = 0;
    Arrange(SoundTyp::DrumRamStart) = 35;
    Arrange(SoundTyp::DrumRamEnd) = 83;
    Arrange(SoundTyp::DrumNrOffset) = 0;
    SoundTyp::ResetListe(startMs, 1);
    for (int beat = 0; beat < seconds * 1000 / kClickMs; ++beat)
        SoundTyp::AddSound(int64_t(beat) * kClickMs, kClickNote, 10, 127, 0, 0);
}

// The taps played one period after a click was heard, against that click: its due time, the
// output's delay and the period. Those within `aroundMicros` after `stallMicros` besides.
struct HeardResult {
    int taps = 0, around = 0;
    double largest = 0, largestAround = 0, mean = 0, sd = 0;
};
HeardResult againstHeard(const std::vector<jack_nframes_t>& tapFrames, const std::vector<int>& onClick,
                         const std::map<int, int64_t>& taken, const std::vector<jack_nframes_t>& clicks,
                         int64_t startMs, double delayMicros, int64_t stallMicros, int64_t aroundMicros) {
    HeardResult r;
    if (clicks.empty()) return r;
    std::vector<double> errors;
    for (const auto& [tap, moment] : taken) {
        if (tap < 0 || size_t(tap) >= tapFrames.size()) continue;
        const jack_nframes_t frame = tapFrames[size_t(tap)];
        if (onClick[size_t(tap)] <= 0 || size_t(onClick[size_t(tap)]) > clicks.size()) continue;
        const size_t k = size_t(onClick[size_t(tap)] - 1);
        // Its beat: the clicks are kClickMs apart from the first one on (a click lost with a cycle
        // leaves a gap).
        const int64_t beat = std::llround(double(int32_t(clicks[k] - clicks[0])) / 48.0 / kClickMs);
        const double expected = double(startMs + beat * kClickMs) * 1000 + delayMicros +
                                double(int32_t(frame - clicks[k])) * 1e6 / 48000;
        const double error = (double(moment) - expected) / 1000;
        errors.push_back(error);
        r.largest = std::max(r.largest, std::fabs(error));
        if (stallMicros > 0 && moment >= stallMicros && moment < stallMicros + aroundMicros) {
            ++r.around;
            r.largestAround = std::max(r.largestAround, std::fabs(error));
        }
    }
    r.taps = int(errors.size());
    for (double e : errors) r.mean += e;
    if (!errors.empty()) r.mean /= double(errors.size());
    for (double e : errors) r.sd += (e - r.mean) * (e - r.mean);
    if (!errors.empty()) r.sd = std::sqrt(r.sd / double(errors.size()));
    return r;
}

// The server's reports of clients that were not finished in a cycle, by client, from this line
// of its log on.
std::map<std::string, int> notFinished(const std::string& log, size_t fromLine, size_t* lines) {
    std::map<std::string, int> byClient;
    std::ifstream in(log);
    std::string line;
    size_t number = 0;
    const std::string mark = "client = ";
    while (std::getline(in, line)) {
        if (number++ < fromLine) continue;
        const size_t at = line.find(mark);
        if (line.find("was not finished") == std::string::npos || at == std::string::npos) continue;
        const size_t end = line.find(" was not finished", at);
        // Running: the client itself was still at work. Otherwise it had not begun (a client
        // before it in the graph was late), which is no lateness of its own.
        const bool running = line.find("state = Running") != std::string::npos;
        ++byClient[line.substr(at + mark.size(), end - at - mark.size()) + (running ? " running" : " waiting")];
    }
    if (lines) *lines = number;
    return byClient;
}

std::string listed(const std::map<std::string, int>& byClient) {
    std::string text;
    for (const auto& [client, count] : byClient) text += (text.empty() ? "" : ", ") + client + " " + std::to_string(count);
    return text.empty() ? "none" : text;
}

bool runJack(int seconds, int period) {
    char folder[] = "/tmp/vellumore-midi-XXXXXX";
    if (!mkdtemp(folder)) return false;
    struct Remove {
        const char* folder;
        ~Remove() { std::filesystem::remove_all(folder); }
    } remove{folder};  // after the server has ended (declared before it)
    const std::string log = std::string(folder) + "/jackd.log";
    JackServer server(period, "midi", log);
    if (!server.up()) {
        std::fprintf(stderr, "jackd (dummy driver) did not start: %s\n", server.lastReport().c_str());
        return false;
    }
    setenv("PULSE_SERVER", "unix:/nonexistent", 1);  // the program's audio output goes to JACK
    Keyboard keyboard;
    if (!keyboard.open()) return false;
    pid_t metro = spawn({"jack_metro", "-n", "metro", "-b", "80", "-D", "20"});
    sleepMs(1000);  // the server settles with jack_metro

    // The server with jack_metro and the idle keyboard alone.
    const std::string loadBefore = loadAverage();
    size_t mark = 0;
    notFinished(log, 0, &mark);
    const long xrunsAlone = keyboard.xruns.load(), cyclesAlone = keyboard.lostCycles.load();
    sleepMs(seconds * 1000);
    const long lostAlone = keyboard.xruns.load() - xrunsAlone;
    const long cyclesLostAlone = keyboard.lostCycles.load() - cyclesAlone;
    size_t markProgram = 0;
    const std::map<std::string, int> lateAlone = notFinished(log, mark, &markProgram);

    // The program beside them, as in a run with MIDI taps.
    if (!platform::selectAudioDriver("FreeAudio")) std::fprintf(stderr, "the program's audio output did not open\n");
    if (!openProgramInput("bench keyboard:")) {
        std::fprintf(stderr, "the program's MIDI input did not open on the keyboard's port\n");
        stop(metro);
        keyboard.close();
        return false;
    }
    // A listener hears the program's clicks.
    Listener listener;
    listener.keyboard = &keyboard;
    if (!listener.open()) std::fprintf(stderr, "the listener did not open\n");
    const char** outputs = jack_get_ports(listener.client, "^VellumoreGrande:", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    if (outputs && outputs[0]) jack_connect(listener.client, outputs[0], jack_port_name(listener.port));
    if (outputs) jack_free(outputs);
    sleepMs(300);  // JACK takes the connections into its graph
    const platform::JackMidiCounts countsBefore = platform::jackMidiCounts();
    const long xrunsBefore = keyboard.xruns.load(), cyclesBefore = keyboard.lostCycles.load();
    notFinished(log, 0, &markProgram);
    const int64_t clicksFromMs = platform::millisecs() + 500;
    queueClicks(seconds, clicksFromMs);
    keyboard.playing = true;
    const int64_t end = platform::millisecs() + seconds * 1000;
    std::map<int, int64_t> taken;
    // Half way through, the whole server is held once (its timeline moves, JACK's timer is reset).
    std::atomic<int64_t> stalledAt{0};
    std::thread stopper([&] {
        sleepMs(seconds * 500);
        stalledAt = platform::microsecs();
        server.stall(kStallMicros);
        sleepMs(seconds * 500);
        keyboard.playing = false;
    });
    taken = pollProgram(end + 1000);
    stopper.join();
    const long lostWith = keyboard.xruns.load() - xrunsBefore;
    const long cyclesWith = keyboard.lostCycles.load() - cyclesBefore;
    const std::map<std::string, int> lateWith = notFinished(log, markProgram, nullptr);
    const platform::JackMidiCounts countsAfter = platform::jackMidiCounts();
    const double delayMicros = platform::currentMixer() ? platform::currentMixer()->delayMicros() : 0;
    MIDI::Close();
    listener.close();
    platform::selectAudioDriver("NULL");
    stop(metro);
    keyboard.close();

    Result r;
    {
        std::lock_guard<std::mutex> lock(keyboard.mutex);
        compare(keyboard.moments, taken, r);
    }
    HeardResult heard;
    {
        std::lock_guard<std::mutex> lock(keyboard.mutex);
        std::lock_guard<std::mutex> heardLock(listener.mutex);
        heard = againstHeard(keyboard.frames, keyboard.onClick, taken, listener.clicks, clicksFromMs, delayMicros,
                             stalledAt.load(), 3000000);
    }
    r.delivered = countsAfter.delivered - countsBefore.delivered;
    r.dropped = countsAfter.dropped - countsBefore.dropped;
    std::printf("JACK dummy, period %d (%.1f ms), load average %s before, %s after\n", period, period * 1000.0 / 48000,
                loadBefore.c_str(), loadAverage().c_str());
    printResult(r);
    std::printf("  JACK delivered %llu note-ons to the program, which dropped %llu; taps lost where JACK delivered "
                "them: %lld\n",
                (unsigned long long)r.delivered, (unsigned long long)r.dropped,
                (long long)r.delivered - (long long)r.taken);
    std::printf("  against the clicks as heard (%zu clicks): %d taps, mean %+.4f ms, sd %.4f ms, largest %.4f ms; in the "
                "3 s after the server was held %.0f ms: %d taps, largest %.4f ms\n",
                listener.clicks.size(), heard.taps, heard.mean, heard.sd, heard.largest, kStallMicros / 1000.0,
                heard.around, heard.largestAround);
    std::printf("  cycles lost in %d s: jack_metro alone %ld (%ld reports; not finished: %s); with the program %ld, "
                "the server held once among them (%ld reports; not finished: %s); taps played late by the keyboard %ld\n",
                seconds, cyclesLostAlone, lostAlone, listed(lateAlone).c_str(), cyclesWith, lostWith,
                listed(lateWith).c_str(), keyboard.late);
    std::printf("  target largest against the heard clicks <= %.1f ms, no tap lost that JACK delivered: %s\n", kTargetMs,
                heard.taps > 0 && heard.largest <= kTargetMs && r.delivered == uint64_t(r.taken) ? "met" : "NOT met");
    std::fflush(stdout);
    return true;
}

// --- ALSA sequencer ---------------------------------------------------------------------------

// The sequencer's real time of a queue against the program's clock: program less queue, in
// microseconds, from the narrowest of three readings.
int64_t queueOffsetMicros(snd_seq_t* seq, int queue) {
    snd_seq_queue_status_t* status;
    snd_seq_queue_status_alloca(&status);
    int64_t best = INT64_MAX, offset = 0;
    for (int i = 0; i < 3; ++i) {
        const int64_t before = platform::microsecs();
        snd_seq_get_queue_status(seq, queue, status);
        const int64_t after = platform::microsecs();
        const snd_seq_real_time_t* t = snd_seq_queue_status_get_real_time(status);
        const int64_t queueMicros = int64_t(t->tv_sec) * 1000000 + int64_t(t->tv_nsec) / 1000;
        if (after - before < best) {
            best = after - before;
            offset = before + (after - before) / 2 - queueMicros;
        }
    }
    return offset;
}

bool runAlsa(int seconds) {
    if (access("/dev/snd/seq", R_OK | W_OK) != 0) {
        std::printf("ALSA sequencer: not measured: this machine has no kernel sequencer (/dev/snd/seq is missing; it "
                    "comes with a sound card or the snd-seq-dummy module)\n");
        return false;
    }
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) {
        std::printf("ALSA sequencer: not measured: the sequencer does not open\n");
        return false;
    }
    snd_seq_set_client_name(seq, "bench keyboard");
    const int port = snd_seq_create_simple_port(seq, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                                SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    const int queue = snd_seq_alloc_named_queue(seq, "bench");
    snd_seq_set_output_buffer_size(seq, 1 << 16);
    if (port < 0 || queue < 0 || !openProgramInput("bench keyboard")) {
        std::printf("ALSA sequencer: not measured: the program's MIDI input did not open on the bench's port\n");
        MIDI::Close();
        snd_seq_close(seq);
        return false;
    }
    snd_seq_start_queue(seq, queue, nullptr);
    snd_seq_drain_output(seq);
    sleepMs(300);
    const int64_t offset = queueOffsetMicros(seq, queue);
    const std::string loadBefore = loadAverage();

    // Note-ons scheduled on the queue at exact real times, a second ahead of their moment.
    Spacing spacing;
    std::vector<int64_t> truth;
    int64_t next = platform::microsecs() - offset + 500000;  // queue time of the next tap
    const int64_t endQueue = next + int64_t(seconds) * 1000000;
    std::map<int, int64_t> taken;
    while (true) {
        const int64_t nowQueue = platform::microsecs() - offset;
        while (next < endQueue && next < nowQueue + 1000000) {
            const int k = int(truth.size());
            snd_seq_event_t ev;
            snd_seq_ev_clear(&ev);
            snd_seq_ev_set_source(&ev, port);
            snd_seq_ev_set_subs(&ev);
            snd_seq_real_time_t at{unsigned(next / 1000000), unsigned(next % 1000000) * 1000};
            snd_seq_ev_schedule_real(&ev, queue, 0, &at);
            snd_seq_ev_set_noteon(&ev, 0, noteOf(k), velocityOf(k));
            snd_seq_event_output(seq, &ev);
            truth.push_back(next + offset);
            next += spacing.nextMicros();
        }
        snd_seq_drain_output(seq);
        if (nowQueue > endQueue + 1000000) break;
        std::map<int, int64_t> part = pollProgram(platform::millisecs() + 100);
        taken.insert(part.begin(), part.end());
    }
    MIDI::Close();
    snd_seq_stop_queue(seq, queue, nullptr);
    snd_seq_drain_output(seq);
    snd_seq_free_queue(seq, queue);
    snd_seq_close(seq);

    Result r;
    compare(truth, taken, r);
    std::printf("ALSA sequencer, load average %s before, %s after\n", loadBefore.c_str(), loadAverage().c_str());
    printResult(r);
    std::printf("  target largest <= %.1f ms, none lost: %s\n", kTargetMs,
                r.taken > 0 && r.largest <= kTargetMs && r.lost.empty() ? "met" : "NOT met");
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 30;
    std::vector<std::string> configurations;
    if (argc > 1) seconds = std::max(5, std::atoi(argv[1]));
    for (int i = 2; i < argc; ++i) configurations.push_back(argv[i]);
    if (configurations.empty()) configurations = {"128", "1024", "alsa"};
    platform::setMessageBoxHook([](const std::string& text) {
        std::fprintf(stderr, "message box: %s\n", text.c_str());
    });
    std::printf("%d s of note-ons at exact moments, 100 to 300 ms apart, per configuration\n", seconds);
    std::fflush(stdout);
    for (const std::string& c : configurations) {
        if (c == "alsa") runAlsa(seconds);
        else runJack(seconds, std::atoi(c.c_str()));
    }
}
