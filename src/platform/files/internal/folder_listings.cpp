// Folder listings kept until the folder changes.
#include "platform/files/internal/folder_listings.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/files/file_names.h"

namespace platform {
namespace {

// Folders kept at once: the bar folder, the user and data folders, and a few more.
constexpr size_t MaxKept = 8;
// What changes a folder's names.
constexpr uint32_t NameChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

struct Listing {
    std::string folder;
    int watch = -1;        // the notification's watch on the folder
    bool current = false;  // no change reported since it was listed
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    uint64_t lastUse = 0;
    // Lower-case name -> the name on disk (the first in listing order).
    std::unordered_map<std::string, std::string> names;

    bool stillDescribes(const struct stat& now) const {
        return current && now.st_dev == device && now.st_ino == inode && sameTime(now.st_mtim, modified);
    }
};

struct Listings {
    std::mutex mutex;
    pid_t owner = 0;    // the process whose notification this is; a forked child starts its own
    int notify = -1;    // the change notification, -1 when there is none
    std::vector<Listing> kept;
    uint64_t uses = 0;
    std::map<std::string, long> readings;  // how often each folder was read, kept or not
};

Listings& listings() {
    static Listings all;
    return all;
}

// Reads the folder's names into names; false when it cannot be read.
bool readNames(const std::string& folder, std::unordered_map<std::string, std::string>& names) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    ++listings().readings[folder];
    names.clear();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.emplace(lowerAscii(name), name);
    }
    ::closedir(dir);
    return true;
}

std::string lookUp(const std::unordered_map<std::string, std::string>& names, const std::string& name) {
    const auto found = names.find(lowerAscii(name));
    return found == names.end() ? std::string() : found->second;
}

// This process's notification, made at the first use; a child forked from a process that had one
// must not read it (the two share its queue, and what one reads the other never sees).
void ownNotification(Listings& all) {
    if (all.owner == ::getpid()) return;
    if (all.owner != 0 && all.notify >= 0) ::close(all.notify);
    all.kept.clear();
    all.owner = ::getpid();
    all.notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
}

// Marks the listings of the folders that changed since the last call.
void takeChanges(Listings& all) {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(all.notify, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;  // nothing more (EAGAIN), or an error: the next call tries again
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            for (Listing& listing : all.kept) {
                // Too many changes to tell them apart: every folder may have changed.
                if ((event->mask & IN_Q_OVERFLOW) != 0 || listing.watch == event->wd) listing.current = false;
                if ((event->mask & IN_IGNORED) != 0 && listing.watch == event->wd) listing.watch = -1;
            }
        }
    }
}

void stopWatching(Listings& all, int watch) {
    if (watch < 0) return;
    for (const Listing& other : all.kept)
        if (other.watch == watch) return;  // the same folder under another path
    ::inotify_rm_watch(all.notify, watch);
}

}  // namespace

std::string nameInFolder(const std::string& folder, const std::string& name) {
    const std::string where = folder.empty() ? "." : folder;
    Listings& all = listings();
    std::lock_guard<std::mutex> lock(all.mutex);
    ownNotification(all);
    std::unordered_map<std::string, std::string> names;
    if (all.notify < 0) return readNames(where, names) ? lookUp(names, name) : std::string();
    takeChanges(all);

    auto kept = all.kept.begin();
    while (kept != all.kept.end() && kept->folder != where) ++kept;
    struct stat now {};
    if (kept != all.kept.end() && ::stat(where.c_str(), &now) == 0 && kept->stillDescribes(now)) {
        kept->lastUse = ++all.uses;
        return lookUp(kept->names, name);
    }
    // Listed anew, in a place of its own: the old listing goes, and the oldest one when too many
    // are kept.
    if (kept == all.kept.end() && all.kept.size() >= MaxKept) {
        kept = all.kept.begin();
        for (auto it = all.kept.begin(); it != all.kept.end(); ++it)
            if (it->lastUse < kept->lastUse) kept = it;
    }
    if (kept != all.kept.end()) {
        const int old = kept->watch;
        all.kept.erase(kept);
        stopWatching(all, old);
    }

    // Watched before it is read, so that a change while it is read is reported too. A folder
    // that cannot be watched (the system's limit of watches reached) is read at every lookup.
    const int watch = ::inotify_add_watch(all.notify, where.c_str(), NameChanges);
    if (watch < 0) return readNames(where, names) ? lookUp(names, name) : std::string();
    if (::stat(where.c_str(), &now) != 0 || !readNames(where, names)) {
        stopWatching(all, watch);
        return {};
    }
    Listing& listing = all.kept.emplace_back();
    listing.folder = where;
    listing.watch = watch;
    listing.current = true;
    listing.device = now.st_dev;
    listing.inode = now.st_ino;
    listing.modified = now.st_mtim;
    listing.lastUse = ++all.uses;
    listing.names = std::move(names);
    return lookUp(listing.names, name);
}

long folderReadings(const std::string& folder) {
    std::lock_guard<std::mutex> lock(listings().mutex);
    const auto found = listings().readings.find(folder.empty() ? "." : folder);
    return found == listings().readings.end() ? 0 : found->second;
}

}  // namespace platform
