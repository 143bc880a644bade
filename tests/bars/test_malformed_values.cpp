// Bar files with values no bar can have, through the real readers: taking a bar, the search check
// and a lesson step. The values are refused (the previous ones kept) or the line left out, the
// time base stays a usable whole, and every x of the laid-out bar is a finite number.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "bars/save_typ.h"
#include "bars/search_check.h"
#include "bars/user_folders_fixture.h"
#include "core/time_base.h"
#include "notation/position_grid.h"

namespace {

class MalformedValues : public testhilfe::MitOrdnern {
protected:
    // A bar file of four quarters in 4/4 at 61, with one line replaced or added.
    std::string takt(const std::string& metrum, const std::string& raster, const std::string& extraNote) {
        std::string text = "Format=zq-tb-v01\r\nMetrum=" + metrum + "\r\nRaster=" + raster + "\r\nGewicht=0|0|0|0\r\n";
        for (int p = 0; p < 96; p += 24) text += "Note=" + std::to_string(p) + "|1|24|1|0|1\r\n";
        if (!extraNote.empty()) text += "Note=" + extraNote + "\r\n";
        return schreibe(TaktPfad + "Takt2367.tkt", text);
    }
};

struct Fall {
    const char* was;
    const char* metrum;
    const char* raster;
    const char* note;  // an added Note line, or ""
    int zaehler, nenner;
    float tempo;
};

// Before each case the time base is 3/4 at 90; a refused value keeps that.
const Fall faelle[] = {
    {"a usable bar", "4|0|4", "24|61|0", "", 4, 4, 61},
    {"numerator * 96 wraps to 32", "4|0|44739243", "24|61|0", "", 3, 4, 61},
    {"largest numerator", "4|0|2147483647", "24|61|0", "", 3, 4, 61},
    {"negative numerator", "4|0|-4", "24|61|0", "", 3, 4, 61},
    {"denominator 0", "0|0|4", "24|61|0", "", 3, 4, 61},
    {"two-digit denominator", "16|0|4", "24|61|0", "", 3, 4, 61},
    {"bar longer than the grid", "4|0|9", "24|61|0", "", 3, 4, 61},
    {"largest tempo", "4|0|4", "24|2147483647|0", "", 4, 4, 90},
    {"tempo above the range", "4|0|4", "24|2001|0", "", 4, 4, 90},
    {"tempo 0", "4|0|4", "24|0|0", "", 4, 4, 90},
    {"negative tempo", "4|0|4", "24|-61|0", "", 4, 4, 90},
    {"negative note length", "4|0|4", "24|61|0", "12|1|-24|1|0|1", 4, 4, 61},
    {"largest note length", "4|0|4", "24|61|0", "12|1|2147483647|1|0|1", 4, 4, 61},
    {"smallest note length", "4|0|4", "24|61|0", "12|1|-2147483648|1|0|1", 4, 4, 61},
    {"note far outside the grid", "4|0|4", "24|61|0", "2147483647|1|24|1|0|1", 4, 4, 61},
    {"tie and staff line at their extremes", "4|0|4", "24|61|0", "12|1|12|-2147483648|2147483647|1", 4, 4, 61},
    {"two staves with a hostile lower note", "4|0|4", "24|61|1", "0|1|2147483647|1|1|2", 4, 4, 61},
};

void vorher() {
    Arrange(ZeitBasis.Zaehler) = 3, Arrange(ZeitBasis.Nenner) = 4, Arrange(ZeitBasis.Tempo) = 90, Arrange(ZeitBasis.ZweiTakte) = 0;
    ZeitBasisBerechnen();
}

void zeitBasisBrauchbar(const Fall& f) {
    EXPECT_EQ(ZeitBasis.Zaehler, f.zaehler);
    EXPECT_EQ(ZeitBasis.Nenner, f.nenner);
    EXPECT_EQ(ZeitBasis.Tempo, f.tempo);
    EXPECT_TRUE(std::isfinite(ZeitBasis.MsProTick) && ZeitBasis.MsProTick > 0) << ZeitBasis.MsProTick;
    EXPECT_EQ(ZeitBasis.MsProTakt, int(float(96 / f.nenner) * ZeitBasis.MsProTick * float(f.zaehler)));
    EXPECT_GE(TaktLaenge(), 1);
}

TEST_F(MalformedValues, TakingABarRefusesWhatItCannotUse) {
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        vorher();
        ASSERT_EQ(SaveTyp::LoadTaktFromKlartext(takt(f.metrum, f.raster, f.note)), 1);
        zeitBasisBrauchbar(f);
        for (int i = 0; i <= TaktLaenge() + 1; ++i) ASSERT_TRUE(std::isfinite(PosTyp::PosFeld[i].X)) << i;
        // The four quarters are there; a hostile added note is not.
        EXPECT_EQ(PosTyp::PosFeld[0].S_Lang[0], 24);
        EXPECT_EQ(PosTyp::PosFeld[72].S_Lang[0], 24);
        if (std::string(f.note).find("12|1|12|") == std::string::npos) {
            EXPECT_EQ(PosTyp::PosFeld[12].Belegt, 0);
        }
    }
}

TEST_F(MalformedValues, TheSearchCheckKeepsOnlyAUsableMetre) {
    std::array<int, 45> kriterien{};
    kriterien[41] = 1;  // numerator 2, 4 or 8
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        vorher();
        Arrange(SaveTyp::AktZeile) = 0;
        const int treffer = ScanTaktDatei(takt(f.metrum, f.raster, f.note), kriterien);
        EXPECT_EQ(ZeitBasis.Zaehler, f.zaehler);
        EXPECT_EQ(ZeitBasis.Nenner, f.nenner);
        // The criterion reads the numerator as written, whatever the denominator; 44739243 * 96
        // wraps to 32 in 32 bits and must not pass as 4/4 would.
        const std::string m = f.metrum;
        EXPECT_EQ(treffer, m == "4|0|4" || m == "0|0|4" ? 1 : 0);
    }
}

}  // namespace
