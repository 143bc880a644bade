#pragma once
// Localization of window texts. A text holds tokens "{{English text}}"; each is replaced by the
// current language's translation, or by the English text itself when the language has none (so
// the English language file needs only its header lines).
//
// Language file, read whole (a byte-order mark or valid UTF-8 decides the encoding, else one byte
// per character):
//     [LanguageDefinition]
//     LanguageId=Deutsch
//     Triplet=Triole
//     Program settings="Programmeinstellungen"
// Each text line is the English text, "=", the translation. The key is written without braces;
// a key written as "{{Triplet}}" is accepted and means the same. Blanks around key and
// translation are dropped; a translation in double quotes keeps everything between the quotes.
// Keys are compared without regard to letter case. Lines without "=" are ignored.
#include <functional>
#include <string>
#include <unordered_map>

namespace platform {

struct Language {
    std::string id;  // the name from "LanguageId="
    // The code of the toolkit's own translations for this language ("de", "cs"); empty for
    // English. Set by the program, not read from the file.
    std::string toolkitCode;
    // Translations by key in lower case (ASCII letters), so lookups ignore the case.
    std::unordered_map<std::string, std::string> texts;

    // The translation of the English text; empty when there is none.
    std::string translate(const std::string& english) const;
};

// False when the file cannot be read or does not begin with "[LanguageDefinition]"; the language
// is then left empty.
bool loadLanguage(const std::string& path, Language& language);

// Switched on once at start-up: from then on gadgets keep the text they are created with as their
// localization source and show it through localize(), again after each change of language.
void enableLocalization();

// The language texts are shown in; nullptr shows the English texts. The language must stay alive
// while it is current. The toolkit's own texts follow it (setToolkitLanguage with its
// toolkitCode). Calls every language listener afterwards.
void setCurrentLanguage(const Language* language);

// The text with every "{{token}}" replaced by the current language's value for the token, or by
// the token's own text when the value is missing or empty. Unclosed braces are kept as they are.
std::string localize(const std::string& text);

// Called, in the order added, after every setCurrentLanguage; returns an id for removal.
int addLanguageListener(std::function<void()> listener);
void removeLanguageListener(int id);

}  // namespace platform
