#pragma once
// JACK's clock against the program's. JACK stamps its cycles with its own microsecond clock
// (jack_get_time), which need not be the program's steady clock (a JACK built on
// CLOCK_MONOTONIC_RAW runs apart from CLOCK_MONOTONIC by the system's rate corrections, and the two
// differ by an offset that grows with the uptime). The offset is measured at each call, never
// assumed. Only with a JACK client open in the process.
#include <cstdint>

namespace platform {

// Our clock less JACK's, now, in nanoseconds.
int64_t jackClockOffsetNanos();
// A time of JACK's clock (microseconds) on the program's clock (microseconds, as microsecs()),
// with an offset measured just before (times converted with one offset keep their order).
int64_t jackToProgramMicros(uint64_t jackMicros, int64_t offsetNanos);
inline int64_t jackToProgramMicros(uint64_t jackMicros) {
    return jackToProgramMicros(jackMicros, jackClockOffsetNanos());
}

}  // namespace platform
