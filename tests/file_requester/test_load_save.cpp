// Opening and saving by the main window's mode, through the file requester, and the lists of
// recently saved bars.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window/internal/load_save_by_mode.h"
#include "bars/drum_pattern.h"
#include "bars/recent_bars.h"
#include "core/time_base.h"
#include "file_requester/load_save_fixture.h"
#include "settings/ini_store.h"

using namespace vorauswahltest;
namespace fs = std::filesystem;

// --- Recent bars -----------------------------------------------------------------------------

TEST_F(Laden, SavedBarsEnterTheRecentListsNewestFirst) {
    // Three bars saved in the bar folder, oldest first, so C.tkt is the newest.
    for (const char* name : {"A.tkt", "B.tkt", "C.tkt"}) UpdateRecentBars(TaktPfad + name);
    // The five steps of the Last5 list take the new bars at the top, stored by file name alone
    // because they lie in the bar folder. The shipped entries move down, and those pushed past
    // step five are dropped.
    EXPECT_EQ(taktListe(iniLetzte()), (std::vector<std::string>{"C.tkt", "B.tkt", "A.tkt", "Takt00001.tkt", "Takt00002.tkt"}));
    // The New list holds only the newest bar, repeated in all five steps.
    EXPECT_EQ(taktListe(iniNeu()), std::vector<std::string>(5, "C.tkt"));
    // Only the Takt keys of the steps change; the General section is read back as shipped.
    EXPECT_EQ(IniClass::Lesen(iniLetzte(), "General", "Ablauf"), "1") << "the other keys stay as shipped";
    EXPECT_EQ(IniClass::Lesen(iniNeu(), "General", "Name_EN"), "Last saved bar");

    // Saved again, elsewhere: it stands twice, the copy outside the bar folder by its whole path.
    UpdateRecentBars("/elsewhere/C.TKT");
    // Entries are told apart by their path, not by their file name. So C.tkt stays in the list,
    // and Takt00001.tkt is the one that falls off the end.
    EXPECT_EQ(taktListe(iniLetzte()),
              (std::vector<std::string>{"/elsewhere/C.TKT", "C.tkt", "B.tkt", "A.tkt", "Takt00001.tkt"}));
}

TEST_F(Laden, OnlyBarFilesChangeTheRecentLists) {
    // None of these is a bar file: other extensions, an empty path, "tkt" without a dot, and a
    // folder whose name ends in .tkt.
    for (const char* pfad : {"/u/Walzer.RHL", "/u/Rock.drm", "", "/u/tkt", "/u.tkt/Takt"}) UpdateRecentBars(pfad);
    // The raw bytes are compared with those read in SetUp, so any rewrite would show, even one
    // that kept the same entries.
    EXPECT_EQ(fixture::readBytes(neu()), neuVorher);
    EXPECT_EQ(fixture::readBytes(letzte()), letzteVorher);
}

TEST_F(Laden, AMissingListIsCreatedWithTheBarsAlone) {
    fs::remove(neu());
    // The store is refreshed under the name the program opens, so the update sees the list as
    // missing.
    IniClass::UpdateIniFile(iniNeu());
    UpdateRecentBars(TaktPfad + "Takt2367.tkt");
    EXPECT_EQ(taktListe(iniNeu()), std::vector<std::string>(5, "Takt2367.tkt"));
    // A list created anew gets only the step keys, not the General section of a shipped list.
    EXPECT_EQ(IniClass::Lesen(iniNeu(), "General", "Steps"), "");
}

// --- Opening by mode -----------------------------------------------------------------------------

TEST_F(Laden, TheBarEditorOpensABar) {
    Arrange(Lauf.SpielMode) = Modus::TaktEditor;
    Arrange(AktDatei) = UserPfad + "Walzer.RHL";
    // These are leftovers of a lesson that loading a bar must clear.
    Arrange(SaveTyp::LektionSteps) = 7;
    antwort = TaktPfad + EigenerName(45);
    Arrange(EditorZweiSysteme) = 1;
    // The fixture's requester answers with antwort and records each question it is asked in
    // fragen.
    AllLoadingActions();
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0].title, "Load bar");
    EXPECT_EQ(fragen[0].startPath, TaktPfad);
    EXPECT_EQ(AktDatei, antwort);
    EXPECT_EQ(SaveTyp::Zeile[1], "Metrum=4|1|4");
    EXPECT_EQ(SaveTyp::LektionSteps, 0);
    EXPECT_TRUE(werkzeugAn(Mdi::TOOL_PLAY));
    // The single-staff bar clears the two-staves flag set above.
    EXPECT_EQ(EditorZweiSysteme, 0);

    antwort = TaktPfad + GesamtName(6);  // two staves
    AllLoadingActions();
    EXPECT_EQ(EditorZweiSysteme, 1);
}

