#pragma once
// Shared by the HTML view tests: the toolkit and the archive, a scratch data folder, the shipped
// page files, and templates filled the way the program fills them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "helpers/png_file.h"
#include "platform/files/archive.h"
#include "platform/drawing/image.h"
#include "platform/language/localization.h"
#include "platform/program/program.h"

namespace html_test {

namespace fs = std::filesystem;

inline const fs::path DataDir = fs::path(SOURCE_DIR) / "data";

// The GUI toolkit (offscreen in tests) and the built-in archive, started once.
inline void startPlatform() {
    static bool started = false;
    if (started) return;
    started = true;
    platform::initPlatform();
    platform::registerBuiltinArchive();
}

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh folder below the system's temporary folder, removed again at the end of the test.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(fs::temp_directory_path() / ("vellumore-html-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Copies shipped files of data/ into the folder, as the installation puts them beside the pages.
    void copyFromData(std::initializer_list<const char*> names) const {
        for (const char* name : names) fs::copy_file(DataDir / name, path_ / name, fs::copy_options::overwrite_existing);
    }

private:
    fs::path path_;
};

// A template of data/ with its tokens localized and its placeholders "{001}" ... replaced by the
// values, written into the folder in one byte per character, as the program writes its pages.
inline void writeFilledTemplate(const ScratchFolder& folder, const std::string& templ, const std::string& page,
                                const std::map<std::string, std::string>& values) {
    std::string text = platform::localize(readBytes(DataDir / templ));
    for (const auto& [placeholder, value] : values) {
        const size_t at = text.find(placeholder);
        if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    }
    std::string oneByte;  // UTF-8 to ISO-8859-1
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xC0 && i + 1 < text.size()) {
            oneByte += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
            ++i;
        } else {
            oneByte += static_cast<char>(c);
        }
    }
    writeBytes(folder.path() / page, oneByte);
}

// With HTML_RENDER_DIR set, a rendered page is kept there as a PNG to be looked at.
inline void keepRender(const platform::Image& image, const std::string& name) {
    if (const char* dir = std::getenv("HTML_RENDER_DIR")) testpng::savePng(image, std::string(dir) + "/" + name + ".png");
}

}  // namespace html_test
