/*
 * Defines the two notation hooks, each under its own name.
 */
#include "notation/notation_hooks.h"

Hook<void()> LayoutFertig{"LayoutFertig"};
Hook<void()> UeberBlatt{"UeberBlatt"};
