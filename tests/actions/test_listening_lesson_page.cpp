// The listening exercise opened as a user opens it: Themes -> Hear rhythms, a lesson chosen in the
// lesson browser and confirmed; its page comes first, over the disabled main window, and once the
// page is confirmed the user answers on the canvas.
#include <QTest>

#include "actions/actions_fixture.h"
#include "pages/window_driver.h"
#include "platform/gadgets/canvas.h"
#include "platform/html/html_view.h"
#include "platform/gadgets/menu.h"
#include "practice/listening_exercise.h"

namespace {

using M = Mdi;

class HoerSeite : public aktionen::Fenster {
protected:
    static std::string text(const std::string& selector) {
        const std::string t = InfoFenster::HtmlView->elementText(selector).value_or("<none>");
        const size_t a = t.find_first_not_of(" \r\n\t");
        return a == std::string::npos ? "" : t.substr(a, t.find_last_not_of(" \r\n\t") + 1 - a);
    }
    static int eintrag(const std::string& datei) {
        for (int i = 0; i < LektionenBrowser::ListBox->itemCount(); ++i)
            if (LektionenBrowser::ListBox->itemData(i) == datei) return i;
        return -1;
    }
};

TEST_F(HoerSeite, ThePageOfTheLessonComesFirstAndConfirmingItLeavesTheExercise) {
    M::Menus[M::MENU_VIER]->action()->trigger();
    ASSERT_FALSE(LektionenBrowser::Window->isHidden());
    const int achtel = eintrag("04 Achtel 4-4 .RHL");
    ASSERT_GE(achtel, 0);
    seiten::waehle(Arrange(LektionenBrowser::ListBox), achtel);
    seiten::klick(Arrange(LektionenBrowser::Button[LektionenBrowser::BUT_OK]));

    EXPECT_TRUE(LektionenBrowser::Window->isHidden());
    ASSERT_EQ(Lauf.SpielMode, Modus::Hoeren);
    // The lesson's page, wide, with its name and description, over the disabled main window.
    EXPECT_FALSE(InfoFenster::Window->isHidden());
    EXPECT_FALSE(M::Window->isEnabled());
    EXPECT_EQ(InfoFenster::HtmlView->currentFile(), ApiClass::AppPfad() + "Lektion.html");
    EXPECT_EQ(text("#name"), "Eighth notes (4/4)");
    EXPECT_EQ(text("#description").rfind("Two eighth notes fill one beat.", 0), 0u) << text("#description");
    ASSERT_TRUE(InfoFenster::HtmlView->elementBox("#description").has_value());
    EXPECT_EQ(InfoFenster::HtmlView->elementBox("#description")->width, 560);
    for (const auto& bild : Practice.VierBilder) EXPECT_TRUE(bild.has_value()) << "the question is made behind the page";

    seiten::klick(Arrange(InfoFenster::Button[InfoFenster::BUT_OK]));
    EXPECT_TRUE(InfoFenster::Window->isHidden());
    EXPECT_TRUE(M::Window->isEnabled());
    EXPECT_EQ(Lauf.SpielMode, Modus::Hoeren);
    EXPECT_EQ(Lauf.NeustartZeit, 0) << "no practice run is started";

    // The user clicks the picture that sounds.
    const VierBilderLage l = VierBilderLayout(M::Window->width(), M::Window->height());
    const QPoint mitte((Practice.HoerAntwort % 2) * l.SpaltenSchritt + l.Links + 100,
                       (Practice.HoerAntwort / 2) * l.ZeilenSchritt + l.Oben + 100);
    // From elsewhere: the pointer may still rest on that point from an earlier test, and a move
    // to where it is already reports nothing.
    QTest::mouseMove(M::Canvas->widget(), QPoint(1, 1));
    QTest::mouseMove(M::Canvas->widget(), mitte);
    QTest::mouseClick(M::Canvas->widget(), Qt::LeftButton, Qt::NoModifier, mitte);
    EXPECT_EQ(Practice.VierBilderMarke[Practice.HoerAntwort], 9);
    EXPECT_EQ(SchussTyp::TakteGespielt, 1);
}

}  // namespace
