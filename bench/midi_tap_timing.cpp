// MIDI taps against the moments they were played at.
//
//   bench_midi_tap_timing [seconds] [configurations...]      (30 s; 128 1024 alsa)
//
// A number: a JACK server of its own with the dummy driver at 48 kHz and that period, and
// jack_metro on it. A JACK MIDI client of the bench (the keyboard) plays note-ons into the
// program's MIDI input, each at an exact frame of a cycle (not at the cycle's start), and the
// moment the program gives each tap is compared with that frame's time by JACK's own
// frame-to-time mapping, on the program's clock. The program runs as it does in a practice run:
// its audio output on the server and its MIDI input polled every 10 ms, each poll moving at most
// one message. Before it starts, the server runs as long with jack_metro and the idle keyboard
// alone, and the cycles lost in each half are counted (the server's xruns, and its reports of a
// client that was not finished, by client).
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
#include "sound/midi.h"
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
    long late = 0;                 // taps whose frame had passed when their cycle came (a lost cycle)

    bool open() {
        jack_status_t status;
        client = jack_client_open("bench keyboard", JackNoStartServer, &status);
        if (!client) return false;
        port = jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(client, &Keyboard::process, this);
        jack_set_xrun_callback(client, [](void* self) { return static_cast<Keyboard*>(self)->xruns.fetch_add(1), 0; },
                               this);
        moments.reserve(100000);
        return port && jack_activate(client) == 0;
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
        while (jack_nframes_t(k->next - first) < n || int32_t(k->next - first) < 0) {
            jack_nframes_t at = k->next - first;
            if (int32_t(at) < 0) {
                ++k->late;
                at = 0;
            }
            const unsigned char bytes[3] = {0x90, noteOf(k->played), velocityOf(k->played)};
            if (jack_midi_event_write(buffer, at, bytes, 3) == 0) {
                std::lock_guard<std::mutex> lock(k->mutex);
                k->moments.push_back(platform::jackToProgramMicros(jack_frames_to_time(k->client, first + at), offset));
                ++k->played;
            }
            k->next += jack_nframes_t(k->spacing.nextMicros() * 48 / 1000);
        }
        return 0;
    }
};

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
        ++byClient[line.substr(at + mark.size(), end - at - mark.size())];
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
    const long xrunsAlone = keyboard.xruns.load();
    sleepMs(seconds * 1000);
    const long lostAlone = keyboard.xruns.load() - xrunsAlone;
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
    sleepMs(300);  // JACK takes the connection into its graph
    const platform::JackMidiCounts countsBefore = platform::jackMidiCounts();
    const long xrunsBefore = keyboard.xruns.load();
    notFinished(log, 0, &markProgram);
    keyboard.playing = true;
    const int64_t end = platform::millisecs() + seconds * 1000;
    std::map<int, int64_t> taken;
    std::thread stopper([&] {
        sleepMs(seconds * 1000);
        keyboard.playing = false;
    });
    taken = pollProgram(end + 1000);
    stopper.join();
    const long lostWith = keyboard.xruns.load() - xrunsBefore;
    const std::map<std::string, int> lateWith = notFinished(log, markProgram, nullptr);
    const platform::JackMidiCounts countsAfter = platform::jackMidiCounts();
    MIDI::Close();
    platform::selectAudioDriver("NULL");
    stop(metro);
    keyboard.close();

    Result r;
    {
        std::lock_guard<std::mutex> lock(keyboard.mutex);
        compare(keyboard.moments, taken, r);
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
    std::printf("  cycles lost in %d s: jack_metro alone %ld (late clients: %s); with the program %ld (late clients: "
                "%s); taps played late by the keyboard %ld\n",
                seconds, lostAlone, listed(lateAlone).c_str(), lostWith, listed(lateWith).c_str(), keyboard.late);
    std::printf("  target largest <= %.1f ms, no tap lost that JACK delivered: %s\n", kTargetMs,
                r.taken > 0 && r.largest <= kTargetMs && r.delivered == uint64_t(r.taken) ? "met" : "NOT met");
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
    platform::setMessageBoxHook([](platform::MessageBoxKind, const std::string& text) {
        std::fprintf(stderr, "message box: %s\n", text.c_str());
        return true;
    });
    std::printf("%d s of note-ons at exact moments, 100 to 300 ms apart, per configuration\n", seconds);
    std::fflush(stdout);
    for (const std::string& c : configurations) {
        if (c == "alsa") runAlsa(seconds);
        else runJack(seconds, std::atoi(c.c_str()));
    }
}
