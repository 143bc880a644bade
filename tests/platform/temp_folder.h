#pragma once
// A fresh folder under /tmp for one test, removed afterwards, and the environment pointed at it
// so that nothing touches the real home folder.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fixture {

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/vellumore_test_XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rest) const { return path_ + "/" + rest; }

private:
    std::string path_;
};

// Sets (or, with nullptr, unsets) environment variables and restores them when it ends.
class EnvOverride {
public:
    void set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = getenv(name);
            saved_[name] = old ? std::make_pair(true, std::string(old)) : std::make_pair(false, std::string());
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        for (auto& [name, old] : saved_) {
            if (old.first)
                setenv(name.c_str(), old.second.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::pair<bool, std::string>> saved_;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Another program changes the folder's entries (change), and the folder's times are then set back
// to what they were: as a file system whose clock is too coarse to tell the two moments apart
// leaves them, or a program that restores them. Only a notification of the change can tell.
template <class Change>
void changeKeepingFolderTime(const std::string& folder, Change change) {
    struct stat before {};
    ::stat(folder.c_str(), &before);
    change();
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ::utimensat(AT_FDCWD, folder.c_str(), times, 0);
}

}  // namespace fixture
