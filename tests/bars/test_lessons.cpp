// Lessons: reading a lesson file, choosing steps in order and at random, using a step (bar, tempo,
// drum pattern) and writing the step list back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "bars/action_io.h"
#include "bars/drum_pattern.h"
#include "bars/lessons.h"
#include "bars/save_typ.h"
#include "bars/user_folders_fixture.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "notation/position_grid.h"
#include "platform/program/random.h"

namespace {

const std::string beispielLektion =
    "[General]\r\n"
    "Steps=4\r\n"
    "Ablauf=2\r\n"
    "Name_DE=Viertel und Halbe\r\n"
    "Level=1\r\n"
    "[Step 1]\r\nTakt=Takt2361.tkt\r\nTempo=80-100\r\nDrum=Rock.drm\r\nZaehl=2\r\nMit=1\r\n"
    "[Step 2]\r\nTakt=Takt2362.tkt\r\nTempo=90\r\nDrum=\r\nMetro=1\r\nZaehlen=1\r\n"
    "[Step 3]\r\nTakt=Takt0000123.tkt\r\nTempo=100-80\r\n"
    "[Step 4]\r\nTakt=x.tkt\r\nTempo=\r\n"
    "[Step 5]\r\nTakt=zu viel.tkt\r\n"
    "[Ende]\r\n";

LektionTyp step(int nr, const std::string& datei, int tempo1 = 0, int tempo2 = 0, const std::string& drum = "") {
    LektionTyp s;
    s.Nr = nr;
    s.Datei = datei;
    s.Tempo1 = tempo1;
    s.Tempo2 = tempo2;
    s.Drum = drum;
    return s;
}

class Lessons : public testhilfe::MitOrdnern {
protected:
    void SetUp() override {
        MitOrdnern::SetUp();
        platform::seedRandom(20240611);
        schreibe(TaktPfad + "Takt2361.tkt", testhilfe::taktDatei(4, 0, 4, 120));
        schreibe(TaktPfad + "Takt2362.tkt", testhilfe::taktDatei(4, 0, 3, 70));
        Arrange(SaveTyp::LektionListe).clear();
        Arrange(SaveTyp::LektionSteps) = 0;
        Arrange(SaveTyp::LektionAblauf) = 0;
        Arrange(SaveTyp::LektionAktStep) = 0;
        Arrange(Bars.LetzteSteps) = {0, 0, 0, 0};
        Arrange(Bars.DrumListe).clear();
    }

