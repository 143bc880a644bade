/*
 * Fills SaveTyp's bar text from the collection table or from a one-byte text file, checks the
 * format tag in the first line, then names the bar and takes it. Reset runs before any check, so a
 * refused load leaves an emptied bar.
 */
#include "bars/bar_file.h"

#include "bars/bar_collection.h"
#include "bars/save_typ.h"
#include "platform/files/text_stream.h"
#include "settings/folders.h"

int SaveTyp::LoadTaktFromKlartext(const std::string& path) {
    std::string name = DateiNameOhneOrdner(path);
    size_t punkt = name.find_last_of('.');
    // The extension must be exactly lowercase "tkt": "a.TKT" returns 0 without resetting anything.
    if (punkt == std::string::npos || name.substr(punkt + 1) != "tkt") return 0;
    return LadeTaktDatei(path);
}

int LadeTaktDatei(const std::string& path) {
    SaveTyp::Reset();

    int nummer = 0;
    if (IstGesamtTaktName(path, nummer)) {
        if ((nummer >= 501 && nummer <= 998) || nummer < 0 || nummer >= GesamtTaktAnzahl) return 0;
        SaveTyp::FetchTaktAusGesamtDatei(path);
        if (SaveTyp::Zeile[0] != SaveTyp::FormatZeile) return 0;
        SaveTyp::TaktName = DateiNameOhneOrdner(path);
        SaveTyp::NimmTakt();
        return 1;
    }

    if (!ApiClass::FileExists(path)) return 0;
    platform::TextStream datei;
    if (!datei.openRead(path, platform::TextEncoding::OneByte)) return 0;
    SaveTyp::AktZeile = 0;
    // At most MaxZeilen lines are read. AktZeile ends as the count of lines read.
    while (!datei.eof() && SaveTyp::AktZeile < SaveTyp::MaxZeilen) {
        SaveTyp::Zeile[SaveTyp::AktZeile] = datei.readLine();
        // Only the first line is tested, but on every pass, so a wrong tag refuses the file after
        // its first line.
        if (SaveTyp::Zeile[0] != SaveTyp::FormatZeile) return 0;
        ++SaveTyp::AktZeile;
    }
    datei.close();
    SaveTyp::TaktName = DateiNameOhneOrdner(path);
    SaveTyp::NimmTakt();
    return 1;
}
