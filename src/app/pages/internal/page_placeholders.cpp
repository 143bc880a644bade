/*
 * Fills the page templates' placeholders: ErsetzePlatzhalter finds a line's placeholder by the
 * rule of page_placeholders.h and asks a callback for its value, and the two page parsers supply
 * that callback, the lesson page from the lesson file's language texts, the result page from the
 * last lesson's name and the practice results. Positions are counted in UTF-8 characters, so a
 * placeholder after non-ASCII text is cut at the right byte.
 */
#include "app/pages/internal/page_placeholders.h"

#include "app/pages/lesson_texts.h"
#include "bars/save_typ.h"
#include "platform/language/localization.h"
#include "platform/language/text_convert.h"
#include "practice/score_display.h"
#include "practice/tap_marks.h"
#include "settings/folders.h"

namespace {

// Byte offset of the character that lies count characters after the byte offset from (UTF-8);
// the text's end when it has fewer.
size_t zeichenWeiter(const std::string& text, size_t from, size_t count) {
    size_t at = from;
    // Each step moves one byte past the lead byte, then over the continuation bytes (10xxxxxx);
    // from the start of "é1", a count of 1 lands on '1' at byte 2.
    for (size_t i = 0; i < count && at < text.size(); ++i) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
}

// A file name is shown as it stands, not read as HTML.
std::string alsHtmlText(const std::string& text) {
    std::string html;
    for (char c : text) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        default: html += c;
        }
    }
    return html;
}

}  // namespace

std::string ErsetzePlatzhalter(const std::string& line, const std::function<std::string(int n)>& wertFuer) {
    const size_t p = line.find('{');
    if (p == std::string::npos || p == 0) return line;
    // With "ab{002}cd", p is 2, the digits are "002" (n 2) and rest is 7, so the line becomes "ab"
    // + value + "cd".
    const size_t ziffernEnde = zeichenWeiter(line, p + 1, 3);
    const int n = platform::textToInt(line.substr(p + 1, ziffernEnde - (p + 1)));
    const size_t rest = zeichenWeiter(line, p, 5);
    return line.substr(0, p) + wertFuer(n) + line.substr(rest);
}

std::string ParseLektionZeile(const std::string& line, const std::string& file) {
    const std::string lektion = UserPfad + file;
    // The lesson file is read anew for each placeholder found, through LeseSprachText.
    return ErsetzePlatzhalter(line, [&](int n) -> std::string {
        if (n == 1) {
            const std::string name = LeseSprachText(lektion, "Name");
            return name.empty() ? platform::localize("{{Unknown Exercise}}") : name;
        }
        if (n == 2) {
            const std::string text = LeseSprachText(lektion, "Beschreib");
            return text.empty() ? platform::localize("{{Exercise from unknown provider}}.<br><br> "
                                                     "{{There is no despcription about this exercise}}. ")
                                : text;
        }
        return ParserFehler;
    });
}

std::string ParseBewertungZeile(const std::string& line) {
    return ErsetzePlatzhalter(line, [](int n) -> std::string {
        switch (n) {
        case 1: return alsHtmlText(SaveTyp::LektionName);
        case 2: return std::to_string(SchussTyp::TakteGespielt);
        case 3: return ProzentText(SchussTyp::Durchschnitt);
        case 4: return BewertungsWort(SchussTyp::Durchschnitt);
        default: return ParserFehler;
        }
    });
}

std::string BewertungsWort(int durchschnitt) {
    // The top grade is strict and the others inclusive: 91 gives "Spitzenleistung!", 90 and 79
    // give "Sehr gut!", 78 gives "Gut!", anything under 19 "Ungenügend".
    if (durchschnitt > 90) return "Spitzenleistung!";
    if (durchschnitt >= 79) return "Sehr gut!";
    if (durchschnitt >= 67) return "Gut!";
    if (durchschnitt >= 55) return "Ganz ordentlich!";
    if (durchschnitt >= 43) return "Ausreichend";
    if (durchschnitt >= 31) return "Genügend";
    if (durchschnitt >= 19) return "Mangelhaft";
    return "Ungenügend";
}
