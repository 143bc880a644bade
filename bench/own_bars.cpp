// What bars saved under the user's own names cost the paths that look for the user's numbered
// bars ("Takt236" n ".tkt", 399 of them, matched in any letter case): the whole program starts as
// it always does (offscreen, in folders of its own, without a sound server), and at its first
// timer tick the bench times, first with no own-named bar in the bar folder and then with
// [bars] of them (3000 by default):
//   bar search    one preselection search, as a criterion click runs it (median of 15)
//                 (target: with the own-named bars at most 1.5 times the time without them)
//   lesson 01     the main thread busy opening the shipped lesson 01 as the lesson browser opens
//                 it (its lesson read runs the search too), up to its page shown (median of 5)
//   loading pass  the background loading of the user's bar pictures, 400 ticks' work, as total
//                 and as the longest single tick
//
//   bench_own_bars [bars]
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window_gadgets/mdi.h"
#include "app/preselection/preselection.h"
#include "app/startup/startup.h"
#include "bars/bars_state.h"
#include "bars/thumbnails.h"
#include "core/run_state.h"
#include "platform/events/events.h"
#include "platform/program/program.h"
#include "settings/folders.h"
#include "support/figures.h"
#include "support/own_home.h"

namespace {

using benchsupport::loadAverage;
using benchsupport::median;

int ownBars = 3000;
bool done = false;

double msSince(std::chrono::steady_clock::time_point began) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

// Valid bars under names of the user's own, as the bar requester saves them.
void writeOwnBars(int count) {
    const std::string bar = "Format=zq-tb-v01\r\nMetrum=4|0|4\r\nRaster=24|90|0\r\nGewicht=36|0|0|0\r\n"
                            "Note=0|1|24|1|0|1\r\nNote=24|1|24|1|0|1\r\nNote=48|1|24|1|0|1\r\nNote=72|1|24|1|0|1\r\n";
    for (int n = 1; n <= count; ++n) std::ofstream(TaktPfad + "Mein Rhythmus " + std::to_string(n) + ".tkt") << bar;
}

std::string lesson01() {
    std::string lesson;
    for (const auto& entry : std::filesystem::directory_iterator(UserPfad))
        if (entry.path().filename().string().rfind("01 ", 0) == 0 && entry.path().extension() == ".RHL")
            lesson = entry.path().string();
    return lesson;
}

struct Figures {
    double search = 0, lesson = 0, passTotal = 0, passLongest = 0;
};

Figures measure() {
    Figures f;
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        const auto began = std::chrono::steady_clock::now();
        SucheTakte();
        times.push_back(msSince(began));
    }
    f.search = median(times);

    const std::string lesson = lesson01();
    times.clear();
    for (int i = 0; i < 5; ++i) {
        Arrange(Lauf.SpielMode) = Modus::Uebung;
        Arrange(AktDatei) = lesson;
        const auto began = std::chrono::steady_clock::now();
        Mdi::StartAls(StartArt::Uebung, 0);
        times.push_back(msSince(began));
        Mdi::StartAls(StartArt::Schliessen, 1);
    }
    f.lesson = median(times);

    Arrange(Lauf.SpielMode) = Modus::Leer;
    EigeneFotosNeuLaden();
    for (int tick = 0; tick < 400 && Bars.FotoLadePhase != 0; ++tick) {
        const auto began = std::chrono::steady_clock::now();
        EigeneFotosLaden();
        const double ms = msSince(began);
        f.passTotal += ms;
        f.passLongest = std::max(f.passLongest, ms);
    }
    return f;
}

platform::Event* scenario(int, platform::Event* event, void*) {
    if (event->kind != platform::EventKind::TimerTick || done) return event;
    done = true;
    std::printf("load average before: %s\n", loadAverage().c_str());
    measure();  // once to warm up, so that the first figures are taken as the second ones are
    const Figures none = measure();
    writeOwnBars(ownBars);
    const Figures many = measure();
    std::printf("load average after:  %s\n\n", loadAverage().c_str());

    std::printf("%-34s %12s %12s\n", "", "no own bars", std::to_string(ownBars).append(" own bars").c_str());
    std::printf("%-34s %9.1f ms %9.1f ms   ratio %.2f (target <= 1.5: %s)\n", "bar search (median of 15)",
                none.search, many.search, many.search / none.search, many.search <= 1.5 * none.search ? "met" : "NOT met");
    std::printf("%-34s %9.1f ms %9.1f ms\n", "opening lesson 01 (median of 5)", none.lesson, many.lesson);
    std::printf("%-34s %9.1f ms %9.1f ms\n", "loading pass, 400 ticks in all", none.passTotal, many.passTotal);
    std::printf("%-34s %9.2f ms %9.2f ms\n", "loading pass, longest tick", none.passLongest, many.passLongest);
    std::fflush(stdout);
    platform::endProgram(0);
    return event;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) ownBars = std::max(0, std::atoi(argv[1]));
    // Folders of its own, no display and no sound server.
    if (!benchsupport::useHomeOfItsOwn("vellumore-own-bars")) return 1;
    platform::addEmitHook(&scenario, nullptr, 1);  // before the program's own hooks
    MainProgram();
}
