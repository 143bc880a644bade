// Element actions of the main window besides the run controls and sliders: the mode commands of
// the toolbar, the combo boxes and buttons of the preselection view, the save commands brought up
// to date after every action, and the way from the dispatcher to the main window's handler.
#include <gtest/gtest.h>

#include <QAction>

#include "actions_fixture.h"
#include "app/drum_editor/drum_editor.h"
#include "app/preselection/preselection.h"

namespace {

using M = Mdi;

class Elemente : public aktionen::Fenster {
protected:
    // Replaces the lesson with `anzahl` empty steps, numbered from 1: three steps give Nr 1, 2 and
    // 3.
    static void schritte(int anzahl) {
        Arrange(SaveTyp::LektionListe).assign(size_t(anzahl), LektionTyp{});
        for (int i = 0; i < anzahl; ++i) Arrange(SaveTyp::LektionListe[size_t(i)].Nr) = i + 1;
    }
    // Saving counts as enabled only when both the menu item and the toolbar item are enabled.
    static bool speichernAn() { return M::Menus[M::MENU_SAVE]->isEnabled() && M::ToolBar->isItemEnabled(M::TOOL_SAVE); }
    // Selects the entry and then reports the action, the two things a user's pick does.
    static void waehle(int combo, int index) {
        Arrange(M::ComboBox[combo])->select(index);
        aktion(Arrange(M::ComboBox[combo]), index);
    }
};

TEST_F(Elemente, TheToolbarsModeItemsOpenTheirModeOrDialog) {
    struct Fall {
        int item;
        Modus modus;
        bool browser;
        bool einstellungen;
    };
    // Each TOOL_EXIT case brings the drum editor or the export back to Leer, so the next case
    // starts idle; items 5 and 19 are expected to change nothing.
    for (const Fall& f : {Fall{M::TOOL_DRUMS, Modus::DrumEditor, false, false}, Fall{M::TOOL_EXIT, Modus::Leer, false, false},
                          Fall{M::TOOL_DRUCK, Modus::Export, false, false}, Fall{M::TOOL_EXIT, Modus::Leer, false, false},
                          Fall{M::TOOL_NACH, Modus::Leer, true, false}, Fall{M::TOOL_VIER, Modus::Leer, true, false},
                          Fall{M::TOOL_PARA, Modus::Leer, false, true}, Fall{M::TOOL_LOAD, Modus::Leer, false, false},
                          Fall{M::TOOL_SAVE, Modus::Leer, false, false}, Fall{5, Modus::Leer, false, false}, Fall{19, Modus::Leer, false, false}}) {
        // Each case starts with both dialogs hidden and the main window enabled, because a dialog
        // that is shown leaves the main window disabled, as the check on 816 expects.
        Arrange(LektionenBrowser::Window)->hide();
        Arrange(Parameter::Window)->hide();
        Arrange(M::Window)->enable();
        Arrange(AktDatei).clear();  // so that opening asks, and the user cancels
        werkzeug(f.item);
        EXPECT_EQ(Lauf.SpielMode, f.modus) << f.item;
        EXPECT_EQ(!LektionenBrowser::Window->isHidden(), f.browser) << f.item;
        EXPECT_EQ(!Parameter::Window->isHidden(), f.einstellungen) << f.item;
        EXPECT_EQ(M::Window->isEnabled(), !f.browser && !f.einstellungen) << f.item;
    }
    // After the cases, the browser holds the listening exercise as the mode of its next start.
    EXPECT_EQ(LektionenBrowser::NextSpielMode, Modus::Hoeren);
}

TEST_F(Elemente, TheAllButtonsSetEveryStepOfTheLessonBeingBuilt) {
    M::StartAls(StartArt::Vorauswahl, 1);
    schritte(3);
    // The tempo sliders are set without reporting an action; the All buttons read what they show.
    M::SetMySliderValue(M::SlID_TEMPO_SUCH_1, 60, 0, "");
    M::SetMySliderValue(M::SlID_TEMPO_SUCH_2, 120, 0, "");
    Arrange(M::ComboBox[M::COMBO_SUCH_ZAEHL])->select(2);
    Arrange(M::ComboBox[M::COMBO_SUCH_DRUM])->select(3);  // "Rock"

    // Each All button copies one setting into every step of the lesson.
    aktion(Arrange(M::Button[M::BUT_TEMPO_ALL]), 0);
    aktion(Arrange(M::Button[M::BUT_ZAEHL_ALL]), 0);
    aktion(Arrange(M::Button[M::BUT_DRUM_ALL]), 0);
    for (const LektionTyp& s : SaveTyp::LektionListe) {
        EXPECT_EQ(s.Tempo1, 60) << s.Nr;
        EXPECT_EQ(s.Tempo2, 120) << s.Nr;
        EXPECT_EQ(s.ZaehlenAn, 2) << s.Nr;
        EXPECT_EQ(s.Drum, "Rock.drm") << s.Nr;
    }

    // Entry 0 means no drums, and every step then stores an empty drum name.
    Arrange(M::ComboBox[M::COMBO_SUCH_DRUM])->select(0);  // "without drums"
    aktion(Arrange(M::Button[M::BUT_DRUM_ALL]), 0);
    for (const LektionTyp& s : SaveTyp::LektionListe) EXPECT_EQ(s.Drum, "") << s.Nr;
}

TEST_F(Elemente, TheListsAndTempoSlidersSetOnlyTheSelectedStep) {
    M::StartAls(StartArt::Vorauswahl, 1);
    schritte(3);
    Arrange(M::ComboBox[M::COMBO_SUCH_DRUM])->select(1);  // "Country"

    // With -1 no step is selected, so neither the list nor the slider may change any step.
    Arrange(MarkierterStep) = -1;
    waehle(M::COMBO_SUCH_ZAEHL, 1);
    schieber(M::SlID_TEMPO_SUCH_1, 70);
    // More than 200 ms later the slider has come to rest, and only then is its value applied.
    tick(aktionen::uhr + 201);
    for (const LektionTyp& s : SaveTyp::LektionListe) {
        EXPECT_EQ(s.ZaehlenAn, 0) << "no step selected: " << s.Nr;
        EXPECT_EQ(s.Drum, "");
        EXPECT_EQ(s.Tempo1, 0);
    }

    Arrange(MarkierterStep) = 1;
    // Counting entry 2 also gives the selected step the drum pattern chosen in the drum list, here
    // Country.
    waehle(M::COMBO_SUCH_ZAEHL, 2);  // the counting list sets the drum pattern too
    schieber(M::SlID_TEMPO_SUCH_2, 60);
    EXPECT_EQ(SaveTyp::LektionListe[1].Tempo2, 0) << "only once the slider has come to rest";
    tick(aktionen::uhr + 201);
    const LektionTyp& gewaehlt = SaveTyp::LektionListe[1];
    EXPECT_EQ(gewaehlt.ZaehlenAn, 2);
    EXPECT_EQ(gewaehlt.Drum, "Country.drm");
    EXPECT_EQ(gewaehlt.Tempo1, 60) << "the minimum followed the maximum down";
    EXPECT_EQ(gewaehlt.Tempo2, 60);
    for (size_t i : {size_t(0), size_t(2)}) {
        EXPECT_EQ(SaveTyp::LektionListe[i].ZaehlenAn, 0) << i;
        EXPECT_EQ(SaveTyp::LektionListe[i].Tempo2, 0) << i;
    }

    // The counting list is set to 0 without an action, so choosing no drums leaves the step with
    // neither drums nor counting.
    Arrange(M::ComboBox[M::COMBO_SUCH_ZAEHL])->select(0);
    waehle(M::COMBO_SUCH_DRUM, 0);
    EXPECT_EQ(gewaehlt.Drum, "");
    EXPECT_EQ(gewaehlt.ZaehlenAn, 0);
    // Reset by hand, because the fixture's idle state does not clear the selected step.
    Arrange(MarkierterStep) = -1;
}

TEST_F(Elemente, OpenAndSaveAskForAFileByTheMode) {
    // In the bar editor, every open or save command asks for a bar file; -1 marks the field a case
    // does not use.
    M::StartAls(StartArt::TaktEditor, 1);  // the bar editor
    struct Fall {
        int tag;   // a menu command, or
        int item;  // a toolbar item
        bool speichern;
    };
    for (const Fall& f : {Fall{M::MENU_OPEN, -1, false}, Fall{-1, M::TOOL_LOAD, false}, Fall{M::MENU_SAVE, -1, true},
                          Fall{-1, M::TOOL_SAVE, true}}) {
        anfragen.clear();
        if (f.tag >= 0)
            menue(f.tag);
        else
            werkzeug(f.item);
        ASSERT_EQ(anfragen.size(), 1u) << f.tag << " " << f.item;
        EXPECT_EQ(anfragen[0].save, f.speichern) << f.tag << " " << f.item;
        EXPECT_NE(anfragen[0].filter.find("tkt"), std::string::npos) << "a bar: " << anfragen[0].filter;
        EXPECT_EQ(Lauf.SpielMode, Modus::TaktEditor);
    }
}

TEST_F(Elemente, TheOrderOfTheStepsFollowsItsList) {
    M::StartAls(StartArt::Vorauswahl, 1);
    for (int index : {2, 0, 1}) {
        // The index chosen in the order list is stored as it stands.
        waehle(M::COMBO_SUCH_REIHE, index);
        EXPECT_EQ(SaveTyp::LektionAblauf, index);
    }
}

TEST_F(Elemente, InThePreselectionAnyActionEnablesSavingFromSixStepsAndNeverDisablesIt) {
    M::StartAls(StartArt::Vorauswahl, 1);
    // A fresh preselection starts with saving disabled, because it has no steps yet.
    ASSERT_FALSE(speichernAn());
    schritte(5);
    waehle(M::COMBO_SUCH_REIHE, 1);
    EXPECT_FALSE(speichernAn()) << "five steps are not enough";

    schritte(6);
    // Even a scroll with no other effect brings the save commands up to date.
    schieber(M::SLID_SUCH_QUELLE, 3);  // a scroll bar does nothing else, but counts
    EXPECT_TRUE(speichernAn());

    schritte(2);
    waehle(M::COMBO_SUCH_REIHE, 0);
    EXPECT_TRUE(speichernAn()) << "removing steps is the view's business";
}

TEST_F(Elemente, TheDrumEditorsListsChooseTheInstrumentAndTheResolution) {
    M::StartAls(StartArt::DrumEditor, 1);
    // Row 2 is the chosen row: picking entry 1 gives it instrument 36 and hides the list again.
    Arrange(DrumWahlZeile) = 2;
    waehle(M::COMBO_INSTR, 1);
    EXPECT_EQ(DrumInstrumente[2], 36);
    EXPECT_TRUE(M::ComboBox[M::COMBO_INSTR]->isHidden());

    Arrange(Bars.DrumListe).push_back({36, 100, 0});
    // Resolution entry 3 gives DrumRaster 6 and clears the pattern that was already placed.
    waehle(M::COMBO_RASTER, 3);
    EXPECT_EQ(Bars.DrumRaster, 6);
    EXPECT_TRUE(Bars.DrumListe.empty());
}

TEST_F(Elemente, TheDispatcherHandsTheMainWindowsActionsToItsHandler) {
    // Shown and activated so that the main window holds the focus, which is how the dispatcher
    // picks the handler.
    Arrange(M::Window)->show();
    Arrange(M::Window)->activate();
    fixture::settle();
    ASSERT_NE(platform::focusedGadget(), nullptr);
    ASSERT_EQ(platform::focusedGadget()->window(), M::Window);
    // MelodieAn starts at 0 so that the toggle can be seen, and the item is enabled so that the
    // trigger acts.
    Arrange(Lauf.MelodieAn) = 0;
    Arrange(M::ToolBar)->enableItem(M::TOOL_HOER);
    // Goes through the platform dispatcher, unlike `aktion`, which calls the main window's handler
    // directly.
    M::ToolBar->action(M::TOOL_HOER)->trigger();  // the user clicks the item
    fixture::settle();
    EXPECT_EQ(Lauf.MelodieAn, 1);
    EXPECT_TRUE(gedrueckt(M::TOOL_HOER));
}

}  // namespace
