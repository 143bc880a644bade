// Resolving file names on disk without regard to letter case.
#include "platform/files/file_names.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "platform/files/archive.h"
#include "platform/files/internal/folder_listings.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

std::string findFileName(const std::string& path) {
    if (path.empty() || isArchivePath(path)) return path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return path;  // there as spelled: mostly so
    fs::path wanted(path);

    // Mostly only the name is not there in this spelling, in a folder that is: only it is looked up.
    const fs::path folder = wanted.parent_path();
    const std::string last = wanted.filename().string();
    if (!last.empty() && last != "." && last != ".." && (folder.empty() || pathExists(folder))) {
        const std::string onDisk = nameInFolder(folder.string(), last);
        return onDisk.empty() ? path : (folder / onDisk).string();
    }

    fs::path resolved = wanted.root_path();
    bool lost = false;  // once a part is missing, the rest is kept as given
    for (const auto& part : wanted.relative_path()) {
        std::string name = part.string();
        if (lost || name.empty() || name == "." || name == "..") {
            resolved /= part;
            continue;
        }
        if (pathExists(resolved / part)) {
            resolved /= part;
            continue;
        }
        std::string onDisk = nameInFolder(resolved.string(), name);
        if (onDisk.empty()) {
            lost = true;
            resolved /= part;
        } else {
            resolved /= onDisk;
        }
    }
    std::string result = resolved.string();
    // Keep a trailing separator as given ("a/b/" stays a folder path).
    if (!path.empty() && path.back() == '/' && (result.empty() || result.back() != '/')) result += '/';
    return result;
}

}  // namespace platform
