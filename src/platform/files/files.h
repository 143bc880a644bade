#pragma once
// Files and folders. Every function that reads accepts an archive path (ArchivePrefix + entry name)
// as well as a path on disk; see archive.h.
#include <functional>
#include <string>
#include <vector>

#include "platform/program/hook.h"

namespace platform {

// The largest file read from disk: far larger than any file the program ships or writes.
constexpr unsigned long long MaxReadBytes = 64ull << 20;

// Whole file as raw bytes; false when it cannot be opened (disk or archive). Only plain files are
// read from disk: a pipe, a device or a socket of that name (also behind a link) is refused
// without waiting for it, and a file larger than maxBytes is refused; both with a message (below).
bool readFileBytes(const std::string& path, std::string& bytes, unsigned long long maxBytes = MaxReadBytes);

// Why readFileBytes refused a file that is there.
enum class FileRefusal { NotAFile, TooLarge };
// Told of every refused file, after a line on standard error: the path, why, and the size limit
// of that read. The application shows it to the user.
extern Hook<void(const std::string& path, FileRefusal why, unsigned long long limit)> fileRefused;
// Creates or replaces the file safely (safe_file.h); false when it cannot be written, and then
// an old file of that name is left as it was.
bool writeFileBytes(const std::string& path, const std::string& bytes);
// 1 when the path names a plain file that can be opened for reading (disk or archive), else 0.
bool fileExists(const std::string& path);
// True when anything but a folder has that name on disk (a file, a link, also one that leads
// nowhere, a pipe, a device); the name is matched in any letter case.
bool somethingButAFolderAt(const std::string& path);
// Gives a file or link on disk a new name in the same folder, never replacing anything that has
// that name already; false when it cannot.
bool renameWithoutReplacing(const std::string& from, const std::string& to);
// Creates the folder with all missing parents; false when that fails.
bool createFolder(const std::string& path);
// Copies a file (the source may be an archive path), replacing the target as writeFileBytes
// does; false on failure.
bool copyFile(const std::string& from, const std::string& to);
// Names in a folder in the order the file system returns them, without "." and "..". A folder is
// read once and its names kept until it changes (internal/folder_listings.h).
std::vector<std::string> listFolder(const std::string& path);
// The same without the folders in it (a link counts as what it led to when the folder was read).
std::vector<std::string> listFiles(const std::string& path);
// "a/b/Name.ext" -> "Name"
std::string stripFolderAndExtension(const std::string& path);

// The user's folders on Linux (no trailing separator).
std::string musicFolder();    // XDG_MUSIC_DIR from ~/.config/user-dirs.dirs, else ~/Music
std::string appDataFolder();  // $XDG_DATA_HOME, else ~/.local/share
// Path of the running program file (/proc/self/exe).
std::string programPath();

}  // namespace platform
