// The bar editor driven with the mouse around a menu command that leaves it open: notes put in
// with the editor's buttons, File -> Open cancelled or File -> Save as, and then the "New" button
// pressed and released on the button.
#include <QTest>

#include <vector>

#include "actions/actions_fixture.h"
#include "app/bar_editor/bar_editor.h"
#include "platform/gadgets/canvas.h"
#include "platform/gadgets/menu.h"
#include "platform/gadgets/panel.h"

namespace {

using M = Mdi;

class TaktEditorMenue : public aktionen::Fenster {
protected:
    // Every test starts in the bar editor, opened through the Edit menu as a user opens it.
    void SetUp() override {
        Fenster::SetUp();
        waehle(M::MENU_EDIT);
        ASSERT_EQ(Lauf.SpielMode, Modus::TaktEditor);
    }
    static void waehle(int tag) {
        // Triggering the menu's action runs the command as a user's choice does, and settling lets
        // the events it queues be handled before the test looks at the result.
        M::Menus[tag]->action()->trigger();
        fixture::settle();
    }
    static void klicke(int index) {
        QTest::mouseClick(M::Button[index]->widget(), Qt::LeftButton);
        fixture::settle();
    }
    // Quarter notes, one after the other.
    static void viertel(int anzahl) {
        // Picks the note length once; after that, each click on BUT_SONST + 1 adds one note of
        // that length.
        klicke(M::BUT_LANG + 2);
        for (int i = 0; i < anzahl; ++i) klicke(M::BUT_SONST + 1);
    }
    static std::vector<uint32_t> bild() {
        // Redrawn first, so the pixels show the bar as it is now.
        Arrange(M::Canvas)->redraw();
        return Arrange(M::Canvas)->image().pixels;
    }
    static int belegt() {
        int n = 0;
        // One occupied slot for each note put in, so three clicks give 3.
        for (const auto& slot : PosTyp::PosFeld) n += slot.Belegt;
        return n;
    }
};

TEST_F(TaktEditorMenue, ACommandThatLeavesTheEditorOpenLeavesItsBarOnTheSheet) {
    struct Fall {
        const char* was;
        int tag;
        int viertel;
        bool antworten;
    };
    const Fall faelle[] = {
        {"open cancelled", M::MENU_OPEN, 3, false},
        {"saved", M::MENU_SAVE, 4, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Emptied at the start of each case, so the saved case does not build on the notes of the
        // cancelled one.
        klicke(M::BUT_SONST + 3);  // New
        viertel(f.viertel);
        ASSERT_EQ(belegt(), f.viertel);
        const std::vector<uint32_t> vorher = bild();
        // An empty answer cancels the file requester; a path answers it.
        antwort = f.antworten ? UserPfad + "Takte/Mein.tkt" : "";
        // Checked so that the trigger below really runs the command.
        ASSERT_TRUE(M::Menus[f.tag]->action()->isEnabled());
        waehle(f.tag);
        EXPECT_EQ(Lauf.SpielMode, Modus::TaktEditor);
        EXPECT_EQ(belegt(), f.viertel) << "the grid holds the bar's notes";
        EXPECT_TRUE(bild() == vorher) << "the sheet shows the bar as before";
    }
}

TEST_F(TaktEditorMenue, NewPressedAndReleasedAfterACancelledOpenEmptiesTheBar) {
    klicke(M::BUT_SONST + 3);
    // The empty sheet, kept to compare with once New has emptied the bar again.
    const std::vector<uint32_t> leer = bild();
    viertel(3);
    waehle(M::MENU_OPEN);  // cancelled

    QWidget* neu = M::Button[M::BUT_SONST + 3]->widget();
    const QPoint mitte = neu->rect().center();
    // The pointer first rests on the button; press and release are then settled one by one, unlike
    // a single mouseClick.
    QTest::mouseMove(neu, mitte);
    QTest::mousePress(neu, Qt::LeftButton, Qt::NoModifier, mitte);
    fixture::settle();
    QTest::mouseRelease(neu, Qt::LeftButton, Qt::NoModifier, mitte);
    fixture::settle();

    EXPECT_EQ(belegt(), 0);
    EXPECT_EQ(SaveTyp::AktZeile, 4) << "the header lines alone";
    EXPECT_TRUE(bild() == leer) << "the sheet shows the empty bar";
}

}  // namespace
