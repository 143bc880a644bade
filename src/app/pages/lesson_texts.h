#pragma once
// Texts of a lesson file in the language of the program.
#include <string>

class IniClass;

// The value of a "[General]" key of a lesson file in the current language (key + "_DE" for
// German, + "_CZ" for Czech), else the English one (key + "_EN"), which may be empty.
std::string LeseSprachText(const std::string& file, const std::string& key);
// The same of a lesson file the store holds already.
std::string LeseSprachText(const IniClass& datei, const std::string& key);
