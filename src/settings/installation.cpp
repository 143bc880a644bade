// Installing the shipped files out of the built-in archive.
#include <string>

#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/text_stream.h"
#include "settings/folders.h"
#include "settings/ini_store.h"

namespace {

// The application title; the data folder counts as installed when it holds the title's ".Ini".
const std::string kAppTitel = "VellumoreGrande";

bool resetRequested() {
    std::string reset = IniClass::Lesen("", "Allgemein", "Reset");
    for (char& c : reset)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return reset == "YES";
}

}  // namespace

void KopiereAppDateien() {
    const std::string datenOrdner = ApiClass::AppPfad();
    if (ApiClass::FileExists(datenOrdner + kAppTitel + ".Ini") && !resetRequested()) return;

    platform::createFolder(datenOrdner);
    platform::TextStream liste;
    if (!liste.openRead(ArchivPfad + "Setup.Lst", platform::TextEncoding::Utf8))
        platform::runtimeError("KOPIERE APP DATEIEN: kein stream");
    while (!liste.eof()) {
        std::string zeile = liste.readLine();
        if (zeile.compare(0, 4, "DOC=") == 0) {
            std::string name = zeile.substr(4);
            platform::copyFile(ArchivPfad + name, UserPfad + name);
        } else {
            platform::copyFile(ArchivPfad + zeile, datenOrdner + zeile);
        }
    }
    liste.close();
    IniClass::UpdateIniFile("");
}

void KopiereUebungen() {
    platform::TextStream liste;
    if (!liste.openRead(ArchivPfad + "UebungsListe.Lst", platform::TextEncoding::Utf8)) return;
    bool ersteZeile = true;
    while (!liste.eof()) {
        std::string name = liste.readLine();
        if (ersteZeile && name.compare(0, 3, "\xEF\xBB\xBF") == 0) name.erase(0, 3);
        ersteZeile = false;
        platform::copyFile(ArchivPfad + name, UserPfad + name);
    }
    liste.close();
}
