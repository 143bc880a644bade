// Checks the shipped language files against the texts the program shows.
//
// Every visible text written as "{{English text}}" in the sources (inside string
// literals) or in the shipped data files (text files only) must have a line in the
// German and in the Czech language file; keys are compared without regard to case.
// The files themselves must keep their header and their encodings: the German one
// is one byte per character, the Czech one UTF-8 with a byte-order mark, the
// English one holds the two header lines only.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "content/content_fixture.h"
#include "platform/language/localization.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSourceDir = SOURCE_DIR;

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isValidUtf8(const std::string& bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        int follow = 0;
        if (c < 0x80) follow = 0;
        else if (c >= 0xC2 && c <= 0xDF) follow = 1;
        else if (c >= 0xE0 && c <= 0xEF) follow = 2;
        else if (c >= 0xF0 && c <= 0xF4) follow = 3;
        else return false;
        if (i + follow >= bytes.size()) return false;
        for (int k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += follow + 1;
    }
    return true;
}

bool hasUtf8Bom(const std::string& bytes)
{
    return bytes.rfind("\xEF\xBB\xBF", 0) == 0;
}

// The file's text as UTF-8, decoded the way the program reads whole text files:
// a UTF-8 byte-order mark or valid UTF-8 means UTF-8, anything else one byte per
// character (ISO-8859-1).
std::string decodeWholeFile(const std::string& bytes)
{
    if (hasUtf8Bom(bytes)) return bytes.substr(3);
    if (isValidUtf8(bytes)) return bytes;
    std::string utf8;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

struct LanguageFile {
    std::vector<std::string> header;                 // the first two lines
    std::vector<std::string> keys;                   // keys as written, in file order
    std::vector<std::string> problems;               // lines without key, repeated keys
};

LanguageFile parseLanguageFile(const std::string& bytes)
{
    LanguageFile file;
    std::set<std::string> seen;
    const std::vector<std::string> lines = inhalt::zeilenVon(decodeWholeFile(bytes));
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (i < 2) {
            file.header.push_back(line);
            continue;
        }
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) {
            file.problems.push_back("line without key: " + line);
            continue;
        }
        const std::string key = line.substr(0, eq);
        if (!seen.insert(lowerAscii(key)).second) file.problems.push_back("repeated key: " + key);
        file.keys.push_back(key);
    }
    return file;
}

// The "{{...}}" tokens of a piece of text; the empty token "{{}}" is no text.
void collectTokens(const std::string& text, std::set<std::string>& tokens)
{
    static const std::regex token(R"(\{\{([^{}]+)\}\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
        tokens.insert((*it)[1].str());
}

// The string literals of C++ code, comments and character literals left out
// (raw string literals included).
std::vector<std::string> stringLiterals(const std::string& code)
{
    std::vector<std::string> literals;
    size_t i = 0;
    const size_t n = code.size();
    while (i < n) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
            if (i == std::string::npos) break;
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (code.compare(i, 2, "R\"") == 0 && (i == 0 || !std::isalnum(static_cast<unsigned char>(code[i - 1])))) {
            const size_t open = code.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string end = std::string(")") + code.substr(i + 2, open - i - 2) + "\"";
            const size_t close = code.find(end, open + 1);
            if (close == std::string::npos) break;
            literals.push_back(code.substr(open + 1, close - open - 1));
            i = close + end.size();
        } else if (code[i] == '"' || code[i] == '\'') {
            const char quote = code[i];
            std::string text;
            for (++i; i < n && code[i] != quote && code[i] != '\n'; ++i) {
                if (code[i] == '\\' && i + 1 < n) text += code[i++];
                text += code[i];
            }
            if (quote == '"') literals.push_back(text);
            ++i;
        } else {
            ++i;
        }
    }
    return literals;
}

// Tokens inside the string literals of C++ code; braces of initialiser lists
// such as "{{1, 2}}" and texts in comments are no texts the program shows.
void collectTokensOfCode(const std::string& code, std::set<std::string>& tokens)
{
    for (const std::string& literal : stringLiterals(code)) collectTokens(literal, tokens);
}

bool looksBinary(const std::string& bytes)
{
    return bytes.find('\0') != std::string::npos;
}

bool isCode(const fs::path& path)
{
    static const std::set<std::string> extensions = {".cpp", ".h", ".hpp", ".cc", ".c"};
    return extensions.count(lowerAscii(path.extension().string())) > 0;
}

bool isLanguageFile(const fs::path& path)
{
    static const std::set<std::string> names = {"english.ini", "deutsch.ini", "czech.ini"};
    return names.count(lowerAscii(path.filename().string())) > 0;
}

// Every token of the program's sources and of its shipped text files, with the
// first file it was seen in.
std::map<std::string, std::string> shippedTokens()
{
    std::map<std::string, std::string> found;
    for (const char* folder : {"src", "data"}) {
        const fs::path root = kSourceDir / folder;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || isLanguageFile(entry.path())) continue;
            const std::string bytes = readBytes(entry.path());
            if (looksBinary(bytes)) continue;
            std::set<std::string> tokens;
            if (isCode(entry.path())) collectTokensOfCode(bytes, tokens);
            else collectTokens(bytes, tokens);
            const std::string where = fs::relative(entry.path(), kSourceDir).string();
            for (const std::string& t : tokens) found.emplace(t, where);
        }
    }
    return found;
}

size_t countOf(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
    return n;
}

struct ShippedLanguage {
    const char* file;
    const char* id;
};

