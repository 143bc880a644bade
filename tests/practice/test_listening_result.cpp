// The result page after a listening exercise, as a user gets it: Themes -> Hear rhythms, a lesson
// chosen and its page confirmed, questions answered on the canvas, the exercise closed from the
// toolbar or the menu. The page reports the questions asked and the average the window showed.
#include <QTest>

#include <string>

#include "actions/actions_fixture.h"
#include "pages/window_driver.h"
#include "platform/gadgets/canvas.h"
#include "platform/files/files.h"
#include "practice/listening_exercise.h"
#include "practice/score_display.h"

namespace {

using M = Mdi;

class HoerErgebnis : public aktionen::Fenster {
protected:
    void SetUp() override {
        // Other tests of this program point the data folder elsewhere; this one uses the home
        // folder with the shipped files installed.
        umgebung.set("XDG_DATA_HOME", nullptr);
        fixture::ProgramData::get();
        IniModulInit();
        CreateUserFolders();
        Fenster::SetUp();
    }
    fixture::EnvOverride umgebung;

    // Opens the first lesson for listening and confirms its page.
    static void oeffneHoeren() {
        M::Menus[M::MENU_VIER]->action()->trigger();
        ASSERT_FALSE(LektionenBrowser::Window->isHidden());
        int eintrag = -1;
        for (int i = 0; i < LektionenBrowser::ListBox->itemCount(); ++i)
            if (LektionenBrowser::ListBox->itemData(i) == "01 Viertel Halbe Ganze 4-4 .RHL") eintrag = i;
        ASSERT_GE(eintrag, 0);
        seiten::waehle(Arrange(LektionenBrowser::ListBox), eintrag);
        seiten::klick(Arrange(LektionenBrowser::Button[LektionenBrowser::BUT_OK]));
        ASSERT_EQ(Lauf.SpielMode, Modus::Hoeren);
        seiten::klick(Arrange(InfoFenster::Button[InfoFenster::BUT_OK]));
        ASSERT_TRUE(M::Window->isEnabled());
    }
    // A click on the picture that sounds.
    static void klickeRichtig() {
        const VierBilderLage l = VierBilderLayout(M::Window->width(), M::Window->height());
        const QPoint mitte((Practice.HoerAntwort % 2) * l.SpaltenSchritt + l.Links + 100,
                           (Practice.HoerAntwort / 2) * l.ZeilenSchritt + l.Oben + 100);
        // The canvas places a press where the mouse last moved over it; a move to where the
        // pointer already is (as a test before may have left it) reports nothing.
        QTest::mouseMove(M::Canvas->widget(), QPoint(1, 1));
        QTest::mouseMove(M::Canvas->widget(), mitte);
        QTest::mouseClick(M::Canvas->widget(), Qt::LeftButton, Qt::NoModifier, mitte);
        ASSERT_EQ(Practice.VierBilderMarke[Practice.HoerAntwort], 9);
    }
    static std::string ergebnisSeite() {
        std::string seite;
        EXPECT_TRUE(platform::readFileBytes(ApiClass::AppPfad() + "Bewertung.html", seite));
        return seite;
    }
};

TEST_F(HoerErgebnis, ThePageReportsTheQuestionsAskedAndTheAverageTheWindowShowed) {
    enum class Schliessen { Werkzeug, Menue };
    struct Fall {
        const char* name;
        bool ersteFrageVerstreicht;  // the first question's time runs out unanswered
        Schliessen wie;
        const char* fragen;
    };
    const Fall faelle[] = {
        {"one question answered, closed from the toolbar", false, Schliessen::Werkzeug, "1"},
        {"one question answered, closed from the menu", false, Schliessen::Menue, "1"},
        {"one question passed, the next answered", true, Schliessen::Werkzeug, "2"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(oeffneHoeren());
        EXPECT_EQ(M::SummeLabel->shownText(), "000%") << "the exercise's own average from its start";
        if (f.ersteFrageVerstreicht) {
            const int64_t erste = Practice.HoerStart;
            tick(erste + 20001);
            ASSERT_EQ(Practice.HoerStart, erste + 20001) << "the next question";
        }
        // Answered five seconds into the question: 56 points, an average of (56 + 10) / 11 + 20.
        tick(Practice.HoerStart + 5000);
        ASSERT_NO_FATAL_FAILURE(klickeRichtig());
        EXPECT_EQ(M::PunkteLabel->shownText(), "076%");
        const std::string durchschnitt = M::SummeLabel->shownText();
        EXPECT_EQ(durchschnitt, "026%");

        if (f.wie == Schliessen::Werkzeug)
            werkzeug(M::TOOL_EXIT);
        else
            menue(M::MENU_CLOSE);
        fixture::settle();
        ASSERT_FALSE(InfoFenster::Window->isHidden()) << "the result page";
        EXPECT_EQ(InfoFenster::HtmlView->currentFile(), ApiClass::AppPfad() + "Bewertung.html");
        const std::string seite = ergebnisSeite();
        EXPECT_NE(seite.find(std::string("erarbeitete Takte: ") + f.fragen + "<br>"), std::string::npos) << seite;
        EXPECT_NE(seite.find("erreichte Leistung: " + durchschnitt + "<br>"), std::string::npos) << seite;
        EXPECT_NE(seite.find("Bewertung: Mangelhaft<br>"), std::string::npos) << seite;

        seiten::klick(Arrange(InfoFenster::Button[InfoFenster::BUT_OK]));
        EXPECT_EQ(Lauf.SpielMode, Modus::Leer);
        EXPECT_EQ(SchussTyp::TakteGespielt, 0);
        EXPECT_EQ(SchussTyp::Durchschnitt, 0);
    }
}

}  // namespace
