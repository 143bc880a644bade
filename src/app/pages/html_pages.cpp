#include "app/pages/html_pages.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/graphics/load_graphics.h"
#include "app/pages/internal/page_placeholders.h"
#include "bars/action_io.h"
#include "platform/files/files.h"
#include "platform/language/localization.h"
#include "platform/files/text_stream.h"
#include "settings/folders.h"

namespace {

std::string klein(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Written after the line that opens the head, unless the template declares its encoding itself.
constexpr const char* Zeichensatz = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";

// A page that could not be written keeps its old version, which the window would show as if it
// were new: the status line says so.
void SeiteNichtGeschrieben(const std::string& pfad) {
    std::fprintf(stderr, "Page %s cannot be written\n", pfad.c_str());
    ZeigeStatus(statustext::NichtGespeichert, pfad);
}

// The page from the template, each line passed through zeile, in one pass.
bool SchreibeSeite(const std::string& vorlage, const std::string& seite,
                   const std::function<std::string(const std::string&)>& zeile) {
    std::vector<std::string> zeilen;
    if (!platform::readTextLines(ArchivPfad + vorlage, platform::TextEncoding::Utf8, zeilen)) {
        std::fprintf(stderr, "Page template %s cannot be read\n", vorlage.c_str());
        return false;
    }
    const bool hatZeichensatz = std::any_of(zeilen.begin(), zeilen.end(),
                                            [](const std::string& z) { return klein(z).find("charset") != std::string::npos; });

    const std::string pfad = ApiClass::AppPfad() + seite;
    platform::TextStream out;
    if (!out.openWrite(pfad, platform::TextEncoding::Utf8)) {
        SeiteNichtGeschrieben(pfad);
        return false;
    }
    bool ok = true;
    bool kopfGesehen = hatZeichensatz;
    for (const std::string& z : zeilen) {
        ok = out.writeLine(zeile(z)) && ok;
        if (!kopfGesehen && klein(z).find("<head") != std::string::npos) {
            ok = out.writeLine(Zeichensatz) && ok;
            kopfGesehen = true;
        }
    }
    ok = out.close() && ok;
    if (!ok) SeiteNichtGeschrieben(pfad);
    return ok;
}

}  // namespace

bool WriteLektionHtml(const std::string& file, int wide) {
    const std::string vorlage = wide != 0 ? "LektionHtmlBreit.vorl" : "LektionHtml.vorl";
    // Tokens first, so that a token never counts as a placeholder.
    return SchreibeSeite(vorlage, "Lektion.html",
                         [&](const std::string& z) { return ParseLektionZeile(platform::localize(z), file); });
}

bool WriteBewertungHtml() {
    // The result page is German and not localized.
    return SchreibeSeite("Bewertung.vorl", "Bewertung.html", ParseBewertungZeile);
}

int CopyLanguageHtml(const std::string& name) {
    static const char* const endungen[] = {".en", ".de", ".cz"};
    if (AktSprache < 0 || AktSprache > 2) return 0;
    const std::string quelle = ArchivPfad + name + endungen[AktSprache];
    if (!platform::fileExists(quelle)) return 0;
    const std::string ziel = ApiClass::AppPfad() + name;
    if (platform::copyFile(quelle, ziel)) return 1;
    SeiteNichtGeschrieben(ziel);
    return 0;
}
