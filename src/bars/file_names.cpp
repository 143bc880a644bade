/*
 * Path helpers that treat only "/" as the folder separator.
 */
#include "bars/file_names.h"

#include <filesystem>

std::string DateiNameOhneOrdner(const std::string& path) {
    size_t p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string DateiEndungGross(const std::string& path) {
    const size_t punkt = path.find_last_of('.');
    const size_t ordner = path.find_last_of('/');
    // A "." before the last "/" belongs to a folder, so "a.b/c" gives an empty extension. Only the
    // ASCII letters a to z are raised to capitals.
    if (punkt == std::string::npos || (ordner != std::string::npos && punkt < ordner)) return {};
    std::string endung = path.substr(punkt + 1);
    for (char& c : endung)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return endung;
}

bool LiegtImOrdner(const std::string& path, const std::string& ordner) {
    // The path up to and including its last "/", e.g. "d/x.drm" gives "d/". A bare file name gives
    // an empty folder and false.
    const std::string eigener = path.substr(0, path.size() - DateiNameOhneOrdner(path).size());
    if (eigener.empty() || ordner.empty()) return false;
    std::error_code fehler;
    // Exact text first, then std::filesystem::equivalent with an error code, so a missing folder
    // gives false and does not throw.
    return eigener == ordner || std::filesystem::equivalent(eigener, ordner, fehler);
}
