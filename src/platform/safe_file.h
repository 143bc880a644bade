#pragma once
// Files written so that a failure never costs the old file: the bytes go to a temporary file in
// the target's folder, which is flushed, synced and renamed over the target only when every byte
// is stored. Until then, and whenever anything fails, the target stays byte for byte as it was
// and the temporary file is removed.
#include <cstddef>
#include <string>

namespace platform {

class SafeFile {
public:
    SafeFile() = default;
    ~SafeFile();  // a file never committed is abandoned
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Creates the temporary file beside path (path's name is matched in any letter case, a link
    // is followed to its file). False when it cannot be created, or when path is a folder or a
    // file we may not write.
    bool open(const std::string& path);
    bool isOpen() const { return fd_ >= 0; }
    // Appends bytes; false when they could not all be stored. After a failure every further write
    // and the commit fail too.
    bool write(const char* data, size_t size);
    bool write(const std::string& bytes) { return write(bytes.data(), bytes.size()); }
    // Syncs the temporary file and renames it over the target; false (and the target untouched)
    // when any step fails.
    bool commit();
    // Removes the temporary file; the target stays as it was.
    void abandon();

private:
    int fd_ = -1;
    bool failed_ = false;
    std::string target_;
    std::string temp_;
};

// The whole file in one piece, written as SafeFile writes; false when it could not be stored.
bool writeFileSafely(const std::string& path, const std::string& bytes);

// Test seams: a full disk (writes fail with "no space" once bytesLeft more bytes are stored; a
// negative value means no limit), and a folder that refuses the final rename. They hold for every
// SafeFile whose target lies under folder (any file when folder is empty) until cleared.
void simulateFullDisk(long long bytesLeft, const std::string& folder = {});
void simulateRefusedRename(bool refused, const std::string& folder = {});
void clearSimulatedWriteFaults();

}  // namespace platform
