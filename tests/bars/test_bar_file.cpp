// Reading bars from ".tkt" files and from the built-in collection.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bars/bar_collection.h"
#include "bars/bar_file.h"
#include "bars/save_typ.h"
#include "core/time_base.h"
#include "notation/bar_fixture.h"
#include "notation/position_grid.h"
#include "settings/folders.h"

namespace fs = std::filesystem;
using testhilfe::grundzustand;

namespace {

const std::string probeTakt =
    "Format=zq-tb-v01\r\nMetrum=4|0|4\r\nRaster=24|61|0\r\nGewicht=36|0|0|0\r\n"
    "Note=0|1|24|1|0|1\r\nNote=24|1|24|1|0|1\r\nNote=48|1|24|1|0|1\r\nNote=72|1|24|1|0|1\r\n";

// Each test gets its own temporary folder, named with the process id, and grundzustand runs before
// it; TearDown removes the folder with all files a test wrote.
class BarFile : public ::testing::Test {
protected:
    void SetUp() override {
        grundzustand();
        ordner = fs::temp_directory_path() / ("bar_file_test_" + std::to_string(::getpid()));
        fs::create_directories(ordner);
    }
    void TearDown() override { fs::remove_all(ordner); }

    std::string schreibe(const std::string& name, const std::string& inhalt) {
        fs::path p = ordner / name;
        // Binary mode writes "\r\n" and single bytes such as 0xFC exactly as given, so the reader
        // sees the file bytes unchanged.
        std::ofstream(p, std::ios::binary) << inhalt;
        return p.string();
    }

    fs::path ordner;
};

// The built-in collection is loaded once for the whole suite; the archive path is set first so
// that LoadGesamtTakte reads the fixture files.
class Collection : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetzeArchivPfad(std::string(SOURCE_DIR) + "/tests/bars/fixtures/");
        LoadGesamtTakte();
    }
    void SetUp() override { grundzustand(); }
};

}  // namespace

// AktZeile counts the lines read, TaktName keeps only the file name without its folder, and the
// tempo comes from the second Raster field. 96 ticks at 2500/61 ms each is about 3934.4 ms,
// truncated to 3934.
TEST_F(BarFile, ReadsTheLinesAndTakesTheBar) {
    std::string pfad = schreibe("Mein Takt.tkt", probeTakt);
    ASSERT_EQ(SaveTyp::LoadTaktFromKlartext(pfad), 1);
    EXPECT_EQ(SaveTyp::AktZeile, 8);
    EXPECT_EQ(SaveTyp::Zeile[0], "Format=zq-tb-v01");
    EXPECT_EQ(SaveTyp::Zeile[7], "Note=72|1|24|1|0|1");
    EXPECT_EQ(SaveTyp::TaktName, "Mein Takt.tkt");
    EXPECT_EQ(ZeitBasis.Tempo, 61.0f);
    EXPECT_EQ(ZeitBasis.MsProTakt, 3934);
    EXPECT_EQ(PosTyp::PosFeld[72].S_Lang[0], 24);
    EXPECT_FALSE(BildElement::BildListe.empty());
}

// The first Metrum field is the denominator, so "3|0|4" gives Nenner 3.
TEST_F(BarFile, AcceptsLoneLineFeedsAndReadsOneBytePerCharacter) {
    std::string pfad = schreibe("lf.tkt", "Format=zq-tb-v01\nMetrum=3|0|4\nBemerkung=M\xfc" "ller\n");
    ASSERT_EQ(LadeTaktDatei(pfad), 1);
    EXPECT_EQ(SaveTyp::AktZeile, 3);
    EXPECT_EQ(ZeitBasis.Nenner, 3);
    EXPECT_EQ(SaveTyp::Zeile[2], "Bemerkung=M\xc3\xbcller");  // ISO-8859-1 held as UTF-8
}

