// An ini-shaped file (settings, lessons) through the store: parsed in any encoding, read, then
// changed and saved in the store's own format and read back.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::start();
    const std::string path = fuzz::asFile(data, size, "Einstellungen.Ini");
    IniClass::UpdateIniFile(path);
    IniClass::Value(path, "MIDI", "TempoFaktor");
    IniClass::Lesen(path, "Allgemein", "Reset");
    IniClass::Schreiben(path, "Allgemein", "LastStart", "12 Dec 2026 18:00:00");
    IniClass::UpdateIniFile(path);
    IniClass::Lesen(path, "Allgemein", "LastStart");
    IniClass::UpdateIniFile(path);
    return 0;
}
