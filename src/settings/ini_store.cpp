// The ini store: files of sections and key lines, read once and kept in memory.
#include "settings/ini_store.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files/files.h"
#include "platform/program/runtime_error.h"
#include "platform/files/text_codec.h"
#include "platform/language/text_convert.h"
#include "settings/folders.h"
#include "settings/settings_hooks.h"

std::list<std::unique_ptr<IniClass>> IniClass::Liste;

namespace {

SchreibFehler schreibFehlerFolge = SchreibFehler::BeendetProgramm;

// Characters of code 32 or less removed at both ends.
std::string trimControlAndBlanks(const std::string& s) {
    size_t first = 0, last = s.size();
    while (first < last && static_cast<unsigned char>(s[first]) <= 32) ++first;
    while (last > first && static_cast<unsigned char>(s[last - 1]) <= 32) --last;
    return s.substr(first, last - first);
}

std::string resolveName(const std::string& file) { return file.empty() ? IniClass::SettingsPfad() : file; }

// The entries of IniClass::Liste by name, the first of each name: the store finds a file in one
// look however many it keeps (the lesson browser reads thousands of lessons a few keys each).
// Kept by the functions below, which alone add entries to the list or take them out.
std::unordered_map<std::string, IniClass*> nachName;

// The one count the entries' Fassung and the store's Bestand take their numbers from.
unsigned long long zaehler = 0;
unsigned long long bestand = 0;

IniClass* cached(const std::string& name) {
    const auto found = nachName.find(name);
    return found == nachName.end() ? nullptr : found->second;
}

IniClass* findOrLoad(const std::string& file) {
    if (file.empty()) return findOrLoad(IniClass::SettingsPfad());
    if (IniClass* entry = cached(file)) return entry;
    IniClass::xLade(file);
    return cached(file);
}

}  // namespace

std::string IniClass::SettingsPfad() {
    return ApiClass::AppPfad() + platform::stripFolderAndExtension(platform::programPath()) + ".Ini";
}

void IniClass::Zerlege(const std::string& text) {
    // Line by line, each without its carriage returns (a line that has one inside is copied
    // without them; a line end of CR LF only loses its last character).
    std::string sektion;
    std::string ohneCR;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        const size_t cr = line.find('\r');
        if (cr != std::string_view::npos && cr + 1 == line.size()) {
            line.remove_suffix(1);
        } else if (cr != std::string_view::npos) {
            ohneCR.assign(line);
            std::erase(ohneCR, '\r');
            line = ohneCR;
        }

        if (line.find('[') != std::string_view::npos) {
            sektion = SektionAusZeile(std::string(line));
        } else if (size_t eq = line.find('='); eq != std::string_view::npos) {
            const size_t second = line.find('=', eq + 1);
            const std::string_view value = second == std::string_view::npos ? line.substr(eq + 1)
                                                                             : line.substr(eq + 1, second - eq - 1);
            AddZeile(sektion, std::string(line.substr(0, eq)), std::string(value));
        }
    }
}

std::string IniClass::Lese(const std::string& sektion, const std::string& key) const {
    for (const TZeile& z : Zeilen)
        if (z.Sektion == sektion && z.Key == key) return z.Content;
    return {};
}

void IniClass::Schreibe(const std::string& sektion, const std::string& key, const std::string& value) {
    auto it = std::find_if(Zeilen.begin(), Zeilen.end(),
                           [&](const TZeile& z) { return z.Sektion == sektion && z.Key == key; });
    if (it != Zeilen.end()) {
        it->Content = value;
        Fassung = ++zaehler;
    } else {
        AddZeile(sektion, key, value);
    }
    Save();
}

void IniClass::AddZeile(const std::string& sektion, const std::string& key, const std::string& value) {
    Zeilen.push_back(TZeile{sektion, key, value});
    Fassung = ++zaehler;
}

void IniClass::Save() {
    // Each section once, in the order of its first line, with all its lines in list order.
    std::vector<std::string> reihenfolge;
    std::unordered_map<std::string, std::string> abschnitte;
    for (const TZeile& z : Zeilen) {
        auto [it, neu] = abschnitte.try_emplace(z.Sektion, "[" + z.Sektion + "]\n");
        if (neu) reihenfolge.push_back(z.Sektion);
        it->second += z.Key + "=" + z.Content + "\n";
    }
    std::string text;
    for (const std::string& sektion : reihenfolge) text += abschnitte[sektion];

    if (platform::writeFileBytes(Name, platform::encodeOneByte(text))) return;
    if (schreibFehlerFolge == SchreibFehler::BeendetProgramm) SchreibFehlerBeendetProgramm(Name);
    // The lines stay as they are: the next write of this file stores them with its own.
    DateiNichtGeschrieben(Name, false);
}

const IniClass* IniClass::xLade(const std::string& file) {
    auto entry = std::make_unique<IniClass>();
    entry->Name = file;
    std::string text;
    if (LeseIniText(file, text)) entry->Zerlege(text);
    entry->Fassung = ++zaehler;
    Liste.push_back(std::move(entry));
    bestand = ++zaehler;
    nachName.try_emplace(file, Liste.back().get());
    return Liste.back().get();
}

const IniClass& IniClass::Datei(const std::string& file) { return *findOrLoad(file); }

bool IniClass::Gelesen(const std::string& file) { return cached(resolveName(file)) != nullptr; }

unsigned long long IniClass::Bestand() { return bestand; }

std::string IniClass::Lesen(const std::string& file, const std::string& sektion, const std::string& key) {
    return findOrLoad(file)->Lese(sektion, key);
}

int IniClass::Value(const std::string& file, const std::string& sektion, const std::string& key) {
    return platform::textToInt(Lesen(file, sektion, key));
}

void IniClass::Schreiben(const std::string& file, const std::string& sektion, const std::string& key,
                         const std::string& value) {
    findOrLoad(file)->Schreibe(sektion, key, value);
}

void IniClass::UpdateIniFile(const std::string& file) {
    std::string name = resolveName(file);
    nachName.erase(name);
    Liste.remove_if([&](const std::unique_ptr<IniClass>& entry) { return entry->Name == name; });
    bestand = ++zaehler;
}

std::string SektionAusZeile(const std::string& zeile) {
    std::string sektion = trimControlAndBlanks(zeile);
    std::erase(sektion, ']');
    std::erase(sektion, '[');
    return sektion;
}

bool LeseIniText(const std::string& file, std::string& text) {
    text.clear();
    std::string bytes;
    if (!platform::readFileBytes(file, bytes, IniDateiHoechstens)) return false;
    text = platform::decodeText(bytes);
    return true;
}

void SetzeSchreibFehlerFolge(SchreibFehler folge) { schreibFehlerFolge = folge; }

void SchreibFehlerBeendetProgramm(const std::string& pfad) {
    DateiNichtGeschrieben(pfad, true);
    platform::runtimeError("Cannot write the file \"" + pfad + "\"");
}

void IniModulInit() {
    IniClass::Liste.clear();
    nachName.clear();
    bestand = ++zaehler;
    schreibFehlerFolge = SchreibFehler::BeendetProgramm;
    ApiClass::Slash.assign(1, '/');
}
