// Saving the bar text as a bar file, under a chosen name or the next free user-bar number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bars/action_io.h"
#include "bars/save_typ.h"
#include "bars/user_folders_fixture.h"
#include "settings/ini_store.h"

namespace fs = std::filesystem;

namespace {

// Every test starts from a six-line bar text: the header, one whole note on the upper staff and a
// remark holding UTF-8 bytes, so a saved file has known contents to compare byte for byte.
class SaveBar : public testhilfe::MitOrdnern {
protected:
    void SetUp() override {
        MitOrdnern::SetUp();
        Arrange(SaveTyp::AktZeile) = 0;
        for (const char* z : {"Format=zq-tb-v01", "Metrum=4|0|4", "Raster=24|61|0", "Gewicht=16|0|0|0",
                              "Note=0|1|96|1|0|1", "Bemerkung=Gr\xc3\xbc\xc3\x9f" "e"})
            Arrange(SaveTyp::Zeile[Arrange(SaveTyp::AktZeile)++]) = z;
    }

    // An empty value here makes the free-number search start at 0, as the FreeNumbers case with an
    // empty setting shows.
    void setzeNummer(const std::string& wert) { IniClass::Schreiben("", "Takte", "LastFreeFileNumber", wert); }
    int nummer() {
        IniClass::UpdateIniFile("");  // read the settings file as it stands on disk
        return IniClass::Value("", "Takte", "LastFreeFileNumber");
    }
    // User bars are named Takt236 followed by the plain number, so 301 gives Takt236301.tkt and 12
    // gives Takt23612.tkt.
    std::string benutzerTakt(int n) { return TaktPfad + "Takt236" + std::to_string(n) + ".tkt"; }

    // Runs the save action with a requester that answers antwort, and records what it proposed.
    void speichere(std::string& aktDatei, const std::string& antwort) {
        // The answer decides the save: an empty answer cancels, one containing auto takes a free
        // number, and any other is the target path.
        SaveTyp::SaveTaktKlarText(aktDatei, [&](const std::string& vorschlag) {
            vorschlaege.push_back(vorschlag);
            // The status is taken while the requester is open, so the hint shown before the user
            // answers can be checked.
            statusBeimFragen = LetzterStatus();
            return antwort;
        });
    }

