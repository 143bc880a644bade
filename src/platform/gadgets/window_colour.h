#pragma once
// The background colour of a window's client area (dialogs are drawn on a colour of their own).
#include "platform/gadgets/window.h"

namespace platform {

// Fills the client area behind the window's gadgets with the colour; gadgets with colours of
// their own keep them.
void setWindowColour(Window* window, int r, int g, int b);

}  // namespace platform
