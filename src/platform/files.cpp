// Files and folders on disk and in the built-in archive.
#include "platform/files.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/archive.h"
#include "platform/archive_entries.h"
#include "platform/file_names.h"
#include "platform/program_path.h"
#include "platform/safe_file.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Set by overrideProgramPath; while empty, programPath asks /proc/self/exe.
std::string& programPathOverride() {
    static std::string path;
    return path;
}

// Only for paths isArchivePath accepts: the part after the prefix.
std::string entryName(const std::string& archivePath) { return archivePath.substr(ArchivePrefix.size()); }

std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// HOME first, then the user's password entry, and "/" when neither gives one.
std::string homeFolder() {
    std::string home = envValue("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// Keeps a lone "/": "/a//" becomes "/a", "/" stays "/".
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A folder below the home folder ("/" as home gives "/Music", not "//Music").
std::string inHome(const std::string& home, const std::string& rest) {
    std::string base = withoutTrailingSlashes(home);
    if (base == "/") base.clear();
    return base + rest;
}

// The value of XDG_MUSIC_DIR in user-dirs.dirs ("$HOME/Music" or an absolute path), with $HOME
// expanded; empty when the file or the line is missing.
std::string musicFolderFromUserDirs(const std::string& home) {
    // An empty or relative XDG_CONFIG_HOME falls back to .config in the home folder.
    std::string configHome = envValue("XDG_CONFIG_HOME");
    if (configHome.empty() || configHome[0] != '/') configHome = inHome(home, "/.config");
    // A missing file fails the stream, the loop never runs, and the result is empty.
    std::ifstream in(configHome + "/user-dirs.dirs");
    std::string line;
    std::string found;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string key = "XDG_MUSIC_DIR=";
        if (line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
        // Quotes go only in pairs; with home "/h", "\"$HOME/Songs\"" becomes "/h/Songs".
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // Only a leading $HOME is expanded; any other form not starting with "/" is skipped below.
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        if (!value.empty() && value[0] == '/') found = value;  // the last valid line counts
    }
    return withoutTrailingSlashes(found);
}

}  // namespace

bool readFileBytes(const std::string& path, std::string& bytes) {
    // Emptied first, so every failure leaves bytes empty.
    bytes.clear();
    if (isArchivePath(path)) return readArchiveEntry(entryName(path), bytes);
    std::string real = findFileName(path);
    std::error_code ec;
    // Archive paths were handled above; a disk path that cannot be found, or names a folder,
    // fails.
    if (real.empty() || fs::is_directory(real, ec)) return false;
    std::ifstream in(real, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return false;
    bytes = content.str();
    return true;
}

bool writeFileBytes(const std::string& path, const std::string& bytes) { return writeFileSafely(path, bytes); }

bool fileExists(const std::string& path) {
    if (isArchivePath(path)) return archiveEntryExists(entryName(path));
    std::string real = findFileName(path);
    std::error_code ec;
    if (real.empty() || fs::is_directory(real, ec)) return false;
    // A file that exists but cannot be opened for reading counts as absent.
    return std::ifstream(real, std::ios::binary).is_open();
}

bool createFolder(const std::string& path) {
    if (path.empty() || isArchivePath(path)) return false;
    std::string real = withoutTrailingSlashes(findFileName(path));
    std::error_code ec;
    // Makes every missing parent too; success is judged by the folder existing afterwards, so an
    // existing folder also gives true.
    fs::create_directories(real, ec);
    return fs::is_directory(real, ec);
}

bool copyFile(const std::string& from, const std::string& to) {
    std::string bytes;
    // The whole file passes through memory; the source may be in the archive, but the copy always
    // goes through writeFileSafely.
    return readFileBytes(from, bytes) && writeFileBytes(to, bytes);
}

std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing path or one that is no folder gives an empty list; names come in the iterator's
    // order, unsorted, without "." and "..".
    fs::directory_iterator it(findFileName(path), ec);
    if (ec) return names;
    for (const auto& entry : it) names.push_back(entry.path().filename().string());
    return names;
}

std::string stripFolderAndExtension(const std::string& path) {
    // Only the last slash and the last dot count: "a/b.c.ogg" gives "b.c", and ".x" gives "".
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string musicFolder() {
    std::string home = homeFolder();
    std::string fromUserDirs = musicFolderFromUserDirs(home);
    // Without a usable XDG_MUSIC_DIR, Music below the home folder.
    return fromUserDirs.empty() ? inHome(home, "/Music") : fromUserDirs;
}

std::string appDataFolder() {
    std::string dataHome = envValue("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    if (!dataHome.empty() && dataHome[0] == '/') return withoutTrailingSlashes(dataHome);
    return inHome(homeFolder(), "/.local/share");
}

void overrideProgramPath(const std::string& path) { programPathOverride() = path; }

std::string programPath() {
    if (!programPathOverride().empty()) return programPathOverride();
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, a fixed program name stands in its place.
    return ec ? std::string("VellumoreGrande") : exe.string();
}

}  // namespace platform
