// FillPlaceholder: a localized text with a localized value in place of its "[*]".
#include <gtest/gtest.h>

#include "app/preselection/internal/fill_placeholder.h"
#include "pages_fixture.h"

namespace {

class Einfuegen : public ::testing::Test {
protected:
    // Languages are loaded once for all tests. TearDown puts English back, so later tests do not
    // run in the last language used here.
    void SetUp() override { seiten::ladeSprachen(); }
    void TearDown() override { seiten::sprache(seiten::Englisch); }
};

size_t zeichen(const std::string& utf8) {
    size_t n = 0;
    // Counts UTF-8 characters by skipping continuation bytes (top bits 10). So "ä", two bytes,
    // counts as one.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

TEST_F(Einfuegen, ByLanguage) {
    // The part in double braces is looked up in the current language. The German and Czech texts
    // put the value at the end.
    const std::string text = "{{The quest returned [*] valid bars}}.";
    struct Fall {
        int sprache;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {seiten::Englisch, "The quest returned 12 valid bars."},
        {seiten::Deutsch, "Passende Takte gefunden: 12."},
        {seiten::Tschechisch, "Nalezené vhodné takty: 12."},
    };
    for (const Fall& f : faelle) {
        seiten::sprache(f.sprache);
        EXPECT_EQ(FillPlaceholder(text, "12"), f.erwartet) << f.sprache;
    }
}

TEST_F(Einfuegen, TheValueIsLocalizedAndOnlyTheFirstMarkIsFilled) {
    seiten::sprache(seiten::Deutsch);
    // The value is looked up too. Only the first mark is replaced; the second stays as written.
    EXPECT_EQ(FillPlaceholder("[*] / [*]", "{{Description}}"), "Beschreibung / [*]");
    EXPECT_EQ(FillPlaceholder("'[*]' gespeichert!", "/home/a/Takt2361.tkt"), "'/home/a/Takt2361.tkt' gespeichert!");
    // An empty value removes the mark and leaves nothing in its place.
    EXPECT_EQ(FillPlaceholder("[*]", ""), "");
}

TEST_F(Einfuegen, TextWithoutMarkStaysAsItIs) {
    seiten::sprache(seiten::Deutsch);
    EXPECT_EQ(FillPlaceholder("{{Description}}: nothing", "12"), "Beschreibung: nothing");
}

TEST_F(Einfuegen, TextIsCutAfterItsCharacter999) {
    const std::string lang(1200, 'a');
    // The text is cut to 999 characters before filling: "ab[*]" plus 994 'a' is 999. Replacing the
    // mark gives "abWERT" plus 994 'a'.
    const std::string ergebnis = FillPlaceholder("ab[*]" + lang, "WERT");
    EXPECT_EQ(ergebnis, "abWERT" + std::string(999 - 5, 'a'));
    // A value that comes late in a long text is still put in, with nothing after it.
    EXPECT_EQ(FillPlaceholder(std::string(1100, 'x') + "[*]z", "W"), std::string(1100, 'x') + "W");
    // Characters, not bytes: a cut never splits one.
    std::string umlaute;
    for (int i = 0; i < 1100; ++i) umlaute += "\u00e4";
    // The cut leaves "[*]" plus 996 "ä", which is 999 characters. The empty value removes the
    // mark, leaving 996 characters in 1992 bytes.
    const std::string gekuerzt = FillPlaceholder("[*]" + umlaute, "");
    EXPECT_EQ(zeichen(gekuerzt), 996u);
    EXPECT_EQ(gekuerzt.size(), 996u * 2);
}