TEST_F(Laden, TheExportPanelOnlyKeepsTheAnswers) {
    // In the export mode, loading and saving only store the answer in AktDatei.
    Arrange(Lauf.SpielMode) = Modus::Export;
    antwort = UserPfad + "Walzer.RHL";
    AllLoadingActions();
    EXPECT_EQ(AktDatei, antwort);
    antwort = UserPfad + "Walzer.pdf";
    AllSavingActions();
    EXPECT_EQ(AktDatei, antwort);
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(fragen[0].title, "Load exercise");
    EXPECT_EQ(fragen[1].title, "Save exercise as PDF document");
    EXPECT_EQ(fragen[1].startPath, UserPfad);
    // No PDF file is written.
    EXPECT_FALSE(fs::exists(antwort));
}

TEST_F(Laden, ThePreselectionOpensALessonToBuildOn) {
    Arrange(SaveTyp::LektionListe) = {Schritt(GesamtName(1))};
    Arrange(MarkierterStep) = 0;
    // With this button set, a loaded lesson replaces the steps being built. The list ends with the
    // lesson's two steps, not three.
    Arrange(ButtonStatus[40]) = 1;
    antwort = lesson("Gebaut.RHL", {GesamtName(2), GesamtName(3)});
    AllLoadingActions();
    ASSERT_EQ(SaveTyp::LektionListe.size(), 2u);
    EXPECT_EQ(SaveTyp::LektionListe[1].Datei, GesamtName(3));
    // Loading also drops the step mark.
    EXPECT_EQ(MarkierterStep, -1);
    EXPECT_EQ(Gefunden(), std::vector<std::string>{GesamtName(6)});

    // An existing file of another kind refreshes the search only; a missing one changes nothing.
    Arrange(ButtonStatus[40]) = 0;
    antwort = lesson("Liste.RHLA", {GesamtName(4)});
    AllLoadingActions();
    EXPECT_EQ(SaveTyp::LektionListe.size(), 2u);
    EXPECT_EQ(SuchAnzahl, 8);
    Arrange(ButtonStatus[40]) = 1;
    // A file that does not exist is still stored as the current file, but the steps and the search
    // stay as they were.
    antwort = UserPfad + "Fehlt.RHL";
    AllLoadingActions();
    EXPECT_EQ(AktDatei, antwort);
    EXPECT_EQ(SaveTyp::LektionListe.size(), 2u);
    EXPECT_EQ(SuchAnzahl, 8);
    // An empty answer stands for a cancelled requester.
    antwort = "";
    AllLoadingActions();
    EXPECT_EQ(AktDatei, "");
    EXPECT_EQ(SuchAnzahl, 8);
}

TEST_F(Laden, TheDrumEditorOpensAPattern) {
    Arrange(Lauf.SpielMode) = Modus::DrumEditor;
    Arrange(AktDatei) = TaktPfad + EigenerName(1);
    // The pattern lies in the program folder, which the requester does not start in.
    antwort = ApiClass::AppPfad() + "Waltz.drm";
    Arrange(Bars.DrumListe).clear();
    AllLoadingActions();
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0].title, "Load beat");
    // Patterns are looked for in the data folder, whatever folder AktDatei points to.
    EXPECT_EQ(fragen[0].startPath, DatenPfad);
    EXPECT_EQ(AktDatei, antwort);
    EXPECT_FALSE(Bars.DrumListe.empty());
    // The Waltz pattern sets the metre's numerator to 6.
    EXPECT_EQ(ZeitBasis.Zaehler, 6);
    EXPECT_TRUE(werkzeugAn(Mdi::TOOL_PLAY));
    EXPECT_FALSE(werkzeugAn(Mdi::TOOL_STOP));
}

// --- Saving by mode ------------------------------------------------------------------------------

