#pragma once
// What the benchmarks print beside their figures.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace benchsupport {

// The load average of the last minute, as /proc/loadavg gives it; "?" when it cannot be read.
inline std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one.empty() ? "?" : one;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace benchsupport
