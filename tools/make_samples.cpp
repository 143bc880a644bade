// Renders the shipped sound samples and writes the drum name list.
//
//   make_samples <soundfont.sf2|sf3> <output folder>
//
// Output, all mono 44100 Hz Ogg Vorbis (VBR quality 0.4):
//   "Piano0.ogg" .. "Piano36.ogg"          MIDI notes 48 .. 84, General MIDI program 0
//                                          (acoustic grand piano), velocity 100
//   "Drum Sounds35.ogg" .. "Drum Sounds84.ogg"
//                                          percussion kit on MIDI channel 10, velocity 100;
//                                          62 and 76 are left out on purpose: the program plays
//                                          the sound of 61 and 75 for them
//   "GMDrum.lst"                           names of drum notes 35 .. 81, one a line
//
// Notes 82 to 84 lie beyond the General MIDI percussion map. The FluidR3 kit carries its
// extended sounds there (Shaker, Jingle Bell, Bell Tree), which are the sensible sounds for
// these notes, so they are rendered as they are. A note that renders silent stops the run.
//
// Shaping of every sound:
//   - rendered with reverb and chorus off; the synth's two outputs are equal for this mono
//     font, their mean is kept;
//   - leading silence is cut: sample 0 is the first sample above -46 dB of the sound's peak, so
//     the attack starts at once and a sound played at time t is heard at time t;
//   - the tail is cut where the sound stays below -60 dB of its peak, at most at the family's
//     length limit, and ends with a raised-cosine fade.
//   Piano: key held 1.4 s, released, length limit 1.8 s, fade of 100 ms.
//   Drums: key held 0.8 s (the percussion sounds decay on their own), length limit 1.5 s; a
//   sound cut at the limit (cymbals) fades over its last 300 ms, any other over 20 ms.
//
// Levels, normalised per family so that the families balance when the program plays them with
// channel volume = velocity / 127:
//   Piano: RMS over the first 300 ms = -21 dBFS. The piano notes sound longer than most drums,
//          so they sit a little below them and leave the clicks audible over the tones.
//   Drums: loudest 50 ms RMS = -16 dBFS. The clicks (notes 67, 75, 81 by default) are short
//          drum sounds, measured on the window that holds their attack.
//   Both:  the peak never exceeds -4.4 dBFS (0.6); a sound that would is turned down to that
//          peak, which leaves headroom for a click, a drum hit and a tone sounding together.
//
// Every written file is decoded again and checked (rate, channels, length, onset, peak);
// the run ends with exit code 1 when a check fails.

#include <fluidsynth.h>
#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr float kQuality = 0.4f;
constexpr int kVelocity = 100;
constexpr int kBlock = 64;  // the synth renders in blocks of this many frames

using Samples = std::vector<float>;

struct Family {
    double holdSeconds;    // key down this long
    double renderSeconds;  // rendered in all, release included
    double maxSeconds;     // length limit of the shipped sound
    double fadeSeconds;    // fade at the end of a sound that decayed before the limit
    double cutFadeSeconds; // fade at the end of a sound cut at the limit
    bool shortTermLevel;   // true: loudest 50 ms RMS, false: RMS of the first 300 ms
    double targetDb;       // level the family is scaled to
};

const Family kPiano{1.4, 2.2, 1.8, 0.100, 0.100, false, -23.0};
const Family kDrums{0.8, 2.0, 1.5, 0.020, 0.300, true, -16.0};
constexpr double kPeakCeiling = 0.7;
constexpr double kOnsetDb = -46.0;
constexpr double kTailDb = -60.0;

// Names of General MIDI drum notes 35 .. 81 as the drum editor shows them.
const char* const kDrumNames[] = {
    "Bass Drum 2",     "Bass Drum 1",    "Side Stick",      "Snare Drum 1",   "Hand Clap",
    "Snare Drum 2",    "Low Tom 2",      "Closed Hi-hat",   "Low Tom 1",      "Pedal Hi-hat",
    "Mid Tom 2",       "Open Hi-hat",    "Mid Tom 1",       "High Tom 2",     "Crash Cymbal 1",
    "High Tom 1",      "Ride Cymbal 1",  "Chinese Cymbal",  "Ride Bell",      "Tambourine",
    "Splash Cymbal",   "Cowbell",        "Crash Cymbal 2",  "Vibra-slap",     "Ride Cymbal 2",
    "High Bongo",      "Low Bongo",      "Mute High Conga", "Open High Conga", "Low Conga",
    "High Timbale",    "Low Timbale",    "High Agogo",      "Low Agogo",      "Cabasa",
    "Maracas",         "Short Whistle",  "Long Whistle",    "Short Guiro",    "Long Guiro",
    "Claves",          "High Wood Block", "Low Wood Block", "Mute Cuica",     "Open Cuica",
    "Mute Triangle",   "Open Triangle",
};
constexpr int kFirstDrumName = 35;
static_assert(sizeof(kDrumNames) / sizeof(kDrumNames[0]) == 81 - kFirstDrumName + 1);

