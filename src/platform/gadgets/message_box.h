#pragma once
// Message boxes, captioned with the application title (program.h). They are modal: while one is
// open, events go on being emitted (timer ticks too), nested inside the caller. A box opens over
// the active window (else the main window), which is the active window again once it closes.
#include <functional>
#include <string>

namespace platform {

// A plain box with the text and an OK button.
void notify(const std::string& text);
// A question with Yes and No; true for Yes. Test seam: the program asks no question yet; tests
// drive the question box through it.
bool confirm(const std::string& text);

enum class MessageBoxKind { Notify, Confirm };
// Test seam: boxes go to this function instead of the screen; its result answers confirm().
// An empty function restores the normal behaviour.
void setMessageBoxHook(std::function<bool(MessageBoxKind kind, const std::string& text)> hook);

}  // namespace platform
