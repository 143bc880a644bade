// What the learner hears: the program's clicks through its real output driver (libjack on JACK,
// libpulse on PulseAudio), recorded in the sound server's own sample clock beside a reference that
// plays exact clicks.
//
//   bench_output_timing [seconds] [beats per minute] [configurations...]
//       (30 s, 80 bpm, and every configuration: jack128 jack256 jack1024 lost256 lost1024 pulse)
//
// JACK: a server of its own with the dummy driver at 48 kHz and the given period; a recording
// client of the bench takes the program's output port and jack_metro's at the same tempo, both
// in the server's frames (a cycle the recorder missed stays silent at its frames).
// lost256, lost1024: the same, and a client of the bench that stalls once, in the middle of the
// run, for one and a half periods; its MIDI output plays into the program's MIDI input (as a
// keyboard would), so the program's client, which carries the audio output and the MIDI input,
// comes after it in the server's graph and loses that cycle. Printed besides, for the program and
// jack_metro, of the eight clicks either side of the lost cycle (for the other JACK settings, of
// mid-run): how far the first click after it lies from the line through those before it, and how
// far any of them lies from the line through all of them. PulseAudio: a server of its own (private runtime folder and socket)
// with a null sink at 44.1 kHz; parec records the sink's monitor, while paplay plays a WAV of
// exact clicks beside the program. The clicks go the program's whole way: the sound queue hands
// them to the mixer, the mixer to the output.
//
// For each, it prints the intervals between clicks: mean, standard deviation and the largest
// distance from the mean, which of the program's intervals lie more than one sample off the
// mean, and the cycles lost (JACK's xruns and skipped frames; on PulseAudio the stalls of the
// stream that the mixer saw).
#include <jack/jack.h>
#include <jack/midiport.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/events/clock.h"
#include "platform/gadgets/message_box.h"
#include "sound/midi.h"
#include "sound/sound_module.h"
#include "sound/sound_queue.h"
#include "support/servers.h"

using namespace benchsupport;

namespace {

constexpr int kClickNote = 81;       // the first metronome note of the shipped settings
constexpr float kClickLevel = 0.5f;  // the program's click: one frame at this level
// From the moment the output plays to the first click. The program opens its output at start-up
// and keeps it playing, so a practice run's first click comes seconds after the stream began;
// a fresh PulseAudio null sink, which has rendered ahead while idle, begins to play a new stream
// only about 1.3 s after it opened, and the output's clock is set from then on.
constexpr int kLeadMs = 1500;
constexpr int kPlayWaitMs = 5000;  // how long the output may take to begin to play

struct Settings {
    int seconds = 30;
    int bpm = 80;
};

struct Figures {
    Intervals program{{}, 1};
    Intervals reference{{}, 1};
    int programClicks = 0, referenceClicks = 0, expected = 0;
    std::vector<int64_t> programOnsets;  // frames of the recording
    long lost = 0;  // lost cycles (JACK) or stalls of the stream (PulseAudio)
    int anchors = 0;
    // JACK: the frame of the cycle lost on purpose (lost256, lost1024), or the middle of the run.
    int64_t lossFrame = -1;
    bool lostOnPurpose = false;
    std::vector<int64_t> referenceOnsets;
    // JACK: where the server's own timeline moved (its frames played later from there on): the
    // frame and by how many samples.
    std::vector<std::pair<int64_t, double>> serverMoves;
    double delayMs = 0;
    int rate = 0;
};

// The program's clicks: the metronome note on the drum channel, its sample a single frame.
void queueClicks(const Settings& s, int rate) {
    auto click = std::make_shared<platform::SoundSample>();
    click->rate = rate;
    click->frames.assign(size_t(rate / 10), 0.0f);
    click->frames[0] = kClickLevel;
    Arrange(SoundTyp::zqAudio[kClickNote]) = click;
    Arrange(SoundTyp::AudioViaMidi) = 0;
    Arrange(SoundTyp::DrumRamStart) = 35;
    Arrange(SoundTyp::DrumRamEnd) = 83;
    Arrange(SoundTyp::DrumNrOffset) = 0;
    SoundTyp::ResetListe(platform::millisecs() + kLeadMs, 1);  // called once the output plays
    const int beats = s.seconds * s.bpm / 60;
    for (int beat = 0; beat < beats; ++beat) SoundTyp::AddSound(int64_t(beat) * 60000 / s.bpm, kClickNote, 10, 127, 0, 0);
}

// Waits until the output plays: its clock is set by the first cycle the output timed.
bool waitUntilPlaying() {
    for (int waited = 0; waited < kPlayWaitMs; waited += 10, platform::sleepMs(10))
        if (platform::currentMixer() && platform::currentMixer()->clockAnchors() > 0) return true;
    std::fprintf(stderr, "the program's output did not begin to play\n");
    return false;
}

// Plays the queue as the timer ticks of the program do, until it is empty; sets `stall` (when
// given) `stallAfterMs` into it.
void playQueue(std::atomic<bool>* stall = nullptr, int stallAfterMs = 0) {
    const int64_t stallAt = platform::millisecs() + stallAfterMs;
    while (!SoundTyp::SoundListe.empty()) {
        SoundTyp::CheckListe();
        if (stall && platform::millisecs() >= stallAt) {
            stall->store(true);
            stall = nullptr;
        }
        platform::sleepMs(4);
    }
    platform::sleepMs(300);  // the last click's way out
}

// --- JACK -------------------------------------------------------------------------------------

// Records two input ports in the server's frames, from its own client.
struct JackRecorder {
    jack_client_t* client = nullptr;
    jack_port_t* ports[2] = {nullptr, nullptr};
    std::vector<float> take[2];
    std::atomic<size_t> frames{0};
    std::atomic<long> xruns{0};
    std::atomic<long> skipped{0};  // cycles whose first frame did not follow the last one
    jack_nframes_t nextFrame = 0;
    jack_nframes_t firstFrame = 0;
    bool started = false;
    // Per cycle: its first frame (from the first one on) and when this client woke for it, on
    // JACK's clock. The earliest wake-ups show where the server's frames play.
    std::vector<std::pair<int64_t, int64_t>> wakes;
    std::atomic<size_t> wakeCount{0};

