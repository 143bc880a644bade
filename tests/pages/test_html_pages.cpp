// The generated lesson and result pages and the language copies of the fixed pages.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/pages/html_pages.h"
#include "bars/save_typ.h"
#include "pages_fixture.h"
#include "practice/tap_marks.h"

namespace {

// Lesson text with CRLF lines; the English and Czech descriptions are present but the German one
// is absent, so German must borrow the English one, and the markup in it is expected on the page
// unchanged.
const std::string Lektion01 =
    "[General]\r\n"
    "Name_EN=Quarter notes\r\n"
    "Name_DE=Viertelnoten\r\n"
    "Name_CZ=\xC4\x8Ctvr\xC5\xA5ov\xC3\xA9 noty\r\n"  // Čtvrťové noty
    "Beschreib_EN=Count <b>four</b> beats.\r\n"
    "Beschreib_CZ=Po\xC4\x8D\xC3\xADtejte do \xC4\x8Dty\xC5\x99.\r\n"  // Počítejte do čtyř.
    "Level=1\r\nSteps=0\r\n";

// enthaelt is a plain substring test: a check with it proves that a piece occurs somewhere in the
// page, not where.
class Seiten : public seiten::MitOrdnern {
protected:
    static bool enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }
};

}  // namespace

TEST_F(Seiten, LessonPageInTheCurrentLanguageWithEnglishFallback) {
    lektion("01.RHL", Lektion01);
    struct Fall {
        int sprache;
        const char* name;
        const char* beschreibung;
        const char* etikett;  // the template's "{{Description}}:" label
    };
    // The names and descriptions stand on lines of their own after one blank, which is why the
    // checks wrap them in CRLF.
    const Fall faelle[] = {
        {seiten::Englisch, " Quarter notes", " Count <b>four</b> beats.", "Description:"},
        {seiten::Deutsch, " Viertelnoten", " Count <b>four</b> beats.", "Beschreibung:"},  // no German description
        {seiten::Tschechisch, " \xC4\x8Ctvr\xC5\xA5ov\xC3\xA9 noty", " Po\xC4\x8D\xC3\xADtejte do \xC4\x8Dty\xC5\x99.", "Popis:"},
    };
    for (const Fall& f : faelle) {
        seiten::sprache(f.sprache);
        ASSERT_TRUE(WriteLektionHtml("01.RHL", 0));
        const std::string html = seite("Lektion.html");
        EXPECT_TRUE(enthaelt(html, std::string("\r\n") + f.name + "\r\n")) << f.sprache;
        EXPECT_TRUE(enthaelt(html, std::string("\r\n") + f.beschreibung + "\r\n")) << f.sprache;
        EXPECT_TRUE(enthaelt(html, f.etikett)) << f.sprache;
        // Nothing of the template's markers may survive: "{{" begins a label, "{00" a numbered
        // value, and "PARSER-ERROR" would show a number that had no value.
        EXPECT_FALSE(enthaelt(html, "{{")) << f.sprache;
        EXPECT_FALSE(enthaelt(html, "{00")) << f.sprache;
        EXPECT_FALSE(enthaelt(html, "PARSER-ERROR")) << f.sprache;
    }
}

TEST_F(Seiten, LessonPageIsUtf8WithItsCharsetAndCrLfLines) {
    lektion("01.RHL", Lektion01);
    seiten::sprache(seiten::Tschechisch);
    ASSERT_TRUE(WriteLektionHtml("01.RHL", 0));
    const std::string html = seite("Lektion.html");
    const size_t kopf = html.find("<head>\r\n");
    ASSERT_NE(kopf, std::string::npos);
    const std::string meta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n";
    // The meta line must follow "<head>\r\n" directly; 8 is that string's length, so substr starts
    // at the next line.
    EXPECT_EQ(html.substr(kopf + 8, meta.size()), meta);
    // find and rfind meet at one position only when the word occurs exactly once.
    EXPECT_EQ(html.find("charset"), html.rfind("charset")) << "declared once";
    // Every line ends with a carriage return and a line feed; no byte-order mark.
    for (size_t at = html.find('\n'); at != std::string::npos; at = html.find('\n', at + 1)) ASSERT_EQ(html[at - 1], '\r');
    // The first three bytes must not be the UTF-8 byte-order mark.
    EXPECT_NE(html.substr(0, 3), "\xEF\xBB\xBF");
}

TEST_F(Seiten, NarrowAndWideTemplatesDifferOnlyInTheDescriptionWidth) {
    lektion("01.RHL", Lektion01);
    ASSERT_TRUE(WriteLektionHtml("01.RHL", 0));
    std::string schmal = seite("Lektion.html");
    ASSERT_TRUE(WriteLektionHtml("01.RHL", 1));
    std::string breit = seite("Lektion.html");
    EXPECT_TRUE(enthaelt(schmal, "width: 360px"));
    EXPECT_TRUE(enthaelt(breit, "width: 560px"));
    // 12 is the length of "width: 560px"; after the swap the two pages must match byte for byte,
    // which shows that template 0 and template 1 differ in nothing else.
    breit.replace(breit.find("width: 560px"), 12, "width: 360px");
    EXPECT_EQ(schmal, breit);
}

