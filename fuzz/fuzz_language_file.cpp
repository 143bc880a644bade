// A language file ("[LanguageDefinition]", "LanguageId=", key=value lines) made current and used
// to translate texts with tokens.
#include "fuzz_support.h"
#include "platform/language/localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::start();
    static platform::Language sprache;
    sprache = platform::Language();
    platform::loadLanguage(fuzz::asFile(data, size, "Sprache.ini"), sprache);
    platform::setCurrentLanguage(&sprache);
    platform::localize("{{Program settings}} {{OK}}: {{Exercise saved as '[*]'}}. {{");
    platform::localize(fuzz::asBytes(data, size < 200 ? size : 200));
    platform::setCurrentLanguage(nullptr);
    return 0;
}
