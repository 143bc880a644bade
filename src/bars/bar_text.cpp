/*
 * Holds the bar text as static lines of SaveTyp, splits "key=value" lines and the six fields of a
 * Note value, and empties the bar. ZerlegeNotenZeile overwrites Teil and the loc fields for every
 * caller, so a caller must read them before its next split.
 */
#include "bars/save_typ.h"

#include "bars/bars_hooks.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "notation/position_grid.h"
#include "platform/language/text_convert.h"
#include "sound/sound_queue.h"

std::string SaveTyp::Zeile[SaveTyp::MaxZeilen];
// 4 leaves room for the header lines that AddHeader writes into Zeile 0 to 3. Reset and
// ResetBarsState use the same start value.
int SaveTyp::AktZeile = 4;
std::string SaveTyp::TaktName;
std::vector<std::string> SaveTyp::Teil;
int SaveTyp::locPos = 0;
int SaveTyp::AlsPause = 0;
int SaveTyp::locLang = 0;
int SaveTyp::locNote = 0;
int SaveTyp::locHalteBogen = 0;
int SaveTyp::locSystem = 0;

void SaveTyp::SetzeAktZeile(int zeilen) { AktZeile = zeilen; }

// "Note=0|1|24|60|0|1" gives "Note" here and "0|1|24|60|0|1" from TrenneWert. A line without "="
// gives an empty key here and the whole line there.
std::string SaveTyp::LinkerTeil(const std::string& zeile) {
    size_t p = zeile.find('=');
    return p == std::string::npos ? std::string() : zeile.substr(0, p);
}

std::string SaveTyp::TrenneWert(const std::string& zeile) {
    size_t p = zeile.find('=');
    return p == std::string::npos ? zeile : zeile.substr(p + 1);
}

// A trailing "|" adds an empty last part, and an empty value gives one part. Anything other than
// exactly six parts returns 1 and leaves the loc fields as they were, though Teil is replaced.
int SaveTyp::ZerlegeNotenZeile(const std::string& wert) {
    Teil.clear();
    size_t start = 0;
    while (true) {
        size_t p = wert.find('|', start);
        if (p == std::string::npos) {
            Teil.push_back(wert.substr(start));
            break;
        }
        Teil.push_back(wert.substr(start, p - start));
        start = p + 1;
    }
    if (Teil.size() != 6) return 1;
    NotenTeileUebernehmen();
    return 0;
}

int NotenTeileUebernehmen() {
    auto feld = [](size_t i) { return i < SaveTyp::Teil.size() ? platform::textToInt(SaveTyp::Teil[i]) : 0; };
    SaveTyp::locPos = feld(0);
    SaveTyp::AlsPause = feld(1);
    SaveTyp::locLang = feld(2);
    SaveTyp::locNote = feld(3);
    SaveTyp::locHalteBogen = feld(4);
    SaveTyp::locSystem = feld(5);
    return 0;
}

void SaveTyp::Reset() {
    for (auto& z : Zeile) z.clear();
    AktZeile = 4;
    SetzeZweiSysteme(0);
    // Only during a run are the run's marks and the sound list touched.
    if (Lauf.SpielLaeuft == 1) {
        TaktGeleert();  // the run's tap marks and expectations; counts the bar
        SoundTyp::ResetListe(SoundUhr(), 0);
    }
    PosTyp::ResetFeld();
}

int SaveTyp::SindZweiSysteme() {
    // The first Note line on staff 2 gives 1. A Note line that does not split into six parts ends
    // the scan with 0.
    for (int i = 0; i < AktZeile && i < MaxZeilen; ++i) {
        if (LinkerTeil(Zeile[i]) != "Note") continue;
        if (ZerlegeNotenZeile(TrenneWert(Zeile[i])) != 0) return 0;
        if (locSystem == 2) return 1;
    }
    return 0;
}
