/*
 * Reads a lesson's texts in the current language: the file-name overload opens the file through
 * the ini store and passes it to the store overload, which falls back to English.
 */
#include "app/pages/lesson_texts.h"

#include "app/graphics/load_graphics.h"
#include "settings/ini_store.h"

std::string LeseSprachText(const std::string& file, const std::string& key) {
    return LeseSprachText(IniClass::Datei(file), key);
}

std::string LeseSprachText(const IniClass& datei, const std::string& key) {
    std::string text;
    if (AktSprache == 1)
        text = datei.Lese("General", key + "_DE");
    else if (AktSprache == 2)
        text = datei.Lese("General", key + "_CZ");
    if (text.empty()) text = datei.Lese("General", key + "_EN");
    return text;
}
