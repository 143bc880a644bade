// Editing the Note lines of the bar text: append, change, remove, measure, scan and select.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bars/save_typ.h"
#include "core/time_base.h"
#include "notation/bar_fixture.h"
#include "notation/editor_selection.h"
#include "notation/position_grid.h"
#include "notation/sheet_geometry.h"

using testhilfe::grundzustand;

namespace {

class NoteLineEditing : public ::testing::Test {
protected:
    void SetUp() override { grundzustand(); }

    // Header lines and then the given Note values (P|K|L|H|B|S), as the editor leaves them.
    void text(const std::vector<std::string>& noten) {
        SaveTyp::Reset();
        Arrange(SaveTyp::Zeile[0]) = SaveTyp::FormatZeile;
        Arrange(SaveTyp::Zeile[1]) = "Metrum=4|0|4";
        Arrange(SaveTyp::Zeile[2]) = "Raster=24|100|1";
        Arrange(SaveTyp::Zeile[3]) = "Gewicht=0|0|0|0";
        Arrange(SaveTyp::AktZeile) = 4;
        for (const std::string& n : noten) Arrange(SaveTyp::Zeile[Arrange(SaveTyp::AktZeile)++]) = "Note=" + n;
    }

    std::vector<std::string> noten() const {
        std::vector<std::string> out;
        for (int i = 4; i < SaveTyp::AktZeile; ++i) out.push_back(SaveTyp::TrenneWert(SaveTyp::Zeile[i]));
        return out;
    }

