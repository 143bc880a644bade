#pragma once
// The locks of file_lock.h taken again where their paths lead now, for the safe write.
namespace platform {

// Takes each lock this process holds again when the path it was taken by names another file or
// folder now (replaced, or the lock file removed), and gives the old one up once the new one is
// held: the exclusive lock only when no other process holds the new file; the shared folder lock
// after waiting while a program that has just started there holds it alone. A lock that cannot be
// taken again stays as it was, and the next call tries again. Called before every temporary file
// is made, so that a program started later finds this one in the folder it writes into.
void renewFolderLocks();

}  // namespace platform
