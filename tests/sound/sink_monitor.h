#pragma once
// What a PulseAudio server's sink plays, heard from its monitor (the sink named by PULSE_SINK,
// "tests" without it), for the tests on a server of their own.
#include <pulse/simple.h>

namespace soundtest {

class SinkMonitor {
public:
    SinkMonitor();
    ~SinkMonitor();
    SinkMonitor(const SinkMonitor&) = delete;
    SinkMonitor& operator=(const SinkMonitor&) = delete;
    bool open() const { return stream_ != nullptr; }
    // Reads the monitor until a sample is louder than `level`, for at most `seconds` of sound.
    bool hears(float level, int seconds);

private:
    pa_simple* stream_ = nullptr;
};

}  // namespace soundtest
