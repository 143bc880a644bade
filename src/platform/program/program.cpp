#include "platform/program/program.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

std::string& title() {
    static std::string text;
    return text;
}

bool ending = false;
bool inEventLoop = false;
std::function<void(int)> endHook;

// SIGTERM and SIGINT (the system or the terminal asking the program to end) reach the hook
// terminateRequested on the main thread, through a socket pair.
int signalSockets[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(signalSockets[0], &byte, 1);
}

void watchTerminateSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0) return;
    auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte;
        [[maybe_unused]] auto got = ::read(signalSockets[1], &byte, 1);
        terminateRequested();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

Hook<void()> terminateRequested{"platform::terminateRequested"};

void initPlatform() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "VellumoreGrande";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);  // lives until the process ends
    // Windows are hidden, never closed, and the program ends only through endProgram.
    app->setQuitOnLastWindowClosed(false);
    watchTerminateSignals();
}

void setAppTitle(const std::string& text) { title() = text; }
const std::string& appTitle() { return title(); }

void runEventLoop() {
    initPlatform();
    inEventLoop = true;
    const int code = QApplication::exec();
    std::fflush(stdout);
    std::exit(code);
}

void endProgram(int code) {
    if (endHook) {
        endHook(code);
        return;
    }
    ending = true;
    std::fflush(stdout);
    if (!inEventLoop) std::exit(code);
    QCoreApplication::exit(code);
}

bool programEnding() { return ending; }

void setEndProgramHook(std::function<void(int)> hook) { endHook = std::move(hook); }

}  // namespace platform