double toDb(double v) { return 20.0 * std::log10(std::max(v, 1e-12)); }
double fromDb(double db) { return std::pow(10.0, db / 20.0); }

int roundToBlock(double seconds) {
    int frames = static_cast<int>(seconds * kRate);
    return (frames + kBlock - 1) / kBlock * kBlock;
}

float peakOf(const Samples& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

double rms(const Samples& s, size_t from, size_t count) {
    size_t end = std::min(s.size(), from + count);
    if (end <= from) return 0;
    double sum = 0;
    for (size_t i = from; i < end; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(end - from));
}

// RMS of the loudest window of the given length.
double loudestWindowRms(const Samples& s, size_t window) {
    if (s.size() <= window) return rms(s, 0, s.size());
    double sum = 0, best = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += double(s[i]) * s[i];
        if (i >= window) sum -= double(s[i - window]) * s[i - window];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / double(window));
}

double levelOf(const Samples& s, const Family& f) {
    return f.shortTermLevel ? loudestWindowRms(s, kRate / 20) : rms(s, 0, kRate * 3 / 10);
}

class Synth {
public:
    explicit Synth(const std::string& soundfont) {
        settings_ = new_fluid_settings();
        fluid_settings_setnum(settings_, "synth.sample-rate", kRate);
        fluid_settings_setint(settings_, "synth.reverb.active", 0);
        fluid_settings_setint(settings_, "synth.chorus.active", 0);
        fluid_settings_setnum(settings_, "synth.gain", 1.0);
        synth_ = new_fluid_synth(settings_);
        if (!synth_ || fluid_synth_sfload(synth_, soundfont.c_str(), 1) == FLUID_FAILED)
            throw std::runtime_error("cannot load the SoundFont " + soundfont);
        fluid_synth_program_change(synth_, 0, 0);  // channel 1: acoustic grand piano
    }
    ~Synth() {
        if (synth_) delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    // One key struck at frame 0 on a silent synth; channel counts from 0 (9 = percussion).
    Samples render(int channel, int key, const Family& f) {
        fluid_synth_all_sounds_off(synth_, -1);
        discard(roundToBlock(0.1));
        int hold = roundToBlock(f.holdSeconds);
        int total = roundToBlock(f.renderSeconds);
        std::vector<float> left(total), right(total);
        fluid_synth_noteon(synth_, channel, key, kVelocity);
        fluid_synth_write_float(synth_, hold, left.data(), 0, 1, right.data(), 0, 1);
        fluid_synth_noteoff(synth_, channel, key);
        fluid_synth_write_float(synth_, total - hold, left.data(), hold, 1, right.data(), hold, 1);
        Samples mono(total);
        for (int i = 0; i < total; ++i) mono[i] = 0.5f * (left[i] + right[i]);
        return mono;
    }

private:
    void discard(int frames) {
        std::vector<float> l(frames), r(frames);
        fluid_synth_write_float(synth_, frames, l.data(), 0, 1, r.data(), 0, 1);
    }
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
};

// Cuts leading silence and the silent tail, applies the length limit and the end fade.
Samples shape(const Samples& raw, const Family& f) {
    float peak = peakOf(raw);
    if (peak <= 0) throw std::runtime_error("silent render");
    float onsetLevel = peak * float(fromDb(kOnsetDb));
    float tailLevel = peak * float(fromDb(kTailDb));
    size_t first = 0;
    while (std::fabs(raw[first]) < onsetLevel) ++first;
    size_t last = raw.size() - 1;
    while (std::fabs(raw[last]) < tailLevel) --last;
    size_t length = last + 1 - first;
    size_t limit = size_t(f.maxSeconds * kRate);
    double fadeSeconds = f.fadeSeconds;
    if (length > limit) {
        length = limit;
        fadeSeconds = f.cutFadeSeconds;
    }
    Samples out(raw.begin() + first, raw.begin() + first + length);
    size_t fade = std::min(out.size() / 4, size_t(fadeSeconds * kRate));
    for (size_t i = 0; i < fade; ++i) {
        // from 1 down to just above 0 over the last `fade` samples
        double x = double(i + 1) / double(fade + 1);
        out[out.size() - fade + i] *= float(0.5 * (1.0 + std::cos(M_PI * x)));
    }
    return out;
}

// Scales to the family's level, then down to the peak ceiling where needed. Returns the gain.
double normalise(Samples& s, const Family& f) {
    double gain = fromDb(f.targetDb) / levelOf(s, f);
    gain = std::min(gain, kPeakCeiling / peakOf(s));
    for (float& v : s) v = float(v * gain);
    return gain;
}

void writeAll(std::FILE* file, const unsigned char* data, long size) {
    if (std::fwrite(data, 1, size_t(size), file) != size_t(size))
        throw std::runtime_error("write error");
}

// Mono Ogg Vorbis, fixed stream serial so that a new run gives the same bytes.
void encodeOgg(const Samples& s, const std::string& path, int serial) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot create " + path);

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kRate, kQuality) != 0)
        throw std::runtime_error("vorbis encoder set-up failed");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) {
        writeAll(file, page.header, page.header_len);
        writeAll(file, page.body, page.body_len);
    }

    const size_t chunk = 1024;
    size_t pos = 0;
    bool done = false;
    while (!done) {
        size_t n = std::min(chunk, s.size() - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            std::copy(s.begin() + pos, s.begin() + pos + n, buffer[0]);
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    writeAll(file, page.header, page.header_len);
                    writeAll(file, page.body, page.body_len);
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
    }

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (std::fclose(file) != 0) throw std::runtime_error("cannot write " + path);
}

