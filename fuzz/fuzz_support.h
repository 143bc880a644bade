#pragma once
// Shared by the fuzz targets: a private home and data folder, the toolkit and the built-in
// archive started once, and the input written to a file where a reader wants a path.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/archive.h"
#include "platform/program/program.h"
#include "settings/folders.h"
#include "settings/ini_store.h"

namespace fuzz {

// A folder of this process under /tmp, with HOME and the data folder inside it, so that no
// reader meets the real user's files; removed when the fuzzer ends normally.
inline const std::string& folder() {
    static const std::string path = [] {
        char pattern[] = "/tmp/vellumore_fuzz_XXXXXX";
        std::string made = mkdtemp(pattern);
        static std::string removeAtExit = made;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removeAtExit, ec);
        });
        setenv("HOME", made.c_str(), 1);
        setenv("XDG_DATA_HOME", (made + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (made + "/config").c_str(), 1);
        unsetenv("XDG_MUSIC_DIR");
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return made + "/";
    }();
    return path;
}

// The program's modules as start-up leaves them before any window: archive, ini store, paths.
// withToolkit also starts the GUI toolkit (fonts, for the HTML pages).
inline void start(bool withToolkit = false) {
    static bool started = false;
    if (started) return;
    started = true;
    folder();
    if (withToolkit) platform::initPlatform();
    platform::registerBuiltinArchive();
    IniModulInit();
    SetzeArchivPfad(platform::ArchivePrefix);
    Arrange(DatenPfad) = folder();
    Arrange(UserPfad) = folder();
    Arrange(TaktPfad) = folder();
}

// The input as a file of the given name in the fuzz folder; returns its path.
inline std::string asFile(const uint8_t* data, size_t size, const std::string& name) {
    const std::string path = folder() + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   std::streamsize(size));
    return path;
}

inline std::string asBytes(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
