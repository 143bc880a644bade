// The program's CPU time while it waits and while it plays, against a floor measured in the same
// run: an empty window of the toolkit with a timer of 250 ticks a second that does nothing (the
// least a program with such a timer can cost here). The whole program then starts as it always
// does (offscreen, in folders of its own, without a sound server), and the bench measures its
// process's CPU time per second of wall time in three states, each after five seconds to settle,
// and prints each as a ratio to the floor:
//   idle          nothing loaded, window shown, the bar pictures  (target: at most 1.5 x the floor)
//                 loaded (the idle program loads them in the background after start-up; the
//                 bench waits for them, and says how long that took)
//   practice run  a shipped lesson's run with metronome and drums (target: at most 3 x the floor)
//   drum editor   the drum pattern editor playing its pattern     (target: at most 3 x the floor)
// After the practice run's figure it presses a key on the canvas now and then, at moments that
// have nothing to do with the timer's ticks, and measures from each key event to the next paint of
// the canvas on the screen, which shows its mark (target: median within one tick, 4 ms).
//
//   bench_idle_cpu [seconds per state]      (10 by default)
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/info_window/info_fenster.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/startup/startup.h"
#include "bars/save_typ.h"
#include "bars/thumbnails.h"
#include "core/run_state.h"
#include "platform/events/clock.h"
#include "platform/events/events.h"
#include "platform/gadgets/canvas.h"
#include "platform/program/program.h"
#include "practice/tap_marks.h"
#include "settings/folders.h"
#include "support/own_home.h"

namespace {

constexpr int64_t kSettleMs = 5000;
constexpr int kKeyPresses = 40;
constexpr double kTickMs = 4.0;

struct State {
    const char* name;
    double targetRatio;
};
constexpr State kStates[] = {
    {"idle", 1.5}, {"practice run, metronome and drums", 3}, {"drum editor playing", 3}};

int64_t cpuMicros() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return int64_t(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 + usage.ru_utime.tv_usec +
           usage.ru_stime.tv_usec;
}

double loadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// --- the floor: an empty window and a timer that does nothing ---------------------------------

int runFloor(int64_t measureMs) {
    int argc = 1;
    char name[] = "bench_idle_cpu";
    char* argv[] = {name, nullptr};
    QApplication toolkit(argc, argv);
    QWidget window;
    window.resize(1020, 500);
    window.show();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(4);
    QObject::connect(&timer, &QTimer::timeout, [] {});
    timer.start();
    int64_t cpuBegan = 0, wallBegan = 0;
    QTimer::singleShot(int(kSettleMs), [&] {
        cpuBegan = cpuMicros();
        wallBegan = platform::millisecs();
    });
    QTimer::singleShot(int(kSettleMs + measureMs), [&] {
        const int64_t wall = platform::millisecs() - wallBegan;
        std::printf("%.3f\n", double(cpuMicros() - cpuBegan) / 1000.0 / (double(wall) / 1000));
        std::fflush(stdout);
        toolkit.quit();
    });
    return toolkit.exec();
}

// The floor, measured in a process of its own (this program started again with --floor).
double measureFloor(int64_t measureMs) {
    const std::string command =
        std::filesystem::read_symlink("/proc/self/exe").string() + " --floor " + std::to_string(measureMs);
    FILE* child = popen(command.c_str(), "r");
    if (!child) return -1;
    double perSecond = -1;
    if (std::fscanf(child, "%lf", &perSecond) != 1) perSecond = -1;
    pclose(child);
    return perSecond;
}

// --- the program ------------------------------------------------------------------------------

struct Bench {
    int64_t measureMs = 10000;
    double floorMs = 0;
    int state = -1;
    int64_t stateBegan = 0;
    bool measuring = false;
    bool pressing = false;  // the practice run's key presses, after its figure
    int64_t cpuBegan = 0, wallBegan = 0;
    // Key presses: when the last one was made, and the delays to the paint that followed each.
    int pressesMade = 0;
    int64_t pressedUs = 0;
    bool awaitingPaint = false;
    std::vector<double> delaysMs;
};
Bench bench;

// Sees the canvas's paints on the screen: the first one after a key press shows its mark.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && bench.awaitingPaint && Mdi::Canvas && watched == Mdi::Canvas->widget()) {
            bench.delaysMs.push_back(double(platform::microsecs() - bench.pressedUs) / 1000.0);
            bench.awaitingPaint = false;
        }
        return false;
    }
};
PaintWatch paintWatch;

// The lesson run as the lesson browser opens it, with the drums switched on and its page confirmed.
void startPractice() {
    std::string lesson;
    for (const auto& entry : std::filesystem::directory_iterator(UserPfad))
        if (entry.path().extension() == ".RHL" && (lesson.empty() || entry.path().string() < lesson))
            lesson = entry.path().string();
    Arrange(SaveTyp::LektionAktStep) = 0;
    Arrange(Lauf.SpielMode) = Modus::Uebung;
    Arrange(AktDatei) = lesson;
    Mdi::StartAls(StartArt::Uebung, 0);
    if (Lauf.DrumAn != 1) {
        platform::Event drums;
        drums.kind = platform::EventKind::GadgetAction;
        drums.source = Arrange(Mdi::ToolBar);
        drums.data = Mdi::TOOL_DRUM;
        Mdi::Event(&drums);
    }
    InfoFenster::Bestaetigt();
}

