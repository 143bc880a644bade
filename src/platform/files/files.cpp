// Files and folders on disk and in the built-in archive.
#include "platform/files/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files/archive.h"
#include "platform/files/internal/archive_entries.h"
#include "platform/files/internal/folder_listings.h"
#include "platform/files/file_names.h"
#include "platform/files/program_path.h"
#include "platform/files/safe_file.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Set by overrideProgramPath; while non-empty, programPath returns it instead of asking /proc.
std::string& programPathOverride() {
    static std::string path;
    return path;
}

// Expects an archive path: ":tt1.zip/Sounds/a.wav" gives "Sounds/a.wav".
std::string entryName(const std::string& archivePath) { return archivePath.substr(ArchivePrefix.size()); }

void refuse(const std::string& path, FileRefusal why, unsigned long long limit) {
    if (why == FileRefusal::NotAFile)
        std::fprintf(stderr, "File %s not read: not a plain file\n", path.c_str());
    else
        std::fprintf(stderr, "File %s not read: larger than %llu bytes\n", path.c_str(), limit);
    // The hook is called after the line on standard error, for both kinds of refusal.
    fileRefused(path, why, limit);
}

// Opens a file on disk for reading without waiting (a pipe without a writer, a device): the
// descriptor and what it is, or -1 when it cannot be opened.
int openForReading(const std::string& path, struct stat& st) {
    // O_NONBLOCK keeps a pipe without a writer from blocking the open; O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one give the same empty string, and callers treat both as
    // unset.
    return value ? std::string(value) : std::string();
}

// HOME first, then the password entry of the current user, and "/" when neither gives a folder.
std::string homeFolder() {
    std::string home = envValue("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// A lone "/" is kept: "/a//" becomes "/a", "///" becomes "/".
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
    std::string configHome = envValue("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME is used; otherwise ~/.config.
    if (configHome.empty() || configHome[0] != '/') configHome = inHome(home, "/.config");
    std::string text;
    // The result is ignored: a missing or refused file leaves text empty, the loop does not run
    // and the answer is empty.
    readFileBytes(configHome + "/user-dirs.dirs", text, 1 << 20);
    std::string line;
    std::string found;
    for (size_t at = 0; at < text.size();) {
        // A last line without '\n' ends at the text's end.
        const size_t end = std::min(text.find('\n', at), text.size());
        line = text.substr(at, end - at);
        at = end + 1;
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string key = "XDG_MUSIC_DIR=";
        if (line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With home "/home/u", "$HOME/Music" becomes "/home/u/Music".
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        // Values still relative after expansion are skipped; a later valid line replaces an
        // earlier one.
        if (!value.empty() && value[0] == '/') found = value;  // the last valid line counts
    }
    return withoutTrailingSlashes(found);
}

}  // namespace

bool readFileBytes(const std::string& path, std::string& bytes, unsigned long long maxBytes) {
    bytes.clear();
    // Archive paths never touch the disk; disk paths are first resolved to their spelling on disk.
    if (isArchivePath(path)) return readArchiveEntry(entryName(path), bytes);
    const std::string real = findFileName(path);
    if (real.empty()) return false;
    struct stat st {};
    const int fd = openForReading(real, st);
    if (fd < 0) return false;
    // A folder is refused silently, without a message or the hook.
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        refuse(real, FileRefusal::NotAFile, maxBytes);
        return false;
    }
    // Checked before any byte is read, so a huge file is never loaded.
    if ((unsigned long long)st.st_size > maxBytes) {
        ::close(fd);
        refuse(real, FileRefusal::TooLarge, maxBytes);
        return false;
    }
    std::string content;
    content.reserve(size_t(st.st_size));
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is simply retried.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (content.size() + size_t(got) > maxBytes) {
            ::close(fd);
            refuse(real, FileRefusal::TooLarge, maxBytes);
            return false;
        }
        content.append(buffer, size_t(got));
    }
    ::close(fd);
    // On a read error the partly read content is dropped and bytes stays empty.
    if (!ok) return false;
    bytes = std::move(content);
    return true;
}

// The name string identifies this hook to the hook machinery.
Hook<void(const std::string& path, FileRefusal why, unsigned long long limit)> fileRefused{"platform::fileRefused"};

bool writeFileBytes(const std::string& path, const std::string& bytes) { return writeFileSafely(path, bytes); }

bool fileExists(const std::string& path) {
    if (isArchivePath(path)) return archiveEntryExists(entryName(path));
    const std::string real = findFileName(path);
    if (real.empty()) return false;
    struct stat st {};
    // Opening rather than only looking makes an unreadable file count as missing; pipes and
    // devices open without waiting, then fail the S_ISREG test.
    const int fd = openForReading(real, st);
    if (fd < 0) return false;
    ::close(fd);
    return S_ISREG(st.st_mode);
}

bool somethingButAFolderAt(const std::string& path) {
    if (path.empty() || isArchivePath(path)) return false;
    struct stat st {};
    // lstat does not follow links, so a link that leads nowhere still counts as something.
    return ::lstat(findFileName(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty() || isArchivePath(from) || isArchivePath(to)) return false;
    // Only the source is resolved in any letter case; the target is used as given, and
    // RENAME_NOREPLACE makes the rename fail when that name is taken.
    return ::renameat2(AT_FDCWD, findFileName(from).c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

bool createFolder(const std::string& path) {
    if (path.empty() || isArchivePath(path)) return false;
    std::string real = withoutTrailingSlashes(findFileName(path));
    std::error_code ec;
    fs::create_directories(real, ec);
    // True also when the folder was already there, because the outcome is judged by is_directory
    // and not by create_directories.
    return fs::is_directory(real, ec);
}

bool copyFile(const std::string& from, const std::string& to) {
    std::string bytes;
    // The whole file passes through memory, so a source above MaxReadBytes is refused and nothing
    // is written.
    return readFileBytes(from, bytes) && writeFileBytes(to, bytes);
}

std::vector<std::string> listFolder(const std::string& path) {
    return path.empty() ? std::vector<std::string>() : folderNames(findFileName(path), false);
}

std::vector<std::string> listFiles(const std::string& path) {
    return path.empty() ? std::vector<std::string>() : folderNames(findFileName(path), true);
}

std::string stripFolderAndExtension(const std::string& path) {
    // Only the last part is searched for a dot: "a.b/c" gives "c", "x.tar.gz" gives "x.tar",
    // ".hidden" gives "".
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string musicFolder() {
    std::string home = homeFolder();
    std::string fromUserDirs = musicFolderFromUserDirs(home);
    // The user-dirs entry wins; without one, Music below the home folder.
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
    // A fixed program name stands in when /proc/self/exe cannot be read.
    return ec ? std::string("VellumoreGrande") : exe.string();
}

}  // namespace platform
