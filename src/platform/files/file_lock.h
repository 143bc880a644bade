#pragma once
// A lock that tells running programs apart: one process holds the lock on a file, and another
// that asks for it learns that it is taken. It is the system's own lock (flock), so a program
// that ends in any way, killed or crashed too, leaves it free.
//
// A lock belongs to the file or folder that a path named when it was taken. When that folder is
// replaced while the program runs (a backup restored over it, a sync tool's copy moved into its
// place), the path names another folder, which nobody holds; so every write through a SafeFile
// first takes this process's locks again on what their paths name now (safe_file.h).
#include <functional>
#include <string>

namespace platform {

enum class LockResult {
    Taken,          // this process holds it now
    HeldByAnother,  // another process holds it
    Unavailable,    // no lock here: the file cannot be made or the file system has no locks
};

// Takes the lock on the file at path (made empty when missing, never written) and keeps it until
// the process ends. A process holds one such lock: asking again for the same path keeps it,
// asking for another path gives the old one up first. When the file under path is replaced (its
// folder replaced, or the file removed), the next write takes the lock on the new one, when no
// other process holds that.
LockResult lockForThisProcess(const std::string& path);

// A folder that several running programs may write into: each holds a shared lock on the folder
// itself for as long as it runs. When no other process holds it, alone runs first while this
// process holds it by itself (a program asking meanwhile waits until alone is done), so alone may
// tidy up what only programs that ended can have left there. Taken: this process was alone and
// alone ran; HeldByAnother: another process holds it too, alone did not run; Unavailable: the
// folder cannot be opened or its file system allows no such lock, and nothing is held (alone did
// not run, unless the lock failed after it). The first two hold the lock until the process ends.
// A process holds one such lock: asking again, for any folder, gives the old one up first. When
// the folder under the path is replaced, the next write takes the shared lock on the new one
// (waiting while a program that has just started there tidies it alone); alone does not run then.
LockResult shareFolderLock(const std::string& folder, const std::function<void()>& alone);

}  // namespace platform
