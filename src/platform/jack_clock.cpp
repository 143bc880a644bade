#include "platform/jack_clock.h"

#include <jack/jack.h>

#include <chrono>

namespace platform {
namespace {

int64_t steadyNanos() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int64_t jackClockOffsetNanos() {
    // Our clock read on both sides of JACK's; of three tries the one with the narrowest gap
    // (a try that was preempted between the reads has a wide one).
    int64_t bestGap = INT64_MAX, offsetNanos = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int64_t before = steadyNanos();
        const int64_t jack = int64_t(jack_get_time());
        const int64_t after = steadyNanos();
        if (after - before < bestGap) {
            bestGap = after - before;
            offsetNanos = before + (after - before) / 2 - jack * 1000;
        }
    }
    return offsetNanos;
}

int64_t jackToProgramMicros(uint64_t jackMicros, int64_t offsetNanos) {
    return (int64_t(jackMicros) * 1000 + offsetNanos) / 1000;
}

}  // namespace platform
