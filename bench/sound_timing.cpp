// Sound timing under load: a 4/4 bar at 120 with metronome, rhythm tones and drums, scheduled bar
// after bar by the run's own scheduling, played by the sound queue from the 250-per-second timer
// and mixed into the capture output in real time, while the main thread redraws the sheet at
// every tick. Afterwards the captured audio is searched for the onsets, and for clicks, tones and
// drums it prints the onset error against each event's due time plus the mixer's constant delay
// (mean, standard deviation, maximum), and the CPU time of the sound path per second.
//
//   bench_sound_timing [seconds] [redraws per tick]      (60 s and 5 redraws by default)
//
// The program itself redraws once per tick; the extra redraws keep the main thread busy for about
// half of every tick, so that the sound queue often runs late against its timer.
//
// The samples are replaced by impulses of the shipped samples' lengths: each sound puts one
// non-zero frame at its onset, and the mixer does the same work as with the real samples.
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/graphics/pictures.h"
#include "bars/bar_collection.h"
#include "bars/bar_file.h"
#include "bars/drum_pattern.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "notation/draw_sheet.h"
#include "notation/position_grid.h"
#include "notation/sheet_geometry.h"
#include "platform/files/archive.h"
#include "platform/audio/audio.h"
#include "platform/audio/capture_output.h"
#include "platform/events/clock.h"
#include "platform/drawing/drawing.h"
#include "platform/events/events.h"
#include "platform/program/program.h"
#include "platform/events/timer.h"
#include "practice/bar_scheduling.h"
#include "practice/midi_settings.h"
#include "settings/folders.h"
#include "settings/ini_store.h"
#include "sound/messages.h"
#include "sound/sound_module.h"
#include "sound/sound_queue.h"

