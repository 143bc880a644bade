#pragma once
// The whole program run by a benchmark in folders of its own: a fresh home folder (removed when
// the benchmark ends) with the data and configuration folders in it, offscreen, without a sound
// server, so that a user's files and servers are never touched.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace benchsupport {

// Makes the home folder (named after prefix) and points the environment at it; false when it
// cannot be made.
inline bool useHomeOfItsOwn(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) return false;
    setenv("HOME", pattern.c_str(), 1);
    setenv("XDG_DATA_HOME", (pattern + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (pattern + "/.config").c_str(), 1);
    unsetenv("XDG_MUSIC_DIR");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    setenv("PULSE_SERVER", "unix:/nonexistent", 1);
    std::atexit([] { std::filesystem::remove_all(std::getenv("HOME")); });
    return true;
}

}  // namespace benchsupport
