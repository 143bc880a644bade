#include "app/lesson_browser/lesson_list.h"

#include <cctype>
#include <cstdlib>
#include <unordered_map>

#include "app/pages/lesson_texts.h"
#include "platform/files/files.h"
#include "platform/language/text_convert.h"
#include "platform/language/text_convert.h"
#include "settings/ini_store.h"

namespace {

std::string gross(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Where the list found a lesson in the store and its level, kept while the store's entry stays as
// it was: the browser then looks only at the names of the lessons it lists, and opens about as
// quickly with thousands of lessons as with a few.
struct Vermerk {
    const IniClass* datei = nullptr;
    unsigned long long fassung = 0;
    int level = 0;
};
struct Vermerke {
    std::string ordner;
    unsigned long long bestand = 0;  // the store's when each datei was found
    std::unordered_map<std::string, Vermerk> nachName;
};
Vermerke vermerke;

bool gehoertDazu(int level, int suchLevel, int gruppe) {
    const bool imFilter = suchLevel == 0 || std::abs(level - suchLevel) < 2;
    const bool inGruppe = level == gruppe || (suchLevel == 0 && level == 0 && gruppe == 8);
    return imFilter && inGruppe;
}

}  // namespace

std::vector<std::string> ListFilesByExt(const std::string& folder, const std::string& extension) {
    const std::string gesucht = gross(extension);
    auto andereEndung = [&](const std::string& name) {
        if (name.empty() || name[0] == '.') return true;
        const size_t punkt = name.rfind('.');
        if (punkt == std::string::npos || name.size() - punkt - 1 != gesucht.size()) return true;
        for (size_t i = 0; i < gesucht.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(name[punkt + 1 + i])) != static_cast<unsigned char>(gesucht[i]))
                return true;
        return false;
    };
    std::vector<std::string> names = platform::listFiles(folder);
    std::erase_if(names, andereEndung);
    return names;
}

std::vector<LektionsEintrag> LektionenFuerLevel(const std::string& folder, int suchLevel) {
    if (vermerke.ordner != folder) vermerke = Vermerke{folder};
    // While no entry has joined the store or left it, each entry found before is still its file's.
    const bool gefundenGilt = vermerke.bestand == IniClass::Bestand();

    const std::vector<std::string> names = ListFilesByExt(folder, "RHL");
    std::vector<const Vermerk*> lektionen;
    lektionen.reserve(names.size());
    for (const std::string& name : names) {
        Vermerk& v = vermerke.nachName[name];
        if (!gefundenGilt || !v.datei) {
            const IniClass* datei = &IniClass::Datei(folder + name);
            if (datei != v.datei) v = Vermerk{datei};
        }
        if (v.fassung != v.datei->Fassung) {
            v.fassung = v.datei->Fassung;
            v.level = platform::textToInt(v.datei->Lese("General", "Level"));
        }
        lektionen.push_back(&v);
    }
    vermerke.bestand = IniClass::Bestand();

    std::vector<LektionsEintrag> liste;
    for (int gruppe = 1; gruppe <= 8; ++gruppe) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (!gehoertDazu(lektionen[i]->level, suchLevel, gruppe)) continue;
            const std::string name = LeseSprachText(*lektionen[i]->datei, "Name");
            liste.push_back({"\u2022 " + (name.empty() ? "file:" + names[i] : name), names[i]});
        }
    }
    return liste;
}