TEST_F(Seiten, LessonPageOfAMissingOrEmptyLesson) {
    // A lesson that has only a level and a file that does not exist must both give the same
    // fallback texts.
    lektion("leer.RHL", "[General]\r\nLevel=2\r\n");
    const std::pair<int, std::vector<std::string>> faelle[] = {
        {seiten::Englisch,
         {" Unknown Exercise\r\n",
          " Exercise from unknown provider.<br><br> There is no despcription about this exercise. \r\n"}},
        {seiten::Deutsch,
         {" Unbekannte \xC3\x9C" "bung\r\n",
          " \xC3\x9C" "bung eines unbekannten Anbieters.<br><br> Zu dieser \xC3\x9C" "bung gibt es keine Beschreibung. \r\n"}},
    };
    for (const auto& [sprache, zeilen] : faelle) {
        seiten::sprache(sprache);
        for (const char* datei : {"leer.RHL", "gibtsnicht.RHL"}) {
            ASSERT_TRUE(WriteLektionHtml(datei, 1));
            const std::string html = seite("Lektion.html");
            for (const std::string& zeile : zeilen) EXPECT_TRUE(enthaelt(html, zeile)) << datei << ": " << zeile;
        }
    }
}

TEST_F(Seiten, ResultPage) {
    Arrange(SaveTyp::LektionName) = "04 Achtel 4-4 ";
    Arrange(SchussTyp::TakteGespielt) = 2;
    Arrange(SchussTyp::Durchschnitt) = 91;
    // Czech is chosen so that German lines on the page show that the language setting is ignored.
    seiten::sprache(seiten::Tschechisch);  // the result page is never localized
    ASSERT_TRUE(WriteBewertungHtml());
    const std::string html = seite("Bewertung.html");
    // 91 is written as "091%", padded to three digits, and it earns the top grade.
    for (const char* zeile : {"\r\nLektion: 04 Achtel 4-4 .<br><br> \r\n", "\r\nerarbeitete Takte: 2<br>\r\n",
                              "\r\nerreichte Leistung: 091%<br><br>\r\n", "\r\nBewertung: Spitzenleistung!<br><br>\r\n",
                              "Ergebniss: "})
        EXPECT_TRUE(enthaelt(html, zeile)) << zeile;
    EXPECT_TRUE(enthaelt(html, "charset=utf-8"));

    Arrange(SchussTyp::Durchschnitt) = 0;
    ASSERT_TRUE(WriteBewertungHtml());
    EXPECT_TRUE(enthaelt(seite("Bewertung.html"), "Bewertung: Ungen\xC3\xBCgend<br>"));
    // Arrange slots are global, so they are emptied for the tests that follow.
    Arrange(SaveTyp::LektionName).clear();
    Arrange(SchussTyp::TakteGespielt) = 0;
}

TEST_F(Seiten, PagesAreWrittenAnewEachTime) {
    lektion("a.RHL", "[General]\r\nName_EN=First\r\n");
    lektion("b.RHL", "[General]\r\nName_EN=Second\r\n");
    ASSERT_TRUE(WriteLektionHtml("a.RHL", 0));
    ASSERT_TRUE(WriteLektionHtml("b.RHL", 0));
    const std::string html = seite("Lektion.html");
    EXPECT_TRUE(enthaelt(html, " Second\r\n"));
    // The second write replaces the page: no trace of the first lesson's name remains.
    EXPECT_FALSE(enthaelt(html, "First"));
}

TEST_F(Seiten, LanguageCopiesOfTheFixedPages) {
    const std::string info = ApiClass::AppPfad() + "info.html";
    const std::string englisch = fixture::readBytes(std::string(SOURCE_DIR) + "/data/info.html.en");
    const std::string deutsch = fixture::readBytes(std::string(SOURCE_DIR) + "/data/info.html.de");
    // If both versions were equal, a switch to German could pass without being noticed.
    ASSERT_NE(englisch, deutsch);

    seiten::sprache(seiten::Englisch);
    // CopyLanguageHtml returns 1 when the page now matches the shipped version for the current
    // language, and 0 when it copied nothing.
    EXPECT_EQ(CopyLanguageHtml("info.html"), 1);
    EXPECT_EQ(fixture::readBytes(info), englisch);

    seiten::sprache(seiten::Deutsch);
    EXPECT_EQ(CopyLanguageHtml("info.html"), 1);
    EXPECT_EQ(fixture::readBytes(info), deutsch);
    EXPECT_EQ(CopyLanguageHtml("anleitung.html"), 1);
    EXPECT_EQ(fixture::readBytes(ApiClass::AppPfad() + "anleitung.html"),
              fixture::readBytes(std::string(SOURCE_DIR) + "/data/anleitung.html.de"));

    // No Czech versions are shipped: the page already in the data folder stays.
    seiten::sprache(seiten::Tschechisch);
    EXPECT_EQ(CopyLanguageHtml("info.html"), 0);
    EXPECT_EQ(fixture::readBytes(info), deutsch);

    // An index without a language copies nothing.
    Arrange(AktSprache) = 5;
    EXPECT_EQ(CopyLanguageHtml("info.html"), 0);
    EXPECT_EQ(fixture::readBytes(info), deutsch);

    seiten::sprache(seiten::Englisch);
    // A page that has no language versions gives 0 and creates no file.
    EXPECT_EQ(CopyLanguageHtml("nothing.html"), 0);
    EXPECT_FALSE(std::filesystem::exists(ApiClass::AppPfad() + "nothing.html"));
}
