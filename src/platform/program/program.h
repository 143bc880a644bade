#pragma once
// The program as a whole: starting the GUI toolkit, the wait loop, the application title and the
// end of the program.
#include <functional>
#include <string>

namespace platform {

// Starts the GUI toolkit once; later calls do nothing. The program takes no command-line arguments.
void initPlatform();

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
