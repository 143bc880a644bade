#include "notation/notation_hooks.h"

Hook<void()> LayoutFertig;
Hook<void()> UeberBlatt;
