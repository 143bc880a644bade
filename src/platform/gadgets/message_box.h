#pragma once
// Message boxes, captioned with the application title (program.h). They are modal: while one is
// open, events go on being emitted (timer ticks too), nested inside the caller. A box opens over
// the active window (else the main window), which is the active window again once it closes.
#include <functional>
#include <string>

namespace platform {

// A plain box with the text and an OK button.
void notify(const std::string& text);

// Test seam: boxes go to this function instead of the screen. An empty function restores the
// normal behaviour.
void setMessageBoxHook(std::function<void(const std::string& text)> hook);

}  // namespace platform
