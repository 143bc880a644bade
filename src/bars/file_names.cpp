#include "bars/file_names.h"

std::string DateiNameOhneOrdner(const std::string& path) {
    size_t p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string DateiEndungGross(const std::string& path) {
    const size_t punkt = path.find_last_of('.');
    const size_t ordner = path.find_last_of('/');
    if (punkt == std::string::npos || (ordner != std::string::npos && punkt < ordner)) return {};
    std::string endung = path.substr(punkt + 1);
    for (char& c : endung)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return endung;
}
