// The lesson browser and the info window, built offscreen over a main window and driven as a user
// does: through their buttons, list and close boxes, with the application's dispatcher installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/application/application.h"
#include "app/pages/html_pages.h"
#include "app/info_window/info_fenster.h"
#include "app/lesson_browser/lektionen_browser.h"
#include "app/main_window_gadgets/mdi.h"
#include "bars/save_typ.h"
#include "core/run_state.h"
#include "pages_fixture.h"
#include "platform/files/file_names.h"
#include "platform/program/program.h"
#include "platform/temp_folder.h"
#include "platform/gadgets/window.h"
#include "practice/listening_exercise.h"
#include "practice/tap_marks.h"
#include "sound/sound_queue.h"
#include "window_driver.h"

using namespace platform;

namespace {

// Fixed clock: confirming the lesson page yields NeustartZeit 5300, which is 5000 plus 300.
int64_t festeUhr() { return 5000; }

// The text of a laid-out element, blanks and line ends around it dropped.
std::string textVon(const HtmlView* view, const std::string& selector) {
    const std::string text = view->elementText(selector).value_or("<none>");
    // Trims blanks, tabs and line ends at both ends. For "  Alpha\n", anfang is 2, the last
    // non-blank is 6, and the length is 6 + 1 - 2 = 5, giving "Alpha". Text that is all blanks
    // gives "".
    const size_t anfang = text.find_first_not_of(" \r\n\t");
    if (anfang == std::string::npos) return "";
    return text.substr(anfang, text.find_last_not_of(" \r\n\t") + 1 - anfang);
}

class Dialoge : public seiten::MitOrdnern {
protected:
    // Unlike the key tests, this fixture loads neither the settings dialog nor a message-box hook.
    void SetUp() override {
        MitOrdnern::SetUp();
        initPlatform();
        alteUhr = SoundUhr;
        Arrange(SoundUhr) = festeUhr;
        Arrange(Lauf.SpielMode) = Modus::Leer;
        Arrange(Lauf.NeustartZeit) = 0;
        Arrange(LektionenBrowser::SuchLevel) = 0;
        Arrange(LektionenBrowser::NextSpielMode) = Modus::Uebung;
        Arrange(Mdi::Window) = createWindow("main", 0, 0, 990, 440, nullptr, WindowTitleBar | WindowMenu | WindowStatus);
        LektionenBrowser::FormLoad();
        InfoFenster::FormLoad();
        app = std::make_unique<TMyApp>();
        app->Create("test");

        // The files are written b before a, so the expected Alpha, Beta, Xi listing cannot come
        // from write order. Alpha also carries a German name, and Xi a description with markup and
        // level 6.
        lektion("b.RHL", "[General]\r\nName_EN=Beta\r\nLevel=2\r\n");
        lektion("a.RHL", "[General]\r\nName_EN=Alpha\r\nName_DE=Alpha deutsch\r\nLevel=1\r\n");
        lektion("x.RHL", "[General]\r\nName_EN=Xi\r\nBeschreib_EN=Hard <b>one</b>\r\nLevel=6\r\n");
    }
    // TaktSichtbar is also reset here, since opening a lesson may change it.
    void TearDown() override {
        app.reset();
        freeGadget(Arrange(Mdi::Window));  // with the dialogs it owns
        Arrange(Mdi::Window) = nullptr;
        Arrange(LektionenBrowser::Window) = nullptr;
        Arrange(InfoFenster::Window) = nullptr;
        Arrange(SoundUhr) = alteUhr;
        Arrange(Lauf.SpielMode) = Modus::Leer;
        Arrange(Lauf.SpielLaeuft) = 0;
        Arrange(Lauf.TaktSichtbar) = 0;
        Arrange(Lauf.NeustartZeit) = 0;
        Arrange(AktDatei).clear();
        MitOrdnern::TearDown();
    }

    std::string vorschauName() { return textVon(LektionenBrowser::HtmlView, "#name"); }
    bool hauptfensterFrei() { return Mdi::Window->isEnabled(); }

    std::unique_ptr<TMyApp> app;
    int64_t (*alteUhr)() = nullptr;
};

}  // namespace

