// The periodic timer over a precise QTimer on the main thread.
#include "platform/events/timer.h"

#include <QTimer>

#include <cmath>

#include "platform/events/events.h"
#include "platform/program/program.h"

namespace platform {
namespace {

class QtTimer : public Timer {
public:
    explicit QtTimer(int ticksPerSecond) {
        timer_.setTimerType(Qt::PreciseTimer);
        // Period is 1000 / ticksPerSecond ms, rounded, at least 1: 60 gives 17 ms, 0 or less
        // counts as 1 tick per second (1000 ms), above 1000 gives 1 ms.
        timer_.setInterval(std::max(1, int(std::lround(1000.0 / std::max(1, ticksPerSecond)))));
        // The count rises before the event goes out, so the first tick carries data 1; the Timer*
        // travels in extra.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            ++ticks_;
            Event event;
            event.kind = EventKind::TimerTick;
            event.data = ticks_;
            event.extra = static_cast<Timer*>(this);
            emitEvent(event);
        });
        timer_.start();
    }
    int ticks() const override { return ticks_; }

private:
    QTimer timer_;
    int ticks_ = 0;
};

}  // namespace

std::unique_ptr<Timer> createTimer(int ticksPerSecond) {
    initPlatform();
    return std::make_unique<QtTimer>(ticksPerSecond);
}

}  // namespace platform