    std::vector<std::string> vorschlaege;
    std::string statusBeimFragen;
};

// The search starts at the stored number, clamps values below 0 to 0, skips numbers whose file
// exists and gives up after 1000; with 301 stored and files 301 and 302 present it returns
// Takt236303.tkt.
TEST_F(SaveBar, FreeNumbers) {
    struct Fall {
        const char* einstellung;
        std::vector<int> vorhanden;
        int gefunden;  // -1: none
    };
    const Fall faelle[] = {
        {"301", {}, 301},
        {"301", {301, 302}, 303},
        {"301", {300, 302}, 301},
        {"", {0}, 1},             // missing setting reads 0
        {"-7", {}, 0},            // user bars are numbered from 0
        {"999", {999, 1000}, -1},  // every number up to 1000 taken
        {"1001", {}, -1},
    };
    for (const Fall& f : faelle) {
        // The folder is emptied for each case so files written for one case do not block numbers
        // in the next.
        fs::remove_all(TaktPfad);
        fs::create_directories(TaktPfad);
        for (int n : f.vorhanden) schreibe(benutzerTakt(n), "Format=zq-tb-v01\r\n");
        setzeNummer(f.einstellung);
        const std::string pfad = SaveTyp::FindFreeFileName();
        if (f.gefunden < 0) {
            EXPECT_EQ(pfad, "") << f.einstellung;
        } else {
            EXPECT_EQ(pfad, benutzerTakt(f.gefunden)) << f.einstellung;
            EXPECT_EQ(SaveTyp::LastFreeNumber, f.gefunden);
            EXPECT_EQ(nummer(), f.gefunden) << "written to the settings file at once";
        }
    }
}

TEST_F(SaveBar, AutoSavesTakeTheNextFreeNumbers) {
    setzeNummer("301");
    std::string aktDatei;
    speichere(aktDatei, "AUTO");
    EXPECT_TRUE(fs::exists(benutzerTakt(301)));
    EXPECT_EQ(nummer(), 302);
    EXPECT_EQ(aktDatei, TaktPfad + "AUTO.TKT");  // the next save proposes AUTO again
    EXPECT_EQ(LetzterStatus(), "'" + benutzerTakt(301) + "' gespeichert!");

    speichere(aktDatei, aktDatei);
    EXPECT_TRUE(fs::exists(benutzerTakt(302)));
    EXPECT_EQ(nummer(), 303);

    // With 303 and 304 taken the save lands on 305 and the stored number jumps to 306.
    schreibe(benutzerTakt(303), "x");
    schreibe(benutzerTakt(304), "x");
    speichere(aktDatei, "AUTO");
    EXPECT_TRUE(fs::exists(benutzerTakt(305)));
    EXPECT_EQ(nummer(), 306);
}

// The answer is matched without regard to letter case anywhere in its text, so even a folder named
// autos makes an auto save and the named path is not created.
TEST_F(SaveBar, AnyAnswerContainingAutoInAnyCaseIsAnAutoSave) {
    for (const std::string& antwort : std::vector<std::string>{"auto.tkt", "Auto", ordner / "autos/Mein Takt.tkt", "/x/AUTO.TKT"}) {
        setzeNummer("7");
        std::string aktDatei;
        speichere(aktDatei, antwort);
        EXPECT_TRUE(fs::exists(benutzerTakt(7))) << antwort;
        EXPECT_FALSE(fs::exists(antwort)) << antwort;
        fs::remove(benutzerTakt(7));
    }
}

TEST_F(SaveBar, ANamedSaveWritesTheTextAsItStands) {
    std::string aktDatei = ordner / "Lektion.RHL";
    const std::string ziel = ordner / "Mein Takt.tkt";
    speichere(aktDatei, ziel);
    EXPECT_EQ(vorschlaege, std::vector<std::string>{""});  // not a bar file: no proposal
    EXPECT_EQ(statusBeimFragen, "Aktion jetzt Einzeltakt speichern. Mit der Auswahl von 'AUTO.TKT' wird die "
                                "nächste freie Nummer vergeben)");
    EXPECT_EQ(aktDatei, ziel);
    EXPECT_EQ(LetzterStatus(), "'" + ziel + "' gespeichert!");
    // The file has CRLF line ends and the remark is written with one byte per letter, not as the
    // UTF-8 bytes held in the bar text.
    EXPECT_EQ(fixture::readBytes(ziel),
              "Format=zq-tb-v01\r\nMetrum=4|0|4\r\nRaster=24|61|0\r\nGewicht=16|0|0|0\r\nNote=0|1|96|1|0|1\r\n"
              "Bemerkung=Gr\xfc\xdf" "e\r\n");

    // Saved again: the bar's own name is proposed, in any letter case of the extension.
    aktDatei = ordner / "Anders.TkT";
    speichere(aktDatei, ziel);
    EXPECT_EQ(vorschlaege.back(), ordner / "Anders.TkT");
}

TEST_F(SaveBar, NothingIsWrittenWhenTheUserCancelsOrNoNumberIsFree) {
    std::string aktDatei = ordner / "alt.tkt";
    // An empty answer cancels: aktDatei is cleared and the bar folder stays empty.
    speichere(aktDatei, "");
    EXPECT_EQ(aktDatei, "");
    EXPECT_EQ(LetzterStatus(), "Takt wurde nicht gespeichert!");
    EXPECT_TRUE(fs::is_empty(TaktPfad));

    // With 1001 stored no number is free: nothing is written and the number stays, yet aktDatei
    // still becomes AUTO.TKT.
    setzeNummer("1001");
    speichere(aktDatei, "AUTO");
    EXPECT_EQ(LetzterStatus(), "Takt wurde nicht gespeichert!");
    EXPECT_TRUE(fs::is_empty(TaktPfad));
    EXPECT_EQ(aktDatei, TaktPfad + "AUTO.TKT");
    EXPECT_EQ(nummer(), 1001);
}

// A write into a folder that does not exist fails, and the status names the path with the
// not-saved message.
TEST_F(SaveBar, AFailedWriteIsNotReportedAsSaved) {
    std::string aktDatei;
    speichere(aktDatei, ordner / "gibt/es/nicht/x.tkt");
    EXPECT_EQ(LetzterStatus(), "'" + ordner / "gibt/es/nicht/x.tkt" + "' wurde nicht gespeichert!");

    // An AUTO save that cannot be written does not use up its number.
    setzeNummer("12");
    // Removing the bar folder makes the auto save fail after its number was chosen; the stored
    // number must stay 12.
    fs::remove_all(TaktPfad);
    speichere(aktDatei, "AUTO");
    EXPECT_EQ(LetzterStatus(), "'" + TaktPfad + "Takt23612.tkt' wurde nicht gespeichert!");
    EXPECT_EQ(nummer(), 12);
    EXPECT_EQ(aktDatei, TaktPfad + "AUTO.TKT");
}

}  // namespace
