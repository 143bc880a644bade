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
    // is followed to its file). First the program's folder locks are taken again where a folder
    // was replaced since (file_lock.h), so that no program started later removes the temporary
    // file as a leftover. False when it cannot be created, or when path is a folder or a file we
    // may not write.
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

// Temporary files are named "." + the first bytes of the target's name (at most
// TemporaryNameHead, cut between characters) + "." + six lower-case hex digits + ".tmp", so the
// name stays short whatever the target is called. A save that is interrupted (the program killed,
// the machine off) may leave one behind; start-up removes them from the program's folders.
constexpr size_t TemporaryNameHead = 40;
// The temporary name for a target name and a number (its low 24 bits are used).
std::string temporaryName(const std::string& targetName, unsigned number);
// True when name (without folder) has the form of our temporary files.
bool isTemporaryName(const std::string& name);
// Removes the plain files of the folder whose names have that form (not in its subfolders);
// returns how many. Only for folders no other running copy writes into.
int removeTemporaryFiles(const std::string& folder);

// The whole file in one piece, written as SafeFile writes; false when it could not be stored.
bool writeFileSafely(const std::string& path, const std::string& bytes);

// Test seams: a full disk (writes fail with "no space" once bytesLeft more bytes are stored; a
// negative value means no limit), and a folder that refuses the final rename. They hold for every
// SafeFile whose target lies under folder (any file when folder is empty) until cleared.
void simulateFullDisk(long long bytesLeft, const std::string& folder = {});
void simulateRefusedRename(bool refused, const std::string& folder = {});
// Test seam: the program killed (SIGKILL) after the temporary file is synced and before it is
// renamed over the target, for targets under folder; what that leaves is what a kill leaves.
void simulateKillBeforeRename(const std::string& folder);
void clearSimulatedWriteFaults();

}  // namespace platform