    bool open(size_t capacity) {
        jack_status_t status;
        client = jack_client_open("bench recorder", JackNoStartServer, &status);
        if (!client) return false;
        ports[0] = jack_port_register(client, "program", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        ports[1] = jack_port_register(client, "reference", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        for (auto& t : take) t.assign(capacity, 0.0f);
        wakes.assign(capacity / 32, {0, 0});
        jack_set_process_callback(client, &JackRecorder::process, this);
        jack_set_xrun_callback(client, &JackRecorder::xrun, this);
        return jack_activate(client) == 0;
    }
    void close() {
        if (client) jack_client_close(client);
        client = nullptr;
    }
    // Each cycle at its own frames from the first one on: a cycle the recorder missed stays silent.
    static int process(jack_nframes_t n, void* self) {
        auto* r = static_cast<JackRecorder*>(self);
        const int64_t woke = int64_t(jack_get_time());
        const jack_nframes_t first = jack_last_frame_time(r->client);
        if (r->started && first != r->nextFrame) r->skipped.fetch_add(1);
        if (!r->started) r->firstFrame = first;
        r->started = true;
        r->nextFrame = first + n;
        const size_t at = size_t(jack_nframes_t(first - r->firstFrame));
        if (const size_t w = r->wakeCount.load(); w < r->wakes.size()) {
            r->wakes[w] = {int64_t(at), woke};
            r->wakeCount.store(w + 1);
        }
        if (at + n > r->take[0].size()) return 0;
        for (int p = 0; p < 2; ++p)
            std::memcpy(r->take[p].data() + at, jack_port_get_buffer(r->ports[p], n), n * sizeof(float));
        r->frames.store(std::max(r->frames.load(), at + n));
        return 0;
    }
    static int xrun(void* self) {
        static_cast<JackRecorder*>(self)->xruns.fetch_add(1);
        return 0;
    }
};

// Where the server's timeline moved, from the recorder's wake-ups: the earliest of each quarter
// second, less its frame's nominal time, lies where the frames play (plus a constant). The
// earlier of two windows against the earlier of the two before them, later by more than 0.1 ms,
// is a move (a dummy server that ran late plays its frames later; they never come earlier).
std::vector<std::pair<int64_t, double>> serverMoves(const std::vector<std::pair<int64_t, int64_t>>& wakes,
                                                    size_t count) {
    std::vector<std::pair<int64_t, double>> least;  // per window: its first frame, its earliest wake-up
    constexpr int64_t kWindow = 12000;
    for (size_t i = 0; i < count && i < wakes.size(); ++i) {
        const auto [frame, woke] = wakes[i];
        const double off = double(woke) - double(frame) * 1e6 / 48000;
        if (least.empty() || frame - least.back().first >= kWindow) least.emplace_back(frame, off);
        else least.back().second = std::min(least.back().second, off);
    }
    std::vector<std::pair<int64_t, double>> moves;
    for (size_t w = 2; w + 1 < least.size(); ++w) {
        const double step = std::min(least[w].second, least[w + 1].second) -
                            std::min(least[w - 2].second, least[w - 1].second);
        if (step <= 100) continue;
        moves.emplace_back(least[w].first, step * 48000 / 1e6);
        ++w;  // the window after it saw the same move
    }
    return moves;
}

// Stalls once, when armed, for one and a half periods in its process call. Its MIDI output plays
// into the program's MIDI input.
struct JackStaller {
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    std::atomic<bool> armed{false};
    std::atomic<int64_t> stalledAt{-1};  // JACK's frame of the stalled cycle
    int stallMicros = 0;

    bool open(int period) {
        stallMicros = period * 1500000 / 48000;
        jack_status_t status;
        client = jack_client_open("bench staller", JackNoStartServer, &status);
        if (!client) return false;
        port = jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(client, &JackStaller::process, this);
        return port && jack_activate(client) == 0;
    }
    void close() {
        if (client) jack_client_close(client);
        client = nullptr;
    }
    static int process(jack_nframes_t n, void* self) {
        auto* s = static_cast<JackStaller*>(self);
        jack_midi_clear_buffer(jack_port_get_buffer(s->port, n));
        if (s->armed.exchange(false)) {
            s->stalledAt.store(jack_last_frame_time(s->client));
            usleep(useconds_t(s->stallMicros));
        }
        return 0;
    }
};

// Opens the program's MIDI input on a port of this client, as a run with MIDI taps does.
bool openProgramInputOn(const std::string& client) {
    platform::setMessageBoxHook([](const std::string& text) {
        std::fprintf(stderr, "message box: %s\n", text.c_str());
    });
    MIDI::Close();
    MIDI::StartUp();
    std::string port;
    for (int i = 0; port.empty(); ++i) {
        const std::string name = MIDI::ListInDevices(i);
        if (name.empty()) break;
        if (name.rfind(client + ":", 0) == 0) port = name;
    }
    if (!port.empty()) MIDI::InAuf(port);
    return !port.empty() && MIDI::InStarted == MIDI::OFFEN;
}

std::string firstPort(jack_client_t* client, const char* pattern) {
    const char** ports = jack_get_ports(client, pattern, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    std::string name = ports && ports[0] ? ports[0] : "";
    if (ports) jack_free(ports);
    return name;
}

bool runJack(const Settings& s, int period, bool loseCycle, Figures& f) {
    JackServer server(period, "output");
    if (!server.up()) {
        std::fprintf(stderr, "jackd (dummy driver) did not start: %s\n", server.lastReport().c_str());
        return false;
    }
    setenv("PULSE_SERVER", "unix:/nonexistent", 1);  // the program tries PulseAudio first: not here
    JackRecorder recorder;
    if (!recorder.open(size_t(s.seconds + 10) * 48000)) return false;
    JackStaller staller;
    if (loseCycle && !staller.open(period)) {
        std::fprintf(stderr, "the stalling client did not start\n");
        recorder.close();
        return false;
    }

    if (!platform::selectAudioDriver("FreeAudio")) {
        std::fprintf(stderr, "the program's output did not open on JACK\n");
        staller.close();
        recorder.close();
        return false;
    }
    if (loseCycle && !openProgramInputOn("bench staller")) {
        std::fprintf(stderr, "the program's MIDI input did not open on the staller's port\n");
        platform::selectAudioDriver("NULL");
        staller.close();
        recorder.close();
        return false;
    }
    f.rate = platform::currentMixer()->sampleRate();
    f.delayMs = platform::currentMixer()->delayMicros() / 1000;
    const std::string programPort = firstPort(recorder.client, "^VellumoreGrande:");
    jack_connect(recorder.client, programPort.c_str(), jack_port_name(recorder.ports[0]));

    pid_t metro = spawn({"jack_metro", "-n", "metro", "-b", std::to_string(s.bpm), "-D", "20"});
    std::string metroPort;
    for (int i = 0; i < 50 && metroPort.empty(); ++i, sleepMs(100)) metroPort = firstPort(recorder.client, "^metro:");
    jack_connect(recorder.client, metroPort.c_str(), jack_port_name(recorder.ports[1]));
    const long xrunsBefore = recorder.xruns.load(), skippedBefore = recorder.skipped.load();

    if (!waitUntilPlaying()) {
        stop(metro);
        MIDI::Close();
        platform::selectAudioDriver("NULL");
        staller.close();
        recorder.close();
        return false;
    }
    queueClicks(s, f.rate);
    // The stall comes half way through the run, half way between two clicks: the clicks after it
    // show whether the lost cycle moved anything. (A click due in the lost cycle itself is lost
    // with it, as jack_metro's would be.)
    const int interval = 60000 / s.bpm;
    playQueue(loseCycle ? &staller.armed : nullptr, kLeadMs + (s.seconds * 500 / interval) * interval + interval / 2);

    f.lost = recorder.xruns.load() - xrunsBefore + recorder.skipped.load() - skippedBefore;
    f.anchors = platform::currentMixer()->clockAnchors();
    stop(metro);
    MIDI::Close();
    platform::selectAudioDriver("NULL");
    f.lostOnPurpose = loseCycle && staller.stalledAt.load() >= 0;
    if (f.lostOnPurpose)
        f.lossFrame = int64_t(jack_nframes_t(jack_nframes_t(staller.stalledAt.load()) - recorder.firstFrame));
    staller.close();
    recorder.close();

    f.serverMoves = serverMoves(recorder.wakes, recorder.wakeCount.load());
    const size_t frames = recorder.frames.load();
    std::vector<float> program(recorder.take[0].begin(), recorder.take[0].begin() + long(frames));
    std::vector<float> reference(recorder.take[1].begin(), recorder.take[1].begin() + long(frames));
    const std::vector<int64_t> clicks = onsets(program, kClickLevel / 2, 4800);
    // jack_metro's beats begin from silence: the first sample of each that is not zero.
    const std::vector<int64_t> beats = onsets(reference, 1e-7f, 4800);
    f.program = Intervals(clicks, 48000);
    f.programOnsets = clicks;
    f.reference = Intervals(beats, 48000);
    f.referenceOnsets = beats;
    if (!f.lostOnPurpose && !clicks.empty()) f.lossFrame = clicks[clicks.size() / 2] - 1;
    f.programClicks = int(clicks.size());
    f.referenceClicks = int(beats.size());
    f.expected = s.seconds * s.bpm / 60;
    return true;
}

// --- PulseAudio -------------------------------------------------------------------------------

void writeReferenceWav(const std::string& path, const Settings& s, int rate) {
    // Stereo float: exact clicks, negative, on the right channel only (the program plays the same
    // on both channels, so right minus left is the reference alone).
    const int64_t beats = s.seconds * s.bpm / 60 + 4;
    const int64_t spacing = int64_t(rate) * 60 / s.bpm;
    const int64_t frames = beats * spacing;
    std::vector<float> data(size_t(frames) * 2, 0.0f);
    for (int64_t b = 0; b < beats; ++b) data[size_t(b * spacing) * 2 + 1] = -0.25f;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(data.size() * sizeof(float));
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(3);  // IEEE float
    u16(2);
    u32(uint32_t(rate));
    u32(uint32_t(rate) * 8);
    u16(8);
    u16(32);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(bytes));
}

bool runPulse(const Settings& s, Figures& f) {
    constexpr int kRate = 44100;  // the program asks for the rate of its samples
    PulseServer server(kRate);
    if (!server.up()) {
        std::fprintf(stderr, "pulseaudio (null sink) did not start\n");
        return false;
    }
    const std::string recording = server.folder() + "/monitor.raw";
    const std::string wav = server.folder() + "/clicks.wav";
    writeReferenceWav(wav, s, kRate);
    pid_t parec = spawn({"sh", "-c", "exec parec -d bench.monitor --format=float32le --rate=44100 --channels=2 > " +
                                         recording});
    sleepMs(500);
    if (!platform::selectAudioDriver("FreeAudio")) {
        std::fprintf(stderr, "the program's output did not open on PulseAudio\n");
        stop(parec);
        return false;
    }
    f.rate = platform::currentMixer()->sampleRate();
    f.delayMs = platform::currentMixer()->delayMicros() / 1000;
    pid_t paplay = spawn({"paplay", "-d", "bench", wav});
    if (!waitUntilPlaying()) {
        platform::selectAudioDriver("NULL");
        stop(paplay);
        stop(parec);
        return false;
    }
    queueClicks(s, f.rate);
    playQueue();
    f.anchors = platform::currentMixer()->clockAnchors();
    f.lost = std::max(0, f.anchors - 1);
    platform::selectAudioDriver("NULL");
    stop(paplay);
    sleepMs(300);
    stop(parec);

    std::ifstream in(recording, std::ios::binary | std::ios::ate);
    std::vector<float> stereo(size_t(std::max<std::streamoff>(in.tellg(), 0)) / sizeof(float));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(stereo.data()), std::streamsize(stereo.size() * sizeof(float)));
    std::vector<float> program(stereo.size() / 2), reference(stereo.size() / 2);
    for (size_t i = 0; i < program.size(); ++i) {
        program[i] = stereo[2 * i];
        reference[i] = stereo[2 * i + 1] - stereo[2 * i];
    }
    const std::vector<int64_t> clicks = onsets(program, kClickLevel / 2, kRate / 10);
    const std::vector<int64_t> beats = onsets(reference, 0.125f, kRate / 10);
    f.program = Intervals(clicks, kRate);
    f.programOnsets = clicks;
    f.reference = Intervals(beats, kRate);
    f.programClicks = int(clicks.size());
    f.referenceClicks = int(beats.size());
    f.expected = s.seconds * s.bpm / 60;
    return true;
}

// The clicks around a frame (the lost cycle, or the middle of the run), kGridClicks on either
// side, against least-squares lines (onset = a + b x beat number), in samples: the first click
// after the frame against the line through those before it (a lost cycle that moves the clicks
// shows here), and the largest distance of any of them from the line through all of them (clicks
// that creep back after it show here; so does the rounding of each click to its frame).
constexpr int kGridClicks = 8;

struct GridAfter {
    bool known = false;
    double first = 0;    // the first click after the frame, off the line before it
    double largest = 0;  // the largest distance of a click from the line through all of them
    int after = 0;
};

GridAfter offGrid(const std::vector<int64_t>& onsets, int64_t frame, double spacing) {
    GridAfter g;
    const auto split = std::lower_bound(onsets.begin(), onsets.end(), frame);
    if (split - onsets.begin() < 3 || onsets.end() - split < 3) return g;
    const auto from = split - std::min<std::ptrdiff_t>(kGridClicks, split - onsets.begin());
    const auto to = split + std::min<std::ptrdiff_t>(kGridClicks, onsets.end() - split);
    auto beat = [&](int64_t onset) { return std::round(double(onset - onsets[0]) / spacing); };
    struct Line {
        double a = 0, b = 0;
    };
    auto fit = [&](auto begin, auto end) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0, n = 0;
        for (auto it = begin; it != end; ++it) {
            const double x = beat(*it), y = double(*it);
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
            ++n;
        }
        Line line;
        line.b = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        line.a = (sy - line.b * sx) / n;
        return line;
    };
    const Line before = fit(from, split), all = fit(from, to);
    g.first = double(*split) - (before.a + before.b * beat(*split));
    for (auto it = from; it != to; ++it) g.largest = std::max(g.largest, std::fabs(double(*it) - (all.a + all.b * beat(*it))));
    g.after = int(to - split);
    g.known = true;
    return g;
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one.empty() ? "?" : one;
}

void print(const std::string& name, const Figures& f, double targetSd, double targetLargest) {
    auto line = [](const char* who, const Intervals& i, int clicks) {
        std::printf("  %-10s %4d clicks  interval mean %9.4f ms  sd %.4f ms  largest error %.4f ms\n", who, clicks,
                    i.mean, i.sd, i.largest);
    };
    std::printf("%s: %d Hz, the program's delay %.1f ms, %ld lost cycles, clock anchored %d time(s)\n", name.c_str(),
                f.rate, f.delayMs, f.lost, f.anchors);
    line("program", f.program, f.programClicks);
    line("reference", f.reference, f.referenceClicks);
    // Which intervals are more than one sample off the mean, and by how much (in samples).
    std::string off;
    int offCount = 0;
    const double mean = f.program.mean * f.rate / 1000;
    for (size_t i = 1; i < f.programOnsets.size(); ++i) {
        const double error = double(f.programOnsets[i] - f.programOnsets[i - 1]) - mean;
        if (std::fabs(error) <= 1.0 + 1e-9) continue;
        char item[48];
        std::snprintf(item, sizeof item, " #%zu %+.1f", i, error);
        if (++offCount <= 8) off += item;
    }
    if (!f.serverMoves.empty()) {
        std::string moves;
        for (size_t i = 0; i < f.serverMoves.size() && i < 8; ++i) {
            char item[48];
            std::snprintf(item, sizeof item, " %.2f s %+.1f", double(f.serverMoves[i].first) / f.rate,
                          f.serverMoves[i].second);
            moves += item;
        }
        std::printf("  the server's own timeline moved %zu time(s) (its frames play later from there on; time and "
                    "samples):%s%s\n",
                    f.serverMoves.size(), moves.c_str(), f.serverMoves.size() > 8 ? " ..." : "");
    } else {
        std::printf("  the server's own timeline never moved by more than 0.1 ms\n");
    }
    std::printf("  program intervals more than one sample off the mean: %s%s\n", offCount ? std::to_string(offCount).c_str() : "none",
                offCount ? (" (interval and samples:" + off + (offCount > 8 ? " ..." : "") + ")").c_str() : "");
    if (f.lossFrame >= 0) {
        const double spacing = f.program.mean * f.rate / 1000.0;
        const GridAfter program = offGrid(f.programOnsets, f.lossFrame, spacing);
        const GridAfter reference = offGrid(f.referenceOnsets, f.lossFrame, spacing);
        std::printf("  around %s (%.2f s), %d clicks either side, in samples: the first click after it against the "
                    "line before it; the largest distance from the line through all of them\n",
                    f.lostOnPurpose ? "the cycle lost on purpose" : "the middle of the run", double(f.lossFrame) / f.rate,
                    kGridClicks);
        auto line = [](const char* who, const GridAfter& g) {
            std::printf("  %-10s first %+.2f  largest %.2f\n", who, g.first, g.largest);
        };
        line("program", program);
        line("reference", reference);
        if (f.lostOnPurpose) {
            std::printf("  target both within one sample: %s\n",
                        !program.known                                                ? "too few clicks to judge"
                        : std::fabs(program.first) <= 1.0 && program.largest <= 1.0 ? "met"
                                                                                      : "NOT met");
            std::fflush(stdout);
            return;
        }
    }
    const bool met = f.programClicks >= f.expected - 1 && f.program.sd <= targetSd &&
                     f.program.largest <= targetLargest;
    std::printf("  target sd <= %.3f ms, largest <= %.3f ms (one sample) with no lost cycle: %s\n", targetSd,
                targetLargest, f.lost ? "cycles lost, target not applicable" : met ? "met" : "NOT met");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    std::vector<std::string> configurations;
    if (argc > 1) s.seconds = std::max(5, std::atoi(argv[1]));
    if (argc > 2) s.bpm = std::max(20, std::atoi(argv[2]));
    for (int i = 3; i < argc; ++i) configurations.push_back(argv[i]);
    if (configurations.empty()) configurations = {"jack128", "jack256", "jack1024", "lost256", "lost1024", "pulse"};
    SoundModulInit();
    Arrange(SoundUhr) = platform::millisecs;
    std::printf("%d s of clicks at %d bpm (%.1f ms apart) per configuration\n", s.seconds, s.bpm, 60000.0 / s.bpm);
    std::fflush(stdout);
    for (const std::string& c : configurations) {
        Figures f;
        const std::string loadBefore = loadAverage();
        std::string name;
        bool ran = false;
        if (c.rfind("jack", 0) == 0 || c.rfind("lost", 0) == 0) {
            const int period = std::atoi(c.c_str() + 4);
            const bool lose = c[0] == 'l';
            ran = runJack(s, period, lose, f);
            name = "JACK dummy, period " + std::to_string(period) + (lose ? ", one cycle lost on purpose" : "");
        } else if (c == "pulse") {
            ran = runPulse(s, f);
            name = "PulseAudio null sink";
        } else {
            std::fprintf(stderr, "unknown configuration %s\n", c.c_str());
            continue;
        }
        if (!ran) continue;
        print(name + " (load average " + loadBefore + " before, " + loadAverage() + " after)", f, 0.05,
              1000.0 / f.rate);
    }
}
