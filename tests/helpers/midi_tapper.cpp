// A learner at a MIDI keyboard, for the scripted test of the first lesson
// (tests/scripts/first_lesson_advance.sh): it hears what the program plays through its MIDI output
// and taps the notes of the bar into the program's MIDI input, each note-on written at the exact
// frame it is meant for, which the program takes as the tap's moment. So neither the tapper's nor
// the program's lateness on a busy machine moves a tap.
//
//   midi_tapper <accent note> <latency ms> <tone channel 1-16>
//
// Two clients of the running JACK server: "tapper-listener" (MIDI input "in", for the program's
// output) and "tapper-keyboard" (MIDI output "out", for the program's input). Two, not one, so that
// JACK runs the keyboard before the program and the listener after it in every cycle: each side
// reads the other's messages at the frames they were written at. The program times a tap by its
// frame, through the relation of frames and clock with which its audio output places its sounds:
// straight along the frames, set anew where a server that ran late let its frames fall behind the
// clock. The tapper plans in frames too, and measures the beats anew where a click comes sooner
// than they say, which only frames that fell behind can do.
//
// The clicks (channel 10, the accent note on a bar's first beat) give the beats. The program sends
// a note at the start of the first cycle after its timer got to it, never before its time: a click
// comes a little late, on a busy machine now and then far late. So the beats are the highest line
// under the clicks heard (frame against beat number), which late clicks do not move. The tones of
// the rhythm (the tone channel, velocity below 120) tell on which beats the bar's notes begin.
// Each bar is tapped, one bar ahead, on the beats of the notes of the last whole bars heard, plus
// the latency set (a player who hears the sound that late taps that late); each key is released
// 30 ms later.
//
// After eight repetitions of exact taps the lesson moves on to its next step, which starts at
// once. A second accent for a bar whose accent was heard, an accent off the bars' first beats, or
// the clicks of two whole bars all late by about the same stretch tell that the step changed;
// then tapping stops.
//
// One line for each thing heard or done: "beats: ..." once the beats are known, "bar N: taps on
// beats ...", "the step changed ...", "echo of note N" for each echo (velocity 120) that is not one
// of a tap of its own (a key's). On SIGTERM or SIGINT a summary, then it ends.
#include <jack/jack.h>
#include <jack/midiport.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/jack_midi_frames.h"

namespace {

constexpr unsigned char kTapNote = 60;  // the upper staff (notes from 58 up)
constexpr unsigned char kTapVelocity = 100;
constexpr unsigned char kEchoVelocity = 120;  // the program's echo of a tap
constexpr unsigned char kClickStatus = 0x99;  // note-on, channel 10

std::atomic<bool> ending{false};

// What the listener heard (a note-on at its frame), and what the keyboard is to play (at a frame).
struct Heard {
    int64_t frame;
    unsigned char status, note, velocity;
};
struct Due {
    int64_t frame;
    unsigned char bytes[3];
};

// Shared by the JACK clients' process calls and the main thread.
std::mutex shared;
std::vector<Heard> heard;
std::deque<Due> due;  // in the order of their frames
long tapsPlayed = 0, tapsLate = 0;

jack_client_t* listenerClient = nullptr;
jack_client_t* keyboardClient = nullptr;
jack_port_t* listenerPort = nullptr;
jack_port_t* keyboardPort = nullptr;

int listen(jack_nframes_t frames, void*) {
    void* buffer = jack_port_get_buffer(listenerPort, frames);
    const jack_nframes_t first = jack_last_frame_time(listenerClient);
    const jack_nframes_t count = jack_midi_get_event_count(buffer);
    std::lock_guard<std::mutex> lock(shared);
    for (jack_nframes_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, i) != 0 || event.size < 3 || (event.buffer[0] & 0xF0) != 0x90) continue;
        heard.push_back({int64_t(first) + int64_t(event.time), event.buffer[0], event.buffer[1], event.buffer[2]});
    }
    return 0;
}

int play(jack_nframes_t frames, void*) {
    void* buffer = jack_port_get_buffer(keyboardPort, frames);
    jack_midi_clear_buffer(buffer);
    const jack_nframes_t first = jack_last_frame_time(keyboardClient);
    std::lock_guard<std::mutex> lock(shared);
    while (!due.empty()) {
        bool late = false;
        const int64_t offset = benchsupport::offsetInCycle(jack_nframes_t(due.front().frame), first, frames, late);
        if (offset < 0 || jack_midi_event_write(buffer, jack_nframes_t(offset), due.front().bytes, 3) != 0) break;
        if (due.front().bytes[2] != 0) {
            ++tapsPlayed;
            if (late) ++tapsLate;
        }
        due.pop_front();
    }
    return 0;
}

