/*
 * Measures the program clock minus JACK's clock in nanoseconds and shifts JACK microsecond times
 * onto the program clock.
 */
#include "platform/audio/jack_clock.h"

#include <jack/jack.h>

#include "platform/events/clock.h"

namespace platform {

int64_t jackClockOffsetNanos() {
    return programClockMinus([] { return int64_t(jack_get_time()) * 1000; });
}

int64_t jackToProgramMicros(uint64_t jackMicros, int64_t offsetNanos) {
    return (int64_t(jackMicros) * 1000 + offsetNanos) / 1000;
}

}  // namespace platform
