// Installing the shipped files out of the built-in archive.
#include <functional>
#include <string>

#include "platform/files/files.h"
#include "platform/program/runtime_error.h"
#include "platform/files/text_stream.h"
#include "settings/folders.h"
#include "settings/ini_store.h"
#include "settings/settings_hooks.h"

namespace {

// The application title; the data folder counts as installed when it holds the title's ".Ini".
const std::string kAppTitel = "VellumoreGrande";

// The sections and keys of the settings file: a file that has none of them is no settings file.
const char* const kSektionen[] = {"Allgemein", "MIDI", "Takte"};
const char* const kSchluessel[] = {
    "LastStart", "WeiterNach", "Sprache", "AkzentDynamik", "Reset", "MidiKanal", "TastaturTonAn", "MitDrums",
    "C", "D", "E", "F", "G", "A", "Metronom1", "Metronom2", "MetronomVolume", "msec", "Bewertung", "ZaehlArt",
    "TempoFaktor", "NotenLang", "AudioOutDevice", "MidiOutDevice", "AudioInDevice", "MidiInKanal", "SignalOut",
    "SignalIn", "MidiInDevice", "LastFreeFileNumber",
};

template <size_t N>
bool bekannt(const std::string& wort, const char* const (&liste)[N]) {
    for (const char* bekanntesWort : liste)
        if (wort == bekanntesWort) return true;
    return false;
}

bool gleichOhneGrossKlein(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool resetRequested() {
    std::string reset = IniClass::Lesen("", "Allgemein", "Reset");
    for (char& c : reset)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return reset == "YES";
}

// True when the text has a section line or a key line that the settings know, read by the
// store's rules.
bool alsEinstellungenLesbar(const std::string& text) {
    size_t anfang = 0;
    while (anfang < text.size()) {
        size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos) ende = text.size();
        std::string zeile = text.substr(anfang, ende - anfang);
        anfang = ende + 1;
        std::erase(zeile, '\r');
        if (zeile.find('[') != std::string::npos) {
            if (bekannt(SektionAusZeile(zeile), kSektionen)) return true;
        } else if (const size_t gleich = zeile.find('='); gleich != std::string::npos) {
            if (bekannt(zeile.substr(0, gleich), kSchluessel)) return true;
        }
    }
    return false;
}

// Copies one shipped entry; false only when the archive has it and it could not be written.
bool installiere(const std::string& eintrag, const std::string& ziel) {
    std::string bytes;
    if (!platform::readFileBytes(ArchivPfad + eintrag, bytes)) return true;  // not shipped: nothing to copy
    return platform::writeFileBytes(ziel, bytes);
}

// The name beside the settings file under which an unreadable one is kept: "<name>-unlesbar.Ini",
// then "<name>-unlesbar-2.Ini" and on, the first that nothing has yet.
std::string behalteDaneben(const std::string& pfad) {
    const std::string ordner = pfad.substr(0, pfad.find_last_of('/') + 1);
    const std::string stamm = ordner + platform::stripFolderAndExtension(pfad) + "-unlesbar";
    for (int n = 1; n <= 99; ++n) {
        std::string kopie = stamm;
        if (n > 1) (kopie += "-") += std::to_string(n);
        kopie += ".Ini";
        if (platform::somethingButAFolderAt(kopie)) continue;
        if (platform::renameWithoutReplacing(pfad, kopie)) return kopie;
    }
    return {};
}

// A settings file that cannot be read as settings (empty, binary, a pipe, far too large, no
// section and no key the program knows) is kept beside under a plain name, and the shipped
// settings take its place. A file that reads as settings stays under the store's rules.
void ersetzeUnlesbareEinstellungen() {
    const std::string pfad = IniClass::SettingsPfad();
    if (!platform::somethingButAFolderAt(pfad)) return;
    std::string text;
    if (LeseIniText(pfad, text) && alsEinstellungenLesbar(text)) return;

    IniClass::UpdateIniFile("");
    const std::string kopie = behalteDaneben(pfad);
    // Not kept: then it must not be overwritten either, and without settings the program ends.
    if (kopie.empty()) SchreibFehlerBeendetProgramm(pfad);
    if (!installiere(kAppTitel + ".Ini", pfad)) SchreibFehlerBeendetProgramm(pfad);
    EinstellungenErsetzt(pfad, kopie);
}

}  // namespace

void KopiereAppDateien() {
    ersetzeUnlesbareEinstellungen();

    const std::string datenOrdner = ApiClass::AppPfad();
    const std::string marker = datenOrdner + kAppTitel + ".Ini";
    if (ApiClass::FileExists(marker) && !resetRequested()) return;

    platform::createFolder(datenOrdner);
    platform::TextStream liste;
    if (!liste.openRead(ArchivPfad + "Setup.Lst", platform::TextEncoding::Utf8))
        platform::runtimeError("KOPIERE APP DATEIEN: kein stream");
    // The marker goes in last, once every other shipped file is in place: an installation cut
    // short (the program killed, the machine off) leaves no marker, and the next start installs
    // again. A file of the data folder that cannot be written ends the program before the marker
    // is written (the settings could not be kept there either); a copy into the user folder that
    // fails is passed over, as the lessons copied at every start are.
    std::string markerEintrag;
    while (!liste.eof()) {
        const std::string zeile = liste.readLine();
        const bool doc = zeile.compare(0, 4, "DOC=") == 0;
        const std::string name = doc ? zeile.substr(4) : zeile;
        const std::string ziel = (doc ? UserPfad : datenOrdner) + name;
        if (!doc && gleichOhneGrossKlein(name, kAppTitel + ".Ini")) {
            markerEintrag = name;
            continue;
        }
        if (!installiere(name, ziel) && !doc) SchreibFehlerBeendetProgramm(ziel);
    }
    liste.close();
    if (!markerEintrag.empty() && !installiere(markerEintrag, marker)) SchreibFehlerBeendetProgramm(marker);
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
        // A lesson that holds its shipped content already is left as it is: a start that changes
        // nothing writes nothing into the user folder.
        std::string geliefert, vorhanden;
        if (!platform::readFileBytes(ArchivPfad + name, geliefert)) continue;
        if (platform::readFileBytes(UserPfad + name, vorhanden) && vorhanden == geliefert) continue;
        platform::writeFileBytes(UserPfad + name, geliefert);
    }
    liste.close();
}

