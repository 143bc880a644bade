// The names of MIDI ports as the program shows and stores them, and finding a stored one again.
#include "platform/midi/midi_port.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace platform {

std::string midiPortName(const std::string& reported, int index) {
    std::string name = reported;
    size_t blank = name.find_last_of(' ');
    if (blank != std::string::npos) {
        std::string tail = name.substr(blank + 1);
        size_t colon = tail.find(':');
        auto digits = [](const std::string& s) {
            return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
        };
        if (colon != std::string::npos && digits(tail.substr(0, colon)) && digits(tail.substr(colon + 1)))
            name.erase(blank);
    }
    return name + " " + std::to_string(index);
}

namespace {

// A port name split into the device name and the index after its last blank; -1 when it ends
// in no index.
std::pair<std::string, int> deviceAndIndex(const std::string& name) {
    const size_t blank = name.find_last_of(' ');
    if (blank == std::string::npos || blank + 1 == name.size() || name.size() - blank > 9) return {name, -1};
    for (size_t i = blank + 1; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return {name, -1};
    return {name.substr(0, blank), std::stoi(name.substr(blank + 1))};
}

}  // namespace

int findMidiPort(const std::vector<std::string>& ports, const std::string& stored) {
    if (stored.empty()) return -1;
    const auto [device, index] = deviceAndIndex(stored);
    int first = -1;
    for (size_t i = 0; i < ports.size(); ++i) {
        if (deviceAndIndex(ports[i]).first != device) continue;
        if (int(i) == index) return index;
        if (first < 0) first = int(i);
    }
    return first;
}

}  // namespace platform
