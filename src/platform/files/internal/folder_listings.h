#pragma once
// The names of a folder, listed once and kept until the folder changes, so that a name looked up
// in another letter case than it has on disk costs a look into a table, not a reading of the
// folder: the program looks for 399 numbered user bars at every bar search and in every loading
// pass of the bar pictures, and a bar folder may hold thousands of bars of other names. The lesson
// browser lists the user folder, which may hold thousands of lessons, each time it opens.
//
// A kept listing is used only while nothing says the folder changed: the system's change
// notification (inotify) reports every entry made, removed or renamed in it, by this program or
// any other, before the call that made the change returns; and the folder's identity and
// modification time are what they were when it was listed (the path may now name another folder,
// and a network file system reports only what this machine did). Without change notification
// nothing is kept and every lookup reads the folder.
#include <string>
#include <vector>

namespace platform {

struct FolderEntry {
    std::string name;
    bool folder = false;  // a folder, or a link to one when the folder was listed
};

// The name of an entry of folder that equals name without regard to letter case (ASCII), as it is
// spelled on disk; empty when there is none or the folder cannot be read. When several match, the
// first in the order the file system lists them.
std::string nameInFolder(const std::string& folder, const std::string& name);

// The names of folder's entries in the order the file system lists them, without "." and "..",
// and without the folders in it (and links to them) when filesOnly; none when it cannot be read.
std::vector<std::string> folderNames(const std::string& folder, bool filesOnly);

}  // namespace platform
