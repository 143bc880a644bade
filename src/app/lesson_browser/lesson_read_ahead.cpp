/*
 * Reads the user folder's lessons into the ini store in short time slices on the timer. The state
 * in stand holds the paths found and not yet read, the position reached in them, and a tick
 * countdown until the folder is listed again. It runs only in the idle or preselection mode with
 * nothing playing, and a change of user folder starts it over.
 */
#include "app/lesson_browser/lesson_read_ahead.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/lesson_browser/lesson_list.h"
#include "core/run_state.h"
#include "settings/folders.h"
#include "settings/ini_store.h"

namespace {

// 500 ticks at 250 a second make 2 seconds.
constexpr int TicksBisDurchsicht = 500;  // two seconds of the 250 ticks a second
constexpr auto ZeitJeTick = std::chrono::microseconds(1000);

// What the read-ahead has found and not read yet, and in which folder.
struct Vorlesen {
    std::string ordner;
    std::vector<std::string> offen;  // paths
    size_t naechste = 0;
    int bisDurchsicht = 0;
};
Vorlesen stand;

bool SoLesbar(const std::string& pfad) {
    std::error_code fehler;
    // A file that is not a regular file, fails the size query, or is larger than the store allows
    // is skipped.
    if (!std::filesystem::is_regular_file(pfad, fehler)) return false;
    const auto groesse = std::filesystem::file_size(pfad, fehler);
    return !fehler && groesse <= IniDateiHoechstens;
}

}  // namespace

void LektionenVorlesen() {
    const bool ruhig = Lauf.SpielMode == Modus::Leer || Lauf.SpielMode == Modus::Vorauswahl;
    if (!ruhig || Lauf.SpielLaeuft != 0) return;
    if (stand.ordner != UserPfad) stand = Vorlesen{UserPfad};

    if (stand.naechste == stand.offen.size()) {
        // Post-decrement: bisDurchsicht starts at 0, so the first allowed tick lists the folder at
        // once; after that, 500 ticks pass between listings.
        if (stand.bisDurchsicht-- > 0) return;
        stand.bisDurchsicht = TicksBisDurchsicht;
        stand.offen.clear();
        stand.naechste = 0;
        // Only files the store has not read are queued.
        for (const std::string& name : ListFilesByExt(stand.ordner, "RHL"))
            if (!IniClass::Gelesen(stand.ordner + name)) stand.offen.push_back(stand.ordner + name);
        return;
    }

    const auto ende = std::chrono::steady_clock::now() + ZeitJeTick;
    // The do loop reads at least one file per tick, even when that takes longer than the
    // millisecond.
    do {
        const std::string& pfad = stand.offen[stand.naechste++];
        // The check is repeated because the file may have been read since it was queued.
        if (!IniClass::Gelesen(pfad) && SoLesbar(pfad)) IniClass::Datei(pfad);
    } while (stand.naechste < stand.offen.size() && std::chrono::steady_clock::now() < ende);
}
