// Saving the bar text as a bar file, under a chosen name or the next free user-bar number.
#include <algorithm>
#include <cctype>
#include <string>

#include "bars/action_io.h"
#include "bars/file_names.h"
#include "bars/recent_bars.h"
#include "bars/save_typ.h"
#include "platform/files/text_stream.h"
#include "settings/folders.h"
#include "settings/ini_store.h"

int SaveTyp::LastFreeNumber = 0;

namespace {

constexpr int HoechsteNummer = 1000;

std::string grossBuchstaben(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

void merkeFreieNummer(int n) { IniClass::Schreiben("", "Takte", "LastFreeFileNumber", std::to_string(n)); }

}  // namespace

std::string SaveTyp::FindFreeFileName() {
    LastFreeNumber = IniClass::Value("", "Takte", "LastFreeFileNumber");
    // User bars are numbered from 0; a negative setting starts there.
    for (int n = std::max(LastFreeNumber, 0); n <= HoechsteNummer; ++n) {
        std::string pfad = TaktPfad + "Takt236" + std::to_string(n) + ".tkt";
        if (!ApiClass::FileExists(pfad)) {
            LastFreeNumber = n;
            merkeFreieNummer(n);
            return pfad;
        }
    }
    return {};
}

bool SaveTyp::TaktDateiSchreiben(const std::string& path) {
    platform::TextStream datei;
    if (!datei.openWrite(path, platform::TextEncoding::OneByte)) return false;
    bool gut = true;
    for (int i = 0; i < AktZeile && i < MaxZeilen; ++i) gut = datei.writeLine(Zeile[i]) && gut;
    return datei.close() && gut;
}

void SaveTyp::SaveTaktKlarText(std::string& aktDatei, const DateiFrage& frage) {
    if (DateiEndungGross(aktDatei) != "TKT") aktDatei.clear();  // the requester then proposes no name
    ZeigeStatus(statustext::EinzeltaktSpeichern);
    aktDatei = frage ? frage(aktDatei) : std::string();
    ZeigeStatus(statustext::TaktNichtGespeichert);
    if (aktDatei.empty()) return;

    const bool autoName = grossBuchstaben(aktDatei).find("AUTO") != std::string::npos;
    if (autoName) {
        aktDatei = FindFreeFileName();
        if (aktDatei.empty()) {
            // Every number up to 1000 is taken: nothing is written, the next save proposes AUTO.
            aktDatei = TaktPfad + "AUTO.TKT";
            return;
        }
    }
    if (!TaktDateiSchreiben(aktDatei)) {
        ZeigeStatus(statustext::NichtGespeichert, aktDatei);
        if (autoName) aktDatei = TaktPfad + "AUTO.TKT";
        return;
    }
    if (autoName) {
        // The next search starts after the number just used.
        ++LastFreeNumber;
        merkeFreieNummer(LastFreeNumber);
    }
    // The recent-bar lessons "New.RHLA" and "Last5.RHLA"; a list that could not be written is
    // named after the bar's own message.
    const std::string gespeichert = StatusText(statustext::Gespeichert, aktDatei);
    const std::string listenFehler = UpdateRecentBars(aktDatei);
    ZeigeStatus("[*]", listenFehler.empty() ? gespeichert : gespeichert + " " + listenFehler);

    if (autoName) aktDatei = TaktPfad + "AUTO.TKT";
}
