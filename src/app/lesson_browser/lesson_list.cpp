#include "app/lesson_browser/lesson_list.h"

#include <cctype>
#include <cstdlib>

#include "app/pages/lesson_texts.h"
#include "platform/files/files.h"
#include "settings/ini_store.h"

namespace {

std::string gross(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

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
    const std::vector<std::string> names = ListFilesByExt(folder, "RHL");
    std::vector<std::string> pfade;
    std::vector<int> levels;
    pfade.reserve(names.size());
    levels.reserve(names.size());
    for (const std::string& name : names) {
        pfade.push_back(folder + name);
        levels.push_back(IniClass::Value(pfade.back(), "General", "Level"));
    }

    std::vector<LektionsEintrag> liste;
    for (int gruppe = 1; gruppe <= 8; ++gruppe) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (!gehoertDazu(levels[i], suchLevel, gruppe)) continue;
            const std::string name = LeseSprachText(pfade[i], "Name");
            liste.push_back({"\u2022 " + (name.empty() ? "file:" + names[i] : name), names[i]});
        }
    }
    return liste;
}
