#pragma once
// Texts with a value: a status text or message holds "[*]" where the value goes.
#include <string>

// The text and the value with their "{{tokens}}" in the current language, the value in place of
// the text's first "[*]"; the text is cut after its 999th character. A text without "[*]" comes
// back localized and without the value.
std::string FillPlaceholder(const std::string& text, const std::string& value);