void schedule(int64_t frame, unsigned char status, unsigned char note, unsigned char velocity) {
    const Due d{frame, {status, note, velocity}};
    std::lock_guard<std::mutex> lock(shared);
    auto at = std::upper_bound(due.begin(), due.end(), d, [](const Due& a, const Due& b) { return a.frame < b.frame; });
    due.insert(at, d);
}

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

// The beats: the frame of beat number 0, and the frames of a beat.
struct Beats {
    double zero = 0, length = 0;
    int64_t number(int64_t frame) const { return std::llround((double(frame) - zero) / length); }
    double at(double number) const { return zero + length * number; }
};

// The highest line under the points (beat number, frame), taken at their mean beat number: the
// edge of their lower hull over it. False with fewer than two beat numbers.
bool highestLineUnder(const std::map<int64_t, int64_t>& points, Beats& beats) {
    std::vector<std::pair<double, double>> hull;
    double sum = 0;
    for (const auto& [number, frame] : points) {
        const std::pair<double, double> p{double(number), double(frame)};
        auto turnsLeft = [&] {
            const auto& o = hull[hull.size() - 2];
            const auto& a = hull.back();
            return (a.first - o.first) * (p.second - o.second) - (a.second - o.second) * (p.first - o.first) > 0;
        };
        while (hull.size() >= 2 && !turnsLeft()) hull.pop_back();
        hull.push_back(p);
        sum += p.first;
    }
    if (hull.size() < 2) return false;
    const double mean = sum / double(points.size());
    size_t i = 0;
    while (i + 2 < hull.size() && hull[i + 1].first < mean) ++i;
    const double length = (hull[i + 1].second - hull[i].second) / (hull[i + 1].first - hull[i].first);
    if (length <= 0) return false;
    beats = {hull[i].second - length * hull[i].first, length};
    return true;
}

// The listening and tapping, in the server's frames.
class Learner {
public:
    Learner(int accent, int latencyMs, int toneChannel, int rate)
        : accent_(accent), toneStatus_(0x90 | (toneChannel - 1)), perMs_(rate / 1000.0),
          latency_(std::llround(latencyMs * perMs_)) {}

    void hear(const Heard& h) {
        if (h.velocity == 0) return;
        if (h.status == kClickStatus) {
            click(h.frame, h.note == accent_);
        } else if (h.velocity == kEchoVelocity) {
            if (h.note == kTapNote) ++echoes_;
            else std::printf("echo of note %d\n", h.note);
        } else if (h.status == toneStatus_) {
            tones_.push_back(h.frame);
        }
    }

    // Plans the taps of the bars that begin within the next bar.
    void plan(int64_t now) {
        if (!tapping()) return;
        const std::set<int> notes = lastNotes(now);
        if (notes.empty()) return;
        if (!nextBar_) {
            // The first bar whose first tap can still be played in time.
            int64_t bar = barOf(beats_.number(now)) + 1;
            while (barStart(bar) + double(latency_) < double(now) + kLeadMs * perMs_) ++bar;
            nextBar_ = bar;
        }
        while (barStart(*nextBar_) < double(now) + beats_.length * perBar_) {
            std::string list;
            for (int k : notes) {
                const int64_t at = std::llround(beats_.at(double(*nextBar_ * perBar_ + phase_ + k))) + latency_;
                schedule(at, 0x90, kTapNote, kTapVelocity);
                schedule(at + std::llround(kReleaseMs * perMs_), 0x90, kTapNote, 0);
                list += ' ';
                list += std::to_string(k);
            }
            ++barsTapped_;
            std::printf("bar %d: taps on beats%s, a bar of %.1f ms\n", barsTapped_, list.c_str(),
                        beats_.length * perBar_ / perMs_);
            ++*nextBar_;
        }
    }

    bool stepChanged() const { return changed_; }
    long echoes() const { return echoes_; }
    int slips() const { return slips_; }

    // How late the clicks since the last slip came after their beats (ms): the median and the
    // largest.
    std::pair<double, double> clickLateness() const {
        std::vector<double> late;
        for (auto it = clicks_.lower_bound(segment_); it != clicks_.end(); ++it)
            late.push_back((double(it->second) - beats_.at(double(it->first))) / perMs_);
        if (late.empty()) return {0, 0};
        std::sort(late.begin(), late.end());
        return {late[late.size() / 2], late.back()};
    }

private:
    static constexpr double kReleaseMs = 30;  // a key is held this long
    static constexpr double kLeadMs = 250;    // a tap is planned at least this long ahead
    static constexpr double kSlipMs = 2;      // a click this much sooner than its beat: a slip

