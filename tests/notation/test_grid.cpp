// The position grid and the sheet geometry.
#include <gtest/gtest.h>

#include "core/run_state.h"
#include "core/time_base.h"
#include "notation/bar_fixture.h"
#include "notation/position_grid.h"
#include "notation/sheet_geometry.h"

using testhilfe::grundzustand;

TEST(Grid, HeadHeightFollowsTheStaffLineCode) {
    grundzustand();
    // Upper staff top line at 30 + 50 = 80; steps of 10 pixels below it; lower staff 200 further.
    const struct {
        int code;
        float y;
    } faelle[] = {{0, 180}, {1, 170}, {2, 160}, {3, 150}, {4, 140}, {5, 130}, {-2, 100}, {6, 80}, {7, 80}, {-1, 80}};
    for (const auto& f : faelle) {
        PosTyp::ResetFeld();
        PosTyp::SetPosFeld(10, 1, 24, f.code, 0, 1);
        PosTyp::SetPosFeld(10, 1, 24, f.code, 0, 2);
        EXPECT_EQ(PosTyp::PosFeld[10].S_Y[0], f.y) << f.code;
        EXPECT_EQ(PosTyp::PosFeld[10].S_Y[1], f.y + 200) << f.code;
        EXPECT_EQ(PosTyp::PosFeld[10].S_Note[0], f.code);
    }
}

TEST(Grid, RestSitsOnTheTopLineWhateverItsCode) {
    grundzustand();
    PosTyp::SetPosFeld(24, 2, 12, 4, 0, 2);
    const PosTyp& p = PosTyp::PosFeld[24];
    EXPECT_EQ(p.S_Note[1], -1);
    EXPECT_EQ(p.S_Y[1], 280.0f);
    EXPECT_EQ(p.S_NotenTyp[1], 2);
    EXPECT_EQ(p.S_NotenTyp[0], 0);  // nothing on the upper staff
    EXPECT_EQ(p.S_Lang[0], 0);
    EXPECT_EQ(p.Belegt, 1);
}

TEST(Grid, NoteAndRestOfTheTwoStavesShareOneSlot) {
    grundzustand();
    PosTyp::SetPosFeld(48, 1, 24, 2, 1, 1);
    PosTyp::SetPosFeld(48, 2, 48, 3, 0, 2);
    const PosTyp& p = PosTyp::PosFeld[48];
    EXPECT_EQ(p.Belegt, 1);
    EXPECT_EQ(p.S_NotenTyp[0], 1);
    EXPECT_EQ(p.S_Lang[0], 24);
    EXPECT_EQ(p.S_Bogen[0], 1);
    EXPECT_EQ(p.S_NotenTyp[1], 2);
    EXPECT_EQ(p.S_Lang[1], 48);
    EXPECT_EQ(p.S_Bogen[1], 0);
}

TEST(Grid, LinesOutsideTheGridOrTheStavesAreIgnored) {
    grundzustand();
    PosTyp::SetPosFeld(200, 1, 24, 1, 0, 1);
    PosTyp::SetPosFeld(-1, 1, 24, 1, 0, 1);
    PosTyp::SetPosFeld(5, 1, 24, 1, 0, 3);
    PosTyp::SetPosFeld(6, 1, 24, 1, 0, 0);
    for (int i = 0; i < PosTyp::FeldGroesse; ++i) EXPECT_EQ(PosTyp::PosFeld[i].Belegt, 0) << i;
}

TEST(Grid, ResetClearsUpToFivePastTheCurrentBarsEnd) {
    grundzustand();
    Arrange(ZeitBasis.Zaehler) = 3;
    for (int i : {77, 78}) {
        Arrange(PosTyp::PosFeld[i].Belegt) = 1;
        Arrange(PosTyp::PosFeld[i].S_Lang[0]) = 12;
        Arrange(PosTyp::PosFeld[i].X) = 5;
        Arrange(PosTyp::PosFeld[i].S_Y[0]) = 90;
    }
    PosTyp::ResetFeld();
    EXPECT_EQ(PosTyp::PosFeld[77].Belegt, 0);
    EXPECT_EQ(PosTyp::PosFeld[77].S_Lang[0], 0);
    EXPECT_EQ(PosTyp::PosFeld[77].X, 0.0f);
    EXPECT_EQ(PosTyp::PosFeld[77].S_Y[0], 90.0f);  // heights are kept; they mean nothing now
    EXPECT_EQ(PosTyp::PosFeld[78].Belegt, 1);
}

TEST(Grid, NoteLinePastTheBarsEndDoesNotStayForTheNextBar) {
    grundzustand();
    // A 3/4 bar from a file with a note at tick 150, then a bar of 8/4 (192 ticks).
    testhilfe::nimmTakt("4|0|3", 24, 0, {"0|1|72|1|0|1", "150|1|24|1|0|1"});
    testhilfe::nimmTakt("4|0|8", 24, 0, {"0|1|96|1|0|1"});
    EXPECT_EQ(PosTyp::PosFeld[150].Belegt, 0);
    EXPECT_EQ(testhilfe::elementeVom(BILD_VIERTEL).size(), 0u);
}

TEST(Grid, NegativeTicksLieBeforeTheBarsStart) {
    grundzustand();
    testhilfe::nimmTakt("4|0|4", 24, 0, {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|24|1|0|1", "72|1|24|1|0|1"});
    const PosTyp* f = PosTyp::PosFeld;
    EXPECT_EQ(PosTyp::GetXPos(24), int(f[24].X));
    EXPECT_EQ(PosTyp::GetXPos(-6), int(f[90].X - f[96].X + 220));
    EXPECT_EQ(PosTyp::GetXPos(-24), int(f[72].X - f[96].X + 220));
    EXPECT_LT(PosTyp::GetXPos(-6), 220);
    EXPECT_GE(PosTyp::GetXPos(-6), 199);  // six ticks of a quarter 80.5 pixels wide
    // Far outside the bar: a place at the grid's edge, never outside the grid.
    PosTyp::GetXPos(-1000);
    PosTyp::GetXPos(5000);
}

TEST(SheetGeometry, ScaleFitsTheWindowHeight) {
    struct Fall {
        int hoehe, panel;
        Modus modus;
        int gewuenscht;
        float zoom;
    };
    const Fall faelle[] = {
        {500, 170, Modus::TaktEditor, 8, 6},  // 360 and 315 exceed 300, 270 does not
        {1000, 60, Modus::Uebung, 10, 10},    // never raised above the request
        {500, 60, Modus::Uebung, 10, 9},      // 450 > 410, 405 fits
        {300, 100, Modus::DrumEditor, 10, 10},  // the drum pattern editor keeps its scale
        {0, 60, Modus::Uebung, 10, 10},       // no main window yet
        {40, 60, Modus::Uebung, 10, 1},       // never below 1
    };
    for (const Fall& f : faelle) {
        testhilfe::grundzustand();
        Arrange(MainWindowHeight) = f.hoehe;
        Arrange(PanelHoehe) = f.panel;
        Arrange(Lauf.SpielMode) = f.modus;
        SetzeZoom(f.gewuenscht);
        EXPECT_EQ(Zoom, f.zoom) << f.hoehe << " " << f.panel;
        EXPECT_EQ(BlattBreite, int(105 * f.zoom));
    }
    testhilfe::grundzustand();
    SetzeZoom(4);
    EXPECT_EQ(BlattBreite, 420);
    EXPECT_EQ(BlattHoehe, 180);
    EXPECT_EQ(NotenOffsetY, 20);
    EXPECT_EQ(NotenOffsetX, 64);
}
