#pragma once
// The background colour of a window's client area (dialogs are drawn on a colour of their own).
#include "platform/window.h"

namespace platform {

// Fills the client area behind the window's gadgets with the colour; gadgets with colours of
// their own keep them.
void setWindowColour(Window* window, int r, int g, int b);
// The colour set last, as 0xRRGGBB; -1 while the window shows the toolkit's own background.
int windowColour(const Window* window);

}  // namespace platform