// The first line must match exactly: case, a trailing blank and the version all count. Reading
// stops after that line, so Zeile[0] holds it while AktZeile stays 0. Nenner is set to 4 first so
// that a metre taken from the refused file would show.
TEST_F(BarFile, RefusesAFirstLineThatIsNotTheFormatTag) {
    for (const char* erste : {"format=zq-tb-v01", "Format=zq-tb-v01 ", "Format=zq-tb-v02", ""}) {
        std::string pfad = schreibe("falsch.tkt", std::string(erste) + "\r\nMetrum=3|0|4\r\nNote=0|1|24|1|0|1\r\n");
        Arrange(ZeitBasis.Nenner) = 4;
        EXPECT_EQ(LadeTaktDatei(pfad), 0) << erste;
        EXPECT_EQ(SaveTyp::AktZeile, 0) << erste;
        EXPECT_EQ(SaveTyp::Zeile[0], erste);
        EXPECT_TRUE(SaveTyp::Zeile[1].empty());
        EXPECT_EQ(ZeitBasis.Nenner, 4);  // the bar was not taken
        EXPECT_EQ(PosTyp::PosFeld[0].Belegt, 0);
    }
}

// A file with no lines is accepted without any format check and leaves zero lines.
TEST_F(BarFile, EmptyFileAndFormatLineAlone) {
    EXPECT_EQ(LadeTaktDatei(schreibe("leer.tkt", "")), 1);
    EXPECT_EQ(SaveTyp::AktZeile, 0);
    EXPECT_EQ(LadeTaktDatei(schreibe("kopf.tkt", "Format=zq-tb-v01\r\n")), 1);
    EXPECT_EQ(SaveTyp::AktZeile, 1);
}

TEST_F(BarFile, MissingFileAndWrongExtension) {
    EXPECT_EQ(LadeTaktDatei((ordner / "gibtsnicht.tkt").string()), 0);
    // 4 is the line count that SaveTyp::Reset leaves, which shows the bar was emptied.
    EXPECT_EQ(SaveTyp::AktZeile, 4);  // emptied before the file was looked for

    // The extension test is case-sensitive: ".TKT", no extension and ".txt" are all refused.
    std::string gross = schreibe("Gross.TKT", probeTakt);
    Arrange(SaveTyp::Zeile[5]) = "unverändert";
    EXPECT_EQ(SaveTyp::LoadTaktFromKlartext(gross), 0);
    EXPECT_EQ(SaveTyp::Zeile[5], "unverändert");  // refused before anything is emptied
    EXPECT_EQ(SaveTyp::LoadTaktFromKlartext(schreibe("ohne_endung", probeTakt)), 0);
    EXPECT_EQ(SaveTyp::LoadTaktFromKlartext(schreibe("Takt.txt", probeTakt)), 0);
}

// probeTakt has 8 lines, so line i of the file from index 8 on is "Leer=i" and index 99 is the
// last line kept out of 130.
TEST_F(BarFile, AFileOfMoreThanAHundredLinesKeepsTheFirstHundred) {
    std::string inhalt = probeTakt;
    for (int i = 8; i < 130; ++i) inhalt += "Leer=" + std::to_string(i) + "\r\n";
    ASSERT_EQ(LadeTaktDatei(schreibe("lang.tkt", inhalt)), 1);
    EXPECT_EQ(SaveTyp::AktZeile, 100);
    EXPECT_EQ(SaveTyp::Zeile[99], "Leer=99");
}

// Collection names are matched case-sensitively, so this lower-case name is read from the file on
// disk.
TEST_F(BarFile, LowerCaseCollectionLikeNameIsReadFromDisk) {
    std::string pfad = schreibe("takt0000005.tkt", probeTakt);
    EXPECT_EQ(LadeTaktDatei(pfad), 1);
    EXPECT_EQ(SaveTyp::TaktName, "takt0000005.tkt");
    EXPECT_EQ(SaveTyp::AktZeile, 8);
}

// Row n of GesamtTakte holds the lines of bar n. Row 351 starts with an empty line.
TEST_F(Collection, TableHoldsEachBarUnderItsNumber) {
    EXPECT_EQ(GesamtTakte[0][0], "Format=zq-tb-v01");  // lines before the first header
    EXPECT_EQ(GesamtTakte[1][4], "Note=0|1|24|1|0|1");
    EXPECT_EQ(GesamtTakte[1][8], "");  // the empty line that ends the bar is stored too
    EXPECT_EQ(GesamtTakte[123][1], "Metrum=8|0|6");
    EXPECT_EQ(GesamtTakte[999][11], "Note=168|1|24|1|0|1");
    EXPECT_EQ(GesamtTakte[351][0], "");
}

