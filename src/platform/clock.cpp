/*
 * Program clock on std::chrono::steady_clock, read in microseconds or milliseconds, plus a sleep
 * that does nothing for zero or negative milliseconds.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

int64_t microsecs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t millisecs() { return microsecs() / 1000; }

void sleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
