// What lessons of the user's own cost the lesson browser: the whole program starts as it always
// does (offscreen, in folders of its own, without a sound server) and runs until it has read the
// lessons of the user folder ahead (lesson_read_ahead.h); then the bench opens the lesson browser
// as the menu "Exercise Browser" opens it (the list filled, the first lesson's page written and
// shown in the preview, the window's events handled) and closes it again through its close box,
// first with only the shipped lessons in the user folder and then with [lessons] lessons of the
// user's own beside them (2000 by default), written while the program runs, read ahead by it in
// the time printed:
//   very first      the first opening, once: for none the first since start-up, for the own
//                   lessons the first after they were written and read ahead (the store's memory
//                   grows)
//   not read yet    the lessons not read yet, as when the browser is opened before the reading
//                   ahead is through: the ini store reads each listed lesson once and keeps it (the
//                   bench drops them from the store before each of these, the files stay in the
//                   system's cache) (median of 5)
//   opening again   the lessons read already, as every later opening (median of 9)
// (target for the very first opening and the opening again: with the own lessons at most 1.5
// times the time without them). Each figure is the time on the clock and the main thread's CPU
// time, which other work on the machine changes less.
//
//   bench_lesson_browser [lessons]
#include <stdlib.h>
#include <time.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/lesson_browser/lektionen_browser.h"
#include "app/lesson_browser/lesson_list.h"
#include "app/startup/startup.h"
#include "platform/events/events.h"
#include "platform/files/files.h"
#include "platform/program/program.h"
#include "settings/folders.h"
#include "settings/ini_store.h"
#include "support/figures.h"
#include "support/own_home.h"

namespace {

using benchsupport::loadAverage;
using benchsupport::median;

int ownLessons = 2000;

struct Moment {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = cpuMs();

    static double cpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
};

struct Times {
    double wall = 0, cpu = 0;
};

Times since(const Moment& began) {
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began.wall).count(),
            Moment::cpuMs() - began.cpu};
}

// Lessons as the user makes them: the shipped lesson 01 under other names and titles, at every
// level.
void writeOwnLessons(int count) {
    std::string lesson01;
    for (const auto& entry : std::filesystem::directory_iterator(UserPfad))
        if (entry.path().filename().string().rfind("01 ", 0) == 0 && entry.path().extension() == ".RHL") {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            lesson01 = text.str();
        }
    const size_t level = lesson01.find("Level=1");
    for (int n = 1; n <= count; ++n) {
        std::string lesson = lesson01;
        if (level != std::string::npos) lesson.replace(level, 7, "Level=" + std::to_string(n % 9));
        lesson.insert(lesson.find('\n') + 1, "Name_EN=My lesson " + std::to_string(n) + "\r\n");
        std::ofstream(UserPfad + "Meine Lektion " + std::to_string(n) + ".RHL", std::ios::binary) << lesson;
    }
}

// The window's events handled, its list and preview painted.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void openAndClose() {
    LektionenBrowser::Show(Modus::Uebung);  // as the menu and the toolbar open it
    settle();
    LektionenBrowser::Window->widget()->close();  // the close box: hidden, the main window enabled
    settle();
}

// The ini store forgets the lessons of the user folder, as if none had been read since start-up.
void forgetLessons() {
    for (const std::string& name : platform::listFolder(UserPfad)) IniClass::UpdateIniFile(UserPfad + name);
}

Times medianOf(int runs, bool first) {
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        if (first) forgetLessons();
        const Moment began;
        openAndClose();
        const Times t = since(began);
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    return {median(wall), median(cpu)};
}

struct Figures {
    Times veryFirst, first, again;
};

Figures measure() {
    Figures f;
    f.veryFirst = medianOf(1, false);
    f.first = medianOf(5, true);
    f.again = medianOf(9, false);
    return f;
}

// A row of figures; the target holds for the openings after the reading ahead.
void line(const char* what, double none, double many, bool target = true) {
    std::printf("%-40s %9.1f ms %9.1f ms   ratio %.2f", what, none, many, many / none);
    if (target) std::printf(" (target <= 1.5: %s)", many <= 1.5 * none ? "met" : "NOT met");
    std::printf("\n");
}

// Whether the store holds every lesson of the user folder.
bool allRead() {
    for (const std::string& name : ListFilesByExt(UserPfad, "RHL"))
        if (!IniClass::Gelesen(UserPfad + name)) return false;
    return true;
}

enum class Phase { Started, ShippedRead, OwnWritten, Done };
Phase phase = Phase::Started;
Figures none;
std::chrono::steady_clock::time_point written;

// Each timer tick goes on to the program (which reads the lessons ahead) until the bench's next
// step can be taken.
platform::Event* scenario(int, platform::Event* event, void*) {
    if (event->kind != platform::EventKind::TimerTick || phase == Phase::Done) return event;
    if (phase == Phase::Started) {
        std::printf("load average before: %s\n", loadAverage().c_str());
        phase = Phase::ShippedRead;
        return event;
    }
    if (!allRead()) return event;
    if (phase == Phase::ShippedRead) {
        none = measure();
        writeOwnLessons(ownLessons);
        written = std::chrono::steady_clock::now();
        phase = Phase::OwnWritten;
        return event;
    }
    phase = Phase::Done;
    const double readAhead = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - written).count();
    const Figures many = measure();
    std::printf("load average after:  %s\n", loadAverage().c_str());
    std::printf("the %d own lessons read ahead %.0f ms after they were written (the folder is looked through "
                "every 2 s)\n\n",
                ownLessons, readAhead);

    std::printf("%-40s %12s %12s\n", "", "no own", (std::to_string(ownLessons) + " own").c_str());
    line("very first opening, clock", none.veryFirst.wall, many.veryFirst.wall);
    line("                    CPU", none.veryFirst.cpu, many.veryFirst.cpu);
    line("not read yet (median of 5), clock", none.first.wall, many.first.wall, false);
    line("                            CPU", none.first.cpu, many.first.cpu, false);
    line("opening again (median of 9), clock", none.again.wall, many.again.wall);
    line("                             CPU", none.again.cpu, many.again.cpu);
    std::fflush(stdout);
    platform::endProgram(0);
    return event;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) ownLessons = std::max(0, std::atoi(argv[1]));
    // Folders of its own, no display and no sound server.
    if (!benchsupport::useHomeOfItsOwn("vellumore-lesson-browser")) return 1;
    platform::addEmitHook(&scenario, nullptr, 1);  // before the program's own hooks
    MainProgram();
}
