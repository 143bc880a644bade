// Writing files through a temporary file in the same folder, renamed over the old one at the end.
#include "platform/files/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/files/archive.h"
#include "platform/files/file_names.h"
#include "platform/files/internal/lock_renewal.h"

namespace platform {
namespace {

struct SimulatedFaults {
    long long bytesLeft = -1;
    bool refuseRename = false;
    bool killBeforeRename = false;
    std::string folder;  // the faults hold for targets under it; empty: everywhere
};

SimulatedFaults& faults() {
    static SimulatedFaults f;
    return f;
}

bool faultsHoldFor(const std::string& target) {
    const std::string& folder = faults().folder;
    return folder.empty() || target.compare(0, folder.size(), folder) == 0;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that path names on disk: its spelling in any letter case, and behind a link the file
// the link points to, so that writing replaces that file and keeps the link.
std::string targetOf(const std::string& path) {
    std::string target = findFileName(path);
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(target.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    return target;
}

// The first bytes of name, at most limit, without cutting a UTF-8 character in two.
std::string headOf(const std::string& name, size_t limit) {
    if (name.size() <= limit) return name;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end > 0 ? end : limit);  // no characters to keep whole: plain bytes
}

bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

void trace(const char* what, const std::string& path, int error) {
    std::printf("Cannot write %s: %s (%s)\n", path.c_str(), what, std::strerror(error));
}

// Makes the rename durable; a folder that cannot be synced changes nothing about the result.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string temporaryName(const std::string& targetName, unsigned number) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%06x.tmp", number & 0xFFFFFFu);
    std::string name = ".";
    name += headOf(targetName, TemporaryNameHead);
    name += suffix;
    return name;
}

bool isTemporaryName(const std::string& name) {
    // "." name ".xxxxxx.tmp": a leading dot, a name of one byte or more, a dot, six hex digits.
    const std::string tail = ".tmp";
    const size_t fixed = 1 + 1 + 6 + tail.size();
    if (name.size() < fixed + 1 || name[0] != '.') return false;
    if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return false;
    const size_t dot = name.size() - tail.size() - 7;
    if (name[dot] != '.') return false;
    for (size_t i = dot + 1; i < dot + 7; ++i)
        if (!isLowerHex(name[i])) return false;
    return true;
}

int removeTemporaryFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isTemporaryName(name)) continue;
        // Only plain files: a folder or link of such a name is not one of ours.
        struct stat st {};
        if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlinkat(::dirfd(dir), name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

SafeFile::~SafeFile() { abandon(); }

bool SafeFile::open(const std::string& path) {
    abandon();
    failed_ = false;
    if (path.empty() || isArchivePath(path)) return false;
    target_ = targetOf(path);

    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        trace("not a file", target_, EISDIR);
        return false;
    }
    // A file we may not write keeps its content, although the folder would let us replace it.
    if (exists && ::access(target_.c_str(), W_OK) != 0) {
        trace("the file is read-only", target_, errno);
        return false;
    }

    // A folder replaced since this program locked it is locked again before anything is made in
    // it, so that a program started later does not take the temporary file for a leftover.
    renewFolderLocks();

    static std::mt19937 names{std::random_device{}()};
    const std::string folder = folderOf(target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = folder + "/" + temporaryName(nameOf(target_), names() & 0xFFFFFF);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) {
        trace("no temporary file", target_, errno);
        temp_.clear();
        return false;
    }
    // The new file keeps the old one's permissions.
    if (exists) ::fchmod(fd_, old.st_mode & 07777);
    return true;
}

bool SafeFile::write(const char* data, size_t size) {
    if (fd_ < 0 || failed_) return false;
    while (size > 0) {
        size_t chunk = size;
        long long none = -1;
        long long& left = faultsHoldFor(target_) ? faults().bytesLeft : none;
        if (left >= 0 && (long long)chunk > left) chunk = size_t(left);
        if (chunk == 0) {
            errno = ENOSPC;
        } else {
            const ssize_t written = ::write(fd_, data, chunk);
            if (written > 0) {
                if (left >= 0) left -= written;
                data += written;
                size -= size_t(written);
                continue;
            }
            if (written < 0 && errno == EINTR) continue;
            if (written == 0) errno = ENOSPC;
        }
        trace("the disk refused the data", target_, errno);
        failed_ = true;
        return false;
    }
    return true;
}

bool SafeFile::commit() {
    if (fd_ < 0) return false;
    bool ok = !failed_;
    if (ok && ::fsync(fd_) != 0) {
        trace("the data could not be synced", target_, errno);
        ok = false;
    }
    if (::close(fd_) != 0 && ok) {
        trace("the file could not be closed", target_, errno);
        ok = false;
    }
    fd_ = -1;
    if (ok && faults().killBeforeRename && faultsHoldFor(target_)) ::raise(SIGKILL);
    if (ok) {
        int error = 0;
        if (faults().refuseRename && faultsHoldFor(target_))
            error = EACCES;
        else if (::rename(temp_.c_str(), target_.c_str()) != 0)
            error = errno;
        if (error != 0) {
            trace("the old file could not be replaced", target_, error);
            ok = false;
        } else {
            temp_.clear();
            syncFolder(folderOf(target_));
        }
    }
    abandon();
    return ok;
}

void SafeFile::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool writeFileSafely(const std::string& path, const std::string& bytes) {
    SafeFile file;
    return file.open(path) && file.write(bytes) && file.commit();
}

void simulateFullDisk(long long bytesLeft, const std::string& folder) {
    faults().bytesLeft = bytesLeft;
    faults().folder = folder;
}
void simulateRefusedRename(bool refused, const std::string& folder) {
    faults().refuseRename = refused;
    faults().folder = folder;
}
void simulateKillBeforeRename(const std::string& folder) {
    faults().killBeforeRename = true;
    faults().folder = folder;
}
void clearSimulatedWriteFaults() { faults() = SimulatedFaults{}; }

}  // namespace platform
