// The lines of a bar: key and value, Note line parts, the two-staff test, emptying the bar.
#include <gtest/gtest.h>

#include "bars/save_typ.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "notation/bar_fixture.h"
#include "notation/position_grid.h"
#include "sound/sound_queue.h"

using testhilfe::grundzustand;

// If there is no "=", the key is empty and the value is the whole line.
TEST(BarText, KeyAndValueSplitAtTheFirstEquals) {
    struct Fall {
        const char* zeile;
        const char* key;
        const char* wert;
    };
    const Fall faelle[] = {
        {"Note=0|1|24|1|0|1", "Note", "0|1|24|1|0|1"},
        {"Metrum=4|0|4", "Metrum", "4|0|4"},
        {"a=b=c", "a", "b=c"},
        {"=wert", "", "wert"},
        {"Key=", "Key", ""},
        {"ohne Gleichheitszeichen", "", "ohne Gleichheitszeichen"},
        {"", "", ""},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(SaveTyp::LinkerTeil(f.zeile), f.key) << f.zeile;
        EXPECT_EQ(SaveTyp::TrenneWert(f.zeile), f.wert) << f.zeile;
    }
}

// The six fields go in order to locPos, AlsPause, locLang, locNote, locHalteBogen and locSystem,
// and a successful split returns 0.
TEST(BarText, NoteValueOfSixFieldsSetsTheParts) {
    EXPECT_EQ(SaveTyp::ZerlegeNotenZeile("12|2|6|7|1|2"), 0);
    EXPECT_EQ(SaveTyp::locPos, 12);
    EXPECT_EQ(SaveTyp::AlsPause, 2);
    EXPECT_EQ(SaveTyp::locLang, 6);
    EXPECT_EQ(SaveTyp::locNote, 7);
    EXPECT_EQ(SaveTyp::locHalteBogen, 1);
    EXPECT_EQ(SaveTyp::locSystem, 2);
    // A field without digits reads as 0, leading blanks and signs as integers do.
    EXPECT_EQ(SaveTyp::ZerlegeNotenZeile(" 5|x|-2||1|1"), 0);
    EXPECT_EQ(SaveTyp::locPos, 5);
    EXPECT_EQ(SaveTyp::AlsPause, 0);
    EXPECT_EQ(SaveTyp::locLang, -2);
    EXPECT_EQ(SaveTyp::locNote, 0);
}

// Any field count other than six returns 1 and leaves the loc values from the last good split. A
// trailing "|" gives seven fields. Teil still holds the fields of the refused split.
TEST(BarText, MalformedNoteValueLeavesThePreviousParts) {
    ASSERT_EQ(SaveTyp::ZerlegeNotenZeile("24|1|12|3|0|1"), 0);
    for (const char* wert : {"0|1|24|1|0", "0|1|24|1|0|1|", "", "0|1|24|1|0|1|2"}) {
        EXPECT_EQ(SaveTyp::ZerlegeNotenZeile(wert), 1) << wert;
        EXPECT_EQ(SaveTyp::locPos, 24) << wert;
        EXPECT_EQ(SaveTyp::locLang, 12) << wert;
        EXPECT_EQ(SaveTyp::locSystem, 1) << wert;
    }
    EXPECT_EQ(SaveTyp::Teil.size(), 7u);  // the fields of the last split are still there
}

// SindZweiSysteme returns 1 once a Note line with staff 2 is found among the first AktZeile lines.
// It stops at the first Note line without six fields, and it skips other keys even when their
// value looks like a Note value.
TEST(BarText, TwoStaffTestLooksAtNoteLinesUpToTheFirstMalformedOne) {
    grundzustand();
    struct Fall {
        std::vector<std::string> zeilen;
        int erwartet;
    };
    const Fall faelle[] = {
        {{"Format=zq-tb-v01", "Raster=24|61|1", "Note=0|1|24|1|0|1"}, 0},  // the header does not count
        {{"Format=zq-tb-v01", "Note=0|1|24|1|0|1", "Note=0|1|24|1|0|2"}, 1},
        {{"Format=zq-tb-v01", "Note=0|1|24|1|0", "Note=0|1|24|1|0|2"}, 0},
        {{"Bemerkung=0|1|24|1|0|2", "Note=0|1|24|1|0|1"}, 0},
        {{}, 0},
    };
    for (const Fall& f : faelle) {
        Arrange(SaveTyp::AktZeile) = 0;
        // Each line is stored at AktZeile, which is then advanced, so AktZeile ends as the count
        // of lines to look at.
        for (const std::string& z : f.zeilen) Arrange(SaveTyp::Zeile[Arrange(SaveTyp::AktZeile)++]) = z;
        EXPECT_EQ(SaveTyp::SindZweiSysteme(), f.erwartet) << (f.zeilen.empty() ? "" : f.zeilen.back());
    }
    // Lines past AktZeile are not looked at.
    Arrange(SaveTyp::Zeile[0]) = "Note=0|1|24|1|0|1";
    Arrange(SaveTyp::Zeile[1]) = "Note=0|1|24|1|0|2";
    Arrange(SaveTyp::AktZeile) = 1;
    EXPECT_EQ(SaveTyp::SindZweiSysteme(), 0);
}

// Reset leaves AktZeile at 4, empties every line, clears the position grid and sets ZweiSysteme
// back to 0.
TEST(BarText, ResetEmptiesLinesGridAndStaffCount) {
    grundzustand();
    testhilfe::nimmTakt("4|0|4", 24, 1, {"0|1|24|1|0|1", "0|1|96|1|0|2"});
    ASSERT_EQ(ZeitBasis.ZweiSysteme, 1);
    ASSERT_EQ(PosTyp::PosFeld[0].Belegt, 1);
    SaveTyp::Reset();
    EXPECT_EQ(SaveTyp::AktZeile, 4);
    EXPECT_EQ(ZeitBasis.ZweiSysteme, 0);
    for (const std::string& z : SaveTyp::Zeile) EXPECT_TRUE(z.empty());
    EXPECT_EQ(PosTyp::PosFeld[0].Belegt, 0);
    EXPECT_EQ(PosTyp::PosFeld[0].S_Lang[0], 0);
}

// Reset drops the queued tones only while Lauf.SpielLaeuft is set.
TEST(BarText, ResetDuringARunDropsTheQueuedTones) {
    grundzustand();
    SoundTyp::ResetListe(SoundUhr(), 1);
    SoundTyp::AddSound(500, 60, 1, 100, 200, 0);
    SaveTyp::Reset();
    EXPECT_EQ(SoundTyp::SoundListe.size(), 1u);  // no run: the queue is not touched

    Arrange(Lauf.SpielLaeuft) = 1;
    SaveTyp::Reset();
    Arrange(Lauf.SpielLaeuft) = 0;
    EXPECT_TRUE(SoundTyp::SoundListe.empty());
}