void startDrumEditor() {
    Mdi::StartAls(StartArt::DrumEditor, 1);
    platform::Event press;
    press.kind = platform::EventKind::GadgetAction;
    press.source = Arrange(Mdi::ToolBar);
    press.data = Mdi::TOOL_PLAY;
    Mdi::Event(&press);
}

void enter(int state, int64_t now) {
    bench.state = state;
    bench.stateBegan = now;
    bench.measuring = false;
    std::printf("  (load average %.2f)\n", loadAverage());
    std::fflush(stdout);
    if (state == 1) startPractice();
    if (state == 2) startDrumEditor();
}

// A key pressed on the canvas as the window system would deliver it, and released 60 ms later.
// The moments come from a timer of their own, a prime number of milliseconds apart with a random
// part, so that they fall anywhere between two ticks.
void pressKey() {
    if (!Mdi::Canvas || bench.pressesMade >= kKeyPresses) return;
    QWidget* canvas = Mdi::Canvas->widget();
    bench.awaitingPaint = true;
    bench.pressedUs = platform::microsecs();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(canvas, &down);
    ++bench.pressesMade;
    QTimer::singleShot(60, [canvas] {
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
        QCoreApplication::sendEvent(canvas, &up);
    });
    static std::mt19937 random(12345);
    QTimer::singleShot(223 + int(random() % 17), pressKey);
}

void reportLatency() {
    std::vector<double> d = bench.delaysMs;
    std::sort(d.begin(), d.end());
    std::printf("  key press to its mark on the screen: %zu of %d presses painted", d.size(), bench.pressesMade);
    if (!d.empty()) {
        const double median = d[d.size() / 2];
        std::printf(", median %.2f ms, largest %.2f ms, smallest %.2f ms   (target: median <= %.0f ms: %s)", median,
                    d.back(), d.front(), kTickMs, median <= kTickMs ? "met" : "NOT met");
    }
    std::printf("\n");
    std::fflush(stdout);
}

void printState(double perSecond) {
    const State& s = kStates[bench.state];
    const double ratio = bench.floorMs > 0 ? perSecond / bench.floorMs : 0;
    std::printf("  %-34s %7.1f ms of CPU a second, %5.2f x the floor   (target <= %.1f x: %s)%s\n", s.name, perSecond,
                ratio, s.targetRatio, ratio <= s.targetRatio ? "met" : "NOT met",
                bench.state == 1 && Lauf.DrumAn != 1 ? "  (the drums were off)" : "");
    std::fflush(stdout);
}

bool picturesLoaded() { return Bars.GesamtFotoNummer > GesamtFotosBis && Bars.FotoLadePhase == 0; }

platform::Event* scenario(int, platform::Event* event, void*) {
    if (event->kind != platform::EventKind::TimerTick) return event;
    const int64_t now = platform::millisecs();
    static int64_t firstTick = now;
    if (bench.state < 0) {
        // Idle begins once the bar pictures are loaded.
        if (!picturesLoaded()) return event;
        std::printf("  (the bar pictures loaded in the background in %.1f s after the first tick)\n",
                    double(now - firstTick) / 1000);
        enter(0, now);
    }
    if (bench.pressing) {
        if (bench.pressesMade >= kKeyPresses && !bench.awaitingPaint && now - bench.stateBegan > 500) {
            bench.pressing = false;
            reportLatency();
            enter(bench.state + 1, now);
        }
        return event;
    }
    if (!bench.measuring && now - bench.stateBegan >= kSettleMs) {
        bench.measuring = true;
        bench.cpuBegan = cpuMicros();
        bench.wallBegan = now;
    }
    if (bench.measuring && now - bench.wallBegan >= bench.measureMs) {
        printState(double(cpuMicros() - bench.cpuBegan) / 1000.0 / (double(now - bench.wallBegan) / 1000));
        if (bench.state == 1) {
            // The practice run goes on: key presses, then the next state.
            bench.measuring = false;
            bench.pressing = true;
            bench.stateBegan = now;
            Mdi::Canvas->widget()->installEventFilter(&paintWatch);
            QTimer::singleShot(101, pressKey);
        } else if (bench.state + 1 < int(std::size(kStates))) {
            enter(bench.state + 1, now);
        } else {
            std::printf("  (load average %.2f)\n", loadAverage());
            std::fflush(stdout);
            platform::endProgram(0);
        }
    }
    return event;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--floor") == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return runFloor(std::max(1, std::atoi(argv[2])));
    }
    if (argc > 1) bench.measureMs = std::max(1, std::atoi(argv[1])) * int64_t(1000);
    // Folders of its own, no display and no sound server.
    if (!benchsupport::useHomeOfItsOwn("vellumore-idle")) return 1;
    std::printf("CPU time per second of wall time, %lld s per state after %lld s to settle (load average %.2f):\n",
                (long long)(bench.measureMs / 1000), (long long)(kSettleMs / 1000), loadAverage());
    std::fflush(stdout);
    bench.floorMs = measureFloor(bench.measureMs);
    std::printf("  %-34s %7.1f ms of CPU a second (an empty window, a timer of 250 ticks a second)\n", "floor",
                bench.floorMs);
    std::fflush(stdout);
    platform::addEmitHook(&scenario, nullptr, 1);  // before the program's own hooks
    MainProgram();
}
