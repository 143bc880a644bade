// The placeholder rule of the page templates, the percent text and the grade words.
#include <gtest/gtest.h>

#include "app/pages/internal/page_placeholders.h"
#include "bars/save_typ.h"
#include "practice/score_display.h"
#include "practice/tap_marks.h"

namespace {

// The callback knows values 1 and 2 only; any other number yields ParserFehler, so each case shows
// which number the rule read.
std::string mitWerten(const std::string& line) {
    return ErsetzePlatzhalter(line, [](int n) -> std::string {
        if (n == 1) return "EINS";
        if (n == 2) return "ZWEI";
        return ParserFehler;
    });
}

}  // namespace

TEST(Platzhalter, RuleOnTemplateLines) {
    struct Fall {
        const char* zeile;
        const char* erwartet;
    };
    // After the first "{" that is not the line's first character, five characters are replaced:
    // "{1}yz" goes whole in "x{1}yzREST", while "{ col" holds no number and gives the parser
    // error.
    const Fall faelle[] = {
        {" {001}", " EINS"},
        {"{001}", "{001}"},  // a "{" first on its line is left alone
        {"<p>no brace</p>", "<p>no brace</p>"},
        {"", ""},
        {"Lektion: {001}.<br><br> ", "Lektion: EINS.<br><br> "},
        {"a {001} and {002}", "a EINS and {002}"},  // only the first "{" counts
        {"x{1}yzREST", "xEINSREST"},                // five characters go, whatever they are
        {"x{  2}REST", "xZWEIREST"},                // blanks before the digits are skipped
        {"p { color: red }", "p !PARSER-ERROR!or: red }"},
        {"x {003}", "x !PARSER-ERROR!"},
        {"end {2", "end ZWEI"},  // a placeholder cut short by the line's end
        {"x{1}\u00e4\u20acb", "xEINSb"},  // characters, not bytes
        {"\u00fc {002}", "\u00fc ZWEI"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(mitWerten(f.zeile), f.erwartet) << '"' << f.zeile << '"';
}

// A line with no "{", or with its only "{" first on the line, never calls the callback.
TEST(Platzhalter, ValuesAreAskedForOnlyWhenTheLineHasOne) {
    int gefragt = 0;
    auto zaehle = [&](int) {
        ++gefragt;
        return std::string("V");
    };
    ErsetzePlatzhalter("<html>", zaehle);
    ErsetzePlatzhalter("{001}", zaehle);
    EXPECT_EQ(gefragt, 0);
    ErsetzePlatzhalter(" {001}", zaehle);
    EXPECT_EQ(gefragt, 1);
}

TEST(Platzhalter, PercentText) {
    // Padded with zeros to three digits; 115 stays 115, with no cap at 100.
    const std::pair<int, const char*> faelle[] = {{100, "100%"}, {0, "000%"}, {75, "075%"}, {5, "005%"}, {115, "115%"}};
    for (const auto& [prozent, text] : faelle) EXPECT_EQ(ProzentText(prozent), text) << prozent;
}

TEST(Platzhalter, GradeWords) {
    // The bands are 12 wide from 19 up: 91 and over, 79 to 90, 67 to 78, down to 19 to 30, and
    // anything below 19.
    const std::pair<int, const char*> faelle[] = {
        {120, "Spitzenleistung!"}, {91, "Spitzenleistung!"}, {90, "Sehr gut!"},  {79, "Sehr gut!"},
        {78, "Gut!"},              {67, "Gut!"},             {66, "Ganz ordentlich!"}, {55, "Ganz ordentlich!"},
        {54, "Ausreichend"},       {43, "Ausreichend"},      {42, "Genügend"},  {31, "Genügend"},
        {30, "Mangelhaft"},        {19, "Mangelhaft"},       {18, "Ungenügend"}, {0, "Ungenügend"},
    };
    for (const auto& [durchschnitt, wort] : faelle) EXPECT_EQ(BewertungsWort(durchschnitt), wort) << durchschnitt;
}

TEST(Platzhalter, ResultPageValues) {
    Arrange(SaveTyp::LektionName) = "04 Achtel 4-4 ";
    Arrange(SchussTyp::TakteGespielt) = 12;
    Arrange(SchussTyp::Durchschnitt) = 7;
    // Values 1 to 4 are the lesson name, the bars played, the percent text and the grade word; 5
    // has none.
    EXPECT_EQ(ParseBewertungZeile("Lektion: {001}.<br><br> "), "Lektion: 04 Achtel 4-4 .<br><br> ");
    EXPECT_EQ(ParseBewertungZeile("erarbeitete Takte: {002}<br>"), "erarbeitete Takte: 12<br>");
    EXPECT_EQ(ParseBewertungZeile("erreichte Leistung: {003}<br><br>"), "erreichte Leistung: 007%<br><br>");
    EXPECT_EQ(ParseBewertungZeile("Bewertung: {004}<br><br>"), "Bewertung: Ungenügend<br><br>");
    EXPECT_EQ(ParseBewertungZeile("x {005}"), "x !PARSER-ERROR!");
    // A lesson's file name is shown as it stands, never read as markup.
    Arrange(SaveTyp::LektionName) = "Rock & <Roll>";
    // The characters &, < and > become entities.
    EXPECT_EQ(ParseBewertungZeile("L: {001}"), "L: Rock &amp; &lt;Roll&gt;");
    Arrange(SaveTyp::LektionName).clear();
    // Arrange slots are global, so they are reset for the tests that follow.
    Arrange(SchussTyp::TakteGespielt) = Arrange(SchussTyp::Durchschnitt) = 0;
}