    void waehle(int zeile) {
        SaveTyp::ZerlegeNotenZeile(SaveTyp::TrenneWert(SaveTyp::Zeile[zeile]));
        Arrange(EditorPos) = SaveTyp::locPos;
        Arrange(EditorSystem) = SaveTyp::locSystem;
        Arrange(EditorZeile) = zeile;
    }
};

TEST_F(NoteLineEditing, AppendingToAFreshTextClearsItAndWritesTheHeaderFirst) {
    Arrange(SaveTyp::AktZeile) = 0;
    Arrange(SaveTyp::Zeile[7]) = "Note=99|1|24|1|0|1";  // left over from an earlier bar
    Arrange(ZeitBasis.Nenner) = 4, Arrange(ZeitBasis.Zaehler) = 3, Arrange(ZeitBasis.Tempo) = 90.5f, Arrange(ZeitBasis.Raster) = 24;
    SaveTyp::AddZeile(0, 1, 24, 1, 0, 1);
    EXPECT_EQ(SaveTyp::AktZeile, 5);
    EXPECT_EQ(SaveTyp::Zeile[0], "Format=zq-tb-v01");
    EXPECT_EQ(SaveTyp::Zeile[1], "Metrum=4|0|3");
    EXPECT_EQ(SaveTyp::Zeile[2], "Raster=24|90|0");
    EXPECT_EQ(SaveTyp::Zeile[4], "Note=0|1|24|1|0|1");
    EXPECT_EQ(SaveTyp::Zeile[7], "");
}

TEST_F(NoteLineEditing, TheWeightsWrittenOnAppendDoNotCountTheNewNote) {
    Arrange(SaveTyp::AktZeile) = 0;
    for (int p = 0; p < 96; p += 24) SaveTyp::AddZeile(p, 1, 24, 1, 0, 1);
    SaveTyp::AddZeile(96, 1, 24, 1, 0, 1);  // the fifth note
    EXPECT_EQ(SaveTyp::Zeile[3], "Gewicht=38|0|0|0");  // four quarter notes
    EXPECT_EQ(SaveTyp::AktZeile, 9);
}

TEST_F(NoteLineEditing, TheLowerStaffMakesTwoStavesAndRemovingItDoesNotUndoThat) {
    Arrange(SaveTyp::AktZeile) = 0;
    SaveTyp::AddZeile(0, 1, 96, 1, 0, 2);
    EXPECT_EQ(ZeitBasis.ZweiSysteme, 1);
    EXPECT_EQ(SaveTyp::Zeile[2], "Raster=24|61|1");
    EXPECT_EQ(SaveTyp::RemoveLastZeile(), 96);
    EXPECT_EQ(ZeitBasis.ZweiSysteme, 1);
}

TEST_F(NoteLineEditing, AFullTextTakesNoFurtherLine) {
    text({});
    for (int i = 4; i < SaveTyp::MaxZeilen; ++i) Arrange(SaveTyp::Zeile[i]) = "Note=0|1|4|1|0|1";
    Arrange(SaveTyp::AktZeile) = SaveTyp::MaxZeilen;
    SaveTyp::AddZeile(0, 1, 24, 1, 0, 2);
    EXPECT_EQ(SaveTyp::AktZeile, SaveTyp::MaxZeilen);
    EXPECT_EQ(SaveTyp::Zeile[99], "Note=0|1|4|1|0|1");
    EXPECT_EQ(ZeitBasis.ZweiSysteme, 0);
    EXPECT_EQ(SaveTyp::Zeile[3], "Gewicht=0|0|0|0");
}

TEST_F(NoteLineEditing, LengthOfAStaff) {
    Arrange(SaveTyp::AktZeile) = 0;
    EXPECT_EQ(SaveTyp::NenneAktTaktLaenge(0), 0);  // empty text
    text({"0|1|24|1|0|1", "24|2|12|7|0|1", "0|1|48|3|0|2", "36|1|8|1|0", "36|1|18|1|0|1"});
    EXPECT_EQ(SaveTyp::NenneAktTaktLaenge(0), 54);  // the malformed line counts nothing
    EXPECT_EQ(SaveTyp::NenneAktTaktLaenge(1), 48);
    text({"0|1|24|1|0|1"});
    EXPECT_EQ(SaveTyp::NenneAktTaktLaenge(1), 0);  // one-staff bar
}

TEST_F(NoteLineEditing, ChangingALengthMovesTheLaterNotesOfItsStaffOnly) {
    text({"0|1|24|1|0|1", "24|1|24|1|0|1", "0|1|48|2|0|2", "48|1|24|1|0|1", "48|1|48|2|0|2", "72|1|24|1|0|1"});
    waehle(5);  // the quarter at tick 24 of staff 1
    SaveTyp::AendereZeile(3, 1, 1, 12);
    EXPECT_EQ(noten(), (std::vector<std::string>{"0|1|24|1|0|1", "24|1|12|3|1|1", "0|1|48|2|0|2", "36|1|24|1|0|1",
                                                 "48|1|48|2|0|2", "60|1|24|1|0|1"}));
    // The bar was taken again.
    EXPECT_EQ(PosTyp::PosFeld[36].S_Lang[0], 24);
    EXPECT_EQ(PosTyp::PosFeld[60].S_Lang[0], 24);
    EXPECT_EQ(PosTyp::PosFeld[72].Belegt, 0);

    waehle(4);  // same length: only the line itself changes
    SaveTyp::AendereZeile(1, 2, 0, 24);
    EXPECT_EQ(noten()[0], "0|2|24|1|0|1");
    EXPECT_EQ(noten()[3], "36|1|24|1|0|1");
}

TEST_F(NoteLineEditing, RemovingTheSelectedNoteClosesTheGapOfItsStaff) {
    text({"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|24|1|0|2", "48|1|24|1|0|1", "72|1|24|1|0|1"});
    waehle(5);
    EXPECT_EQ(SaveTyp::RemoveEineZeile(), 24);
    EXPECT_EQ(noten(), (std::vector<std::string>{"0|1|24|1|0|1", "48|1|24|1|0|2", "24|1|24|1|0|1", "48|1|24|1|0|1"}));
    EXPECT_EQ(SaveTyp::AktZeile, 8);
    EXPECT_EQ(SaveTyp::Zeile[8], "");
}

TEST_F(NoteLineEditing, EditsWithoutAUsableSelectionChangeNothing) {
    const std::vector<std::string> vorher = {"0|1|24|1|0|1", "24|1|24|1|0|1"};
    for (int zeile : {-1, 1, 6, 60}) {
        text(vorher);
        Arrange(EditorPos) = zeile < 0 ? -1 : 0;
        Arrange(EditorZeile) = zeile;
        EXPECT_EQ(SaveTyp::RemoveEineZeile(), 0) << zeile;
        SaveTyp::AendereZeile(1, 1, 0, 48);
        EXPECT_EQ(noten(), vorher) << zeile;
        EXPECT_EQ(SaveTyp::AktZeile, 6) << zeile;
    }
}

TEST_F(NoteLineEditing, RemovingTheLastLine) {
    text({"0|1|24|1|0|1", "0|1|12|1|0|2"});
    EXPECT_EQ(SaveTyp::RemoveLastZeile(), 12);  // the lower staff's line, whatever staff is edited
    EXPECT_EQ(noten(), (std::vector<std::string>{"0|1|24|1|0|1"}));

    for (const char* letzte : {"Gewicht=0|0|0|0", "Note=0|1|24|1|0", "Bemerkung=1|2|3|4|5|6"}) {
        text({"0|1|24|1|0|1"});
        Arrange(SaveTyp::Zeile[Arrange(SaveTyp::AktZeile)++]) = letzte;
        EXPECT_EQ(SaveTyp::RemoveLastZeile(), 0) << letzte;
        EXPECT_EQ(SaveTyp::AktZeile, 6) << letzte;
    }
    text({});
    Arrange(SaveTyp::AktZeile) = 0;
    EXPECT_EQ(SaveTyp::RemoveLastZeile(), 0);
}

TEST_F(NoteLineEditing, ScanningForNeighboursOfTheSameStaff) {
    // Index:        4               5               6               7               8
    text({"0|1|24|1|0|1", "0|1|48|2|0|2", "24|1|12|3|0|1", "48|1|48|4|0|2", "36|1|12|5|0|1"});
    struct Fall {
        int auswahl;  // selected line, -1 none (then the last line is the reference)
        int richtung;
        int note;     // staff line of the line found, -1 none
    };
    const Fall faelle[] = {
        {-1, 1, -1},  // no selection: no next line
        {8, 1, -1},   // the last line has no next line
        {4, -1, -1},  // nothing before the first Note line
        {6, -1, 1},   // previous of staff 1 skips the lower staff's line
        {7, -1, 2},
        {-1, -1, 3},  // from the last line, staff 1
        {4, 1, 3},
        {5, 1, 4},
        {7, 1, -1},   // no later lower-staff line
        {6, 0, 3},    // the reference itself
        {-1, 0, 5},
    };
    for (const Fall& f : faelle) {
        Arrange(EditorPos) = -1;
        Arrange(EditorZeile) = -1;
        if (f.auswahl >= 0) waehle(f.auswahl);
        SaveTyp::ScanZeile(f.richtung);
        EXPECT_EQ(SaveTyp::locNote, f.note) << f.auswahl << " " << f.richtung;
    }
    Arrange(SaveTyp::Zeile[8]) = "Gewicht=0|0|0|0";  // a reference that is no Note line
    Arrange(EditorPos) = -1;
    SaveTyp::ScanZeile(0);
    EXPECT_EQ(SaveTyp::locNote, -1);
}

TEST_F(NoteLineEditing, SelectingTheNearestNoteOnTheStaffUnderThePointer) {
    SetzeZoom(8);  // upper staff above y 176, lower below y 200
    text({"0|1|24|1|0|1", "24|1|24|2|0|1", "24|1|24|3|0|2", "72|1|24|4|0|2"});
    struct Fall {
        int slot, y;
        int zeile;  // line selected, -1 none
    };
    const Fall faelle[] = {
        {24, 175, 5}, {24, 176, -1}, {24, 200, -1}, {24, 201, 6},
        {31, 175, 5},   // 7 ticks away
        {32, 175, -1},  // 8 ticks away
        {79, 300, 7},
    };
    for (const Fall& f : faelle) {
        Arrange(EditorPos) = 5;
        int ergebnis = SaveTyp::WelcheNoteIstNahe(f.slot, f.y);
        EXPECT_EQ(EditorZeile, f.zeile) << f.slot << " " << f.y;
        if (f.zeile >= 0) {
            EXPECT_EQ(ergebnis, f.zeile);
            SaveTyp::ZerlegeNotenZeile(SaveTyp::TrenneWert(SaveTyp::Zeile[f.zeile]));
            EXPECT_EQ(EditorPos, SaveTyp::locPos);
            EXPECT_EQ(EditorSystem, SaveTyp::locSystem);
        } else {
            EXPECT_EQ(EditorPos, -1);
            EXPECT_EQ(EditorSystem, -1);
        }
    }
    EXPECT_EQ(SaveTyp::WelcheNoteIstNahe(40, 175), 5);  // too far, yet the nearest line's index
    EXPECT_EQ(SaveTyp::WelcheNoteIstNahe(40, 190), 0);  // no candidate at all

    text({"0|1|6|1|0|1", "6|1|6|2|0|1", "12|1|6|3|0|1"});
    EXPECT_EQ(SaveTyp::WelcheNoteIstNahe(9, 100), 5);  // equal distances: the earlier line wins
}

}  // namespace