TEST_F(Dialoge, BrowserShowsTheLessonsAndPreviewsTheFirst) {
    LektionenBrowser::Show(Modus::Hoeren);
    EXPECT_FALSE(LektionenBrowser::Window->isHidden());
    EXPECT_FALSE(hauptfensterFrei());
    EXPECT_EQ(LektionenBrowser::NextSpielMode, Modus::Hoeren);
    // Each entry is shown with a bullet before the lesson's name in the current language.
    EXPECT_EQ(seiten::eintraege(LektionenBrowser::ListBox),
              (std::vector<std::string>{"\u2022 Alpha", "\u2022 Beta", "\u2022 Xi"}));
    EXPECT_EQ(LektionenBrowser::ListBox->selectedIndex(), 0);
    EXPECT_EQ(LektionenBrowser::HtmlView->currentFile(), ApiClass::AppPfad() + "Lektion.html");
    EXPECT_EQ(vorschauName(), "Alpha");

    // Shown again without a mode: the mode stays; the list follows the language.
    seiten::sprache(seiten::Deutsch);
    LektionenBrowser::Show(Modus::Leer);
    // Leer leaves the mode from the previous showing, Hoeren, in place.
    EXPECT_EQ(LektionenBrowser::NextSpielMode, Modus::Hoeren);
    EXPECT_EQ(LektionenBrowser::ListBox->itemText(0), "\u2022 Alpha deutsch");
    EXPECT_EQ(vorschauName(), "Alpha deutsch");
    LektionenBrowser::Show(Modus::Uebung);
    EXPECT_EQ(LektionenBrowser::NextSpielMode, Modus::Uebung);
}

// The user folder, which may hold thousands of lessons, is read again only when it changed since
// the browser showed it; a lesson saved or removed since is listed or gone at the next showing.
TEST_F(Dialoge, ShowingAgainListsTheLessonsOfNowReadingTheFolderOnlyAfterAChange) {
    // UserPfad ends in "/", so the slash is dropped to get the folder path that folderReadings
    // counts for.
    const std::string ordner = UserPfad.substr(0, UserPfad.size() - 1);
    LektionenBrowser::Show(Modus::Uebung);
    // Baseline count taken after the first showing has read the folder.
    long gelesen = platform::folderReadings(ordner);
    struct Fall {
        const char* was;
        std::function<void()> aenderung;
        std::vector<std::string> liste;
    };
    const Fall faelle[] = {
        {"nothing changed", nullptr, {"\u2022 Alpha", "\u2022 Beta", "\u2022 Xi"}},
        {"a lesson saved", [&] { lektion("c.RHL", "[General]\r\nName_EN=Gamma\r\nLevel=3\r\n"); },
         {"\u2022 Alpha", "\u2022 Beta", "\u2022 Gamma", "\u2022 Xi"}},
        {"a lesson removed", [&] { std::filesystem::remove(UserPfad + "b.RHL"); },
         {"\u2022 Alpha", "\u2022 Gamma", "\u2022 Xi"}},
    };
    // The cases run in order and build on each other: Gamma, saved in the second, is still listed
    // in the third. Each showing must read the folder exactly once after a change and not at all
    // otherwise.
    for (const Fall& f : faelle) {
        Arrange(LektionenBrowser::Window)->hide();
        if (f.aenderung) f.aenderung();
        LektionenBrowser::Show(Modus::Leer);
        EXPECT_EQ(seiten::eintraege(LektionenBrowser::ListBox), f.liste) << f.was;
        EXPECT_EQ(LektionenBrowser::ListBox->selectedIndex(), 0) << f.was;
        EXPECT_EQ(platform::folderReadings(ordner) - gelesen, f.aenderung ? 1 : 0) << f.was;
        gelesen = platform::folderReadings(ordner);
    }
}

TEST_F(Dialoge, ChoosingALessonPreviewsIt) {
    LektionenBrowser::Show(Modus::Uebung);
    // Index 2 is Xi in the Alpha, Beta, Xi listing.
    seiten::waehle(Arrange(LektionenBrowser::ListBox), 2);
    EXPECT_EQ(vorschauName(), "Xi");
    // The element text drops the markup, so "Hard <b>one</b>" reads "Hard one".
    EXPECT_EQ(textVon(LektionenBrowser::HtmlView, "#description"), "Hard one");
    seiten::waehle(Arrange(LektionenBrowser::ListBox), 1);
    EXPECT_EQ(vorschauName(), "Beta");
}

