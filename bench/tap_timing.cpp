// Tap timing under load: taps made at known moments travel the program's real input paths while
// the main thread is kept busy redrawing the sheet, and the bench prints how far the times that
// reach SchussTyp::AddSchuss lie from the moments the taps were made (mean, standard deviation,
// maximum).
//
//   bench_tap_timing [seconds] [redraws per tick] [stall ms every second] [JACK period]
//                                                              (30, 4, 60 and 64 frames by default)
//
// MIDI: the bench starts a JACK server with the dummy driver (periods of 64 frames at 48 kHz) and
// plays note-ons into the program's MIDI input from a keyboard port of its own; the program polls
// its input from the timer every 10 ms, as in a run. Keys: key presses are posted to the canvas
// from another thread, as the window system delivers them, and reach the dispatcher when the main
// thread gets to them.
//
// Besides the redraws at every tick, the main thread stalls once a second (a long redraw, a file
// being read), so that taps often wait for it.
//
// The run's time base is set to one millisecond a tick with no latency, so the tick of each tap's
// mark is exactly the time in milliseconds that reached SchussTyp::AddSchuss.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/application/application.h"
#include "app/graphics/pictures.h"
#include "bars/bar_collection.h"
#include "bars/bar_file.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "notation/display_elements.h"
#include "notation/draw_sheet.h"
#include "notation/sheet_geometry.h"
#include "platform/files/archive.h"
#include "platform/gadgets/canvas.h"
#include "platform/events/clock.h"
#include "platform/drawing/drawing.h"
#include "platform/events/events.h"
#include "platform/midi/midi_port.h"
#include "platform/program/program.h"
#include "platform/events/timer.h"
#include "platform/gadgets/window.h"
#include "practice/midi_settings.h"
#include "practice/tap_marks.h"
#include "practice/taps.h"
#include "settings/folders.h"
#include "settings/ini_store.h"
#include "sound/midi.h"
#include "sound/sound_queue.h"

namespace {

constexpr int kMidiNote = 50;  // below 58: the lower staff of a two-staff bar; keys tap the upper

struct Bench {
    int64_t dauerMs = 30000;
    int zeichenProTick = 4;
    int stauMs = 60;
    int jackPeriode = 64;  // frames of a JACK period at 48 kHz
    pid_t jack = 0;

    std::unique_ptr<platform::MidiOutput> tastatur;  // the keyboard that plays into our input
    platform::Canvas* leinwand = nullptr;
    platform::Image bild{1020, 440};
    std::unique_ptr<platform::Timer> timer;
    TMyApp app;

    int64_t beginnMs = 0;
    int64_t naechsterStau = 0;
    int ticks = 0;
    double zeichenMicros = 0;
    int64_t laengsteTickPause = 0, letzterTick = 0;