namespace {

constexpr int kRate = 44100;  // the shipped samples' rate
constexpr int kBuffer = 64;   // as the sound card driver asks for

enum Art { Klick, Ton, Trommel, Arten };
const char* const kArtNamen[Arten] = {"clicks", "tones", "drums"};

struct Erwartet {
    int64_t dueMs;
    Art art;
};

struct Messlauf {
    int64_t dauerMs = 60000;
    int zeichnenProTick = 5;
    int64_t beginnMs = 0;
    platform::CaptureOutput* capture = nullptr;
    std::unique_ptr<platform::Timer> timer;
    platform::Image leinwand{980, 440};
    std::vector<Erwartet> erwartet;
    int64_t queueCpuMicros = 0;
    double redrawMicros = 0;
    int ticks = 0;
    int64_t letzterTick = 0;
    int64_t laengsteTickPause = 0;
};
Messlauf lauf;

int64_t threadCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

platform::Sound impuls(double sekunden) {
    auto sound = std::make_shared<platform::SoundSample>();
    sound->rate = kRate;
    sound->frames.assign(size_t(sekunden * kRate), 0.0f);
    sound->frames[0] = 0.01f;
    return sound;
}

// Notes the onsets the scheduling has just queued for the bar at TaktOffset.
void merkeTakt() {
    for (const SoundTyp& e : SoundTyp::SoundListe) {
        if (e.Volume <= 0 || e.Ton <= 0 || e.Zeit < Practice.TaktOffset) continue;
        Art art = e.Kanal != 10 ? Ton : (e.Ton == Practice.MetronomTon1 || e.Ton == Practice.MetronomTon2) ? Klick : Trommel;
        lauf.erwartet.push_back({SoundTyp::StartZeit + e.Zeit, art});
    }
}

// A 4/4 bar of the collection with many notes, its tempo set to 120.
bool nimmTakt() {
    int besterTakt = -1, meisteNoten = 0;
    for (int n = 0; n < GesamtTaktAnzahl; ++n) {
        if (LadeTaktDatei("Takt0000" + std::to_string(n) + ".tkt") != 1 || ZeitBasis.Zaehler != 4 || ZeitBasis.Nenner != 4) continue;
        int noten = 0;
        for (int i = 0; i < TaktLaenge(); ++i)
            for (int s = 0; s < 2; ++s) noten += PosTyp::PosFeld[i].S_NotenTyp[s] == 1;
        if (noten > meisteNoten) {
            meisteNoten = noten;
            besterTakt = n;
        }
    }
    if (besterTakt < 0) return false;
    LadeTaktDatei("Takt0000" + std::to_string(besterTakt) + ".tkt");
    Arrange(ZeitBasis.Tempo) = 120;
    Arrange(ZeitBasis.TempoMultiplikator) = 1;
    ZeitBasisBerechnen();
    std::printf("bar %d of the collection: %d notes, 4/4 at 120 (%d ms a bar)\n", besterTakt, meisteNoten, ZeitBasis.MsProTakt);
    return true;
}

struct Statistik {
    int anzahl = 0;
    double summe = 0, quadrate = 0, maximum = 0;
};

void auswerten() {
    const std::vector<float> audio = lauf.capture->captured();
    std::vector<int64_t> einsaetze;
    for (size_t i = 0; i < audio.size(); ++i)
        if (audio[i] != 0.0f) einsaetze.push_back(int64_t(i));

    const int delay = platform::currentMixer()->delayFrames();
    const double delayMicros = platform::currentMixer()->delayMicros();
    const int64_t start = lauf.capture->startMicros();
    // While the whole machine pauses, the output's own thread sleeps too (a sound card would run
    // dry): onsets due from one delay before such a pause to its end are counted apart.
    const auto pausen = lauf.capture->lateWakeUps();
    auto inPause = [&](int64_t dueMicros) {
        for (const auto& p : pausen)
            if (dueMicros + int64_t(delayMicros) >= p.dueMicros - int64_t(delayMicros) && dueMicros <= p.wokeMicros)
                return true;
        return false;
    };
    Statistik stat[Arten], alle[Arten];
    int fehlend = 0, inPausen = 0;
    for (const Erwartet& e : lauf.erwartet) {
        const int64_t soll = std::llround(double(e.dueMs * 1000 - start) * kRate / 1e6) + delay;
        if (soll + kRate / 10 >= int64_t(audio.size())) continue;  // beyond the end of the capture
        // The onset of this event: the first one at or after its frame, or one a little before
        // (which would be an error of the mixer).
        auto it = std::lower_bound(einsaetze.begin(), einsaetze.end(), soll - kRate / 1000);
        if (it == einsaetze.end() || *it - soll > kRate / 5) {
            ++fehlend;
            continue;
        }
        const double fehlerMs = double(*it - soll) * 1000.0 / kRate;
        const bool pause = inPause(e.dueMs * 1000);
        inPausen += pause;
        for (Statistik* s : {&alle[e.art], pause ? nullptr : &stat[e.art]}) {
            if (!s) continue;
            ++s->anzahl;
            s->summe += fehlerMs;
            s->quadrate += fehlerMs * fehlerMs;
            s->maximum = std::max(s->maximum, std::fabs(fehlerMs));
        }
    }
    auto zeile = [](const char* name, const Statistik& s) {
        if (!s.anzahl) return;
        const double mittel = s.summe / s.anzahl;
        const double sd = std::sqrt(std::max(0.0, s.quadrate / s.anzahl - mittel * mittel));
        std::printf("  %-6s %6d onsets   mean %+.4f ms   sd %.4f ms   max %.4f ms\n", name, s.anzahl, mittel, sd,
                    s.maximum);
    };

    const double sekunden = double(lauf.dauerMs) / 1000;
    std::printf("capture: %d Hz, buffers of %d frames, constant delay %.2f ms\n", kRate, kBuffer,
                platform::currentMixer()->delayMicros() / 1000);
    std::printf("timer ticks: %d in %.0f s, longest gap %.1f ms; %d redraws, %.2f ms per tick\n", lauf.ticks,
                sekunden, double(lauf.laengsteTickPause), lauf.zeichnenProTick,
                lauf.redrawMicros / std::max(1, lauf.ticks) / 1000);
    int64_t laengstePause = 0;
    for (const auto& p : pausen) laengstePause = std::max(laengstePause, p.wokeMicros - p.dueMicros);
    std::printf("onset error against due time + delay (target: sd < 0.1 ms, max < 1 ms):\n");
    for (int a = 0; a < Arten; ++a) zeile(kArtNamen[a], stat[a]);
    std::printf("machine pauses (the output's thread woke over 10 ms late): %zu, longest %.1f ms\n", pausen.size(),
                double(laengstePause) / 1000);
    if (inPausen) {
        std::printf("all onsets, with the %d due around those pauses:\n", inPausen);
        for (int a = 0; a < Arten; ++a) zeile(kArtNamen[a], alle[a]);
    }
    if (fehlend) std::printf("%d onsets not found within 200 ms after their time\n", fehlend);
    const double mixCpu = double(lauf.capture->renderCpuMicros()) / 1000;
    const double queueCpu = double(lauf.queueCpuMicros) / 1000;
    std::printf("sound path CPU (target: < 5 %% of one core): %.2f %% (mixer %.1f ms/s, queue and scheduling %.1f ms/s)\n",
                (mixCpu + queueCpu) / sekunden / 10, mixCpu / sekunden, queueCpu / sekunden);
    std::printf("mixer commands dropped: %llu\n", (unsigned long long)platform::currentMixer()->droppedCommands());
}

platform::Event* tick(int, platform::Event* event, void*) {
    if (event->kind != platform::EventKind::TimerTick) return event;
    const int64_t jetzt = platform::millisecs();
    if (lauf.letzterTick) lauf.laengsteTickPause = std::max(lauf.laengsteTickPause, jetzt - lauf.letzterTick);
    lauf.letzterTick = jetzt;
    ++lauf.ticks;

    // The sound steps of the per-tick work.
    const int64_t cpu = threadCpuMicros();
    if (TMessage::Receive(MESSAGE_TAKT_ENDE)) {
        NeuerTakt();
        merkeTakt();
    }
    SoundTyp::CheckListe();
    lauf.queueCpuMicros += threadCpuMicros() - cpu;

    // The redraw that follows every tick.
    const int64_t vorher = platform::microsecs();
    platform::draw::setTarget(&lauf.leinwand);
    for (int i = 0; i < lauf.zeichnenProTick; ++i) DrawTakt();
    lauf.redrawMicros += double(platform::microsecs() - vorher);

    if (jetzt - lauf.beginnMs >= lauf.dauerMs) {
        lauf.timer.reset();
        lauf.capture->close();  // the capture stops; what it holds stays readable
        auswerten();
        std::fflush(stdout);
        platform::endProgram(0);
    }
    return event;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) lauf.dauerMs = std::max(1, std::atoi(argv[1])) * int64_t(1000);
    if (argc > 2) lauf.zeichnenProTick = std::max(0, std::atoi(argv[2]));
    setenv("XDG_DATA_HOME", "/nonexistent-vellumore-bench-data", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::initPlatform();
    IniModulInit();
    SoundModulInit();
    platform::registerBuiltinArchive();
    SetzeArchivPfad(platform::ArchivePrefix);
    if (!LoadNotenBilder() | !LoadSheetPictures() | !LoadCanvasFonts()) std::fprintf(stderr, "pictures or fonts missing\n");
    LoadGesamtTakte();
    SetzeZoom(10);
    if (!nimmTakt()) {
        std::fprintf(stderr, "no 4/4 bar in the collection\n");
        return 1;
    }

    // Sound settings as shipped, samples as impulses of the shipped lengths.
    Arrange(Practice.MetronomTon1) = 81;
    Arrange(Practice.MetronomTon2) = 75;
    Arrange(Practice.MetronomVolume) = 90;
    Arrange(Practice.MidiKanal) = 1;
    const int toene[6] = {60, 62, 64, 65, 67, 69};
    std::copy(toene, toene + 6, Arrange(Practice.TonTabelle));
    Arrange(SoundTyp::AudioViaMidi) = 0;
    Arrange(SoundTyp::SoundNrOffset) = 48;
    Arrange(SoundTyp::SoundRamStart) = 0;
    Arrange(SoundTyp::DrumRamStart) = 35;
    Arrange(SoundTyp::DrumRamEnd) = 83;
    Arrange(SoundTyp::DrumNrOffset) = 0;
    const platform::Sound klavier = impuls(1.8), trommel = impuls(0.8);
    for (int k = 0; k <= 34; ++k) Arrange(SoundTyp::zqAudio[size_t(k)]) = klavier;
    for (int k = 35; k <= 83; ++k) Arrange(SoundTyp::zqAudio[size_t(k)]) = trommel;
    LoadDrumPattern(platform::ArchivePrefix + "Rock.drm", 0);
    Arrange(Lauf.MetronomAn) = 1;
    Arrange(Lauf.MelodieAn) = 1;
    Arrange(Lauf.DrumAn) = 1;

    auto capture = std::make_unique<platform::CaptureOutput>(kRate, kBuffer, platform::microsecs());
    lauf.capture = capture.get();
    if (!platform::useAudioOutput(std::move(capture))) return 1;
    lauf.capture->runInRealTime();

    std::printf("running %lld s ...\n", (long long)(lauf.dauerMs / 1000));
    std::fflush(stdout);
    lauf.beginnMs = platform::millisecs();
    TaktStarten(1, 1, 0);
    merkeTakt();
    platform::addEmitHook(&tick, nullptr, 0);
    lauf.timer = platform::createTimer(250);
    platform::runEventLoop();
}