TEST_F(Laden, SavingABarStopsTheChainAndEntersTheBarInTheRecentLists) {
    Arrange(Lauf.SpielMode) = Modus::TaktEditor;
    Arrange(SaveTyp::AktZeile) = 0;
    // The bar's lines are copied into SaveTyp::Zeile, and AktZeile ends up as their count.
    for (const std::string& zeile : Zeilen(GesamtFixture().at(2))) Arrange(SaveTyp::Zeile[Arrange(SaveTyp::AktZeile)++]) = zeile;
    // Stop is enabled and the metronome is on, so the test can see saving end the running chain.
    Arrange(Mdi::ToolBar)->enableItem(Mdi::TOOL_STOP);
    Arrange(Lauf.MetronomAn) = 1;
    // This is the free number the AUTO name draws on.
    IniClass::Schreiben("", "Takte", "LastFreeFileNumber", "301");
    Arrange(AktDatei) = TaktPfad + "Takt000012.tkt";
    // The name AUTO makes the program choose the file name itself. The file lands in the bar
    // folder, not in /somewhere.
    antwort = "/somewhere/AUTO";
    AllSavingActions();

    EXPECT_FALSE(werkzeugAn(Mdi::TOOL_STOP));
    EXPECT_TRUE(werkzeugAn(Mdi::TOOL_PLAY));
    EXPECT_EQ(Lauf.MetronomAn, 0);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0].title, "Save bar (AUTO=AutoNumber)");
    EXPECT_EQ(fragen[0].startPath, TaktPfad + "AUTO");
    const std::string gespeichert = TaktPfad + "Takt236301.tkt";
    // Every saved bar starts with this format line.
    EXPECT_EQ(fixture::readBytes(gespeichert).substr(0, 18), "Format=zq-tb-v01\r\n");
    EXPECT_EQ(taktListe(iniNeu()), std::vector<std::string>(5, "Takt236301.tkt"));
    EXPECT_EQ(taktListe(iniLetzte())[0], "Takt236301.tkt");
}

TEST_F(Laden, SavingADrumPatternLeavesTheRecentListsAlone) {
    Arrange(Lauf.SpielMode) = Modus::DrumEditor;
    // Each entry is note, velocity, position; the file writes them as P, N and V.
    Arrange(Bars.DrumListe) = {{36, 100, 0}, {42, 80, 12}};
    antwort = UserPfad + "Mein.drm";
    AllSavingActions();
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0].title, "Save beat as...");
    EXPECT_NE(fixture::readBytes(antwort).find("Event P=12 N=42 V=80"), std::string::npos);
    EXPECT_EQ(fixture::readBytes(neu()), neuVorher);
    EXPECT_EQ(fixture::readBytes(letzte()), letzteVorher);
}

TEST_F(Laden, ThePreselectionSavesTheLessonBeingBuilt) {
    // The second step leaves drum and count at their defaults, written below as Drum= and Zaehl=0.
    Arrange(SaveTyp::LektionListe) = {Schritt(GesamtName(1), 60, 80, 1, "Rock.drm"), Schritt(EigenerName(45), 90, 90)};
    Arrange(SaveTyp::LektionAblauf) = 2;
    Arrange(AktDatei) = UserPfad + "Walzer.RHL";
    antwort = UserPfad + "Gebaut.RHL";
    AllSavingActions();
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0].title, "Save exercise");
    // The requester starts at the whole path of the current file, not at its folder.
    EXPECT_EQ(fragen[0].startPath, UserPfad + "Walzer.RHL");
    // The steps are written with their bar file names, the tempo range joined by a dash, and the
    // lesson's Ablauf value.
    EXPECT_EQ(fixture::readBytes(antwort),
              "[General]\r\nSteps=2\r\nAblauf=2\r\n"
              "[Step 1]\r\nTakt=Takt00001.tkt\r\nTempo=60-80\r\nDrum=Rock.drm\r\nZaehl=1\r\n"
              "[Step 2]\r\nTakt=Takt23645.tkt\r\nTempo=90-90\r\nDrum=\r\nZaehl=0\r\n");
    EXPECT_EQ(fixture::readBytes(neu()), neuVorher);

    // This lists the file names in the user folder, so a cancelled save can be checked to have
    // written nothing.
    auto dateien = [] {
        std::vector<std::string> namen;
        for (const auto& eintrag : fs::directory_iterator(UserPfad)) namen.push_back(eintrag.path().filename());
        return namen;
    };
    const std::vector<std::string> vorher = dateien();
    antwort = "";  // cancelled: nothing is written
    AllSavingActions();
    EXPECT_EQ(AktDatei, "");
    EXPECT_EQ(dateien(), vorher);
}

TEST_F(Laden, OpeningInTheListeningExerciseAsksForAnExerciseToPractise) {
    // Both the idle mode and the listening exercise ask for an exercise when opening.
    for (Modus modus : {Modus::Leer, Modus::Hoeren}) {
        fragen.clear();
        Arrange(Lauf.SpielMode) = modus;
        Arrange(AktDatei) = TaktPfad + EigenerName(1);
        antwort = "";  // cancelled: back to the idle window
        AllLoadingActions();
        ASSERT_EQ(fragen.size(), 1u) << modus;
        EXPECT_EQ(fragen[0].title, "Load exercise");
        EXPECT_EQ(fragen[0].startPath, UserPfad);
        // Cancelling leaves both modes in the idle mode.
        EXPECT_EQ(Lauf.SpielMode, Modus::Leer);
    }
}
