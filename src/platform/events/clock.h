#pragma once
// The millisecond clock and sleep.
#include <cstdint>

namespace platform {

// Milliseconds of a steady clock (never jumps); all time stamps of the program use it.
int64_t millisecs();
// The same clock in microseconds, for input time stamps and audio placement.
int64_t microsecs();
void sleepMs(int ms);

// The program's clock less another clock, now, in nanoseconds: ours read on both sides of the
// other, and of three tries the one with the narrowest gap (a try that was preempted between the
// reads has a wide one).
int64_t programClockMinus(int64_t (*otherNanos)());

}  // namespace platform
