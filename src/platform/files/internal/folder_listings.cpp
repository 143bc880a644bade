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
    // Every entry in listing order.
    std::vector<FolderEntry> entries;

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

// True when the entry is a folder, or a link to one.
bool isFolder(DIR* dir, const dirent* entry) {
    if (entry->d_type == DT_DIR) return true;
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) return false;
    struct stat st {};
    return ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

// Reads the folder's entries into the listing's names and entries; false when it cannot be read.
bool readNames(const std::string& folder, Listing& listing) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    ++listings().readings[folder];
    listing.names.clear();
    listing.entries.clear();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        listing.names.emplace(lowerAscii(name), name);
        listing.entries.push_back({name, isFolder(dir, entry)});
    }
    ::closedir(dir);
    return true;
}

// The folder as the listings are kept by: "." for the empty name, no separator at its end.
std::string folderKey(const std::string& folder) {
    std::string key = folder.empty() ? "." : folder;
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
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

// Gives the folder's listing to use: the kept one while it still describes the folder, else the
// folder read anew (and kept, when it can be watched) into a listing of its own or into scratch.
// Null when the folder cannot be read. Called with the lock held; the listing is valid until the
// lock is released.
const Listing* currentListing(Listings& all, const std::string& where, Listing& scratch) {
    ownNotification(all);
    if (all.notify < 0) return readNames(where, scratch) ? &scratch : nullptr;
    takeChanges(all);

    auto kept = all.kept.begin();
    while (kept != all.kept.end() && kept->folder != where) ++kept;
    struct stat now {};
    if (kept != all.kept.end() && ::stat(where.c_str(), &now) == 0 && kept->stillDescribes(now)) {
        kept->lastUse = ++all.uses;
        return &*kept;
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
    if (watch < 0) return readNames(where, scratch) ? &scratch : nullptr;
    if (::stat(where.c_str(), &now) != 0 || !readNames(where, scratch)) {
        stopWatching(all, watch);
        return nullptr;
    }
    Listing& listing = all.kept.emplace_back(std::move(scratch));
    listing.folder = where;
    listing.watch = watch;
    listing.current = true;
    listing.device = now.st_dev;
    listing.inode = now.st_ino;
    listing.modified = now.st_mtim;
    listing.lastUse = ++all.uses;
    return &listing;
}

}  // namespace

std::string nameInFolder(const std::string& folder, const std::string& name) {
    Listings& all = listings();
    std::lock_guard<std::mutex> lock(all.mutex);
    Listing scratch;
    const Listing* listing = currentListing(all, folderKey(folder), scratch);
    return listing ? lookUp(listing->names, name) : std::string();
}

std::vector<std::string> folderNames(const std::string& folder, bool filesOnly) {
    Listings& all = listings();
    std::lock_guard<std::mutex> lock(all.mutex);
    Listing scratch;
    const Listing* listing = currentListing(all, folderKey(folder), scratch);
    std::vector<std::string> names;
    if (!listing) return names;
    names.reserve(listing->entries.size());
    for (const FolderEntry& entry : listing->entries)
        if (!filesOnly || !entry.folder) names.push_back(entry.name);
    return names;
}

long folderReadings(const std::string& folder) {
    std::lock_guard<std::mutex> lock(listings().mutex);
    const auto found = listings().readings.find(folderKey(folder));
    return found == listings().readings.end() ? 0 : found->second;
}

}  // namespace platform