const ShippedLanguage kTranslations[] = {{"data/deutsch.ini", "Deutsch"}, {"data/czech.ini", "Czech"}};

} // namespace

TEST(LanguageTokens, GathersTokensFromLiteralsAndTextOnly)
{
    std::set<std::string> tokens;
    collectTokensOfCode(
        "int grid[1][2] = {{1, 2}};  // shows \"{{Not shown}}\"\n"
        "/* a \"{{Comment}}\" */ char q = '\"'; menu(\"{{File}}   \", 1); tip(\"{{}}\");\n"
        "label(\"say \\\"{{Help}}\\\" twice {{Info about}} Vellumore\");\n"
        "page(R\"html(<b>\"{{Open}}\"</b>)html\");\n",
        tokens);
    collectTokens("<div>{{Exercise}}:</div>\n<p>{{Exercise saved as '[*]'}}.</p>", tokens);
    const std::set<std::string> expected = {"File", "Help", "Info about", "Open", "Exercise",
                                            "Exercise saved as '[*]'"};
    EXPECT_EQ(tokens, expected);
}

TEST(LanguageTokens, FilesHaveTheirHeaderAndEncoding)
{
    struct Case {
        const char* file;
        const char* id;
        bool bom;         // starts with the UTF-8 byte-order mark
        bool oneByte;     // one byte per character (holds bytes that are no UTF-8)
        bool headerOnly;  // nothing but the two header lines
    };
    const Case cases[] = {
        {"data/English.ini", "English", false, false, true},
        {"data/deutsch.ini", "Deutsch", false, true, false},
        {"data/czech.ini", "Czech", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path path = kSourceDir / c.file;
        ASSERT_TRUE(fs::exists(path));
        const std::string bytes = readBytes(path);
        EXPECT_EQ(hasUtf8Bom(bytes), c.bom);
        if (c.oneByte) {
            EXPECT_FALSE(isValidUtf8(bytes)) << "expected ISO-8859-1 text, found UTF-8";
        }
        if (c.bom) {
            EXPECT_TRUE(isValidUtf8(bytes.substr(3)));
        }
        const LanguageFile file = parseLanguageFile(bytes);
        ASSERT_EQ(file.header.size(), 2u);
        EXPECT_EQ(file.header[0], "[LanguageDefinition]");
        EXPECT_EQ(file.header[1], std::string("LanguageId=") + c.id);
        for (const std::string& problem : file.problems) ADD_FAILURE() << problem;
        if (c.headerOnly) {
            EXPECT_TRUE(file.keys.empty());
        } else {
            EXPECT_FALSE(file.keys.empty());
        }
    }
}

TEST(LanguageTokens, EveryShippedTokenIsTranslated)
{
    const std::map<std::string, std::string> tokens = shippedTokens();
    for (const ShippedLanguage& lang : kTranslations) {
        SCOPED_TRACE(lang.file);
        platform::Language language;
        ASSERT_TRUE(platform::loadLanguage((kSourceDir / lang.file).string(), language));
        EXPECT_EQ(language.id, lang.id);
        for (const auto& [token, where] : tokens)
            EXPECT_FALSE(language.translate(token).empty()) << "missing \"{{" << token << "}}\" (used in " << where << ")";
    }
}

TEST(LanguageTokens, TranslationsKeepTheirValuePlaceholders)
{
    // A status text gets its value where "[*]" stands; a translation that lost
    // or doubled it would show the text without the value or with a stray mark.
    for (const ShippedLanguage& lang : kTranslations) {
        SCOPED_TRACE(lang.file);
        platform::Language language;
        ASSERT_TRUE(platform::loadLanguage((kSourceDir / lang.file).string(), language));
        for (const auto& [key, value] : language.texts) {
            EXPECT_EQ(countOf(value, "[*]"), countOf(key, "[*]")) << key << " = " << value;
            EXPECT_FALSE(value.empty()) << key;
        }
    }
}

TEST(LanguageTokens, ShippedFilesReadBackInTheirLanguage)
{
    // Read through the program's own loader: the German file's single bytes and the
    // Czech file's UTF-8 must both arrive as the same (UTF-8) texts.
    struct Case {
        const char* file;
        const char* text;      // as written in a window
        const char* expected;  // as shown in that language
    };
    const Case cases[] = {
        {"data/deutsch.ini", "{{Triplet}}", "Triole"},
        {"data/deutsch.ini", "{{File}}   ", "Datei   "},
        {"data/deutsch.ini", "{{Close}}", "Schlie\xC3\x9F" "en"},
        {"data/deutsch.ini", "{{Hear rhythms}}", "Rhythmen h\xC3\xB6ren"},
        {"data/deutsch.ini", "{{The quest returned [*] valid bars}}.", "Passende Takte gefunden: [*]."},
        {"data/czech.ini", "{{Triplet}}", "Triola"},
        {"data/czech.ini", "{{Info about}} Vellumore", "O programu Vellumore"},
        {"data/czech.ini", "{{Hear rhythms}}", "Poslech rytm\xC5\xAF"},
        {"data/czech.ini", "1/8-{{Triplet}}", "1/8-Triola"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text);
        platform::Language language;
        ASSERT_TRUE(platform::loadLanguage((kSourceDir / c.file).string(), language));
        platform::setCurrentLanguage(&language);
        EXPECT_EQ(platform::localize(c.text), c.expected);
        platform::setCurrentLanguage(nullptr);
    }
}
