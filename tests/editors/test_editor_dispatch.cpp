// The editors reached through the application's dispatcher: presses on the picture panels and on
// the canvas, the drum editor's lists, painting in the drum editor, and a menu command emptying
// the drum grid.
#include <QComboBox>
#include <QTest>

#include "app/application/application.h"
#include "editors/editor_fixture.h"
#include "platform/gadgets/canvas.h"
#include "platform/events/events.h"

using namespace editortest;
using M = Mdi;

namespace {

class EditorDispatch : public EditorTest {
protected:
    TMyApp app;

    void SetUp() override {
        EditorTest::SetUp();
        Arrange(M::Canvas) = createCanvas(20, 0, 950, 270, Arrange(M::Window));
        setEndProgramHook([](int) {});
        app.Create("test");
    }
    void TearDown() override {
        setEndProgramHook(nullptr);
        Arrange(M::Canvas) = nullptr;
        EditorTest::TearDown();
    }
    // A press on the canvas where the mouse last moved.
    static void Druck(int x, int y, int button = 1) {
        emitEvent(EventKind::MouseMove, Arrange(M::Canvas), 0, 0, x, y);
        emitEvent(EventKind::MouseDown, Arrange(M::Canvas), button, 0, x, y);
    }
};

TEST_F(EditorDispatch, PicturePanelPressesReachTheirGroup) {
    emitEvent(EventKind::MouseDown, Arrange(M::Button[M::BUT_LANG + 3]), 1);
    emitEvent(EventKind::MouseDown, Arrange(M::Button[M::BUT_PAUSE]), 1);
    emitEvent(EventKind::MouseDown, Arrange(M::Button[M::BUT_BALK + 2]), 1);
    EXPECT_EQ(EditorNotenWert, 3);
    EXPECT_EQ(EditorPause, 1);
    EXPECT_EQ(EditorBalken, 3);
    // A press on a panel of another kind does nothing.
    emitEvent(EventKind::MouseDown, Arrange(M::Panel[M::PAN_NOTEN]), 1);
    EXPECT_EQ(EditorNotenWert, 3);
}

TEST_F(EditorDispatch, CanvasPressesGoToTheEditorOfTheMode) {
    Arrange(Lauf.SpielMode) = Modus::DrumEditor;
    Arrange(Bars.DrumRaster) = 2;
    Arrange(DrumZellenBreite) = 50;
    const int x = DrumGitterX + DrumNamenBreite + 2 * 50 + 10, y = DrumGitterY + 2 * DrumZeilenHoehe + 10;
    Druck(x, y, 1);
    EXPECT_EQ(Bars.DrumFeld[2][1], 7);
    Druck(x, y, 2);
    EXPECT_EQ(Bars.DrumFeld[2][1], 0);

    // In the bar editor a press far from every note only drops the selection.
    Arrange(Lauf.SpielMode) = Modus::TaktEditor;
    Takt({"0|1|96|2|0|1"});
    Arrange(EditorPos) = 0;
    Druck(900, 100);
    EXPECT_EQ(EditorPos, -1);
    EXPECT_EQ(Bars.DrumFeld[2][1], 0);
}

TEST_F(EditorDispatch, TheDrumListsChoicesReachTheDrumEditor) {
    Arrange(Lauf.SpielMode) = Modus::DrumEditor;
    Arrange(Bars.DrumRaster) = 2;
    Arrange(DrumZellenBreite) = 50;
    // The dispatcher hands gadget actions to the window that holds the focus.
    Arrange(M::Window)->show();
    Arrange(M::Window)->activate();
    fixture::settle();
    ASSERT_NE(focusedGadget(), nullptr);
    ASSERT_EQ(focusedGadget()->window(), M::Window);
    auto waehleNaechstes = [](ComboBox* liste) {
        QTest::keyClick(liste->widget(), Qt::Key_Down);  // the user steps to the next item
        fixture::settle();
    };

    // A press on row 2's caption opens the instrument list there; the next item is chosen.
    Arrange(Bars.DrumFeld[0][2]) = 7;
    DrumGridToEvents();
    Druck(DrumGitterX + 20, DrumGitterY + 3 * DrumZeilenHoehe + 10);
    ComboBox* instrumente = Arrange(M::ComboBox[M::COMBO_INSTR]);
    ASSERT_FALSE(instrumente->isHidden());
    ASSERT_EQ(instrumente->selectedIndex(), DrumInstrumente[2] - 35);
    waehleNaechstes(instrumente);
    EXPECT_EQ(DrumInstrumente[2], 43);
    ASSERT_EQ(Bars.DrumListe.size(), 1u);
    EXPECT_EQ(Bars.DrumListe.at(0).Note, 43) << "the row's hit sounds with the new instrument";
    EXPECT_TRUE(instrumente->isHidden());

    // The resolution list: 1/16 triplets after 1/16 empty the pattern.
    Arrange(M::ComboBox[M::COMBO_RASTER])->select(2);
    waehleNaechstes(Arrange(M::ComboBox[M::COMBO_RASTER]));
    EXPECT_EQ(Bars.DrumRaster, 6);
    EXPECT_TRUE(Bars.DrumListe.empty());
    EXPECT_EQ(Bars.DrumFeld[0][2], 0);
}

TEST_F(EditorDispatch, PaintingInTheDrumEditorDrawsTheGrid) {
    Arrange(Lauf.SpielMode) = Modus::DrumEditor;
    Arrange(Lauf.TaktSichtbar) = 1;
    Arrange(Bars.DrumRaster) = 2;
    Arrange(Bars.DrumFeld[0][0]) = 8;
    Arrange(M::Canvas)->redraw();
    const Image& bild = Arrange(M::Canvas)->image();
    ASSERT_GT(bild.width, 300);
    EXPECT_EQ(bild.at(DrumGitterX + DrumNamenBreite + 25, DrumGitterY + DrumZeilenHoehe + 13), 0xFF5AA6FFu);
}

TEST_F(EditorDispatch, AMenuCommandEmptiesTheDrumGrid) {
    Arrange(Bars.DrumFeld[4][4]) = 2;
    Arrange(Bars.DrumListe).push_back({49, 30, 48});
    emitEvent(EventKind::MenuAction, Arrange(M::Window), M::MENU_EXIT + 100);  // no command of the menu
    EXPECT_EQ(Bars.DrumFeld[4][4], 0);
    EXPECT_TRUE(Bars.DrumListe.empty());
}

}  // namespace