    bool tapping() const { return beats_.length > 0 && !changed_; }

    void click(int64_t frame, bool isAccent) {
        if (changed_) return;
        if (beats_.length <= 0) return measure(frame, isAccent);
        const int64_t number = beats_.number(frame);
        const double lateness = double(frame) - beats_.at(double(number));
        // A click that seems early by more than a tenth of a beat came more than half a beat late
        // and was taken for the next beat's: it tells nothing.
        if (lateness < -0.1 * beats_.length) return;
        if (isAccent && floorMod(number - phase_, perBar_) != 0)
            return change("an accent on beat " + std::to_string(floorMod(number - phase_, perBar_)) + " of a bar");
        if (isAccent && accents_.count(number)) return change("a second accent for one bar");
        lateness_.push_back(lateness);
        if (lateness_.size() > size_t(2 * perBar_)) lateness_.pop_front();
        const auto [least, most] = std::minmax_element(lateness_.begin(), lateness_.end());
        if (lateness_.size() == size_t(2 * perBar_) && *least > 30 * perMs_ && *most - *least < 15 * perMs_)
            return change("the clicks of two bars all came " + std::to_string(int(*least / perMs_)) +
                          " ms or more after their beats");
        auto [at, fresh] = clicks_.emplace(number, frame);
        if (!fresh) at->second = std::min(at->second, frame);
        if (isAccent) accents_.insert(number);
        // A click never comes before its time: one that comes sooner than the beats say tells that
        // the server ran late and let its frames fall behind the clock (the program's relation of
        // frames and clock follows that). The beats are measured anew from it on.
        if (lateness < -kSlipMs * perMs_) {
            segment_ = number;
            lateness_.clear();
            ++slips_;
        }
        fit();
    }

    // The beats from the clicks since the last slip: the highest line under them once they span
    // two bars; before that the beat's length stays, and the lowest of them sets where the beats
    // lie (a slip lets the frames fall behind the clock, never ahead).
    void fit() {
        const std::map<int64_t, int64_t> since(clicks_.lower_bound(segment_), clicks_.end());
        if (since.empty()) return;
        Beats line;
        if (since.rbegin()->first - since.begin()->first >= 2 * perBar_ && highestLineUnder(since, line)) {
            beats_ = line;
            return;
        }
        for (const auto& [number, frame] : since)
            beats_.zero = std::min(beats_.zero, double(frame) - beats_.length * double(number));
    }

    // Before the beats are known: the first bar is left out (it starts while the program opens its
    // MIDI port), then the clicks of two whole bars give a first measure of the beat (the median
    // spacing, which a late or lost click does not decide) and each click's beat number.
    void measure(int64_t frame, bool isAccent) {
        if (isAccent) ++accentsHeard_;
        if (accentsHeard_ < 2) return;
        early_.push_back({frame, isAccent});
        if (!isAccent || accentsHeard_ < 4) return;
        std::vector<int64_t> spacing;
        for (size_t i = 1; i < early_.size(); ++i) spacing.push_back(early_[i].first - early_[i - 1].first);
        std::nth_element(spacing.begin(), spacing.begin() + long(spacing.size() / 2), spacing.end());
        const double beat = double(spacing[spacing.size() / 2]);
        if (beat <= 0) return;
        int64_t number = 0;
        std::vector<int64_t> accentNumbers;
        for (size_t i = 0; i < early_.size(); ++i) {
            if (i > 0) number += std::max<int64_t>(1, std::llround(double(early_[i].first - early_[i - 1].first) / beat));
            clicks_.emplace(number, early_[i].first);
            if (early_[i].second) accentNumbers.push_back(number);
        }
        perBar_ = 0;
        for (size_t i = 1; i < accentNumbers.size(); ++i) {
            const int spaced = int(accentNumbers[i] - accentNumbers[i - 1]);
            if (perBar_ == 0 || spaced < perBar_) perBar_ = spaced;
        }
        if (perBar_ <= 0 || !highestLineUnder(clicks_, beats_)) {
            std::printf("the clicks of the first bars gave no beats; measuring again\n");
            clicks_.clear();
            early_.clear();
            accentsHeard_ = 1;
            return;
        }
        phase_ = floorMod(accentNumbers.front(), perBar_);
        accents_.insert(accentNumbers.begin(), accentNumbers.end());
        std::printf("beats: %.2f ms each, %d a bar\n", beats_.length / perMs_, perBar_);
    }

