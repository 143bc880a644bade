#pragma once
// Files and folders. Every function that reads accepts an archive path (ArchivePrefix + entry name)
// as well as a path on disk; see archive.h.
#include <string>
#include <vector>

namespace platform {

// Whole file as raw bytes; false when it cannot be opened (disk or archive).
bool readFileBytes(const std::string& path, std::string& bytes);
// Creates or replaces the file safely (safe_file.h); false when it cannot be written, and then
// an old file of that name is left as it was.
bool writeFileBytes(const std::string& path, const std::string& bytes);
// 1 when the path can be opened for reading (disk or archive), else 0.
bool fileExists(const std::string& path);
// Creates the folder with all missing parents; false when that fails.
bool createFolder(const std::string& path);
// Copies a file (the source may be an archive path), replacing the target as writeFileBytes
// does; false on failure.
bool copyFile(const std::string& from, const std::string& to);
// Names in a folder in the order the file system returns them, without "." and "..".
std::vector<std::string> listFolder(const std::string& path);
// "a/b/Name.ext" -> "Name"
std::string stripFolderAndExtension(const std::string& path);

// The user's folders on Linux (no trailing separator).
std::string musicFolder();    // XDG_MUSIC_DIR from ~/.config/user-dirs.dirs, else ~/Music
std::string appDataFolder();  // $XDG_DATA_HOME, else ~/.local/share
// Path of the running program file (/proc/self/exe).
std::string programPath();

}  // namespace platform
