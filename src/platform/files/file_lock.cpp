// The lock of one running program on a file.
#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/internal/lock_renewal.h"

namespace platform {
namespace {

struct HeldLock {
    std::string path;
    int fd = -1;
};

HeldLock& held() {
    static HeldLock lock;
    return lock;
}

HeldLock& heldShared() {
    static HeldLock lock;
    return lock;
}

int lockOrWait(int fd, int operation) {
    int result;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

int openLockFile(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0644);
}

int openFolder(const std::string& folder) {
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
}

// True when path names the file or folder that fd has open (not one made anew in its place).
bool stillNamedBy(const std::string& path, int fd) {
    struct stat now {}, locked {};
    return ::stat(path.c_str(), &now) == 0 && ::fstat(fd, &locked) == 0 && now.st_dev == locked.st_dev &&
           now.st_ino == locked.st_ino;
}

// The lock again on what the held lock's path names now, taken with operation; the old one goes
// only once the new one is held.
void takeAgainWhereThePathLeads(HeldLock& lock, int (*open)(const std::string&), int operation) {
    if (lock.fd < 0 || stillNamedBy(lock.path, lock.fd)) return;
    const int fd = open(lock.path);
    if (fd < 0) return;
    if (lockOrWait(fd, operation) != 0) {
        ::close(fd);
        return;
    }
    ::close(lock.fd);
    lock.fd = fd;
}

}  // namespace

LockResult lockForThisProcess(const std::string& path) {
    HeldLock& lock = held();
    if (lock.fd >= 0 && lock.path == path && stillNamedBy(path, lock.fd)) return LockResult::Taken;
    if (lock.fd >= 0) ::close(lock.fd);
    lock = HeldLock{};

    const int fd = openLockFile(path);
    if (fd < 0) return LockResult::Unavailable;
    if (lockOrWait(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return taken ? LockResult::HeldByAnother : LockResult::Unavailable;
    }
    lock = HeldLock{path, fd};
    return LockResult::Taken;
}

LockResult shareFolderLock(const std::string& folder, const std::function<void()>& alone) {
    HeldLock& lock = heldShared();
    if (lock.fd >= 0) ::close(lock.fd);
    lock = HeldLock{};

    const int fd = openFolder(folder);
    if (fd < 0) return LockResult::Unavailable;
    LockResult result = LockResult::Taken;
    if (lockOrWait(fd, LOCK_EX | LOCK_NB) == 0) {
        if (alone) alone();
    } else if (errno == EWOULDBLOCK) {
        result = LockResult::HeldByAnother;
    } else {
        ::close(fd);
        return LockResult::Unavailable;
    }
    // Shared from now on; waits while another process holds it alone.
    if (lockOrWait(fd, LOCK_SH) != 0) {
        ::close(fd);
        return LockResult::Unavailable;
    }
    lock = HeldLock{folder, fd};
    return result;
}

void renewFolderLocks() {
    // A program that holds the new file holds it for as long as it runs: never wait for it.
    takeAgainWhereThePathLeads(held(), openLockFile, LOCK_EX | LOCK_NB);
    // One that has just started in the new folder holds it alone only while it tidies.
    takeAgainWhereThePathLeads(heldShared(), openFolder, LOCK_SH);
}

}  // namespace platform
