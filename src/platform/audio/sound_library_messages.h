#pragma once
// ALSA, JACK and RtMidi report on standard error every device or server they do not find. A
// machine without sound hardware, MIDI or a JACK server is normal for this program, which then
// goes on silently, so their reports are kept off the terminal while devices are probed.
#include <iostream>
#include <sstream>

namespace platform {

// Drops the error reports of the ALSA library and the JACK client library from now on.
void quietSoundLibraries();

// While it lives, what is written to std::cerr goes nowhere.
class QuietStandardError {
public:
    QuietStandardError() : saved_(std::cerr.rdbuf(sink_.rdbuf())) {}
    ~QuietStandardError() { std::cerr.rdbuf(saved_); }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    std::ostringstream sink_;
    std::streambuf* saved_;
};

}  // namespace platform