// The folder part of the path is ignored and the number may carry different counts of leading
// zeros. A line count of 0 means an empty row was taken; 4 is what Reset leaves when nothing is
// taken.
TEST_F(Collection, NamesAreFoundInAnyFolderAndNeverOnDisk) {
    struct Fall {
        const char* pfad;
        int ergebnis;
        int zeilen;
    };
    const Fall faelle[] = {
        {"Takt00001.tkt", 1, 8},
        {"Takt000001.tkt", 1, 8},
        {"/gibt/es/nicht/Takt0000999.tkt", 1, 12},
        {":tt1.zip/Takt0000123.tkt", 1, 6},
        {"Takt0000500.tkt", 0, 0},   // passes the number test, but has no lines
        {"Takt0000897.tkt", 0, 4},   // held by the collection, but refused by number
        {"Takt0000898.tkt", 0, 4},
        {"Takt0000501.tkt", 0, 4},
        {"Takt0000998.tkt", 0, 4},
        {"Takt00001234.tkt", 0, 4},  // past the table
        {"Takt00100.tkt", 0, 4},     // not a collection name: looked for on disk
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(SaveTyp::LoadTaktFromKlartext(f.pfad), f.ergebnis) << f.pfad;
        EXPECT_EQ(SaveTyp::AktZeile, f.zeilen) << f.pfad;
    }
}

// TaktLaenge 192 is 8 quarters of 24 ticks. Bar 999 has 12 lines, so Zeile[12] stays empty.
TEST_F(Collection, AdjustmentBarIsTakenWithItsMetreAndTempo) {
    ASSERT_EQ(LadeTaktDatei("Takt0000999.tkt"), 1);
    EXPECT_EQ(SaveTyp::TaktName, "Takt0000999.tkt");
    EXPECT_EQ(ZeitBasis.Zaehler, 8);
    EXPECT_EQ(ZeitBasis.Nenner, 4);
    EXPECT_EQ(ZeitBasis.Tempo, 80.0f);
    EXPECT_EQ(TaktLaenge(), 192);
    EXPECT_EQ(PosTyp::PosFeld[168].S_Lang[0], 24);
    EXPECT_TRUE(SaveTyp::Zeile[12].empty());
}

// FetchTaktAusGesamtDatei is called without Reset, so it only writes lines up to and including the
// first empty one. Bar 2 has 7 lines, and the empty line lands in Zeile[7].
TEST_F(Collection, FetchStopsAtTheFirstEmptyLine) {
    Arrange(SaveTyp::Zeile[9]) = "alt";
    SaveTyp::FetchTaktAusGesamtDatei("x/Takt00002.tkt");
    EXPECT_EQ(SaveTyp::AktZeile, 7);
    EXPECT_EQ(SaveTyp::Zeile[6], "Note=0|1|72|4|0|2");
    EXPECT_EQ(SaveTyp::Zeile[7], "");
    EXPECT_EQ(SaveTyp::Zeile[9], "alt");  // lines past the first empty one are not touched
}

// The table is loaded once and shared by the whole suite, so the test empties row 400 again at the
// end. The fetch caps the bar at 99 lines and still writes an empty line after them.
TEST_F(Collection, ABarOfNinetyNineLinesOrMoreEndsWithAnEmptyLine) {
    for (int i = 0; i < GesamtTaktZeilen; ++i) Arrange(GesamtTakte[400][i]) = i == 0 ? "Format=zq-tb-v01" : "X=" + std::to_string(i);
    SaveTyp::FetchTaktAusGesamtDatei("Takt0000400.tkt");
    EXPECT_EQ(SaveTyp::AktZeile, 99);
    EXPECT_EQ(SaveTyp::Zeile[98], "X=98");
    EXPECT_EQ(SaveTyp::Zeile[99], "");
    for (auto& z : Arrange(GesamtTakte[400])) z.clear();
}
