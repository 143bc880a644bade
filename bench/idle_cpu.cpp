// The program's CPU time while it waits and while it plays: the whole program starts as it
// always does (offscreen, in folders of its own, without a sound server), and the bench measures
// its process's CPU time per second of wall time in three states, each after five seconds to
// settle:
//   idle         nothing loaded, window shown (target: at most 10 ms a second)
//   practice     a shipped lesson's run with the metronome (target: at most 100 ms a second)
//   drum editor  the drum pattern editor playing its pattern
//
//   bench_idle_cpu [seconds per state]      (10 by default)
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/info_fenster.h"
#include "app/mdi.h"
#include "app/startup.h"
#include "bars/save_typ.h"
#include "platform/events/clock.h"
#include "platform/events/events.h"
#include "platform/program/program.h"
#include "core/run_state.h"
#include "settings/folders.h"
#include "support/own_home.h"

namespace {

constexpr int64_t kSettleMs = 5000;

struct State {
    const char* name;
    double targetMsPerSecond;  // 0: no target
};
constexpr State kStates[] = {{"idle", 10}, {"practice run with metronome", 100}, {"drum editor playing", 0}};

int64_t cpuMicros() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return int64_t(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 + usage.ru_utime.tv_usec +
           usage.ru_stime.tv_usec;
}

struct Bench {
    int64_t measureMs = 10000;
    int state = -1;
    int64_t stateBegan = 0;
    bool measuring = false;
    int64_t cpuBegan = 0, wallBegan = 0;
};
Bench bench;

// The lesson run as the lesson browser opens it, its page confirmed.
void startPractice() {
    std::string lesson;
    for (const auto& entry : std::filesystem::directory_iterator(UserPfad))
        if (entry.path().extension() == ".RHL" && (lesson.empty() || entry.path().string() < lesson))
            lesson = entry.path().string();
    SaveTyp::LektionAktStep = 0;
    Lauf.SpielMode = Modus::Uebung;
    AktDatei = lesson;
    Mdi::StartAls(StartArt::Uebung, 0);
    InfoFenster::Bestaetigt();
}

void startDrumEditor() {
    Mdi::StartAls(StartArt::DrumEditor, 1);
    platform::Event press;
    press.kind = platform::EventKind::GadgetAction;
    press.source = Mdi::ToolBar;
    press.data = Mdi::TOOL_PLAY;
    Mdi::Event(&press);
}

void enter(int state, int64_t now) {
    bench.state = state;
    bench.stateBegan = now;
    bench.measuring = false;
    if (state == 1) startPractice();
    if (state == 2) startDrumEditor();
}

platform::Event* scenario(int, platform::Event* event, void*) {
    if (event->kind != platform::EventKind::TimerTick) return event;
    const int64_t now = platform::millisecs();
    if (bench.state < 0) enter(0, now);
    if (!bench.measuring && now - bench.stateBegan >= kSettleMs) {
        bench.measuring = true;
        bench.cpuBegan = cpuMicros();
        bench.wallBegan = now;
    }
    if (bench.measuring && now - bench.wallBegan >= bench.measureMs) {
        const double perSecond = double(cpuMicros() - bench.cpuBegan) / 1000.0 / (double(now - bench.wallBegan) / 1000);
        const State& s = kStates[bench.state];
        std::printf("  %-28s %7.1f ms of CPU a second", s.name, perSecond);
        if (s.targetMsPerSecond > 0)
            std::printf("   (target <= %.0f: %s)", s.targetMsPerSecond, perSecond <= s.targetMsPerSecond ? "met" : "NOT met");
        std::printf("\n");
        std::fflush(stdout);
        if (bench.state + 1 < int(std::size(kStates))) enter(bench.state + 1, now);
        else platform::endProgram(0);
    }
    return event;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) bench.measureMs = std::max(1, std::atoi(argv[1])) * int64_t(1000);
    // Folders of its own, no display and no sound server.
    if (!benchsupport::useHomeOfItsOwn("vellumore-idle")) return 1;
    std::printf("CPU time of the whole program, %lld s per state after %lld s to settle:\n",
                (long long)(bench.measureMs / 1000), (long long)(kSettleMs / 1000));
    std::fflush(stdout);
    platform::addEmitHook(&scenario, nullptr, 1);  // before the program's own hooks
    MainProgram();
}
