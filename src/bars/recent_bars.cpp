// Keeping the list lessons of recently saved bars.
#include "bars/recent_bars.h"

#include <list>
#include <string>

#include "bars/action_io.h"
#include "bars/file_names.h"
#include "bars/lesson_bytes.h"
#include "platform/files/files.h"
#include "platform/files/text_codec.h"
#include "settings/folders.h"
#include "settings/ini_store.h"

namespace {

constexpr int ListenSchritte = 5;

std::string schritt(int n) { return "Step " + std::to_string(n); }

// A list lesson read through the ini store's parser, changed key by key in memory and written
// once at the end.
class ListenLektion : public IniClass {
public:
    explicit ListenLektion(const std::string& pfad) {
        Name = pfad;
        std::string text;
        if (platform::loadTextFile(pfad, text)) Zerlege(text);
    }

    void Save() override {}  // each change stays in memory until schreiben()

    // The file in the ini store's own form (each section with its keys, in the order they first
    // came), in the encoding of a lesson file. The store's copy is dropped, so that the next
    // reader sees the file. False when it could not be written; the old file then stays.
    bool schreiben() const {
        std::list<TZeile> rest = Zeilen;
        std::string text;
        while (!rest.empty()) {
            const std::string sektion = rest.front().Sektion;
            text += "[" + sektion + "]\n";
            for (auto it = rest.begin(); it != rest.end();) {
                if (it->Sektion == sektion) {
                    text += it->Key + "=" + it->Content + "\n";
                    it = rest.erase(it);
                } else {
                    ++it;
                }
            }
        }
        const bool gut = platform::writeFileBytes(Name, LektionsBytes(text));
        IniClass::UpdateIniFile(Name);
        return gut;
    }
};

// How a lesson step names the bar: by its name in the user's bar folder, by its whole path
// elsewhere (a step's bar is read from the user's bar folder unless it names a whole path).
std::string schrittName(const std::string& aktDatei) {
    const std::string name = DateiNameOhneOrdner(aktDatei);
    return name == aktDatei || LiegtImOrdner(aktDatei, TaktPfad) ? name : aktDatei;
}

}  // namespace

std::string UpdateRecentBars(const std::string& aktDatei) {
    if (DateiEndungGross(aktDatei) != "TKT") return {};
    const std::string name = schrittName(aktDatei);

    ListenLektion neu(ApiClass::AppPfad() + "New.RHLA");
    for (int n = 1; n <= ListenSchritte; ++n) neu.Schreibe(schritt(n), "Takt", name);

    // The older entries move down one step; the oldest falls out.
    ListenLektion letzte(ApiClass::AppPfad() + "Last5.RHLA");
    for (int n = ListenSchritte - 1; n >= 1; --n)
        letzte.Schreibe(schritt(n + 1), "Takt", letzte.Lese(schritt(n), "Takt"));
    letzte.Schreibe(schritt(1), "Takt", name);

    std::string fehler;
    for (const ListenLektion* liste : {&neu, &letzte}) {
        if (liste->schreiben()) continue;
        if (!fehler.empty()) fehler += ' ';
        fehler += StatusText(statustext::NichtGespeichert, liste->Name);
    }
    return fehler;
}
