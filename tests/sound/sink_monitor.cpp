/*
 * Opens a PulseAudio simple recording stream on the monitor of a sink, as 32-bit float stereo at
 * 44100 Hz, and checks whether any sample passes a level. When the connection fails, stream_ stays
 * null, open reports false and hears always returns false.
 */
#include "sink_monitor.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace soundtest {

SinkMonitor::SinkMonitor() {
    const char* sink = getenv("PULSE_SINK");
    const std::string source = std::string(sink ? sink : "tests") + ".monitor";
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, 44100, 2};
    int error = 0;
    stream_ = pa_simple_new(nullptr, "vellumore-test", PA_STREAM_RECORD, source.c_str(), "monitor", &spec, nullptr,
                            nullptr, &error);
}

SinkMonitor::~SinkMonitor() {
    if (stream_) pa_simple_free(stream_);
}

bool SinkMonitor::hears(float level, int seconds) {
    if (!stream_) return false;
    // 4410 stereo frames make a tenth of a second, so `seconds` takes seconds * 10 reads, and a
    // read error ends the check as silence.
    std::vector<float> tenth(4410 * 2);
    int error = 0;
    for (int i = 0; i < seconds * 10; ++i) {
        if (pa_simple_read(stream_, tenth.data(), tenth.size() * sizeof(float), &error) < 0) return false;
        for (float v : tenth)
            if (std::fabs(v) > level) return true;
    }
    return false;
}

}  // namespace soundtest
