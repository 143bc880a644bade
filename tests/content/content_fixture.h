#pragma once
// Shared helpers for checking the shipped content: the built-in archive as the program reads
// it, its lists, and collection bars taken the way a lesson step takes them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bars/bar_collection.h"
#include "bars/save_typ.h"
#include "core/time_base.h"
#include "notation/bar_fixture.h"
#include "platform/files/archive.h"
#include "platform/files/files.h"
#include "settings/folders.h"

namespace inhalt {

// The archive registered, the collection loaded once, and a clean program state.
inline void bereit() {
    static bool geladen = false;
    testhilfe::grundzustand();
    if (!geladen) {
        platform::registerBuiltinArchive();
        SetzeArchivPfad(platform::ArchivePrefix);
        Arrange(TaktPfad) = "/nonexistent-vellumore-bars/";
        LoadGesamtTakte();
        geladen = true;
    }
}

inline bool istEintrag(const std::string& name) {
    return !name.empty() && platform::fileExists(platform::ArchivePrefix + name);
}

inline std::string eintrag(const std::string& name) {
    std::string bytes;
    platform::readArchiveEntry(name, bytes);
    return bytes;
}

// Lines by the rule of the program's lists: a line ends at a line feed, a NUL or the end;
// carriage returns are dropped. No empty last line after a final line feed.
inline std::vector<std::string> zeilenVon(const std::string& text) {
    std::vector<std::string> out;
    std::string zeile;
    for (char c : text) {
        if (c == '\n' || c == '\0') {
            out.push_back(zeile);
            zeile.clear();
        } else if (c != '\r') {
            zeile += c;
        }
    }
    if (!zeile.empty()) out.push_back(zeile);
    return out;
}

inline const std::string Bom = "\xEF\xBB\xBF";

// The names of a list entry, without the byte-order mark before the first.
inline std::vector<std::string> listenNamen(const std::string& liste) {
    std::string text = eintrag(liste);
    if (text.compare(0, Bom.size(), Bom) == 0) text.erase(0, Bom.size());
    return zeilenVon(text);
}

inline std::string gesamtName(int nummer) { return "Takt0000" + std::to_string(nummer) + ".tkt"; }

// One Note line of the bar text.
struct Note {
    int pos, art, laenge, linie, bogen, system;
};

// The Note lines of the current bar text, each split with the program's own splitter; false
// when one of them does not have six fields.
inline bool notenDesTaktes(std::vector<Note>& noten) {
    noten.clear();
    for (int i = 0; i < SaveTyp::AktZeile; ++i) {
        if (SaveTyp::LinkerTeil(SaveTyp::Zeile[i]) != "Note") continue;
        if (SaveTyp::ZerlegeNotenZeile(SaveTyp::TrenneWert(SaveTyp::Zeile[i])) != 0) return false;
        noten.push_back({SaveTyp::locPos, SaveTyp::AlsPause, SaveTyp::locLang, SaveTyp::locNote,
                         SaveTyp::locHalteBogen, SaveTyp::locSystem});
    }
    return true;
}

}  // namespace inhalt
