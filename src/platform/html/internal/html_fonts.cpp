// Font choice for pages: the CSS font-family list against the installed fonts.
#include "platform/html/internal/html_fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/files/archive.h"
#include "platform/program/qt_text.h"

namespace platform {
namespace {

// Folds ASCII letters to lower case byte by byte, so family names compare without regard to case.
// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The program's own fonts in the built-in archive, registered once so that pages look the same
// on every machine.
void registerArchiveFonts() {
    // The flag is set before the loop runs, so an entry that fails to read is not tried again on
    // later calls.
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* entry : {"arial.ttf", "times.ttf"}) {
        std::string bytes;
        // An entry that cannot be read, or whose data Qt rejects, is skipped without notice.
        if (readArchiveEntry(entry, bytes))
            QFontDatabase::addApplicationFontFromData(QByteArray(bytes.data(), qsizetype(bytes.size())));
    }
}

// Installed families by lower-case name.
const std::set<std::string>& installedFamilies() {
    static std::set<std::string> names;
    static bool filled = false;
    // The archive fonts are registered before the families are listed, so they count as installed.
    // The set is filled only once, so fonts added afterwards are never seen here.
    if (!filled) {
        filled = true;
        registerArchiveFonts();
        for (const QString& family : QFontDatabase::families()) names.insert(lowered(fromQt(family)));
    }
    return names;
}

// Fonts that stand for a generic family, best first; empty for a name that is no generic family.
const std::vector<std::string>& genericFonts(const std::string& lowerName) {
    // The lists are static because callers hold the returned reference after the call ends.
    static const std::vector<std::string> none;
    static const std::vector<std::string> serif = {"Liberation Serif", "Times New Roman", "DejaVu Serif",
                                                   "Times", "FreeSerif", "Noto Serif"};
    static const std::vector<std::string> sans = {"Liberation Sans", "Arial", "DejaVu Sans",
                                                  "Helvetica", "FreeSans", "Noto Sans"};
    static const std::vector<std::string> mono = {"Liberation Mono", "Courier New", "DejaVu Sans Mono",
                                                  "FreeMono", "Noto Sans Mono"};
    if (lowerName == "serif") return serif;
    // cursive, fantasy and system-ui have no lists of their own and share the sans-serif list.
    if (lowerName == "sans-serif" || lowerName == "cursive" || lowerName == "fantasy" || lowerName == "system-ui")
        return sans;
    if (lowerName == "monospace") return mono;
    return none;
}

// Adds the name only when some installed family matches it without regard to case, and only if no
// equal name is already in out. The caller's spelling is the one kept.
void addInstalled(const std::string& name, std::vector<std::string>& out) {
    if (!installedFamilies().count(lowered(name))) return;
    for (const std::string& have : out)
        if (lowered(have) == lowered(name)) return;
    out.push_back(name);
}

}  // namespace

// Quotes group a name and may hold commas, so '"Times New Roman", serif' gives "Times New Roman"
// and "serif". Spaces inside a name stay. An unclosed quote takes the rest of the text.
std::vector<std::string> splitFontFamilyList(const std::string& cssFamilyList) {
    std::vector<std::string> names;
    std::string current;
    char quote = 0;
    auto finish = [&] {
        size_t b = 0, e = current.size();
        while (b < e && std::isspace(static_cast<unsigned char>(current[b]))) ++b;
        while (e > b && std::isspace(static_cast<unsigned char>(current[e - 1]))) --e;
        // Names that are empty after trimming, as from ",," or a trailing comma, are dropped.
        if (e > b) names.push_back(current.substr(b, e - b));
        current.clear();
    };
    for (char c : cssFamilyList) {
        if (quote) {
            if (c == quote) quote = 0;
            else current += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ',') {
            finish();
        } else {
            current += c;
        }
    }
    // The name after the last comma has no comma to end it, so it is finished here.
    finish();
    return names;
}

std::vector<std::string> htmlFontFamilies(const std::string& cssFamilyList) {
    std::vector<std::string> out;
    std::string generic;
    for (const std::string& name : splitFontFamilyList(cssFamilyList)) {
        const std::string lower = lowered(name);
        if (!genericFonts(lower).empty()) {  // a generic family always matches: later names never count
            generic = lower;
            break;
        }
        addInstalled(name, out);
    }
    // For "Verdana, Georgia" with neither installed, out stays empty and the serif list supplies
    // the installed fonts.
    if (generic.empty()) generic = HtmlDefaultFontFamily;
    for (const std::string& name : genericFonts(generic)) addInstalled(name, out);
    // This matters only when the list's generic family had no installed fonts. For example,
    // "monospace" with no mono font installed falls back to the serif fonts.
    if (out.empty())
        for (const std::string& name : genericFonts(HtmlDefaultFontFamily)) addInstalled(name, out);
    return out;
}

}  // namespace platform
