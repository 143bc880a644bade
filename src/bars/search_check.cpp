// The search twin of reading a bar: fill the bar text and test it against the criteria.
#include "bars/search_check.h"

#include "bars/bar_collection.h"
#include "bars/save_typ.h"
#include "core/time_base.h"
#include "platform/language/text_convert.h"
#include "platform/files/text_stream.h"
#include "settings/folders.h"

namespace {

constexpr int Muss = 1;
constexpr int Nie = 2;

// An entry past the end of the span reads 0, which is neither Muss nor Nie, so a short state array
// leaves those criteria as don't care.
struct Kriterien {
    std::span<const int> status;
    int operator[](int eintrag) const { return eintrag < int(status.size()) ? status[eintrag] : 0; }
};

bool istIn(int wert, std::initializer_list<int> liste) {
    for (int w : liste)
        if (w == wert) return true;
    return false;
}

// "Metrum=" N|D|Z read by character position, as taking a bar reads it.
bool metrumPasst(const std::string& wert, const Kriterien& k) {
    // The fields sit at fixed character positions: the denominator from the start, the two-bar
    // flag from character 2, and the numerator from character 4 to the end. A two-digit
    // denominator therefore shifts what the later reads find.
    const int nenner = platform::textToInt(wert);
    const int zweiTakte = wert.size() > 2 ? platform::textToInt(wert.substr(2, 1)) : 0;
    const int zaehler = wert.size() > 4 ? platform::textToInt(wert.substr(4)) : 0;
    // The metre stays set, as after taking a bar, when the grid can hold it.
    if (MetrumNutzbar(nenner, zaehler)) {
        // Setting the metre here is a side effect on the time base, and it happens even when the
        // criteria below then refuse the bar.
        SetzeMetrum(zaehler, nenner);
        SetzeZweiTakte(zweiTakte);
    }
    // For example, with entry 43 set to must, a 4/4 bar is refused.
    if ((k[43] == Nie && nenner == 8) || (k[43] == Muss && nenner != 8)) return false;
    // A numerator such as 5 is neither even-type nor three-type, so a must on 41 or 42 refuses it.
    const bool geradeZahl = istIn(zaehler, {2, 4, 8});
    if ((k[41] == Nie && geradeZahl) || (k[41] == Muss && !geradeZahl)) return false;
    const bool dreierZahl = istIn(zaehler, {3, 6, 12});
    if ((k[42] == Nie && dreierZahl) || (k[42] == Muss && !dreierZahl)) return false;
    // With a must, any flag other than 0 passes, including values above 1.
    if ((k[39] == Nie && zweiTakte == 1) || (k[39] == Muss && zweiTakte == 0)) return false;
    return true;
}

// The third field runs from after the second '|' to the next '|' or the end of the text; with
// fewer than two separators it is empty.
bool rasterPasst(const std::string& wert, const Kriterien& k) {
    size_t erster = wert.find('|');
    size_t zweiter = erster == std::string::npos ? std::string::npos : wert.find('|', erster + 1);
    std::string drittes = zweiter == std::string::npos ? std::string() : wert.substr(zweiter + 1);
    size_t ende = drittes.find('|');
    if (ende != std::string::npos) drittes.resize(ende);
    // Any nonzero third field sets two staves on the time base, and the test below reads back the
    // value just set.
    SetzeZweiSysteme(platform::textToInt(drittes) != 0 ? 1 : 0);
    return !((k[40] == Nie && ZeitBasis.ZweiSysteme == 1) || (k[40] == Muss && ZeitBasis.ZweiSysteme == 0));
}

// Feature seen, or the bar refused when the criterion forbids it.
enum Merkmal { Ganze, Halbe, Viertel, Achtel, Sechzehntel, Pause, Bogen, Triole, Punktiert, MerkmalAnzahl };
// The features are listed in a different order from their entries: Bogen maps to 38, Triole to 36
// and Punktiert to 37.
constexpr int MerkmalEintrag[MerkmalAnzahl] = {30, 31, 32, 33, 34, 35, 38, 36, 37};

}  // namespace

