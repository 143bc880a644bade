#include "platform/midi/internal/midi_time_stamps.h"

#include <algorithm>
#include <cmath>

namespace platform {

int64_t QueueTimeStamps::stamp(double deltaSeconds, int64_t arrivedMicros) {
    if (!started_ || !(deltaSeconds >= 0) || arrivedMicros < lastArrived_) {
        // The first message, or stamps that cannot be (a queue begun anew): its arrival.
        started_ = true;
        queueMicros_ = 0;
        offsetMicros_ = double(arrivedMicros);
    } else {
        queueMicros_ += deltaSeconds * 1e6;
        const double allowed = offsetMicros_ + double(arrivedMicros - lastArrived_) * kDrift;
        offsetMicros_ = std::min(allowed, double(arrivedMicros) - queueMicros_);
    }
    lastArrived_ = arrivedMicros;
    return std::min<int64_t>(arrivedMicros, std::llround(queueMicros_ + offsetMicros_));
}

}  // namespace platform
