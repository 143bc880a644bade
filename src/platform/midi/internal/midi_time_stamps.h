#pragma once
// Moments of MIDI messages from the time stamps of the ALSA sequencer's queue. RtMidi hands them
// on as the time since the message before (its delta time), in the queue's clock. The queue's
// clock is turned into ours by an offset taken from the message that reached us fastest (a
// message arrives at or after its moment, never before), so the time a message waited for the
// library's thread is not counted; the offset may creep up slowly, as two clocks drift.
#include <cstdint>

namespace platform {

class QueueTimeStamps {
public:
    // The moment of a message on our clock (microseconds), from its delta time (seconds) and
    // the moment it reached us; never later than that.
    int64_t stamp(double deltaSeconds, int64_t arrivedMicros);
    // The next message is the first of a new connection (its delta time is 0).
    void restart() { started_ = false; }

    // How fast the offset may grow: the two clocks' greatest drift.
    static constexpr double kDrift = 50e-6;

private:
    bool started_ = false;
    double queueMicros_ = 0;  // the queue's time of the last message, from the first
    double offsetMicros_ = 0;  // our clock minus the queue's
    int64_t lastArrived_ = 0;
};

}  // namespace platform