    // A lesson of n steps, all on the same bar.
    void lektion(int n, int ablauf) {
        Arrange(SaveTyp::LektionListe).clear();
        for (int i = 1; i <= n; ++i) Arrange(SaveTyp::LektionListe).push_back(step(i, "Takt2361.tkt"));
        Arrange(SaveTyp::LektionSteps) = n;
        Arrange(SaveTyp::LektionAblauf) = ablauf;
    }
};

TEST_F(Lessons, ReadingALessonFile) {
    SaveTyp::LoadLektionFromKlartext(schreibe(ordner / "Meine Lektion.RHL", beispielLektion));
    EXPECT_EQ(SaveTyp::LektionName, "Meine Lektion");
    EXPECT_EQ(SaveTyp::LektionAblauf, 2);
    EXPECT_EQ(SaveTyp::LektionSteps, 4);
    ASSERT_EQ(SaveTyp::LektionListe.size(), 4u);  // sections beyond "Steps" are not read

    struct Erwartet {
        const char* datei;
        int tempo1, tempo2, metro, zaehlen;
        const char* drum;
    };
    const Erwartet erwartet[] = {
        {"Takt2361.tkt", 80, 100, 0, 2, "Rock.drm"},
        {"Takt2362.tkt", 90, 90, 1, 1, ""},  // older files count with "Zaehlen"
        {"Takt0000123.tkt", 100, 80, 0, 0, ""},
        {"x.tkt", 0, 0, 0, 0, ""},
    };
    for (int i = 0; i < 4; ++i) {
        const LektionTyp& s = SaveTyp::LektionListe[i];
        const Erwartet& e = erwartet[i];
        EXPECT_EQ(s.Nr, i + 1);
        EXPECT_EQ(s.Datei, e.datei);
        EXPECT_EQ(s.Tempo1, e.tempo1) << i;
        EXPECT_EQ(s.Tempo2, e.tempo2) << i;
        EXPECT_EQ(s.MetroAn, e.metro) << i;
        EXPECT_EQ(s.ZaehlenAn, e.zaehlen) << i;
        EXPECT_EQ(s.Drum, e.drum) << i;
        EXPECT_EQ(s.Benutzt + s.Erfolg, 0);
    }
}

TEST_F(Lessons, AMissingFileIsALessonWithoutSteps) {
    Arrange(SaveTyp::LektionListe).push_back(step(1, "alt.tkt"));
    SaveTyp::LoadLektionFromKlartext(ordner / "fehlt.RHL");
    EXPECT_EQ(SaveTyp::LektionName, "fehlt");
    EXPECT_EQ(SaveTyp::LektionSteps, 0);
    EXPECT_TRUE(SaveTyp::LektionListe.empty());
}

TEST_F(Lessons, AnAbsurdStepCountIsCapped) {
    SaveTyp::LoadLektionFromKlartext(schreibe(ordner / "riesig.RHL", "[General]\nSteps=2000000000\n"));
    EXPECT_EQ(SaveTyp::LektionSteps, MaxLektionSteps);
    EXPECT_EQ(int(SaveTyp::LektionListe.size()), MaxLektionSteps);
    SaveTyp::LoadLektionFromKlartext(schreibe(ordner / "negativ.RHL", "[General]\nSteps=-3\n"));
    EXPECT_EQ(SaveTyp::LektionSteps, 0);
}

TEST_F(Lessons, StepsInOrderFollowTheStepUsedLast) {
    struct Fall {
        int ablauf, steps, zuletzt, naechster;
    };
    const Fall faelle[] = {
        {1, 5, 5, 1},  // after the last step comes the first
        {2, 5, 7, 3},  // a lesson opened after one whose last step was 7
        {1, 5, 0, 1},  // at start
        {2, 5, 2, 3}, {1, 1, 1, 1},
    };
    for (const Fall& f : faelle) {
        lektion(f.steps, f.ablauf);
        Arrange(SaveTyp::LektionAktStep) = f.zuletzt;
        SaveTyp::VerwendeIrgendeinenTakt();
        EXPECT_EQ(SaveTyp::LektionAktStep, f.naechster) << f.zuletzt;
        EXPECT_EQ(Bars.LetzteSteps.back(), f.naechster);
    }
    // The last four choices are kept, oldest first.
    lektion(5, 1);
    Arrange(SaveTyp::LektionAktStep) = 0;
    for (int i = 0; i < 6; ++i) SaveTyp::VerwendeIrgendeinenTakt();
    EXPECT_EQ(Bars.LetzteSteps, (std::array<int, 4>{3, 4, 5, 1}));
}

TEST_F(Lessons, RandomStepsAvoidTheLastChoices) {
    // Any order value other than 1 and 2 is random. Five steps or more avoid the last four choices;
    // a shorter lesson avoids one fewer than it has steps, so the choice never hangs.
    for (int ablauf : {0, 3, -1}) {
        for (int steps : {1, 2, 3, 4, 5, 9}) {
            lektion(steps, ablauf);
            const int meiden = std::min(4, steps - 1);
            std::vector<int> folge;
            std::set<int> gesehen;
            for (int i = 0; i < 120; ++i) {
                SaveTyp::VerwendeIrgendeinenTakt();
                const int c = SaveTyp::LektionAktStep;
                ASSERT_GE(c, 1);
                ASSERT_LE(c, steps);
                for (int k = 1; k <= meiden && k <= int(folge.size()); ++k)
                    ASSERT_NE(c, folge[folge.size() - k]) << steps << " steps, choice " << i;
                folge.push_back(c);
                gesehen.insert(c);
            }
            EXPECT_EQ(int(gesehen.size()), steps);
        }
    }
}

TEST_F(Lessons, TheAdjustmentExerciseKeepsItsBar) {
    for (int ablauf : {0, 1}) {
        lektion(5, ablauf);
        Arrange(SaveTyp::LektionAktStep) = 2;
        Arrange(Lauf.JustierModus) = 1;
        SaveTyp::Reset();
        SaveTyp::VerwendeIrgendeinenTakt();
        EXPECT_EQ(Bars.LetzteSteps.back(), 0);
        EXPECT_EQ(SaveTyp::LektionAktStep, 2);
        EXPECT_EQ(SaveTyp::Zeile[0], "");  // nothing was loaded
        SaveTyp::VerwendeDiesenTakt(3);
        EXPECT_EQ(SaveTyp::LektionAktStep, 2);
    }
    // Without steps at all, too.
    lektion(0, 0);
    SaveTyp::VerwendeIrgendeinenTakt();
    EXPECT_EQ(Bars.LetzteSteps.back(), 0);
}

TEST_F(Lessons, ALessonWithoutStepsStartsNothingAndSaysSo) {
    ASSERT_EQ(SaveTyp::LoadTaktFromKlartext(TaktPfad + "Takt2362.tkt"), 1);
    Arrange(Bars.LetzteSteps) = {1, 2, 3, 4};
    for (int ablauf : {0, 1}) {
        lektion(0, ablauf);
        SaveTyp::VerwendeIrgendeinenTakt();
        EXPECT_EQ(LetzterStatus(), "The exercise has no steps!");
        EXPECT_EQ(Bars.LetzteSteps, (std::array<int, 4>{1, 2, 3, 4}));
        EXPECT_EQ(SaveTyp::TaktName, "Takt2362.tkt");
    }
}

TEST_F(Lessons, UsingAStepReadsItsBarFromTheUserFolder) {
    Arrange(SaveTyp::LektionListe) = {step(1, "Takt2362.tkt"), step(2, "Takt2361.tkt")};
    SaveTyp::VerwendeDiesenTakt(2);
    EXPECT_EQ(SaveTyp::LektionAktStep, 2);
    EXPECT_EQ(SaveTyp::TaktName, "Takt2361.tkt");
    EXPECT_EQ(ZeitBasis.Tempo, 120.0f);  // no tempo range: the bar's own

    SaveTyp::VerwendeDiesenTakt(7);  // no such step
    EXPECT_EQ(SaveTyp::LektionAktStep, 2);
    EXPECT_EQ(SaveTyp::TaktName, "Takt2361.tkt");
}

TEST_F(Lessons, ABarThatCannotBeReadLeavesTheBarInUse) {
    Arrange(SaveTyp::LektionListe) = {step(1, "Takt2362.tkt"), step(2, "fehlt.tkt", 100, 100), step(3, "Takt.txt")};
    SaveTyp::VerwendeDiesenTakt(1);
    const std::string zeile5 = SaveTyp::Zeile[5];
    for (int n : {2, 3}) {
        SaveTyp::VerwendeDiesenTakt(n);
        EXPECT_EQ(SaveTyp::LektionAktStep, n);
        EXPECT_EQ(SaveTyp::TaktName, "Takt2362.tkt");
        EXPECT_EQ(SaveTyp::AktZeile, 7);
        EXPECT_EQ(SaveTyp::Zeile[5], zeile5);
        EXPECT_EQ(ZeitBasis.Zaehler, 3);
        EXPECT_EQ(PosTyp::PosFeld[48].S_Lang[0], 24);  // the grid holds the bar again
        EXPECT_EQ(ZeitBasis.Tempo, n == 2 ? 100.0f : 70.0f);     // the step's own tempo is still applied
    }
}

TEST_F(Lessons, TempoRanges) {
    testhilfe::setzeEinstellung("MIDI", "TempoFaktor", "20");
    struct Fall {
        int tempo1, tempo2;
        int kleinstes, groesstes;  // of the tempi drawn
    };
    const Fall faelle[] = {
        {80, 100, 80, 100}, {100, 80, 80, 100}, {90, 90, 90, 90},
        {0, 0, 120, 120},    // the bar's own tempo
        {-5, 100, 120, 120},
        {80, 0, 80, 80},     // "80-": no upper end
        // Tempi no bar can be played at: the usable end, or the bar's own tempo.
        {2147483647, 2147483647, 120, 120},
        {80, 2147483647, 80, 80},
        {2001, 2001, 120, 120},
    };
    for (const Fall& f : faelle) {
        Arrange(SaveTyp::LektionListe) = {step(1, "Takt2361.tkt", f.tempo1, f.tempo2)};
        std::set<int> tempi;
        for (int i = 0; i < 200; ++i) {
            SaveTyp::VerwendeDiesenTakt(1);
            tempi.insert(int(ZeitBasis.Tempo));
            ASSERT_EQ(ZeitBasis.TempoMultiplikator, 0.8f);
            ASSERT_FLOAT_EQ(ZeitBasis.MsProTick, 0.8f * 2500.0f / ZeitBasis.Tempo);
            ASSERT_EQ(ZeitBasis.MsProTakt, int(24.0f * ZeitBasis.MsProTick * 4.0f));
        }
        EXPECT_EQ(*tempi.begin(), f.kleinstes) << f.tempo1 << "-" << f.tempo2;
        EXPECT_EQ(*tempi.rbegin(), f.groesstes) << f.tempo1 << "-" << f.tempo2;
    }
}

TEST_F(Lessons, AStepWhoseBarOrDrumPatternCannotBeReadSaysSoAndTheRunGoesOn) {
    Arrange(Lauf.SpielLaeuft) = 1;
    schreibe(DatenPfad + "Rock.drm", "Param N=4 Z=4 R=4 T=100 V=80\r\nEvent P=0 N=36 V=100\r\n");
    // A bar saved outside the bar folder, which a step names by its whole path.
    const std::string anderswo = schreibe(ordner / "anderswo/Mein Takt.tkt", testhilfe::taktDatei(4, 0, 4, 120));
    struct Fall {
        std::string takt;
        const char* drum;
        std::string status;    // "": no message
        const char* genommen;  // the bar in use afterwards
    };
    const Fall faelle[] = {
        {"Takt2361.tkt", "Rock.drm", "", "Takt2361.tkt"},
        {anderswo, "Rock.drm", "", "Mein Takt.tkt"},
        {"fehlt.tkt", "Rock.drm", "Bar 'fehlt.tkt' cannot be read!", "Takt2362.tkt"},
        {ordner / "anderswo/fehlt.tkt", "", "Bar '" + ordner / "anderswo/fehlt.tkt" + "' cannot be read!",
         "Takt2362.tkt"},
        {"Takt2361.tkt", "Fehlt.drm", "Drum pattern 'Fehlt.drm' cannot be read!", "Takt2361.tkt"},
        {"Takt.txt", "FEHLT.DRM", "Bar 'Takt.txt' cannot be read! Drum pattern 'FEHLT.DRM' cannot be read!",
         "Takt2362.tkt"},
        // Names that mean no drums, and a default pattern the data folder lacks, are no failure.
        {"Takt2361.tkt", "ohne Schlagzeug", "", "Takt2361.tkt"},
        {"Takt2362.tkt", "", "", "Takt2362.tkt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.takt + " " + f.drum);
        Arrange(SaveTyp::LektionListe) = {step(1, "Takt2362.tkt", 0, 0, "Rock.drm"), step(2, f.takt, 0, 0, f.drum)};
        SaveTyp::VerwendeDiesenTakt(1);
        ZeigeStatus("");
        SaveTyp::VerwendeDiesenTakt(2);
        EXPECT_EQ(LetzterStatus(), f.status);
        EXPECT_EQ(SaveTyp::LektionAktStep, 2);
        // What could not be read leaves what was in use.
        EXPECT_EQ(SaveTyp::TaktName, f.genommen);
        EXPECT_EQ(Bars.DrumListe.size(), 1u);
    }
    Arrange(Lauf.SpielLaeuft) = 0;
}

TEST_F(Lessons, DefaultDrumPatternsDuringARun) {
    Arrange(Lauf.SpielLaeuft) = 1;
    struct Fall {
        int nenner, zweiTakte, zaehler;
        const char* drum;
    };
    const Fall faelle[] = {
        {4, 0, 4, "4beat.drm"}, {4, 1, 6, "3beat.drm"}, {4, 0, 5, "5beat.drm"}, {4, 0, 3, "3beat.drm"},
        {4, 0, 2, "4beat.drm"}, {4, 1, 8, "4beat.drm"}, {8, 0, 6, ""},
    };
    for (const Fall& f : faelle) {
        schreibe(TaktPfad + "Takt2369.tkt", testhilfe::taktDatei(f.nenner, f.zweiTakte, f.zaehler, 100));
        Arrange(SaveTyp::LektionListe) = {step(1, "Takt2369.tkt")};
        SaveTyp::VerwendeDiesenTakt(1);
        EXPECT_EQ(SaveTyp::LektionListe[0].Drum, f.drum) << f.nenner << "/" << f.zaehler;
    }

    // Not during a run: no drum pattern is chosen.
    Arrange(Lauf.SpielLaeuft) = 0;
    Arrange(SaveTyp::LektionListe) = {step(1, "Takt2361.tkt")};
    SaveTyp::VerwendeDiesenTakt(1);
    EXPECT_EQ(SaveTyp::LektionListe[0].Drum, "");
}

TEST_F(Lessons, AStepsDrumPatternIsLoadedFromTheDataFolderWhenItExists) {
    schreibe(DatenPfad + "4beat.drm", "Param N=4 Z=4 A=0 R=2 T=120.000000 V=90\r\nEvent P=0 N=36 V=100\r\n");
    schreibe(DatenPfad + "Rock.drm", "Param N=4 Z=8 A=1 R=2 T=108.000000 V=80\r\nEvent P=0 N=42 V=75\r\n");
    Arrange(Lauf.SpielLaeuft) = 1;
    struct Fall {
        const char* drum;
        int note;  // of the pattern in use afterwards
    };
    const Fall faelle[] = {
        {"", 36},               // the default for 4/4
        {"Rock.drm", 42},
        {"{{no drums}}", 42},   // names no file: the pattern in use stays
        {"ohne Schlagzeug", 42},
        {"Fehlt.drm", 42},
    };
    for (const Fall& f : faelle) {
        Arrange(SaveTyp::LektionListe) = {step(1, "Takt2361.tkt", 0, 0, f.drum)};
        SaveTyp::VerwendeDiesenTakt(1);
        ASSERT_EQ(Bars.DrumListe.size(), 1u) << f.drum;
        EXPECT_EQ(Bars.DrumListe[0].Note, f.note) << f.drum;
    }
    EXPECT_EQ(Bars.DrumVolume, 80);
    EXPECT_EQ(ZeitBasis.Zaehler, 4);  // a step's pattern does not set the metre
}

TEST_F(Lessons, WritingAndReadingBack) {
    Arrange(SaveTyp::LektionAblauf) = 1;
    Arrange(SaveTyp::LektionListe) = {step(4, "Takt000055.tkt", 80, 80, ""), step(1, "Takt2361.tkt", 60, 90, "Rock.drm"),
                                      step(2, "Müller.tkt", 0, 0, "{{no drums}}")};
    Arrange(SaveTyp::LektionListe[1].ZaehlenAn) = 2;
    Arrange(SaveTyp::LektionListe[1].MetroAn) = 1;
    const std::string pfad = ordner / "Gebaut.RHL";
    EXPECT_EQ(SaveTyp::SaveLektionII(pfad), 1);
    EXPECT_EQ(LetzterStatus(), "Exercise saved as '" + pfad + "'.");
    EXPECT_EQ(fixture::readBytes(pfad),
              "[General]\r\nSteps=3\r\nAblauf=1\r\n"
              "[Step 1]\r\nTakt=Takt000055.tkt\r\nTempo=80-80\r\nDrum=\r\nZaehl=0\r\n"
              "[Step 2]\r\nTakt=Takt2361.tkt\r\nTempo=60-90\r\nDrum=Rock.drm\r\nZaehl=2\r\n"
              "[Step 3]\r\nTakt=M\xfcller.tkt\r\nTempo=0-0\r\nDrum={{no drums}}\r\nZaehl=0\r\n");

    const auto geschrieben = SaveTyp::LektionListe;
    SaveTyp::LoadLektionFromKlartext(pfad);
    ASSERT_EQ(SaveTyp::LektionListe.size(), 3u);
    EXPECT_EQ(SaveTyp::LektionAblauf, 1);
    for (int i = 0; i < 3; ++i) {
        const LektionTyp& s = SaveTyp::LektionListe[i];
        EXPECT_EQ(s.Nr, i + 1);  // numbered by list order
        EXPECT_EQ(s.Datei, geschrieben[i].Datei);
        EXPECT_EQ(s.Tempo1, geschrieben[i].Tempo1);
        EXPECT_EQ(s.Tempo2, geschrieben[i].Tempo2);
        EXPECT_EQ(s.Drum, geschrieben[i].Drum);
        EXPECT_EQ(s.ZaehlenAn, geschrieben[i].ZaehlenAn);  // the counting value survives
        EXPECT_EQ(s.MetroAn, 0);                            // not written
    }

    // Saved again under the same name after it was read: reading it shows the new steps.
    Arrange(SaveTyp::LektionListe).resize(1);
    SaveTyp::SaveLektionII(pfad);
    SaveTyp::LoadLektionFromKlartext(pfad);
    EXPECT_EQ(SaveTyp::LektionSteps, 1);
}

// A lesson whose texts all fit one byte per character is written so, as above; one with any
// other letter is written as UTF-8 after a byte-order mark, and reads back as it was.
TEST_F(Lessons, ALessonWithLettersBeyondOneBytePerCharacterIsWrittenAsUtf8) {
    const std::string rytmus = "\xc4\x8ctvr\xc5\xa5ov\xc3\xa1 \xc4\x8d. 1.tkt";  // "Čtvrťová č. 1.tkt"
    const std::string drum = "Ryt\xc3\xa1m \xe2\x99\xa9.drm";                      // "Rytám ♩.drm"
    Arrange(SaveTyp::LektionAblauf) = 2;
    Arrange(SaveTyp::LektionListe) = {step(1, "M\xc3\xbcller.tkt", 60, 80), step(2, rytmus, 90, 90, drum)};
    const std::string pfad = ordner / "Czech.RHL";
    ASSERT_EQ(SaveTyp::SaveLektionII(pfad), 1);
    EXPECT_EQ(fixture::readBytes(pfad),
              "\xEF\xBB\xBF[General]\r\nSteps=2\r\nAblauf=2\r\n"
              "[Step 1]\r\nTakt=M\xc3\xbcller.tkt\r\nTempo=60-80\r\nDrum=\r\nZaehl=0\r\n"
              "[Step 2]\r\nTakt=" + rytmus + "\r\nTempo=90-90\r\nDrum=" + drum + "\r\nZaehl=0\r\n");

    Arrange(SaveTyp::LektionListe).clear();
    SaveTyp::LoadLektionFromKlartext(pfad);
    ASSERT_EQ(SaveTyp::LektionListe.size(), 2u);
    EXPECT_EQ(SaveTyp::LektionAblauf, 2);
    EXPECT_EQ(SaveTyp::LektionListe[0].Datei, "M\xc3\xbcller.tkt");
    EXPECT_EQ(SaveTyp::LektionListe[1].Datei, rytmus);
    EXPECT_EQ(SaveTyp::LektionListe[1].Drum, drum);

    // The step's bar is read under its own name.
    schreibe(TaktPfad + rytmus, testhilfe::taktDatei(4, 0, 3, 70));
    SaveTyp::VerwendeDiesenTakt(2);
    EXPECT_EQ(SaveTyp::TaktName, rytmus);
    EXPECT_EQ(ZeitBasis.Zaehler, 3);
}

TEST_F(Lessons, AFailedWriteIsNotReportedAsSaved) {
    Arrange(SaveTyp::LektionListe) = {step(1, "Takt2361.tkt")};
    const std::string pfad = ordner / "fehlt/x.RHL";
    EXPECT_EQ(SaveTyp::SaveLektionII(pfad), 0);
    EXPECT_EQ(LetzterStatus(), "Übung '" + pfad + "' wurde nicht gespeichert!");
}

}  // namespace
