// Localization: language files, "{{token}}" texts and the language listeners.
#include <gtest/gtest.h>

#include "platform/files/archive.h"
#include "platform/language/localization.h"
#include "platform/temp_folder.h"

namespace {

// Each test writes its language file into its own temporary folder. TearDown clears the current
// language, so a Language local to a test is not left current after it is destroyed.
class LocalizationTest : public ::testing::Test {
protected:
    void TearDown() override { platform::setCurrentLanguage(nullptr); }

    // A failed load is recorded as a test failure, but the language is still returned.
    platform::Language load(const std::string& bytes) {
        fixture::writeBytes(dir_ / "lang.ini", bytes);
        platform::Language language;
        EXPECT_TRUE(platform::loadLanguage(dir_ / "lang.ini", language));
        return language;
    }

    fixture::TempFolder dir_;
};

TEST_F(LocalizationTest, ReadsTheLanguageFileFormat) {
    // CRLF lines, a key in token form, a quoted value keeping its blanks and "=", blanks trimmed
    // around key and value, an empty value, a line without "=", a one-byte character, and a
    // repeated key in other letter case.
    platform::Language de = load(
        "[LanguageDefinition]\r\n"
        "LanguageId=Deutsch\r\n"
        "Triplet=Triole\r\n"
        "{{Program settings}}=Programmeinstellungen\r\n"
        "Quoted=\"  mit Leerzeichen = und Gleich  \"\r\n"
        "  Blanks  =  getrimmt  \r\n"
        "Empty=\r\n"
        "a line without equals sign\r\n"
        "Cheese=K\xE4se\r\n"  // one byte per character, as the German file is shipped
        "TRIPLET=second line of a key is ignored\r\n");
    EXPECT_EQ(de.id, "Deutsch");
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"Triplet", "Triole"},
        {"triplet", "Triole"},
        {"Program settings", "Programmeinstellungen"},
        {"PROGRAM SETTINGS", "Programmeinstellungen"},
        {"Quoted", "  mit Leerzeichen = und Gleich  "},
        {"Blanks", "getrimmt"},
        {"Empty", ""},
        {"Cheese", "K\xC3\xA4se"},
        {"Missing", ""},
    };
    // Lookups ignore case and a key's braces; the byte E4 comes back as UTF-8 C3 A4; a missing key
    // gives an empty string.
    for (const auto& c : cases) EXPECT_EQ(de.translate(c.key), c.value) << c.key;
}

TEST_F(LocalizationTest, DecodesUtf8WithByteOrderMark) {
    // The string is split after \xA1 because a hex escape would otherwise swallow the following e,
    // which is a hex digit.
    platform::Language cs = load("\xEF\xBB\xBF[LanguageDefinition]\nLanguageId=Czech\nAll=V\xC5\xA1" "e\n");
    EXPECT_EQ(cs.id, "Czech");
    EXPECT_EQ(cs.translate("all"), "V\xC5\xA1" "e");
}

TEST_F(LocalizationTest, RefusesFilesThatAreNoLanguageFiles) {
    platform::Language language;
    // A failed load clears the language it was given: the id "old" must become empty.
    language.id = "old";
    EXPECT_FALSE(platform::loadLanguage(dir_ / "missing.ini", language));
    EXPECT_TRUE(language.id.empty());
    // A file without the [LanguageDefinition] section is refused.
    fixture::writeBytes(dir_ / "other.ini", "[Allgemein]\nSprache=1\n");
    EXPECT_FALSE(platform::loadLanguage(dir_ / "other.ini", language));
    EXPECT_TRUE(language.texts.empty());
}

TEST_F(LocalizationTest, ReplacesEveryTokenByTheCurrentLanguage) {
    platform::Language de = load("[LanguageDefinition]\nLanguageId=Deutsch\nTriplet=Triole\nBar=Takt\nEmpty=\n");
    const struct {
        const char* text;
        const char* german;
        const char* english;
    } cases[] = {
        {"{{Triplet}}", "Triole", "Triplet"},
        {"{{triplet}}", "Triole", "triplet"},
        {"{{Bar}}: {{Triplet}}!", "Takt: Triole!", "Bar: Triplet!"},
        {"{{Missing text}}", "Missing text", "Missing text"},
        {"{{Empty}}", "Empty", "Empty"},
        {"no tokens", "no tokens", "no tokens"},
        {"{{Bar", "{{Bar", "{{Bar"},
        {"Bar}}", "Bar}}", "Bar}}"},
        {"{{}}", "", ""},
        {"{{Bar}}{{Bar}}", "TaktTakt", "BarBar"},
        {"", "", ""},
    };
    // With a language, tokens are translated and a missing or empty translation falls back to the
    // token's text; unclosed braces stay as written, and "{{}}" leaves nothing.
    platform::setCurrentLanguage(&de);
    for (const auto& c : cases) EXPECT_EQ(platform::localize(c.text), c.german) << c.text;
    platform::setCurrentLanguage(nullptr);
    for (const auto& c : cases) EXPECT_EQ(platform::localize(c.text), c.english) << c.text;
}

TEST_F(LocalizationTest, ListenersRunInOrderAfterEachChange) {
    platform::Language de = load("[LanguageDefinition]\nLanguageId=Deutsch\nTriplet=Triole\n");
    std::vector<std::string> calls;
    // Listeners run in the order they were added, and each already sees the new language when it
    // calls localize.
    int first = platform::addLanguageListener([&] { calls.push_back("1:" + platform::localize("{{Triplet}}")); });
    int second = platform::addLanguageListener([&] { calls.push_back("2:" + platform::localize("{{Triplet}}")); });
    platform::setCurrentLanguage(&de);
    platform::setCurrentLanguage(nullptr);
    platform::removeLanguageListener(first);
    platform::setCurrentLanguage(&de);
    platform::removeLanguageListener(second);
    platform::setCurrentLanguage(nullptr);
    // de runs both listeners (Triole), null runs both (Triplet); after the first is removed, de
    // runs only the second; after both are removed, null runs none.
    EXPECT_EQ(calls, (std::vector<std::string>{"1:Triole", "2:Triole", "1:Triplet", "2:Triplet", "2:Triole"}));
}

TEST(ShippedLanguages, LoadFromTheBuiltInArchiveInAnyLetterCase) {
    platform::registerBuiltinArchive();
    platform::Language en, de, cs;
    ASSERT_TRUE(platform::loadLanguage(platform::ArchivePrefix + "english.ini", en));
    ASSERT_TRUE(platform::loadLanguage(platform::ArchivePrefix + "deutsch.ini", de));
    ASSERT_TRUE(platform::loadLanguage(platform::ArchivePrefix + "czech.ini", cs));
    EXPECT_EQ(en.id, "English");
    EXPECT_EQ(de.id, "Deutsch");
    EXPECT_EQ(cs.id, "Czech");
    // The English file has no texts; English shows each token's own text.
    EXPECT_TRUE(en.texts.empty());
    platform::setCurrentLanguage(&de);
    EXPECT_EQ(platform::localize("{{Triplet}}"), "Triole");
    platform::setCurrentLanguage(&en);
    EXPECT_EQ(platform::localize("{{Triplet}}"), "Triplet");
    platform::setCurrentLanguage(nullptr);
}

}  // namespace
