/*
 * Keeps the built-in bar collection in a table indexed by bar number and line, fills it from the
 * archive's Gesamt.tkt, and copies one bar of it into SaveTyp's bar text. LoadGesamtTakte must run
 * first: FetchTaktAusGesamtDatei only reads the table. Both take the bar number from the text five
 * characters after "[" plus the file name, so a header line and a bar's file name give the same
 * number.
 */
#include "bars/bar_collection.h"

#include <cstdio>
#include <vector>

#include "bars/save_typ.h"
#include "platform/language/text_convert.h"
#include "platform/files/text_stream.h"
#include "settings/folders.h"

std::string GesamtTakte[GesamtTaktAnzahl][GesamtTaktZeilen];

bool IstGesamtTaktName(const std::string& path, int& nummer) {
    std::string name = DateiNameOhneOrdner(path);
    // A prefix test: rfind from position 0 matches only at the start of the name.
    if (name.rfind("Takt0000", 0) != 0) return false;
    nummer = platform::textToInt(name.substr(4));
    return true;
}

void LoadGesamtTakte() {
    std::vector<std::string> lines;
    if (!platform::readTextLines(ArchivPfad + "Gesamt.tkt", platform::TextEncoding::Utf8, lines)) {
        std::fprintf(stderr, "LoadGesamtTakte: Gesamt.tkt not found\n");
        return;
    }
    // The table is emptied only once the file has been read, so a failed read keeps the previous
    // table.
    for (auto& takt : GesamtTakte)
        for (auto& zeile : takt) zeile.clear();
    int nummer = 0;
    int index = 0;
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] == '[') {
            nummer = platform::textToInt(line.size() > 5 ? line.substr(5) : std::string());
            index = 0;
            continue;
        }
        // Lines before the first header go to bar 0, since nummer starts at 0. index keeps
        // counting past the hundredth line, so those lines are dropped and not wrapped.
        if (nummer >= 0 && nummer < GesamtTaktAnzahl && index < GesamtTaktZeilen) GesamtTakte[nummer][index] = line;
        ++index;
    }
}

void SaveTyp::FetchTaktAusGesamtDatei(const std::string& path) {
    std::string kopf = "[";
    kopf += DateiNameOhneOrdner(path);
    kopf += ']';
    int n = platform::textToInt(kopf.size() > 5 ? kopf.substr(5) : std::string());
    if (n < 0 || n >= GesamtTaktAnzahl) {
        // No such bar in the table: an empty bar text.
        Zeile[0].clear();
        AktZeile = 0;
        return;
    }
    // Copying stops at the first empty line, which also ends a bar that has a blank line in its
    // middle. AktZeile is then the count of lines copied, e.g. 6 for a bar of six lines.
    for (int i = 0; i < MaxZeilen - 1; ++i) {
        Zeile[i] = GesamtTakte[n][i];
        if (Zeile[i].empty()) {
            AktZeile = i;
            return;
        }
    }
    // No empty line was met: the last slot is cleared and the bar is cut to MaxZeilen - 1 lines.
    AktZeile = MaxZeilen - 1;
    Zeile[MaxZeilen - 1].clear();
}
