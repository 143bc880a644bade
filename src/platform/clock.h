#pragma once
// The millisecond clock and sleep.
#include <cstdint>

namespace platform {

// Milliseconds of a steady clock (never jumps); all time stamps of the program use it.
int64_t millisecs();
// The same clock in microseconds, for input time stamps and audio placement.
int64_t microsecs();
void sleepMs(int ms);

}  // namespace platform