    void change(const std::string& why) {
        changed_ = true;
        std::printf("the step changed after %d tapped bars: %s\n", barsTapped_, why.c_str());
    }

    int64_t barOf(int64_t number) const { return floorDiv(number - phase_, perBar_); }
    double barStart(int64_t bar) const { return beats_.at(double(bar * perBar_ + phase_)); }

    // The beats with a tone in the last two bars with tones that have ended at least half a beat
    // ago (a late tone is in by then): the bars of a step are alike, and a tone that a busy
    // machine lost in one of them is heard in the other.
    std::set<int> lastNotes(int64_t now) const {
        std::map<int64_t, std::set<int>> byBar;
        for (int64_t frame : tones_) {
            const int64_t number = beats_.number(frame);
            byBar[barOf(number)].insert(int(floorMod(number - phase_, perBar_)));
        }
        std::set<int> notes;
        int bars = 0;
        for (auto it = byBar.rbegin(); it != byBar.rend() && bars < 2; ++it) {
            if (barStart(it->first + 1) + beats_.length / 2 > double(now)) continue;
            notes.insert(it->second.begin(), it->second.end());
            ++bars;
        }
        return notes;
    }

    const int accent_;
    const unsigned char toneStatus_;
    const double perMs_;  // frames
    const int64_t latency_;
    int accentsHeard_ = 0;
    std::vector<std::pair<int64_t, bool>> early_;
    Beats beats_;
    std::map<int64_t, int64_t> clicks_;  // beat number -> frame of its click
    int64_t segment_ = INT64_MIN;        // the beat number of the first click since the last slip
    int slips_ = 0;
    std::set<int64_t> accents_;    // beat numbers of the accents heard
    std::deque<double> lateness_;  // of the last clicks
    std::vector<int64_t> tones_;
    int perBar_ = 0;
    int64_t phase_ = 0;  // the beat number of a bar's first beat, modulo perBar_
    std::optional<int64_t> nextBar_;
    int barsTapped_ = 0;
    long echoes_ = 0;
    bool changed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: midi_tapper <accent note> <latency ms> <tone channel 1-16>\n");
        return 2;
    }
    setvbuf(stdout, nullptr, _IOLBF, 0);
    const int accent = std::atoi(argv[1]), latencyMs = std::atoi(argv[2]), toneChannel = std::atoi(argv[3]);
    if (toneChannel < 1 || toneChannel > 16) {
        std::fprintf(stderr, "midi_tapper: no MIDI channel %d\n", toneChannel);
        return 2;
    }
    if (!benchsupport::openMidiClient("tapper-listener", "in", JackPortIsInput, &listen, nullptr, listenerClient,
                                      listenerPort) ||
        !benchsupport::openMidiClient("tapper-keyboard", "out", JackPortIsOutput, &play, nullptr, keyboardClient,
                                      keyboardPort) ||
        jack_activate(listenerClient) != 0 || jack_activate(keyboardClient) != 0) {
        std::fprintf(stderr, "midi_tapper: no JACK server, or it made no client\n");
        return 1;
    }
    struct sigaction stop {};
    stop.sa_handler = [](int) { ending = true; };
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGINT, &stop, nullptr);
    std::printf("listening\n");

    Learner learner(accent, latencyMs, toneChannel, int(jack_get_sample_rate(keyboardClient)));
    std::vector<Heard> taken;
    bool stopped = false;
    while (!ending) {
        usleep(5000);
        {
            std::lock_guard<std::mutex> lock(shared);
            taken.swap(heard);
        }
        const int64_t now = int64_t(jack_frame_time(keyboardClient));
        for (const Heard& h : taken) learner.hear(h);
        taken.clear();
        learner.plan(now);
        if (learner.stepChanged() && !stopped) {
            // No more taps; a key still held is let go.
            stopped = true;
            std::lock_guard<std::mutex> lock(shared);
            due.clear();
            due.push_back({now, {0x90, kTapNote, 0}});
        }
    }
    long played, late;
    {
        std::lock_guard<std::mutex> lock(shared);
        played = tapsPlayed;
        late = tapsLate;
    }
    const auto [median, largest] = learner.clickLateness();
    std::printf("%ld taps played (%ld of them after their frame had passed), %ld echoed by the program; the beats "
                "measured anew %d times (a click came sooner than they said); the clicks since came %.1f ms after their "
                "beats (median), %.1f ms at most\n",
                played, late, learner.echoes(), learner.slips(), median, largest);
    jack_client_close(keyboardClient);
    jack_client_close(listenerClient);
    return 0;
}
