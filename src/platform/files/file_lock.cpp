// The lock of one running program on a file.
#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace

LockResult lockForThisProcess(const std::string& path) {
    HeldLock& lock = held();
    // Still held when the file under path is the one locked (not one made anew after the folder
    // was removed).
    if (lock.fd >= 0 && lock.path == path) {
        struct stat now {}, locked {};
        if (::stat(path.c_str(), &now) == 0 && ::fstat(lock.fd, &locked) == 0 && now.st_dev == locked.st_dev &&
            now.st_ino == locked.st_ino)
            return LockResult::Taken;
    }
    if (lock.fd >= 0) ::close(lock.fd);
    lock = HeldLock{};

    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0644);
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

    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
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

}  // namespace platform
