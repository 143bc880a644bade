#include "core/run_state.h"

LaufZustand Lauf;
