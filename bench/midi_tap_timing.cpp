// MIDI taps against the frames they were played at: a JACK MIDI client of the bench plays
// note-ons into the program's MIDI input, each at an exact frame of a cycle (not at the cycle's
// start), and the moment the program gives each tap is compared with that frame's time by
// JACK's own frame-to-time mapping, on the program's clock.
//
//   bench_midi_tap_timing [seconds] [periods...]      (30 s; periods 128 and 1024)
//
// Each period runs on a JACK server of its own with the dummy driver at 48 kHz. The program
// polls its input every 10 ms, as its timer does in a run. Printed per period: the taps, the
// error of their moments (mean, standard deviation, largest), lost messages and lost cycles.
#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/jack_clock.h"
#include "platform/message_box.h"
#include "sound/midi.h"
#include "support/servers.h"

using namespace benchsupport;

namespace {

// The keyboard: note-ons 100 to 300 ms apart at frames that fall anywhere in a cycle.
struct Keyboard {
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    std::atomic<bool> playing{false};
    std::atomic<long> xruns{0};
    jack_nframes_t next = 0;
    bool scheduled = false;
    uint32_t seed = 12345;
    int played = 0;
    std::mutex mutex;
    std::vector<int64_t> moments;  // per tap: its frame's time on the program clock (microseconds)
    long late = 0;                 // taps whose frame had passed when their cycle came (lost cycle)

    bool open() {
        jack_status_t status;
        client = jack_client_open("bench keyboard", JackNoStartServer, &status);
        if (!client) return false;
        port = jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(client, &Keyboard::process, this);
        jack_set_xrun_callback(client, [](void* self) { return static_cast<Keyboard*>(self)->xruns.fetch_add(1), 0; },
                               this);
        return port && jack_activate(client) == 0;
    }
    void close() {
        if (client) jack_client_close(client);
        client = nullptr;
    }
    jack_nframes_t spacing() {
        seed = seed * 1664525u + 1013904223u;
        return 4800 + (seed >> 8) % 9600;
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
            const unsigned char note = static_cast<unsigned char>(36 + k->played % 48);
            const unsigned char bytes[3] = {0x90, note, 100};
            if (jack_midi_event_write(buffer, at, bytes, 3) == 0) {
                std::lock_guard<std::mutex> lock(k->mutex);
                k->moments.push_back(platform::jackToProgramMicros(jack_frames_to_time(k->client, first + at), offset));
                ++k->played;
            }
            k->next += k->spacing();
        }
        return 0;
    }
};

struct Error {
    int taps = 0, lost = 0;
    double mean = 0, sd = 0, largest = 0;
};

bool runPeriod(int seconds, int period, Error& e, long& lostCycles) {
    JackServer server(period, "midi");
    if (!server.up()) {
        std::fprintf(stderr, "jackd (dummy driver) did not start\n");
        return false;
    }
    Keyboard keyboard;
    if (!keyboard.open()) return false;

    MIDI::Close();
    MIDI::StartUp();
    std::string port;
    for (int i = 0; port.empty(); ++i) {
        const std::string name = MIDI::ListInDevices(i);
        if (name.empty()) break;
        if (name.rfind("bench keyboard:", 0) == 0) port = name;
    }
    MIDI::InAuf(port);
    if (port.empty() || MIDI::InStarted != MIDI::OFFEN) {
        std::fprintf(stderr, "the program's MIDI input did not open on the keyboard's port\n");
        keyboard.close();
        return false;
    }
    sleepMs(300);  // JACK takes the connection into its graph
    const long xrunsBefore = keyboard.xruns.load();
    keyboard.playing = true;

    // The program's side: a poll every 10 ms, each moving at most one message, as in a run.
    std::vector<int64_t> stamps;
    const int64_t end = platform::millisecs() + seconds * 1000;
    while (platform::millisecs() < end + 1000) {
        if (platform::millisecs() >= end) keyboard.playing = false;
        MIDI::Receive();
        while (std::optional<MidiMessageTyp> m = MIDI::GetNextMessage(0))
            if (m->Typ == 9 && m->Volume > 0) stamps.push_back(m->Ankunft);
        platform::sleepMs(10);
    }
    lostCycles = keyboard.xruns.load() - xrunsBefore + keyboard.late;
    MIDI::Close();
    keyboard.close();

    std::vector<double> errors;
    for (size_t i = 0; i < std::min(stamps.size(), keyboard.moments.size()); ++i)
        errors.push_back(double(stamps[i] - keyboard.moments[i]) / 1000.0);
    e.taps = int(errors.size());
    e.lost = int(keyboard.moments.size()) - int(stamps.size());
    for (double v : errors) e.mean += v;
    if (!errors.empty()) e.mean /= double(errors.size());
    for (double v : errors) {
        e.sd += (v - e.mean) * (v - e.mean);
        e.largest = std::max(e.largest, std::fabs(v));
    }
    if (!errors.empty()) e.sd = std::sqrt(e.sd / double(errors.size()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 30;
    std::vector<int> periods;
    if (argc > 1) seconds = std::max(5, std::atoi(argv[1]));
    for (int i = 2; i < argc; ++i) periods.push_back(std::atoi(argv[i]));
    if (periods.empty()) periods = {128, 1024};
    platform::setMessageBoxHook([](platform::MessageBoxKind, const std::string& text) {
        std::fprintf(stderr, "message box: %s\n", text.c_str());
        return true;
    });
    std::printf("%d s of note-ons at exact frames, 100 to 300 ms apart, per period\n", seconds);
    for (int period : periods) {
        Error e;
        long lostCycles = 0;
        if (!runPeriod(seconds, period, e, lostCycles)) continue;
        std::printf("JACK dummy, period %d (%.1f ms): %d taps, %d lost messages, %ld lost cycles\n", period,
                    period * 1000.0 / 48000, e.taps, e.lost, lostCycles);
        std::printf("  error of the tap's moment against its frame's time: mean %+.4f ms  sd %.4f ms  largest %.4f ms\n",
                    e.mean, e.sd, e.largest);
        std::printf("  target largest <= 2 ms with no lost cycle: %s\n",
                    lostCycles ? "cycles lost, target not applicable" : e.largest <= 2.0 && e.lost == 0 ? "met" : "NOT met");
        std::fflush(stdout);
    }
}
