/*
 * Fills a localized status or message text with a localized value at its "[*]" marker, cutting the
 * text after 999 characters counted by UTF-8 character.
 */
#include "app/preselection/internal/fill_placeholder.h"

#include "platform/language/localization.h"

namespace {

constexpr size_t MaxZeichen = 999;

// The first count characters of a UTF-8 text (never ends inside a character).
std::string ersteZeichen(const std::string& text, size_t count) {
    size_t bytes = 0;
    for (size_t zeichen = 0; bytes < text.size() && zeichen < count; ++zeichen) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    return text.substr(0, bytes);
}

}  // namespace

std::string FillPlaceholder(const std::string& text, const std::string& value) {
    const std::string gezeigt = platform::localize(text);
    const std::string wert = platform::localize(value);
    const std::string gekuerzt = ersteZeichen(gezeigt, MaxZeichen);

    const size_t platz = gezeigt.find("[*]");
    if (platz == std::string::npos) return gekuerzt;
    const size_t rest = platz + 3;
    // With "Found [*] bars" and "12", platz is 6 and rest 9, giving "Found 12 bars"; the value
    // itself is not cut.
    return gezeigt.substr(0, platz) + wert + (rest < gekuerzt.size() ? gekuerzt.substr(rest) : std::string());
}
