/*
 * Reads one steady clock in micro- and milliseconds, sleeps, and estimates how far another
 * nanosecond clock is from it.
 */
#include "platform/events/clock.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace platform {

int64_t microsecs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t millisecs() { return microsecs() / 1000; }

int64_t programClockMinus(int64_t (*otherNanos)()) {
    using namespace std::chrono;
    auto ours = [] { return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count(); };
    int64_t bestGap = INT64_MAX, offset = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int64_t before = ours();
        const int64_t other = otherNanos();
        const int64_t after = ours();
        if (after - before < bestGap) {
            bestGap = after - before;
            // Midpoint of the two reads less the other clock: before 1000, after 1040, other 500
            // gives 1020 - 500 = 520.
            offset = before + (after - before) / 2 - other;
        }
    }
    return offset;
}

void sleepMs(int ms) {
    // Zero or negative returns at once without yielding.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
