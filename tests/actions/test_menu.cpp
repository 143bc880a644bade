// Every menu command of the main window, chosen as the user chooses it: through the dispatcher,
// which first stops any run.
#include <gtest/gtest.h>

#include <filesystem>

#include "actions_fixture.h"
#include "app/pages/html_pages.h"
#include "platform/files/files.h"

namespace {

using M = Mdi;

// Tests of the main window's menu commands, each sent through menue(tag); leerlauf brings the
// program back to idle between commands, so no case depends on what the one before it left open.
class Menue : public aktionen::Fenster {
protected:
    // Back to idle with every dialog closed, as the user leaves the program between commands.
    void leerlauf() {
        // programmZustand comes first, then Schliessen closes whatever mode is open. The three
        // dialogs are hidden by hand and the main window is enabled again, because commands such
        // as MENU_ABOUT leave it disabled under their dialog. exitCode is cleared so each case
        // sees only its own exit.
        programmZustand();
        M::StartAls(StartArt::Schliessen, 1);
        Arrange(LektionenBrowser::Window)->hide();
        Arrange(InfoFenster::Window)->hide();
        Arrange(Parameter::Window)->hide();
        Arrange(M::Window)->enable();
        exitCode.reset();
    }
    static bool sichtbar(const platform::Window* w) { return !w->isHidden(); }
    // Only the file name of the info window's page is returned, so the cases compare plain names
    // such as "info.html" whatever folder the page lies in.
    static std::string seite() {
        return std::filesystem::path(InfoFenster::HtmlView->currentFile()).filename().string();
    }
};

// Each case starts from idle and checks four things: the mode, which single dialog is visible,
// whether the main window is enabled, and that the program did not exit. The main window must be
// enabled exactly when no dialog is open.
TEST_F(Menue, EveryCommandDoesItsJobAndNoneCrashes) {
    enum Fenster { Keins, Browser, Info, Einstellungen };
    struct Fall {
        int tag;
        Modus modus;        // SpielMode afterwards
        Fenster offen;      // the dialog shown over the disabled main window
        const char* seite;  // the info window's page, when it shows one
    };
    // Tags 0, 49 and -3 are no commands; they must leave the program idle with nothing shown.
    const Fall faelle[] = {
        {M::MENU_LESSON, Modus::Vorauswahl, Keins, ""},
        {M::MENU_BROWS, Modus::Leer, Browser, ""},
        {M::MENU_OPEN, Modus::Leer, Keins, ""},
        {M::MENU_SAVE, Modus::Leer, Keins, ""},
        {M::MENU_CLOSE, Modus::Leer, Keins, ""},
        {M::MENU_PLAY, Modus::Leer, Browser, ""},
        {M::MENU_EDIT, Modus::TaktEditor, Keins, ""},
        {M::MENU_PDF, Modus::Export, Keins, ""},
        {M::MENU_DRUM, Modus::DrumEditor, Keins, ""},
        {M::MENU_PARA, Modus::Leer, Einstellungen, ""},
        {M::MENU_ABOUT, Modus::Leer, Info, "info.html"},
        {M::MENU_JUST, Modus::Uebung, Keins, ""},
        {M::MENU_VIER, Modus::Leer, Browser, ""},
        {M::MENU_HELP, Modus::Leer, Info, "anleitung.html"},
        {M::MENU_SUB_5, Modus::Uebung, Info, "Lektion.html"},  // the list lessons open with their page
        {M::MENU_SUB_6, Modus::Uebung, Info, "Lektion.html"},
        {M::MENU_SUB_7, Modus::Leer, Keins, ""},  // no search has written it yet
        {M::MENU_MIKRO, Modus::Leer, Keins, ""},  // never enabled; nothing happens
        {0, Modus::Leer, Keins, ""},
        {49, Modus::Leer, Keins, ""},
        {-3, Modus::Leer, Keins, ""},
    };
    // The search list lesson is removed first, so that MENU_SUB_7 finds none and stays idle, as
    // its case expects.
    std::filesystem::remove(ApiClass::AppPfad() + "Search.RHLA");
    for (const Fall& f : faelle) {
        leerlauf();
        menue(f.tag);
        fixture::settle();
        EXPECT_EQ(Lauf.SpielMode, f.modus) << f.tag;
        EXPECT_EQ(sichtbar(LektionenBrowser::Window), f.offen == Browser) << f.tag;
        EXPECT_EQ(sichtbar(InfoFenster::Window), f.offen == Info) << f.tag;
        EXPECT_EQ(sichtbar(Parameter::Window), f.offen == Einstellungen) << f.tag;
        EXPECT_EQ(M::Window->isEnabled(), f.offen == Keins) << f.tag;
        if (f.offen == Info) {
            EXPECT_EQ(seite(), f.seite) << f.tag;
        }
        // No command in the table may set an exit code; only MENU_EXIT does, in its own test.
        EXPECT_FALSE(exitCode.has_value()) << f.tag;
    }

    // Once a search has written its list lesson, it opens like the other two.
    leerlauf();
    // With the archived search lesson in place, MENU_SUB_7 must open a practice run with the
    // lesson page.
    ASSERT_TRUE(platform::copyFile(ArchivPfad + "Search.rhla", ApiClass::AppPfad() + "Search.RHLA"));
    menue(M::MENU_SUB_7);
    EXPECT_EQ(Lauf.SpielMode, Modus::Uebung);
    EXPECT_EQ(seite(), "Lektion.html");
    leerlauf();
}

TEST_F(Menue, TheBrowserCommandsChooseTheModeTheLessonOpensIn) {
    struct Fall {
        int tag;
        Modus modus;
    };
    // NextSpielMode starts at Uebung, so the first case proves that MENU_VIER sets Hoeren.
    // MENU_BROWS keeps whatever the command before it chose: Hoeren after MENU_VIER, Uebung after
    // MENU_PLAY. The order of the cases matters.
    Arrange(LektionenBrowser::NextSpielMode) = Modus::Uebung;
    for (const Fall& f : {Fall{M::MENU_VIER, Modus::Hoeren}, Fall{M::MENU_BROWS, Modus::Hoeren},
                          Fall{M::MENU_PLAY, Modus::Uebung}, Fall{M::MENU_BROWS, Modus::Uebung}}) {
        leerlauf();
        menue(f.tag);
        EXPECT_EQ(LektionenBrowser::NextSpielMode, f.modus) << f.tag;
    }
}

TEST_F(Menue, ACommandDuringARunStopsItFirst) {
    for (int tag : {M::MENU_ABOUT, M::MENU_PARA, M::MENU_HELP}) {
        leerlauf();
        Arrange(Lauf.SpielMode) = Modus::Uebung;
        Arrange(Lauf.SpielLaeuft) = 1;
        Arrange(Lauf.MetronomAn) = 1;
        // A queued sound makes the run's state visible; the command must empty SoundListe and set
        // SpielLaeuft to 0.
        SoundTyp::AddSound(3000, 64, 1, 100, 100, 0);
        menue(tag);
        EXPECT_EQ(Lauf.SpielLaeuft, 0) << tag;
        EXPECT_TRUE(SoundTyp::SoundListe.empty()) << tag;
    }
    leerlauf();
}

TEST_F(Menue, HelpWithoutAManualInTheDataFolderShowsThePageForAMissingText) {
    // Czech has no manual of its own, and none lies in the data folder.
    Arrange(AktSprache) = 2;
    // With the copied manual removed and Czech chosen, help falls back to the page for a missing
    // text. In English it is copied out again, which fileExists then confirms.
    std::filesystem::remove(ApiClass::AppPfad() + "anleitung.html");
    menue(M::MENU_HELP);
    EXPECT_EQ(seite(), "LektionOhneText.html");
    EXPECT_TRUE(sichtbar(InfoFenster::Window));
    EXPECT_FALSE(M::Window->isEnabled());

    // In English the manual is copied out first and shown.
    leerlauf();
    Arrange(AktSprache) = 0;
    menue(M::MENU_HELP);
    EXPECT_EQ(seite(), "anleitung.html");
    EXPECT_TRUE(platform::fileExists(ApiClass::AppPfad() + "anleitung.html"));
}

TEST_F(Menue, TheInformationPageComesInTheCurrentLanguage) {
    // Both languages write to the same info.html, so each pass compares it with the archived .de
    // file for 1 and the .en file for 0.
    for (int sprache : {1, 0}) {
        leerlauf();
        Arrange(AktSprache) = sprache;
        menue(M::MENU_ABOUT);
        std::string gezeigt, deutsch, englisch;
        ASSERT_TRUE(platform::readFileBytes(ApiClass::AppPfad() + "info.html", gezeigt));
        ASSERT_TRUE(platform::readFileBytes(ArchivPfad + "info.html.de", deutsch));
        ASSERT_TRUE(platform::readFileBytes(ArchivPfad + "info.html.en", englisch));
        EXPECT_EQ(gezeigt, sprache == 1 ? deutsch : englisch) << sprache;
        EXPECT_EQ(seite(), "info.html");
    }
}

TEST_F(Menue, ExitEndsAtOnceWithCodeZeroAndSavesNothing) {
    std::string vorher, nachher;
    // The settings file is read before the exit and again after it; any write during exit would
    // make the two differ.
    ASSERT_TRUE(platform::readFileBytes(IniClass::SettingsPfad(), vorher));
    Arrange(Lauf.SpielMode) = Modus::Uebung;
    Arrange(Lauf.SpielLaeuft) = 1;
    menue(M::MENU_EXIT);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(M::Canvas, nullptr) << "the canvas is freed";
    ASSERT_TRUE(platform::readFileBytes(IniClass::SettingsPfad(), nachher));
    EXPECT_EQ(nachher, vorher);
    EXPECT_FALSE(sichtbar(InfoFenster::Window)) << "nothing is asked";
}

}  // namespace
