// Drum pattern files: reading them into the current pattern and writing the pattern back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bars/action_io.h"
#include "bars/drum_pattern.h"
#include "bars/user_folders_fixture.h"
#include "core/time_base.h"
#include "sound/samples.h"

namespace {

// A 6/4 pattern (N=4, Z=6) with 3 cells per quarter, tempo 116 and volume 80. It has ten
// instrument rows A to J and four hits, one of them all zeros.
const std::string walzer =
    "Param N=4 Z=6 A=0 R=3 T=116.000000 V=80\r\n"
    "Instr A=35 B=38 C=42 D=46 E=49 F=53 G=41 H=43 I=45 J=81\r\n"
    "Event P=0 N=35 V=105\r\n"
    "Event P=48 N=42 V=75\r\n"
    "Event P=0 N=0 V=0\r\n"
    "Event P=96 N=42 V=75\r\n";

class DrumPatterns : public testhilfe::MitOrdnern {
protected:
    void SetUp() override {
        MitOrdnern::SetUp();
        // The starting values differ from the file's values, so each test can see which ones a
        // load overwrites. The time-base fields are zeroed so that a time base left untouched
        // still reads 0.
        Arrange(Bars.DrumListe) = {{36, 100, 0}};
        Arrange(Bars.DrumLaenge) = 96;
        Arrange(Bars.DrumRaster) = 4;
        Arrange(Bars.DrumVolume) = 90;
        Arrange(DrumInstrumente) = kStandardDrums;
        Arrange(ZeitBasis.Zaehler) = 4, Arrange(ZeitBasis.Nenner) = 4, Arrange(ZeitBasis.Tempo) = 61, Arrange(ZeitBasis.ZweiTakte) = 0;
        Arrange(ZeitBasis.MsProTick) = Arrange(ZeitBasis.MsProSchlag) = 0;
        Arrange(ZeitBasis.MsProTakt) = 0;
    }
    std::string datei(const std::string& inhalt) { return schreibe(DatenPfad + "Muster.drm", inhalt); }
};

TEST_F(DrumPatterns, AStepTakesTheHitsAndSettingsButNotTheMetre) {
    LoadDrumPattern(datei(walzer), 0);
    // Each DrumEventTyp is {note, velocity, position}, built from N, V and P. The all-zero hit is
    // kept as well.
    EXPECT_EQ(Bars.DrumListe, (std::vector<DrumEventTyp>{{35, 105, 0}, {42, 75, 48}, {0, 0, 0}, {42, 75, 96}}));
    // Length is Z × 96 / N: 6 × 96 / 4 = 144 ticks.
    EXPECT_EQ(Bars.DrumLaenge, 144);
    EXPECT_EQ(Bars.DrumRaster, 3);
    EXPECT_EQ(Bars.DrumVolume, 80);
    EXPECT_EQ(DrumInstrumente, (std::array<int, 10>{35, 38, 42, 46, 49, 53, 41, 43, 45, 81}));
    EXPECT_EQ(ZeitBasis.Zaehler, 4);
    EXPECT_EQ(ZeitBasis.Nenner, 4);
    EXPECT_EQ(ZeitBasis.Tempo, 61.0f);
    EXPECT_EQ(ZeitBasis.MsProTakt, 0);
}

// With the second argument 1, the load also sets the metre and tempo and works out the time base.
TEST_F(DrumPatterns, TheEditorAlsoTakesMetreTempoAndTimeBase) {
    struct Fall {
        const char* tempoFaktor;
        float msProTick;
        int msProTakt;
    };
    // With factor 0 a tick is 2500/116 ≈ 21.55 ms, and 144 ticks make 3103.4 ms, truncated to
    // 3103. Factor 20 scales the tick by 0.8, and 144 × 17.24 ≈ 2482.8 ms, truncated to 2482.
    const Fall faelle[] = {{"0", 2500.0f / 116.0f, 3103}, {"20", 0.8f * (2500.0f / 116.0f), 2482}};
    for (const Fall& f : faelle) {
        // The setting is written before each load, since the time base worked out during the load
        // depends on it.
        testhilfe::setzeEinstellung("MIDI", "TempoFaktor", f.tempoFaktor);
        LoadDrumPattern(datei(walzer), 1);
        EXPECT_EQ(ZeitBasis.Zaehler, 6);
        EXPECT_EQ(ZeitBasis.Nenner, 4);
        EXPECT_EQ(ZeitBasis.Tempo, 116.0f);
        EXPECT_FLOAT_EQ(ZeitBasis.MsProTick, f.msProTick);
        EXPECT_FLOAT_EQ(ZeitBasis.MsProSchlag, 24 * f.msProTick);
        EXPECT_EQ(ZeitBasis.MsProTakt, f.msProTakt) << f.tempoFaktor;
    }
}

// Keys may come in any order and need no blanks, or may have several blanks, between pairs. The
// lower-case "event" line and the comment line are dropped.
TEST_F(DrumPatterns, LinesInAnyOrderAndOtherLinesIgnored) {
    LoadDrumPattern(datei("Event P=12 N=38 V=90\n"
                          "; a comment\n"
                          "event P=24 N=38 V=90\n"
                          "Param V=70 T=94.0000000 R=2 Z=3 N=4\n"
                          "EventP=36N=46V=60\n"
                          "Event   V=64  N=49  P=72\n"),
                    1);
    EXPECT_EQ(Bars.DrumListe, (std::vector<DrumEventTyp>{{38, 90, 12}, {46, 60, 36}, {49, 64, 72}}));
    // 3 × 96 / 4 = 72 ticks.
    EXPECT_EQ(Bars.DrumLaenge, 72);
    EXPECT_EQ(ZeitBasis.Zaehler, 3);
    EXPECT_EQ(ZeitBasis.Tempo, 94.0f);  // the fraction is dropped
    EXPECT_EQ(DrumInstrumente, kStandardDrums);  // no "Instr" line: the rows stay
}

TEST_F(DrumPatterns, MissingOrUnusableParamValuesKeepWhatTheyWouldBreak) {
    struct Fall {
        const char* param;
        int laenge, raster, nenner;
        float tempo;
    };
    // Each Param value is checked on its own. One that is unusable keeps the previous value while
    // the rest of the line is still taken; for example, with N=0 the raster 2 and tempo 100 are
    // still taken.
    const Fall faelle[] = {
        {"", 96, 4, 4, 61},                            // no "Param" line at all
        {"Param N=0 Z=4 R=2 T=100 V=90", 96, 2, 4, 100},  // no denominator: no length, no metre
        {"Param N=8 Z=0 R=2 T=100 V=90", 96, 2, 4, 100},
        {"Param N=8 Z=6 R=0 T=0 V=90", 72, 4, 8, 61},     // no cells per quarter, no tempo
        {"Param N=4 Z=4 R=-2 T=-5 V=90", 96, 4, 4, 61},
        // Values no bar or grid can use: Z * 96 would overflow, the tempo would overflow its
        // whole number on the editor's slider, a grid of more cells than ticks, a bar too long.
        {"Param N=4 Z=2147483647 R=2 T=100 V=90", 96, 2, 4, 100},
        {"Param N=4 Z=4 R=2147483647 T=2100000000 V=90", 96, 4, 4, 61},
        {"Param N=4 Z=4 R=25 T=2001 V=90", 96, 4, 4, 61},
        {"Param N=4 Z=9 R=2 T=100 V=90", 96, 2, 4, 100},
        {"Param N=97 Z=1 R=2 T=100 V=90", 96, 2, 4, 100},
    };
    // The four values are set again each round, since the previous round's load would otherwise
    // carry over into this one.
    for (const Fall& f : faelle) {
        Arrange(ZeitBasis.Tempo) = 61;
        Arrange(ZeitBasis.Nenner) = 4;
        Arrange(Bars.DrumRaster) = 4;
        Arrange(Bars.DrumLaenge) = 96;
        LoadDrumPattern(datei(std::string(f.param) + "\r\nEvent P=0 N=36 V=1\r\n"), 1);
        EXPECT_EQ(Bars.DrumLaenge, f.laenge) << f.param;
        EXPECT_EQ(Bars.DrumRaster, f.raster) << f.param;
        EXPECT_EQ(ZeitBasis.Nenner, f.nenner) << f.param;
        EXPECT_EQ(ZeitBasis.Tempo, f.tempo) << f.param;
        // Even when the tempo or denominator is refused, the time base worked out during the load
        // must not become infinite or NaN.
        EXPECT_TRUE(std::isfinite(ZeitBasis.MsProTick)) << f.param;
        EXPECT_EQ(Bars.DrumListe.size(), 1u) << f.param;
    }
}

TEST_F(DrumPatterns, HitsAndRowNotesOutsideTheMidiRangeOrEveryBarAreLeftOut) {
    struct Fall {
        const char* zeile;
        bool genommen;
    };
    // Note and velocity are taken in the range 0 to 127, and negative positions are refused.
    const Fall faelle[] = {
        {"Event P=0 N=36 V=100", true},
        {"Event P=194 N=127 V=127", true},
        {"Event P=0 N=0 V=0", true},
        {"Event P=2147483647 N=36 V=100", false},  // P * cells per quarter would overflow
        {"Event P=-12 N=36 V=100", false},
        {"Event P=195 N=36 V=100", false},
        {"Event P=0 N=-2147483648 V=100", false},  // the sample slot would overflow
        {"Event P=0 N=128 V=100", false},
        {"Event P=0 N=36 V=2147483647", false},    // velocity * volume would overflow
        {"Event P=0 N=36 V=-1", false},
    };
    for (const Fall& f : faelle) {
        LoadDrumPattern(datei(std::string("Param N=4 Z=4 R=4 T=100 V=90\r\n") + f.zeile), 1);
        EXPECT_EQ(Bars.DrumListe.size(), f.genommen ? 1u : 0u) << f.zeile;
    }

    // Out-of-range row notes in A, B and C keep their previous values, while 0 and 127 are taken
    // as the range bounds.
    LoadDrumPattern(datei("Instr A=2147483647 B=-1 C=128 D=0 E=127 F=53 G=41 H=43 I=45 J=54\r\n"), 1);
    EXPECT_EQ(DrumInstrumente[0], kStandardDrums[0]);
    EXPECT_EQ(DrumInstrumente[1], kStandardDrums[1]);
    EXPECT_EQ(DrumInstrumente[2], kStandardDrums[2]);
    EXPECT_EQ(DrumInstrumente[3], 0);
    EXPECT_EQ(DrumInstrumente[4], 127);

    // No earlier load in this test had a V in its Param line, so the refused volume leaves the 90
    // from SetUp.
    LoadDrumPattern(datei("Param N=4 Z=4 R=4 T=100 V=2147483647\r\n"), 1);
    EXPECT_EQ(Bars.DrumVolume, 90);
}

// Param is written from the time base (ZweiTakte becomes A), Instr from DrumInstrumente, and one
// Event line per hit in list order, each line ending in "\r\n".
TEST_F(DrumPatterns, WritingAPattern) {
    Arrange(ZeitBasis.Nenner) = 4, Arrange(ZeitBasis.Zaehler) = 8, Arrange(ZeitBasis.ZweiTakte) = 1, Arrange(ZeitBasis.Tempo) = 108;
    Arrange(Bars.DrumRaster) = 2;
    Arrange(Bars.DrumVolume) = 90;
    Arrange(Bars.DrumListe) = {{36, 105, 0}, {42, 75, 0}, {49, 105, 0}, {38, 120, 24}};
    const std::string pfad = DatenPfad + "Rock.drm";
    ASSERT_TRUE(DrumPatternSchreiben(pfad));
    EXPECT_EQ(fixture::readBytes(pfad),
              "Param N=4 Z=8 A=1 R=2 T=108.000000 V=90\r\n"
              "Instr A=36 B=38 C=42 D=46 E=49 F=53 G=41 H=43 I=45 J=54\r\n"
              "Event P=0 N=36 V=105\r\nEvent P=0 N=42 V=75\r\nEvent P=0 N=49 V=105\r\nEvent P=24 N=38 V=120\r\n");

    Arrange(ZeitBasis.Tempo) = 94;
    DrumPatternSchreiben(pfad);
    EXPECT_NE(fixture::readBytes(pfad).find(" T=94.0000000 "), std::string::npos);

    // Read back, it is the same pattern.
    const auto geschrieben = Bars.DrumListe;
    // The list is cleared and the rows zeroed so that only the read-back can restore them.
    Arrange(Bars.DrumListe).clear();
    Arrange(DrumInstrumente).fill(0);
    LoadDrumPattern(pfad, 1);
    EXPECT_EQ(Bars.DrumListe, geschrieben);
    EXPECT_EQ(DrumInstrumente, kStandardDrums);
    // 8 × 96 / 4 = 192 ticks.
    EXPECT_EQ(Bars.DrumLaenge, 192);
    EXPECT_EQ(ZeitBasis.Tempo, 94.0f);
}

TEST_F(DrumPatterns, TheSaveAction) {
    std::string aktDatei = DatenPfad + "alt.drm";
    std::string vorschlag;
    // The callback gets the current file as the suggested name and returns the chosen path; an
    // empty string cancels. The status line is already set when the callback runs.
    SaveDrumPatternAction(aktDatei, [&](const std::string& v) {
        vorschlag = v;
        EXPECT_EQ(LetzterStatus(), "Aktion jetzt Drum-Pattern speichern.");
        return std::string();
    });
    EXPECT_EQ(vorschlag, DatenPfad + "alt.drm");
    // Cancelling empties the current file name.
    EXPECT_EQ(aktDatei, "");
    EXPECT_EQ(LetzterStatus(), "Drum-Pattern wurde nicht gespeichert!");

    const std::string ziel = DatenPfad + "Neu.drm";
    // A successful save makes the chosen path the current file.
    SaveDrumPatternAction(aktDatei, [&](const std::string&) { return ziel; });
    EXPECT_EQ(aktDatei, ziel);
    EXPECT_EQ(LetzterStatus(), "'" + ziel + "' gespeichert!");
    EXPECT_EQ(fixture::readBytes(ziel).substr(0, 6), "Param ");

    // Saved outside the data folder, where no lesson looks for it: the user is told so.
    const std::string anderswo = TaktPfad + "Mein.drm";
    SaveDrumPatternAction(aktDatei, [&](const std::string&) { return anderswo; });
    EXPECT_EQ(LetzterStatus(),
              "'" + anderswo + "' gespeichert! Exercises use only the drum patterns in '" + DatenPfad + "'.");
    EXPECT_EQ(fixture::readBytes(anderswo).substr(0, 6), "Param ");

    // The folder does not exist, so the write fails and the status names the path as not saved.
    SaveDrumPatternAction(aktDatei, [&](const std::string&) { return DatenPfad + "fehlt/x.drm"; });
    EXPECT_EQ(LetzterStatus(), "'" + DatenPfad + "fehlt/x.drm' wurde nicht gespeichert!");
}

}  // namespace
