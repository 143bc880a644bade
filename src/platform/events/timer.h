#pragma once
// The periodic timer. Its ticks arrive on the main thread, each emitted as a TimerTick event
// (data = the number of ticks so far, extra = the Timer*).
#include <memory>

namespace platform {

class Timer {
public:
    virtual ~Timer() = default;
    virtual int ticks() const = 0;
};

std::unique_ptr<Timer> createTimer(int ticksPerSecond);

}  // namespace platform