    std::mutex gesendetSperre;
    std::vector<int64_t> gesendet[2];  // per staff index: microseconds at which each tap was made
    std::vector<int> angekommen[2];    // per staff index: the ms each tap reached AddSchuss with
    std::atomic<bool> senden{true};
    std::thread midiSender, tastenSender;
};
Bench bench;

void stoppeJack() {
    if (bench.jack > 0) {
        kill(bench.jack, SIGTERM);
        waitpid(bench.jack, nullptr, 0);
        bench.jack = 0;
    }
}

// A JACK server of its own with the dummy driver; true once a client can connect to it.
bool starteJack() {
    const std::string name = "vellumore-bench-" + std::to_string(getpid());
    setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    bench.jack = fork();
    if (bench.jack == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        const std::string periode = std::to_string(bench.jackPeriode);
        execlp("jackd", "jackd", "-n", name.c_str(), "--no-realtime", "-d", "dummy", "-r", "48000", "-p",
               periode.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (bench.jack < 0) return false;
    platform::sleepMs(400);
    for (int versuch = 0; versuch < 50; ++versuch, platform::sleepMs(200)) {
        if (waitpid(bench.jack, nullptr, WNOHANG) != 0) {
            bench.jack = 0;
            return false;
        }
        // The client exists without a server too; the server is there once it takes a port.
        bench.tastatur = platform::MidiOutput::create("bench keyboard");
        if (!bench.tastatur) continue;
        try {
            bench.tastatur->openVirtualPort("out");
            return true;
        } catch (const platform::MidiError&) {
            bench.tastatur.reset();
        }
    }
    return false;
}

// The name under which our input lists the keyboard's port.
std::string tastaturPort() {
    for (int i = 0;; ++i) {
        const std::string name = MIDI::ListInDevices(i);
        if (name.empty()) return "";
        if (name.rfind("bench keyboard:", 0) == 0) return name;
    }
}

// Opens our input on the keyboard and waits until its messages come through.
bool verbindeMidi() {
    MIDI::StartUp();
    const std::string port = tastaturPort();
    if (port.empty()) return false;
    MIDI::InAuf(port);
    if (MIDI::InStarted != MIDI::OFFEN) return false;
    for (const int64_t bis = platform::millisecs() + 5000; platform::millisecs() < bis;) {
        bench.tastatur->send({0xFE});
        platform::sleepMs(20);
        MIDI::Receive();
        if (MIDI::IsAnyMessage() > 0) break;
    }
    if (MIDI::IsAnyMessage() == 0) return false;
    for (int ruhig = 0; ruhig < 25; ++ruhig) {
        platform::sleepMs(10);
        MIDI::Receive();
        if (MIDI::IsAnyMessage() > 0) ruhig = 0;
        Arrange(MIDI::InMessages).clear();
    }
    return true;
}

// Taps at irregular moments, 70 to 250 ms apart, each released 30 ms later.
template <class Druecken, class Loslassen>
void tippeBisEnde(unsigned seed, int system, Druecken druecken, Loslassen loslassen) {
    std::mt19937 zufall(seed);
    std::uniform_int_distribution<int> abstand(70, 250);
    platform::sleepMs(300);
    while (bench.senden) {
        platform::sleepMs(abstand(zufall));
        if (!bench.senden) break;
        {
            std::lock_guard<std::mutex> sperre(bench.gesendetSperre);
            bench.gesendet[system].push_back(platform::microsecs());
            druecken();
        }
        platform::sleepMs(30);
        loslassen();
    }
}

// A key event as the window system sends it, stamped with the moment of the key (X11 stamps its
// events with the monotonic clock in milliseconds, the clock the program runs on).
QKeyEvent* taste(QEvent::Type art) {
    auto* e = new QKeyEvent(art, Qt::Key_A, Qt::NoModifier, "a");
    e->setTimestamp(quint64(platform::millisecs()));
    return e;
}

void starteSender() {
    bench.midiSender = std::thread([] {
        tippeBisEnde(7, 1, [] { bench.tastatur->send({0x90, kMidiNote, 100}); },
                     [] { bench.tastatur->send({0x80, kMidiNote, 0}); });
    });
    QWidget* ziel = bench.leinwand->widget();
    QInputDevice::primaryKeyboard();  // made once here: the toolkit makes it on first use, in the thread that asks
    bench.tastenSender = std::thread([ziel] {
        tippeBisEnde(11, 0,
                     [ziel] { QCoreApplication::postEvent(ziel, taste(QEvent::KeyPress)); },
                     [ziel] { QCoreApplication::postEvent(ziel, taste(QEvent::KeyRelease)); });
    });
}

struct Statistik {
    int anzahl = 0;
    double summe = 0, quadrate = 0, maximum = 0;
    std::vector<double> betraege;  // |error| of every tap

    // The |error| below which this share of the taps lies.
    double anteil(double p) {
        std::sort(betraege.begin(), betraege.end());
        return betraege[std::min(betraege.size() - 1, size_t(p * double(betraege.size())))];
    }
};

void auswerten() {
    std::printf("timer ticks: %d in %.0f s, longest gap %lld ms; %d redraws a tick (%.2f ms), a %d ms stall "
                "every second\n",
                bench.ticks, double(bench.dauerMs) / 1000, (long long)bench.laengsteTickPause, bench.zeichenProTick,
                bench.zeichenMicros / std::max(1, bench.ticks) / 1000, bench.stauMs);
    std::printf("error of the tap time reaching SchussTyp::AddSchuss against the moment of the tap:\n");
    const char* namen[2] = {"keys", "MIDI"};
    for (int system : {1, 0}) {
        const auto& gesendet = bench.gesendet[system];
        const auto& angekommen = bench.angekommen[system];
        // Each arrival belongs to the last tap made before it; taps that never arrived are skipped.
        Statistik s;
        size_t i = 0, verloren = 0;
        for (int ms : angekommen) {
            const double an = double(SoundTyp::StartZeit + ms) + 1.0;  // 1 ms for the rounding
            while (i + 1 < gesendet.size() && double(gesendet[i + 1]) / 1000.0 <= an) ++i, ++verloren;
            if (i >= gesendet.size()) break;
            const double fehler = double(SoundTyp::StartZeit + ms) - double(gesendet[i]) / 1000.0;
            ++i;
            ++s.anzahl;
            s.summe += fehler;
            s.quadrate += fehler * fehler;
            s.maximum = std::max(s.maximum, std::fabs(fehler));
            s.betraege.push_back(std::fabs(fehler));
        }
        if (!s.anzahl) {
            std::printf("  %-5s no taps arrived\n", namen[system]);
            continue;
        }
        const double mittel = s.summe / s.anzahl;
        const double sd = std::sqrt(std::max(0.0, s.quadrate / s.anzahl - mittel * mittel));
        std::printf("  %-5s %5d taps   mean %+.3f ms   sd %.3f ms   max %.3f ms%s\n", namen[system], s.anzahl, mittel,
                    sd, s.maximum, system == 1 ? "   (target: max < 2 ms)" : "");
        std::printf("        |error|: half below %.3f ms, 99 %% below %.3f ms\n", s.anteil(0.5), s.anteil(0.99));
        if (gesendet.size() != angekommen.size() || verloren)
            std::printf("        %zu made, %zu arrived, %zu never arrived\n", gesendet.size(), angekommen.size(),
                        verloren + (gesendet.size() - std::min(gesendet.size(), i)));
    }
    std::printf("(times are whole milliseconds when they reach the rating: up to 0.5 ms of each error is rounding)\n");
}

// The marks made since the last tick: their ticks are the milliseconds that reached the rating.
void sammleMarken() {
    for (const SchussTyp& m : SchussTyp::SchussListe) bench.angekommen[m.System].push_back(m.Zeit);
    Arrange(SchussTyp::SchussListe).clear();
    Arrange(SchussTyp::SchussOben) = Arrange(SchussTyp::SchussUnten) = nullptr;
}

platform::Event* nachDemTick(int, platform::Event* event, void*) {
    if (event->kind != platform::EventKind::TimerTick) return event;
    sammleMarken();
    const int64_t jetzt = platform::millisecs();
    if (bench.letzterTick) bench.laengsteTickPause = std::max(bench.laengsteTickPause, jetzt - bench.letzterTick);
    bench.letzterTick = jetzt;
    ++bench.ticks;

    const int64_t vorher = platform::microsecs();
    platform::draw::setTarget(&bench.bild);
    for (int i = 0; i < bench.zeichenProTick; ++i) DrawTakt();
    if (jetzt >= bench.naechsterStau) {
        bench.naechsterStau = jetzt + 1000;
        while (platform::millisecs() < jetzt + bench.stauMs) DrawTakt();
    }
    platform::draw::setTarget(nullptr);
    bench.zeichenMicros += double(platform::microsecs() - vorher);

    const int64_t gelaufen = jetzt - bench.beginnMs;
    if (gelaufen >= bench.dauerMs && bench.senden) {
        bench.senden = false;
        bench.midiSender.join();
        bench.tastenSender.join();
    }
    // After the last tap, a second for the last messages to be polled.
    if (gelaufen >= bench.dauerMs + 1000) {
        bench.timer.reset();
        auswerten();
        std::fflush(stdout);
        MIDI::Close();
        bench.tastatur.reset();
        stoppeJack();
        platform::endProgram(0);
    }
    return event;
}

// A busy 4/4 bar of the collection on two staves, for the redraws.
void nimmTakt() {
    int bester = 1, meiste = 0;
    for (int n = 0; n < GesamtTaktAnzahl; ++n) {
        if (LadeTaktDatei("Takt0000" + std::to_string(n) + ".tkt") != 1 || ZeitBasis.Zaehler != 4 || ZeitBasis.Nenner != 4) continue;
        int noten = 0;
        for (const BildElement& e : BildElement::BildListe) noten += e.Typ < 20;
        if (noten > meiste) meiste = noten, bester = n;
    }
    LadeTaktDatei("Takt0000" + std::to_string(bester) + ".tkt");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) bench.dauerMs = std::max(1, std::atoi(argv[1])) * int64_t(1000);
    if (argc > 2) bench.zeichenProTick = std::max(0, std::atoi(argv[2]));
    if (argc > 3) bench.stauMs = std::max(0, std::atoi(argv[3]));
    if (argc > 4) bench.jackPeriode = std::max(16, std::atoi(argv[4]));
    setenv("XDG_DATA_HOME", "/nonexistent-vellumore-bench-data", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    if (!starteJack()) {
        std::fprintf(stderr, "the JACK server (jackd, dummy driver) did not start\n");
        stoppeJack();
        return 1;
    }
    platform::initPlatform();
    IniModulInit();
    platform::registerBuiltinArchive();
    SetzeArchivPfad(platform::ArchivePrefix);
    if (!LoadNotenBilder() | !LoadSheetPictures() | !LoadCanvasFonts()) std::fprintf(stderr, "pictures or fonts missing\n");
    LoadGesamtTakte();
    SetzeZoom(10);
    nimmTakt();

    if (!verbindeMidi()) {
        std::fprintf(stderr, "the keyboard's port did not reach the MIDI input\n");
        stoppeJack();
        return 1;
    }

    // A run whose ticks are milliseconds: the tick of a tap's mark is the time that was rated.
    Arrange(Lauf.SpielMode) = Modus::Uebung;
    Arrange(Lauf.SpielLaeuft) = 1;
    Arrange(Lauf.SignalIn) = 1;
    Arrange(ZeitBasis.ZweiSysteme) = 1;
    Arrange(Practice.Latenz) = 0;
    Arrange(Practice.TastaturTonAn) = 0;
    Arrange(Practice.SchussStil) = 0;
    Arrange(ZeitBasis.MsProTick) = 1.0f;
    Arrange(ZeitBasis.MsProTakt) = 1 << 30;
    Arrange(SchussTyp::ErwartungsListe).clear();
    Arrange(SchussTyp::WeiterAbProzent) = 1000;  // the rows may drop, but no step change restarts the time base

    platform::Window* fenster = platform::createWindow("bench", 0, 0, 400, 300, nullptr, 0);
    bench.leinwand = platform::createCanvas(0, 0, 400, 300, fenster);
    fenster->show();
    bench.app.Create("");
    platform::addEmitHook(&nachDemTick, nullptr, 0);

    std::printf("running %lld s ...\n", (long long)(bench.dauerMs / 1000));
    std::fflush(stdout);
    bench.beginnMs = platform::millisecs();
    bench.naechsterStau = bench.beginnMs + 500;
    Arrange(SoundTyp::StartZeit) = bench.beginnMs;
    starteSender();
    bench.timer = platform::createTimer(250);
    platform::runEventLoop();
}
