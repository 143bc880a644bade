// "{{token}}" texts and language files.
#include "platform/language/localization.h"

#include <utility>
#include <vector>

#include "platform/files/text_codec.h"
#include "platform/language/internal/toolkit_translations.h"

namespace platform {
namespace {

// The state shared by every function in this file: the current language (not owned, and set only
// by setCurrentLanguage), the listeners as (id, callback) pairs in the order they were added, and
// the next id to hand out.
struct LocalizationState {
    bool enabled = false;
    const Language* current = nullptr;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextListenerId = 1;
};

// A function-local static, so the state is built on first use, whatever order other files' static
// objects are built in.
LocalizationState& state() {
    static LocalizationState s;
    return s;
}

// Only A to Z are lowered. Bytes of UTF-8 sequences are left as they are, so "Ä" and "ä" stay
// different keys.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Only spaces and tabs count as blanks. An all-blank line gives the empty string, which
// loadLanguage uses to skip empty lines before the header.
std::string trimBlanks(const std::string& s) {
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Needs at least four characters: "{{}}" becomes the empty key, which loadLanguage skips, while
// "{{a" is returned unchanged.
std::string withoutBraces(const std::string& key) {
    if (key.size() >= 4 && key.compare(0, 2, "{{") == 0 && key.compare(key.size() - 2, 2, "}}") == 0)
        return key.substr(2, key.size() - 4);
    return key;
}

// A "\r" is dropped wherever it stands, so files with "\r\n" and "\n" line ends read alike. Empty
// lines in the middle are kept as empty strings; a last line without a newline is kept only when
// it is not empty.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

// Lowers the English text the same way the keys were lowered when the file was loaded, so
// "TRIPLET" finds "Triplet=". A translation written as empty cannot be told apart from a missing
// one.
std::string Language::translate(const std::string& english) const {
    auto it = texts.find(lowerAscii(english));
    return it == texts.end() ? std::string() : it->second;
}

bool loadLanguage(const std::string& path, Language& language) {
    language = Language{};
    std::string text;
    if (!loadTextFile(path, text)) return false;
    std::vector<std::string> lines = splitLines(text);

    size_t i = 0;
    while (i < lines.size() && trimBlanks(lines[i]).empty()) ++i;
    // The header is compared without regard to case or surrounding blanks, so "
    // [languagedefinition] " is accepted.
    if (i == lines.size() || lowerAscii(trimBlanks(lines[i])) != "[languagedefinition]") return false;

    for (++i; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = trimBlanks(line.substr(0, eq));
        std::string value = trimBlanks(line.substr(eq + 1));
        // Both ends must be quotes, so a lone '"' is kept as it is. Blanks inside the quotes
        // survive, because trimming happened before.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // This is an exact, case-sensitive comparison made before braces are removed and before
        // lowering, so "languageid=" is stored as a text key. If the line appears more than once,
        // the last one wins.
        if (key == "LanguageId") {
            language.id = value;
            continue;
        }
        key = withoutBraces(key);
        if (!key.empty()) language.texts.emplace(lowerAscii(key), value);  // the first line of a key counts
    }
    return true;
}

void enableLocalization() { state().enabled = true; }

void setCurrentLanguage(const Language* language) {
    state().current = language;
    // The toolkit's result is not checked, so listeners still run when the toolkit has no
    // translation for the code.
    setToolkitLanguage(language ? language->toolkitCode : std::string());
    // A copy: a listener may add or remove listeners.
    auto listeners = state().listeners;
    // Because the loop runs over a copy, a listener removed during this round is still called in
    // it, and one added during it is not.
    for (auto& entry : listeners) entry.second();
}

// Example: "a {{b}} c {{d" gives "a ", then b's translation or "b", then " c ", then the unclosed
// "{{d" copied unchanged.
std::string localize(const std::string& text) {
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t open = text.find("{{", pos);
        // The search for "}}" starts after the opening pair, so "{{}}" yields an empty token,
        // which is looked up and, having no value, becomes the empty string.
        size_t close = open == std::string::npos ? std::string::npos : text.find("}}", open + 2);
        if (close == std::string::npos) {
            out.append(text, pos, std::string::npos);
            return out;
        }
        out.append(text, pos, open - pos);
        std::string token = text.substr(open + 2, close - open - 2);
        const Language* language = state().current;
        std::string value = language ? language->translate(token) : std::string();
        out += value.empty() ? token : value;
        pos = close + 2;
    }
}

int addLanguageListener(std::function<void()> listener) {
    // Ids start at 1 and are never reused, even after removal.
    int id = state().nextListenerId++;
    state().listeners.emplace_back(id, std::move(listener));
    return id;
}

// An unknown or already removed id is ignored.
void removeLanguageListener(int id) {
    auto& listeners = state().listeners;
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (it->first == id) {
            listeners.erase(it);
            return;
        }
    }
}

}  // namespace platform
