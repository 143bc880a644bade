#pragma once
// The program as a whole: starting the GUI toolkit, the wait loop, the application title and the
// end of the program.
#include <functional>
#include <string>

#include "platform/program/hook.h"

namespace platform {

// Starts the GUI toolkit once; later calls do nothing. The program takes no command-line arguments.
// From then on the system's request to end the program (SIGTERM, SIGINT) calls terminateRequested
// on the main thread, as soon as the wait loop runs.
void initPlatform();

// The system asks the program to end. The event model installs here, with its first emit-hook,
// what hands it to the emit-hooks as an application-terminate event (platform/events/events.h).
extern Hook<void()> terminateRequested;

// The caption of every message box.
void setAppTitle(const std::string& title);
const std::string& appTitle();

// Waits for system messages and lets the toolkit dispatch them (emitting our events) until
// endProgram is called; then the process ends with that exit code.
[[noreturn]] void runEventLoop();

// Ends the program with the exit code: no event is emitted any more, and the wait loop returns
// as soon as the running handler returns. Outside the wait loop the process ends at once.
void endProgram(int code);
bool programEnding();

// Test seam: endProgram calls this instead of ending anything. An empty function restores the
// normal behaviour.
void setEndProgramHook(std::function<void(int code)> hook);

}  // namespace platform
