#pragma once
// The Enter key of a window: pressed anywhere in the window where the focused gadget does not use
// it, it clicks the window's default button, as in a dialog.
#include "platform/gadgets/button.h"
#include "platform/gadgets/window.h"

namespace platform {

// From now on Enter (either key) in the window clicks the button while it is shown and enabled.
// Button::setDefault does this for a window's default button.
void pressOnEnter(Window* window, Button* button);

}  // namespace platform
