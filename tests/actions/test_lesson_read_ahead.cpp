// The user's lessons read ahead of the lesson browser at the timer ticks while the main window is
// idle, so that the browser's first opening reads none of them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actions_fixture.h"
#include "app/lesson_browser/lesson_list.h"
#include "platform/files/files.h"
#include "platform/gadgets/list_box.h"

namespace {

using M = Mdi;

class Vorlesen : public aktionen::Fenster {
protected:
    std::vector<std::string> pfade;

    void TearDown() override {
        for (const std::string& p : pfade) {
            std::filesystem::remove(p);
            IniClass::UpdateIniFile(p);
        }
        Fenster::TearDown();
    }
    // A file of the user folder under a name no other test uses; its path, removed after the test.
    std::string neu(const std::string& art) {
        static int folge = 0;
        pfade.push_back(UserPfad + "Vorlesen " + std::to_string(++folge) + " " + art + ".RHL");
        return pfade.back();
    }
    // n lessons of the user's own, at every level.
    void eigene(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(platform::writeFileBytes(neu("eigene"), "[General]\r\nName_EN=Own " + std::to_string(i) +
                                                                  "\r\nLevel=" + std::to_string(i % 9) + "\r\nSteps=0\r\n"));
    }
    int gelesen() const {
        int n = 0;
        for (const std::string& p : pfade) n += IniClass::Gelesen(p) ? 1 : 0;
        return n;
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) tick(aktionen::uhr + 4);
    }
};

}  // namespace

TEST_F(Vorlesen, TheBrowsersFirstOpeningFindsEveryLessonRead) {
    eigene(300);
    // The folder is looked through every two seconds of ticks; then a tick reads for a millisecond.
    for (int i = 0; i < 1000 && gelesen() < 300; ++i) ticks(1);
    ASSERT_EQ(gelesen(), 300) << "not read ahead within four seconds of idle ticks";

    const size_t imSpeicher = IniClass::Liste.size();
    menue(M::MENU_BROWS);
    ASSERT_FALSE(LektionenBrowser::Window->isHidden());
    EXPECT_EQ(size_t(LektionenBrowser::ListBox->itemCount()), ListFilesByExt(UserPfad, "RHL").size());
    EXPECT_EQ(IniClass::Liste.size(), imSpeicher) << "the opening read a lesson itself";
    Arrange(LektionenBrowser::Window)->hide();
}

TEST_F(Vorlesen, NothingIsReadWhileARunIsOnOrAnEditorIsOpen) {
    const std::string lauf = einSchritt("Vorlesen Lauf.RHL", "Takt00001.tkt");
    pfade.push_back(lauf);
    uebungOeffnen(lauf);
    tick(aktionen::uhr + 301);
    ASSERT_EQ(::Lauf.SpielLaeuft, 1);
    eigene(20);
    ticks(1000);
    EXPECT_EQ(gelesen(), 1) << "read during a run (only the run's own lesson may be)";

    // The bar editor: no run, but its mode.
    werkzeug(M::TOOL_STOP);
    Arrange(::Lauf.SpielMode) = Modus::TaktEditor;
    Arrange(::Lauf.SpielLaeuft) = 0;
    ticks(1000);
    EXPECT_EQ(gelesen(), 1) << "read while the bar editor is open";

    Arrange(::Lauf.SpielMode) = Modus::Leer;
    ticks(1000);
    EXPECT_EQ(gelesen(), 21) << "not read once idle";
}

// What the store would not read as a lesson stays unread, and nothing is said while the user has
// not asked for the browser; a lesson the store holds already keeps what it holds.
TEST_F(Vorlesen, WhatTheStoreCannotReadIsLeftForTheBrowser) {
    const std::string gross = neu("gross");
    ASSERT_TRUE(platform::writeFileBytes(gross, "[General]\r\nLevel=1\r\n" + std::string(IniDateiHoechstens, ';')));
    const std::string fifo = neu("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string geaendert = neu("geaendert");
    ASSERT_TRUE(platform::writeFileBytes(geaendert, "[General]\r\nName_EN=Before\r\nLevel=1\r\n"));
    IniClass::Schreiben(geaendert, "General", "Name_EN", "Kept");  // in the store and its file
    ASSERT_TRUE(platform::writeFileBytes(geaendert, "[General]\r\nName_EN=On disk\r\nLevel=1\r\n"));

    ticks(1200);
    EXPECT_FALSE(IniClass::Gelesen(gross));
    EXPECT_FALSE(IniClass::Gelesen(fifo));
    EXPECT_EQ(IniClass::Lesen(geaendert, "General", "Name_EN"), "Kept");
    EXPECT_EQ(M::Window->statusText().find("is not read"), std::string::npos)
        << "said at idle: " << M::Window->statusText();}