TEST_F(Dialoge, LevelButtonsRefilterAndSelectTheFirstLesson) {
    LektionenBrowser::Show(Modus::Uebung);
    struct Fall {
        int knopf;
        int level;
        std::vector<std::string> liste;
        const char* vorschau;
    };
    // The cases build on each other. In the BUT_FORT case nothing matches, so the selection is -1
    // and the preview keeps Alpha from the case before.
    const Fall faelle[] = {
        {LektionenBrowser::BUT_EXP, 6, {"\u2022 Xi"}, "Xi"},
        {LektionenBrowser::BUT_ANF, 2, {"\u2022 Alpha", "\u2022 Beta"}, "Alpha"},
        {LektionenBrowser::BUT_FORT, 4, {}, "Alpha"},  // nothing at these levels: the preview stays
        {LektionenBrowser::BUT_ALL, 0, {"\u2022 Alpha", "\u2022 Beta", "\u2022 Xi"}, "Alpha"},
    };
    for (const Fall& f : faelle) {
        seiten::klick(Arrange(LektionenBrowser::Button[f.knopf]));
        EXPECT_EQ(LektionenBrowser::SuchLevel, f.level) << f.knopf;
        EXPECT_TRUE(LektionenBrowser::Button[f.knopf]->isPressed()) << f.knopf;
        EXPECT_EQ(seiten::eintraege(LektionenBrowser::ListBox), f.liste) << f.knopf;
        EXPECT_EQ(LektionenBrowser::ListBox->selectedIndex(), f.liste.empty() ? -1 : 0) << f.knopf;
        EXPECT_EQ(vorschauName(), f.vorschau) << f.knopf;
    }
    // The filter is kept for the next showing.
    seiten::klick(Arrange(LektionenBrowser::Button[LektionenBrowser::BUT_EXP]));
    // Hidden and shown again with Leer, the list still holds only the level-6 lesson chosen by
    // BUT_EXP.
    Arrange(LektionenBrowser::Window)->hide();
    LektionenBrowser::Show(Modus::Leer);
    EXPECT_EQ(seiten::eintraege(LektionenBrowser::ListBox), (std::vector<std::string>{"\u2022 Xi"}));
}

TEST_F(Dialoge, ThePreviewedLessonIsTheCurrentExercise) {
    LektionenBrowser::Show(Modus::Uebung);
    EXPECT_EQ(AktDatei, UserPfad + "a.RHL");
    seiten::waehle(Arrange(LektionenBrowser::ListBox), 2);
    EXPECT_EQ(AktDatei, UserPfad + "x.RHL");
    seiten::klick(Arrange(LektionenBrowser::Button[LektionenBrowser::BUT_ANF]));
    EXPECT_EQ(AktDatei, UserPfad + "a.RHL");
    // With an empty list, AktDatei keeps the lesson previewed before.
    seiten::klick(Arrange(LektionenBrowser::Button[LektionenBrowser::BUT_FORT]));  // nothing listed
    EXPECT_EQ(AktDatei, UserPfad + "a.RHL");
}

TEST_F(Dialoge, OkOpensTheLessonPageAndConfirmingItStartsTheRun) {
    Arrange(TaktPfad) = UserPfad + "Takte/";
    fixture::writeBytes(TaktPfad + "mein.tkt",
                        "Format=zq-tb-v01\r\nMetrum=4|0|4\r\nRaster=24|90|0\r\nGewicht=0|0|0|0\r\n"
                        "Note=0|1|24|1|0|1\r\nNote=24|1|24|1|0|1\r\nNote=48|1|48|1|0|1\r\n");
    lektion("s.RHL",
            "[General]\r\nName_EN=With a step\r\nBeschreib_EN=Play it.\r\nLevel=7\r\nSteps=1\r\nAblauf=1\r\n"
            "[Step 1]\r\nTakt=mein.tkt\r\nTempo=80\r\nDrum=\r\n");
    LektionenBrowser::Show(Modus::Uebung);
    // The new lesson "With a step" sits at index 3, between Beta and Xi. The ASSERT stops the test
    // before OK if a different lesson was picked.
    seiten::waehle(Arrange(LektionenBrowser::ListBox), 3);
    ASSERT_EQ(vorschauName(), "With a step");
    seiten::klick(Arrange(LektionenBrowser::Button[LektionenBrowser::BUT_OK]));

    EXPECT_TRUE(LektionenBrowser::Window->isHidden());
    EXPECT_EQ(AktDatei, UserPfad + "s.RHL");
    EXPECT_EQ(Lauf.SpielMode, Modus::Uebung);
    // The lesson's page, wide, in the info window over the disabled main window.
    EXPECT_FALSE(InfoFenster::Window->isHidden());
    EXPECT_FALSE(hauptfensterFrei());
    EXPECT_EQ(textVon(InfoFenster::HtmlView, "#name"), "With a step");
    ASSERT_TRUE(InfoFenster::HtmlView->elementBox("#description").has_value());
    // The description box of the lesson page is 560 wide in the info window.
    EXPECT_EQ(InfoFenster::HtmlView->elementBox("#description")->width, 560);
    EXPECT_EQ(Lauf.NeustartZeit, 0) << "the run waits for the page to be confirmed";

    seiten::klick(Arrange(InfoFenster::Button[InfoFenster::BUT_OK]));
    EXPECT_TRUE(InfoFenster::Window->isHidden());
    EXPECT_TRUE(hauptfensterFrei());
    // Confirming adds 300 to the fixed clock of 5000.
    EXPECT_EQ(Lauf.NeustartZeit, 5300);
}

