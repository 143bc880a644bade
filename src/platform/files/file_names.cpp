// Resolving file names on disk without regard to letter case.
#include "platform/files/file_names.h"

#include <filesystem>
#include <system_error>

#include "platform/files/archive.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The entry of folder whose name equals name without regard to case; empty when there is none.
std::string findInFolder(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return {};
    for (const auto& entry : it) {
        std::string candidate = entry.path().filename().string();
        if (sameIgnoringCase(candidate, name)) return candidate;
    }
    return {};
}

}  // namespace

std::string findFileName(const std::string& path) {
    if (path.empty() || isArchivePath(path)) return path;
    fs::path wanted(path);
    if (pathExists(wanted)) return path;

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
        std::string onDisk = findInFolder(resolved, name);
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