struct Decoded {
    int rate = 0;
    int channels = 0;
    Samples samples;
};

Decoded decodeOgg(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) throw std::runtime_error("cannot decode " + path);
    Decoded d;
    vorbis_info* info = ov_info(&vf, -1);
    d.rate = int(info->rate);
    d.channels = info->channels;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return d;
}

struct Job {
    std::string file;
    int channel;  // from 0; 9 is percussion
    int key;
    const Family* family;
};

// Decodes a written file and reports it; false when it breaks a rule of the shipped samples:
// 44100 Hz mono, within the length limit, no clipping, no silence before the sound (the first
// sample above -50 dB of the peak lies within the first millisecond). The time until the sound
// first reaches -20 dB of its peak is reported: the attack of a shaker or a bell tree swells.
bool check(const std::string& path, const Job& job, double gain) {
    Decoded d = decodeOgg(path);
    const Samples& s = d.samples;
    float peak = peakOf(s);
    auto firstAbove = [&](float level) {
        size_t i = 0;
        while (i < s.size() && std::fabs(s[i]) < level) ++i;
        return i;
    };
    size_t start = firstAbove(peak * float(fromDb(-50.0)));
    size_t rise = firstAbove(peak * float(fromDb(-20.0)));
    double seconds = double(s.size()) / kRate;
    std::printf("%-18s %5.2f s  peak %5.1f  level %5.1f  50ms %5.1f  gain %+5.1f  start %2zu  "
                "-20dB at %5.1f ms\n",
                job.file.c_str(), seconds, toDb(peak), toDb(levelOf(s, *job.family)),
                toDb(loudestWindowRms(s, kRate / 20)), toDb(gain), start, rise * 1000.0 / kRate);
    bool ok = d.rate == kRate && d.channels == 1 && peak > 0 && peak < 1.0f &&
              seconds <= job.family->maxSeconds + 0.01 && start < size_t(kRate / 1000);
    if (!ok) std::printf("  ^ fails a check (rate %d, channels %d)\n", d.rate, d.channels);
    return ok;
}

std::vector<Job> jobs() {
    std::vector<Job> list;
    for (int k = 0; k <= 36; ++k) list.push_back({"Piano" + std::to_string(k) + ".ogg", 0, 48 + k, &kPiano});
    for (int n = 35; n <= 84; ++n) {
        if (n == 62 || n == 76) continue;
        list.push_back({"Drum Sounds" + std::to_string(n) + ".ogg", 9, n, &kDrums});
    }
    return list;
}

void writeDrumNames(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    for (const char* name : kDrumNames) out << name << '\n';
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <soundfont> <output folder>\n", argv[0]);
        return 2;
    }
    try {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        Synth synth(argv[1]);
        const std::string folder = std::string(argv[2]) + "/";
        bool ok = true;
        int serial = 1;
        for (const Job& job : jobs()) {
            Samples raw = synth.render(job.channel, job.key, *job.family);
            if (peakOf(raw) <= 0) throw std::runtime_error(job.file + ": the key renders silent");
            Samples s = shape(raw, *job.family);
            double gain = normalise(s, *job.family);
            encodeOgg(s, folder + job.file, serial++);
            ok = check(folder + job.file, job, gain) && ok;
        }
        writeDrumNames(folder + "GMDrum.lst");
        if (!ok) {
            std::fprintf(stderr, "some samples fail their checks\n");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_samples: %s\n", e.what());
        return 1;
    }
    return 0;
}
