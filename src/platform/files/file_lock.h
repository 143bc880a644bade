#pragma once
// A lock that tells running programs apart: one process holds the lock on a file, and another
// that asks for it learns that it is taken. It is the system's own lock (flock), so a program
// that ends in any way, killed or crashed too, leaves it free.
#include <string>

namespace platform {

enum class LockResult {
    Taken,          // this process holds it now
    HeldByAnother,  // another process holds it
    Unavailable,    // no lock here: the file cannot be made or the file system has no locks
};

// Takes the lock on the file at path (made empty when missing, never written) and keeps it until
// the process ends. A process holds one such lock: asking again for the same path keeps it,
// asking for another path gives the old one up first.
LockResult lockForThisProcess(const std::string& path);

}  // namespace platform