TEST_F(Dialoge, CloseBoxOfTheBrowserOnlyHidesIt) {
    LektionenBrowser::Show(Modus::Uebung);
    seiten::schliessen(Arrange(LektionenBrowser::Window));
    EXPECT_TRUE(LektionenBrowser::Window->isHidden());
    EXPECT_TRUE(hauptfensterFrei());
    // Closing without OK leaves the mode at Leer, as before the showing.
    EXPECT_EQ(Lauf.SpielMode, Modus::Leer);
    EXPECT_TRUE(InfoFenster::Window->isHidden()) << "nothing was started";
}

TEST_F(Dialoge, InfoWindowOkAndCloseBoxStartTheRunOnlyInPracticeMode) {
    struct Fall {
        bool okKnopf;
        Modus modus;
        int64_t neustart;
    };
    const Fall faelle[] = {
        {true, Modus::Uebung, 5300}, {false, Modus::Uebung, 5300}, {true, Modus::Leer, 0}, {false, Modus::Hoeren, 0}};
    for (const Fall& f : faelle) {
        Arrange(Lauf.SpielMode) = f.modus;
        Arrange(Lauf.NeustartZeit) = 0;
        InfoFenster::Zeige("Bewertung.html");
        EXPECT_FALSE(InfoFenster::Window->isHidden());
        EXPECT_FALSE(hauptfensterFrei());
        if (f.okKnopf)
            seiten::klick(Arrange(InfoFenster::Button[InfoFenster::BUT_OK]));
        else
            seiten::schliessen(Arrange(InfoFenster::Window));
        EXPECT_TRUE(InfoFenster::Window->isHidden()) << f.okKnopf << " " << f.modus;
        EXPECT_TRUE(hauptfensterFrei()) << f.okKnopf << " " << f.modus;
        EXPECT_EQ(Lauf.NeustartZeit, f.neustart) << f.okKnopf << " " << f.modus;
    }
}

TEST_F(Dialoge, PagesInTheInfoWindow) {
    Arrange(SaveTyp::LektionName) = "04 Achtel";
    Arrange(SchussTyp::TakteGespielt) = 14;
    Arrange(SchussTyp::Durchschnitt) = 80;
    ZeigeBewertung();
    EXPECT_EQ(InfoFenster::HtmlView->currentFile(), ApiClass::AppPfad() + "Bewertung.html");
    const std::string werte = textVon(InfoFenster::HtmlView, "#werte");
    // The average of 80 appears padded to three digits, as "080%".
    for (const char* teil : {"04 Achtel", "14", "080%", "Sehr gut!"}) EXPECT_NE(werte.find(teil), std::string::npos) << teil;

    // Czech names come out right on the wide lesson page.
    lektion("cz.RHL", "[General]\r\nName_CZ=\xC4\x8Ctvr\xC5\xA5ov\xC3\xA9 noty\r\nLevel=1\r\n");
    seiten::sprache(seiten::Tschechisch);
    ZeigeLektion("cz.RHL");
    EXPECT_EQ(textVon(InfoFenster::HtmlView, "#name"), "\xC4\x8Ctvr\xC5\xA5ov\xC3\xA9 noty");
    // The label comes from the Czech language file, not from the lesson.
    EXPECT_EQ(textVon(InfoFenster::HtmlView, "#label-description"), "Popis:");

    // These values are shared state, so they are cleared for later tests.
    Arrange(SaveTyp::LektionName).clear();
    Arrange(SchussTyp::TakteGespielt) = Arrange(SchussTyp::Durchschnitt) = 0;
}

TEST_F(Dialoge, EnterPressesTheDefaultButton) {
    Arrange(Lauf.SpielMode) = Modus::Uebung;
    InfoFenster::Zeige("Bewertung.html");
    // Enter in the page view acts as the default OK button, so in Uebung mode it hides the window
    // and sets the restart to 5300.
    seiten::enter(Arrange(InfoFenster::HtmlView));
    EXPECT_TRUE(InfoFenster::Window->isHidden());
    EXPECT_EQ(Lauf.NeustartZeit, 5300);

    // In the browser's list, Enter takes the chosen lesson.
    Arrange(Lauf.SpielMode) = Modus::Leer;
    LektionenBrowser::Show(Modus::Uebung);
    // Index 1 is Beta, so Enter must take b.RHL.
    seiten::waehle(Arrange(LektionenBrowser::ListBox), 1);
    seiten::enter(Arrange(LektionenBrowser::ListBox));
    EXPECT_TRUE(LektionenBrowser::Window->isHidden());
    EXPECT_EQ(AktDatei, UserPfad + "b.RHL");
}
