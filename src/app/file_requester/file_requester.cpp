// Title, file types and start path of the file requester by file kind.
#include "app/file_requester/file_requester.h"

#include <string>

#include "bars/bar_collection.h"
#include "bars/thumbnails.h"
#include "platform/gadgets/file_dialog.h"
#include "platform/language/localization.h"
#include "settings/folders.h"

namespace {

struct ArtText {
    int bit;
    const char* beschreibung;  // the token shown before the pattern
    const char* muster;        // " *.RHL:rhl;": the pattern shown, a colon, the extension matched
    const char* titelLaden;
    const char* titelSpeichern;
};

// Taken in this order; the last bit set decides the title.
constexpr ArtText Arten[] = {
    {DateiUebung, "{{Exercise}}", " *.RHL:rhl;", "{{Load exercise}}", "{{Save exercise}}"},
    {DateiTakt, "{{Bars}}", " *.TKT:tkt;", "{{Load bar}}", "{{Save bar}} (AUTO=AutoNumber)"},
    {DateiDrum, "{{beat}}", " *.DRM:drm;", "{{Load beat}}", "{{Save beat as...}}"},
    {DateiPdf, "{{PDF Document}}", " *.PDF:pdf;", "{{Load PDF Document}}", "{{Save exercise as PDF document}}"},
};

std::string startPfad(const std::string& path, int art) {
    const std::string endung = DateiEndungGross(path);
    switch (art) {
    case DateiUebung: return endung == "RHL" ? path : UserPfad;
    case DateiTakt: return endung == "TKT" ? path : TaktPfad;
    case DateiUebung | DateiTakt: return endung == "TKT" || endung == "RHL" ? path : UserPfad;
    // The shipped drum patterns lie in the data folder, and lessons take theirs from there.
    case DateiDrum: return endung == "DRM" ? path : DatenPfad;
    case DateiPdf: return endung == "PDF" ? path : UserPfad;
    default: return path;
    }
}

// A bar the user saved under a number of their own: its file name holds the user-bar code. A
// collection name never counts, even where its number holds the digits (Takt0000236): a file of
// that name would never be read back, the collection serving it instead.
bool istEigenerTakt(const std::string& path) {
    int nummer = 0;
    return DateiNameOhneOrdner(path).find("236") != std::string::npos && !IstGesamtTaktName(path, nummer);
}

}  // namespace

std::string DateiDialog(const std::string& path, int art, int save) {
    platform::FileRequest frage;
    frage.save = save == 1;
    frage.startPath = startPfad(path, art);

    for (const ArtText& a : Arten) {
        if ((art & a.bit) == 0) continue;
        frage.filter += platform::localize(a.beschreibung) + a.muster;
        frage.title = platform::localize(frage.save ? a.titelSpeichern : a.titelLaden);
    }

    if ((art & DateiTakt) != 0 && frage.save) {
        EigeneFotosNeuLaden();  // the user's thumbnails are loaded anew, saved or not
        // "AUTO" is offered in the user's bar folder, where the lessons of recent bars, the
        // thumbnails and the search look for the user's bars.
        const bool eigener = !DateiEndungGross(frage.startPath).empty() && istEigenerTakt(frage.startPath);
        if (!eigener) frage.startPath = TaktPfad + "AUTO";
    }
    return platform::requestFile(frage);
}
