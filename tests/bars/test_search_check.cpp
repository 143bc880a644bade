// Checking bars against the search criteria of the preselection view.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "bars/bar_collection.h"
#include "bars/save_typ.h"
#include "bars/search_check.h"
#include "bars/user_folders_fixture.h"
#include "core/time_base.h"

namespace {

using Status = std::array<int, 45>;

// Criteria as entry -> value; every other entry 0 (don't care).
Status kriterien(std::initializer_list<std::pair<int, int>> eintraege) {
    // The array is value-initialised to zeros, so every entry not listed is 0; a later pair for
    // the same entry overwrites an earlier one.
    Status s{};
    for (auto [eintrag, wert] : eintraege) s[eintrag] = wert;
    return s;
}

int pruefe(const std::vector<std::string>& zeilen, const Status& status) {
    Arrange(SaveTyp::AktZeile) = 0;
    for (const std::string& z : zeilen) Arrange(SaveTyp::Zeile[Arrange(SaveTyp::AktZeile)++]) = z;
    return SaveTyp::PruefeTakt(status);
}

// Builds a bar text with the Metrum as given, zero weights and the third Raster field as the
// two-staff flag.
std::vector<std::string> takt(const std::string& metrum, int zweiSysteme, std::vector<std::string> noten) {
    std::vector<std::string> z = {SaveTyp::FormatZeile, "Metrum=" + metrum,
                                  "Raster=24|100|" + std::to_string(zweiSysteme), "Gewicht=0|0|0|0"};
    for (const std::string& n : noten) z.push_back("Note=" + n);
    return z;
}

class SearchCheck : public testhilfe::MitOrdnern {};

// Entries 30 to 38 stand for whole, half, quarter, eighth and sixteenth values, rests, triplets,
// dotted values and ties; 1 means must, 2 means must not, anything else is ignored. Lengths are in
// ticks of a 24-tick quarter: the dotted sixteenth is 9 (6 plus 3), the dotted quarter 36, the
// eighth triplet 8, and the half-triplet lengths 64 and 32 are two thirds of 96 and 48.
TEST_F(SearchCheck, NoteValueAndFeatureCriteria) {
    const auto viertel = takt("4|0|4", 0, {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|48|1|0|1"});
    const auto punktiert = takt("4|0|4", 0, {"0|1|9|1|0|1", "9|1|3|1|0|1", "12|1|36|1|0|1", "48|1|48|1|0|1"});
    // A second field of 2 marks a rest and a fifth field of 1 a tie, as the rest and tie cases
    // rely on.
    const auto pausen16 = takt("4|0|4", 0, {"0|2|6|7|0|1", "6|1|18|1|0|1", "24|1|72|1|1|1"});
    const auto triolen = takt("4|0|4", 0, {"0|1|8|1|0|1", "8|1|8|1|0|1", "16|1|8|1|0|1", "24|1|72|1|0|1"});
    const auto halbtriole = takt("4|0|4", 0, {"0|1|64|1|0|1", "64|1|32|1|0|1"});
    struct Fall {
        const char* name;
        const std::vector<std::string>* takt;
        Status status;
        int ergebnis;
    };
    const Fall faelle[] = {
        {"no criteria", &viertel, kriterien({}), 1},
        {"no criteria", &triolen, kriterien({}), 1},
        {"must sixteenths: dotted sixteenth", &punktiert, kriterien({{34, 1}}), 1},
        {"must sixteenths: sixteenth rest", &pausen16, kriterien({{34, 1}}), 1},
        {"must sixteenths: none", &viertel, kriterien({{34, 1}}), 0},
        {"no triplets: eighth triplets", &triolen, kriterien({{36, 2}}), 0},
        {"no triplets: whole and half triplet lengths", &halbtriole, kriterien({{36, 2}}), 0},
        {"no triplets: plain values", &viertel, kriterien({{36, 2}}), 1},
        {"must dotted: dotted quarter", &punktiert, kriterien({{37, 1}}), 1},
        {"must dotted: none", &viertel, kriterien({{37, 1}}), 0},
        {"must rests", &pausen16, kriterien({{35, 1}}), 1},
        {"no rests", &pausen16, kriterien({{35, 2}}), 0},
        {"must ties", &pausen16, kriterien({{38, 1}}), 1},
        {"must ties: none", &viertel, kriterien({{38, 1}}), 0},
        {"no ties", &pausen16, kriterien({{38, 2}}), 0},
        {"must whole: a half triplet 64 counts", &halbtriole, kriterien({{30, 1}}), 1},
        {"must half and quarter", &viertel, kriterien({{31, 1}, {32, 1}}), 1},
        {"must eighths: none", &viertel, kriterien({{33, 1}}), 0},
        {"no quarters", &viertel, kriterien({{32, 2}}), 0},
        {"no quarters: a dotted quarter is one", &punktiert, kriterien({{32, 2}}), 0},
        {"one must missing among several", &punktiert, kriterien({{37, 1}, {34, 1}, {30, 1}}), 0},
        {"any other value is don't care", &viertel, kriterien({{30, 3}, {33, -1}, {35, 7}}), 1},
    };
    for (const Fall& f : faelle) EXPECT_EQ(pruefe(*f.takt, f.status), f.ergebnis) << f.name;
}

// The Metrum line reads denominator, double-bar flag, numerator, so 8|0|6 is 6/8 and 4|1|8 is 8/4
// with a double bar; entries 39 to 43 test the double bar, two staves, a numerator of 2, 4 or 8,
// one of 3, 6 or 12, and a denominator of 8.
TEST_F(SearchCheck, MetreAndStaffCriteria) {
    const auto sechsAchtel = takt("8|0|6", 0, {"0|1|36|1|0|1", "36|1|36|1|0|1"});
    const auto doppelt = takt("4|1|8", 1, {"0|1|96|1|0|1", "96|1|96|1|0|1", "0|1|192|1|0|2"});
    // A numerator of 12 checks that a two-digit numerator counts among 3, 6 or 12.
    const auto zwoelf = takt("8|0|12", 0, {"0|1|36|1|0|1"});
    // Without Metrum and Raster lines every header criterion passes, even with all five set to
    // must.
    const std::vector<std::string> ohneKopf = {SaveTyp::FormatZeile, "Note=0|1|24|1|0|1"};
    struct Fall {
        const char* name;
        const std::vector<std::string>* takt;
        Status status;
        int ergebnis;
    };
    const Fall faelle[] = {
        {"6/8, no denominator 8", &sechsAchtel, kriterien({{43, 2}}), 0},
        {"6/8, must denominator 8", &sechsAchtel, kriterien({{43, 1}}), 1},
        {"6/8, must numerator 2, 4 or 8", &sechsAchtel, kriterien({{41, 1}}), 0},
        {"6/8, must numerator 3, 6 or 12", &sechsAchtel, kriterien({{42, 1}}), 1},
        {"12/8: two-digit numerator", &zwoelf, kriterien({{42, 1}}), 1},
        {"8/4 double bar, must double bar", &doppelt, kriterien({{39, 1}}), 1},
        {"8/4 double bar, no double bar", &doppelt, kriterien({{39, 2}}), 0},
        {"6/8, must double bar", &sechsAchtel, kriterien({{39, 1}}), 0},
        {"two staves, must", &doppelt, kriterien({{40, 1}}), 1},
        {"two staves, must not", &doppelt, kriterien({{40, 2}}), 0},
        {"one staff, must two", &sechsAchtel, kriterien({{40, 1}}), 0},
        {"8/4, no numerator 2, 4 or 8", &doppelt, kriterien({{41, 2}}), 0},
        // Header criteria are only tested where their line stands.
        {"no header lines", &ohneKopf, kriterien({{39, 1}, {40, 1}, {41, 1}, {42, 1}, {43, 1}}), 1},
    };
    for (const Fall& f : faelle) EXPECT_EQ(pruefe(*f.takt, f.status), f.ergebnis) << f.name;

    // Because of this, checking bars one after another changes the global timing state each time.
    pruefe(doppelt, kriterien({}));  // the header values stay set, as after taking the bar
    EXPECT_EQ(ZeitBasis.Nenner, 4);
    EXPECT_EQ(ZeitBasis.Zaehler, 8);
    EXPECT_EQ(ZeitBasis.ZweiTakte, 1);
    EXPECT_EQ(ZeitBasis.ZweiSysteme, 1);
}

// A Note line of only five fields counts for nothing, not even with the parts left from the tied
// rest parsed before: must-rests and must-ties fail, while must-quarter with no-rests passes on
// the second line alone.
TEST_F(SearchCheck, AMalformedNoteLineSaysNothingAboutTheBar) {
    // Parts of a rest parsed before, from another bar, must not count for this one.
    SaveTyp::ZerlegeNotenZeile("0|2|24|7|1|1");
    const auto kaputt = takt("4|0|4", 0, {"0|1|24|1|0", "24|1|24|1|0|1"});
    EXPECT_EQ(pruefe(kaputt, kriterien({{35, 1}})), 0);
    EXPECT_EQ(pruefe(kaputt, kriterien({{38, 1}})), 0);
    EXPECT_EQ(pruefe(kaputt, kriterien({{32, 1}, {35, 2}})), 1);
}

// Collection bars come from the fixture folder; numbers 501 to 998 are refused and bar 500 has no
// lines, so both fail even with no criteria, while 999 is read.
TEST_F(SearchCheck, ScanningCollectionBars) {
    SetzeArchivPfad(std::string(SOURCE_DIR) + "/tests/bars/fixtures/");
    LoadGesamtTakte();
    struct Fall {
        const char* name;
        Status status;
        int ergebnis;
    };
    const Fall faelle[] = {
        {"Takt0000123.tkt", kriterien({{42, 1}}), 1},  // 6/8 dotted quarters
        {"Takt0000123.tkt", kriterien({{43, 2}}), 0},
        {"Takt00001.tkt", kriterien({{32, 1}}), 1},
        {"Takt0000897.tkt", kriterien({}), 0},  // the refused range 501 to 998
        {"Takt0000998.tkt", kriterien({}), 0},
        {"Takt0000500.tkt", kriterien({}), 0},  // no lines
        {"Takt0000999.tkt", kriterien({}), 1},
    };
    for (const Fall& f : faelle) {
        // AktZeile and the two-staff flag are cleared before each scan so nothing from the bar
        // scanned before is judged with this one.
        Arrange(SaveTyp::AktZeile) = 0;
        Arrange(ZeitBasis.ZweiSysteme) = 0;
        EXPECT_EQ(ScanTaktDatei(TaktPfad + f.name, f.status), f.ergebnis) << f.name;
    }
    ScanTaktDatei(TaktPfad + "Takt0000123.tkt", kriterien({}));
    EXPECT_EQ(SaveTyp::Zeile[1], "Metrum=8|0|6");  // the bar text holds the bar tested last
}

// A user bar file is read into the bar text, replacing the line that was there and clearing the
// slot after its last line; a missing file, or one whose format line differs only in letter case,
// fails.
TEST_F(SearchCheck, ScanningUserBarFiles) {
    const std::string gut = schreibe(TaktPfad + "Takt2361.tkt", testhilfe::taktDatei(4, 0, 3, 90));
    Arrange(SaveTyp::Zeile[3]) = "alt";
    Arrange(SaveTyp::AktZeile) = 0;
    EXPECT_EQ(ScanTaktDatei(gut, kriterien({{32, 1}})), 1);
    EXPECT_EQ(SaveTyp::AktZeile, 7);
    EXPECT_EQ(SaveTyp::Zeile[3], "Gewicht=0|0|0|0");
    EXPECT_EQ(SaveTyp::Zeile[7], "");
    EXPECT_EQ(ZeitBasis.Zaehler, 3);

    Arrange(SaveTyp::AktZeile) = 0;
    EXPECT_EQ(ScanTaktDatei(TaktPfad + "Takt2362.tkt", kriterien({})), 0);  // missing
    Arrange(SaveTyp::AktZeile) = 0;
    const std::string falsch = schreibe(TaktPfad + "falsch.tkt", "format=zq-tb-v01\r\nNote=0|1|24|1|0|1\r\n");
    EXPECT_EQ(ScanTaktDatei(falsch, kriterien({})), 0);

    // A file of more lines than the bar text holds keeps the line after the last one read free.
    std::string lang = testhilfe::taktDatei(4, 0, 4, 90);
    // 150 rest lines overflow the bar text; reading stops one short of MaxZeilen and the lines
    // read still satisfy must-rests.
    for (int i = 0; i < 150; ++i) lang += "Note=0|2|6|7|0|1\r\n";
    Arrange(SaveTyp::AktZeile) = 0;
    EXPECT_EQ(ScanTaktDatei(schreibe(TaktPfad + "lang.tkt", lang), kriterien({{35, 1}})), 1);
    EXPECT_EQ(SaveTyp::AktZeile, SaveTyp::MaxZeilen - 1);
    EXPECT_EQ(SaveTyp::Zeile[SaveTyp::MaxZeilen - 1], "");
}

// An empty criteria array and one of only three entries both pass; the second check runs on an
// empty bar text since AktZeile is 0.
TEST_F(SearchCheck, ShortCriteriaListsAreDontCare) {
    const auto viertel = takt("8|1|6", 1, {"0|2|24|1|1|1"});
    const int wenige[3] = {1, 1, 1};
    EXPECT_EQ(pruefe(viertel, {}), 1);
    Arrange(SaveTyp::AktZeile) = 0;
    EXPECT_EQ(SaveTyp::PruefeTakt(wenige), 1);
}

}  // namespace