int SaveTyp::PruefeTakt(std::span<const int> buttonStatus) {
    const Kriterien k{buttonStatus};
    bool gesehen[MerkmalAnzahl] = {};
    // Refuses when the feature is forbidden, and otherwise records that the feature was seen.
    auto sieh = [&](Merkmal m) {
        if (k[MerkmalEintrag[m]] == Nie) return false;
        gesehen[m] = true;
        return true;
    };

    for (int i = 0; i < AktZeile && i < MaxZeilen; ++i) {
        const std::string key = LinkerTeil(Zeile[i]);
        const std::string wert = TrenneWert(Zeile[i]);
        if (key == "Metrum") {
            if (!metrumPasst(wert, k)) return 0;
        } else if (key == "Raster") {
            if (!rasterPasst(wert, k)) return 0;
        } else if (key == "Note") {
            // A line that does not split into six fields says nothing about the bar.
            if (ZerlegeNotenZeile(wert) != 0) continue;
            const int L = locLang;
            if (AlsPause == 2 && !sieh(Pause)) return 0;
            if (locHalteBogen == 1 && !sieh(Bogen)) return 0;
            // Lengths are in ticks with a quarter of 24. A plain 24 is a quarter only, 36 is a
            // dotted quarter (36 % 9 == 0), and 16 is a triplet quarter (16 % 3 != 0).
            if (L % 3 != 0 && !sieh(Triole)) return 0;
            if (L % 9 == 0 && !sieh(Punktiert)) return 0;
            if (istIn(L, {64, 96, 144}) && !sieh(Ganze)) return 0;
            if (istIn(L, {32, 48, 72}) && !sieh(Halbe)) return 0;
            if (istIn(L, {16, 24, 36}) && !sieh(Viertel)) return 0;
            if (istIn(L, {8, 12, 18}) && !sieh(Achtel)) return 0;
            if (istIn(L, {4, 6, 9}) && !sieh(Sechzehntel)) return 0;
        }
    }
    // A bar with no note lines fails any must among entries 30 to 38.
    for (int m = 0; m < MerkmalAnzahl; ++m)
        if (k[MerkmalEintrag[m]] == Muss && !gesehen[m]) return 0;
    return 1;
}

int ScanTaktDatei(const std::string& path, std::span<const int> buttonStatus) {
    int nummer = 0;
    if (IstGesamtTaktName(path, nummer)) {
        // Numbers from 501 to 998 are refused along with those outside the collection.
        if ((nummer >= 501 && nummer <= 998) || nummer < 0 || nummer >= GesamtTaktAnzahl) return 0;
        SaveTyp::FetchTaktAusGesamtDatei(path);
        // Only a bar whose first line is the format line is checked.
        if (SaveTyp::Zeile[0] != SaveTyp::FormatZeile) return 0;
        return SaveTyp::PruefeTakt(buttonStatus);
    }

    if (!ApiClass::FileExists(path)) return 0;
    platform::TextStream datei;
    if (!datei.openRead(path, platform::TextEncoding::OneByte)) return 0;
    // A negative start index is treated as 0.
    if (SaveTyp::AktZeile < 0) SaveTyp::AktZeile = 0;
    // The line after the last one read is set empty, so at most 99 lines are read.
    while (!datei.eof() && SaveTyp::AktZeile < SaveTyp::MaxZeilen - 1) {
        SaveTyp::Zeile[SaveTyp::AktZeile] = datei.readLine();
        ++SaveTyp::AktZeile;
        if (SaveTyp::Zeile[0] != SaveTyp::FormatZeile) return 0;
    }
    // The guard keeps the clear inside the array when every slot was filled.
    if (SaveTyp::AktZeile < SaveTyp::MaxZeilen) SaveTyp::Zeile[SaveTyp::AktZeile].clear();
    datei.close();
    return SaveTyp::PruefeTakt(buttonStatus);
}
