// Following the window's size: the minimum size, the canvas's place, the mode panels and scroll
// bars anchored to the edges, the drawing scale, and the stop of a running bar chain.
#include <QWidget>

#include <map>

#include "app/window_size/window_size.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "main_window_fixture.h"
#include "notation/sheet_geometry.h"
#include "practice/bar_scheduling.h"

using namespace platform;
using M = Mdi;

class WindowSize : public MainWindow {
protected:
    void TearDown() override {
        Arrange(PanelHoehe) = 0;
        Arrange(Lauf.MetronomAn) = Arrange(Lauf.MelodieAn) = Arrange(Lauf.DrumAn) = 0;
        MainWindow::TearDown();
    }
    // As the user drags the border: the window reports the new client size.
    void resizeTo(int width, int height) {
        Arrange(M::Window)->setShape(M::Window->x(), M::Window->y(), width, height);
        WindowSizeChanged();
        fixture::settle();
    }
};

TEST_F(WindowSize, TooSmallAWindowGrowsToTheMinimumAndTheCanvasFollows) {
    build();
    struct Case {
        int width, height, panelHoehe;
        int endWidth, endHeight;
    };
    for (const Case c : {Case{800, 400, 0, 1020, 500}, Case{800, 400, 60, 1020, 500}, Case{1200, 400, 170, 1200, 500},
                         Case{900, 700, 140, 1020, 700}, Case{1300, 800, 100, 1300, 800}}) {
        Arrange(PanelHoehe) = c.panelHoehe;
        resizeTo(c.width, c.height);
        EXPECT_EQ(M::Window->width(), c.endWidth) << c.width << " x " << c.height;
        EXPECT_EQ(M::Window->height(), c.endHeight) << c.width << " x " << c.height;
        EXPECT_EQ(M::Canvas->x(), 20);
        EXPECT_EQ(M::Canvas->y(), 0);
        EXPECT_EQ(M::Canvas->width(), c.endWidth - 40);
        EXPECT_EQ(M::Canvas->height(), c.endHeight - c.panelHoehe);
        EXPECT_EQ(MainWindowHeight, c.endHeight);
    }
}

TEST_F(WindowSize, ModePanelsKeepToTheBottomEdgeAndTheScrollBarsToTheirSides) {
    build();
    const int panels[] = {M::PAN_EDIT, M::PAN_DRUM, M::PAN_SPIEL, M::PAN_LESSON, M::PAN_PDF};
    std::map<int, int> gap;  // to the bottom edge, as built
    for (int p : panels) gap[p] = M::Window->height() - M::Panel[p]->y() - M::Panel[p]->height();
    EXPECT_EQ(gap[M::PAN_PDF], 1) << "0.73 and 0.27 of 440, both cut";
    resizeTo(1300, 700);
    for (int p : panels) {
        EXPECT_EQ(M::Panel[p]->x(), -2) << p;
        EXPECT_EQ(700 - M::Panel[p]->y() - M::Panel[p]->height(), gap[p]) << p;
    }
    EXPECT_EQ(M::Panel[M::PAN_EDIT]->y(), 700 - 170);
    const platform::Slider* links = M::Slider[M::SLID_SUCH_QUELLE];
    const platform::Slider* rechts = M::Slider[M::SLID_SUCH_ZIEL];
    EXPECT_EQ(links->x(), 0);
    EXPECT_EQ(links->height(), 700 - 140);
    EXPECT_EQ(rechts->x(), 1300 - 18);
    EXPECT_EQ(rechts->height(), 700 - 140);
}

TEST_F(WindowSize, TheScaleFitsTheSheetIntoTheHeightLeftAboveThePanel) {
    build();
    struct Case {
        int height, panelHoehe;
        float zoom;
    };
    // The sheet is 45 scale units high and must fit into the height less the panel and 30.
    for (const Case c : {Case{500, 60, 9}, Case{500, 170, 6}, Case{800, 60, 10}, Case{700, 140, 10}}) {
        Arrange(PanelHoehe) = c.panelHoehe;
        resizeTo(1020, c.height);
        EXPECT_EQ(Zoom, c.zoom) << c.height << " less " << c.panelHoehe;
    }
}

TEST_F(WindowSize, AResizeStopsTheMetronomeAndEnablesStartInPlaceOfStop) {
    build();
    Arrange(M::ToolBar)->enableItem(M::TOOL_STOP);
    Arrange(M::ToolBar)->disableItem(M::TOOL_PLAY);
    Arrange(Lauf.MetronomAn) = 1;
    Arrange(Practice.TaktOffset) = 1234;
    const int barLength = ZeitBasis.MsProTakt;  // before the bar is taken again
    resizeTo(1100, 600);
    EXPECT_EQ(Lauf.MetronomAn, 0);
    EXPECT_EQ(Practice.TaktOffset, 0);
    EXPECT_EQ(Practice.AktTaktMs, barLength);
    EXPECT_FALSE(M::ToolBar->isItemEnabled(M::TOOL_STOP));
    EXPECT_TRUE(M::ToolBar->isItemEnabled(M::TOOL_PLAY));
}

TEST_F(WindowSize, InThePreselectionViewAResizeRunsTheSearchAgain) {
    build();
    Arrange(M::Window)->setStatusText("before");
    Arrange(Lauf.SpielMode) = Modus::Vorauswahl;
    Arrange(PanelHoehe) = 140;
    resizeTo(1100, 600);
    Arrange(Lauf.SpielMode) = Modus::Leer;
    // The search shows how many bars it found.
    const std::string status = M::Window->statusText();
    EXPECT_NE(status, "before");
    EXPECT_NE(status.find_first_of("0123456789"), std::string::npos) << status;
}
