// The bar editor's tool panels: the length rule, showing a selected note as the tool state, and
// the picture panels and kind buttons, alone and applied to a selected note.
#include <set>

#include "editors/editor_fixture.h"

using namespace editortest;
using M = Mdi;

namespace {

// Fixture for the tool panels, with nothing added to the shared editor fixture.
class BarEditorTools : public EditorTest {};

// Length rule: a whole is 96 ticks, halved per value step down to a sixteenth of 6. Dotted
// multiplies by 1.5 (a quarter becomes 36) and triplet by 2/3 (a half becomes 32). A dotted
// sixteenth is not offered: the kind falls back to 0 and the length stays 6.
TEST_F(BarEditorTools, LengthRuleOfValueAndKind) {
    struct Fall {
        int wert, art;
        int laenge, artDanach;
    };
    const Fall faelle[] = {
        {0, 0, 96, 0}, {1, 0, 48, 0}, {2, 0, 24, 0}, {3, 0, 12, 0}, {4, 0, 6, 0},
        {0, 1, 144, 1}, {1, 1, 72, 1}, {2, 1, 36, 1}, {3, 1, 18, 1},
        {4, 1, 6, 0},  // no dotted sixteenth: falls back to a normal one
        {0, 2, 64, 2}, {1, 2, 32, 2}, {2, 2, 16, 2}, {3, 2, 8, 2}, {4, 2, 4, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "value " << f.wert << " kind " << f.art);
        Arrange(EditorNotenWert) = f.wert;
        Arrange(EditorArt) = f.art;
        LangAusEditor();
        EXPECT_EQ(EditorLaenge, f.laenge);
        EXPECT_EQ(EditorArt, f.artDanach);
    }
}

// The same fallback, driven by the kind button: the normal kind button ends up pressed and the
// dotted one released.
TEST_F(BarEditorTools, DottedWithTheSixteenthChosenLeavesANormalSixteenth) {
    SwitchNotenButtons(Arrange(M::Button[M::BUT_LANG + 4]));
    Knopf(M::BUT_TYP + 1)->setPressed(true);  // the user's click
    EditorArtAction(1);
    EXPECT_EQ(EditorLaenge, 6);
    EXPECT_EQ(EditorArt, 0);
    EXPECT_TRUE(Knopf(M::BUT_TYP)->isPressed());
    EXPECT_FALSE(Knopf(M::BUT_TYP + 1)->isPressed());
}

// SetEditorButtons(line, kind, length, tie, staff) shows a note in the tools. The length is
// matched back to value and kind, so 72 gives a dotted half, 8 an eighth triplet and 9 a plain
// sixteenth of 6. A rest sets EditorPause and the rest panel, and staff S becomes EditorZielSystem
// S - 1.
TEST_F(BarEditorTools, ASelectedNoteIsShownAsTheToolState) {
    struct Fall {
        const char* was;
        int H, K, L, T, S;
        int ton, pause, art, wert, laenge;
        std::vector<int> wertFeld, tonFeld;  // chosen note-value and pitch panels
        bool ties;
    };
    const Fall faelle[] = {
        {"quarter E, upper", 2, 1, 24, 0, 1, 2, 0, 0, 2, 24, {M::BUT_LANG + 2}, {M::BUT_NOTE + 2}, false},
        {"tied dotted half A", 5, 1, 72, 1, 1, 5, 0, 1, 1, 72, {M::BUT_LANG + 1}, {M::BUT_NOTE + 5}, true},
        {"dotted sixteenth from a file", 0, 1, 9, 0, 1, 0, 0, 0, 4, 6, {M::BUT_LANG + 4}, {M::BUT_NOTE}, false},
        {"eighth triplet", 3, 1, 8, 0, 2, 3, 0, 2, 3, 8, {M::BUT_LANG + 3}, {M::BUT_NOTE + 3}, false},
        // 30 ticks is no value of the length rule: the value stays (whole), no value panel is chosen.
        {"length 30", 1, 1, 30, 0, 1, 1, 0, 2, 0, 64, {}, {M::BUT_NOTE + 1}, false},
        {"quarter rest, lower", 7, 2, 24, 0, 2, 7, 1, 0, 2, 24, {M::BUT_LANG + 2}, {M::BUT_PAUSE}, false},
        // A staff line from a file beyond the pitch panels shows no pitch panel.
        {"note on line -2", -2, 1, 48, 0, 1, -2, 0, 0, 1, 48, {M::BUT_LANG + 1}, {}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        StartBarEditor();
        SetEditorButtons(f.H, f.K, f.L, f.T, f.S);
        EXPECT_EQ(EditorTon, f.ton);
        EXPECT_EQ(EditorPause, f.pause);
        EXPECT_EQ(EditorArt, f.art);
        EXPECT_EQ(EditorNotenWert, f.wert);
        EXPECT_EQ(EditorLaenge, f.laenge);
        EXPECT_EQ(EditorBogen, f.T);
        EXPECT_EQ(EditorZielSystem, f.S - 1);
        EXPECT_EQ(GewaehlteFelder(M::BUT_LANG, M::BUT_LANG + 4), f.wertFeld);
        EXPECT_EQ(GewaehlteFelder(M::BUT_NOTE, M::BUT_PAUSE), f.tonFeld);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Knopf(M::BUT_TYP + k)->isPressed(), k == f.art) << "kind " << k;
        EXPECT_EQ(Knopf(M::BUT_SONST)->isPressed(), f.ties);
        // The value panels show rest pictures when the shown line is a rest (kind 2), and note
        // pictures otherwise.
        EXPECT_TRUE(ZeigtBild(Feld(M::BUT_LANG + 1)->picture(), f.K == 2 ? "ButtonPause2.png" : "ButtonNote2.png"));
    }
}

// The staff buttons follow the shown note's staff: the chosen one is pressed with its full
// picture, and the other is released with its grey one.
TEST_F(BarEditorTools, TheStaffButtonsShowTheSelectedNotesStaff) {
    SetEditorButtons(2, 1, 24, 0, 2);
    EXPECT_TRUE(Knopf(M::BUT_SYSTEM_2)->isPressed());
    EXPECT_FALSE(Knopf(M::BUT_SYSTEM_1)->isPressed());
    EXPECT_TRUE(ZeigtBild(Knopf(M::BUT_SYSTEM_2)->picture(), "ButtonSystemUnten.png"));
    EXPECT_TRUE(ZeigtBild(Knopf(M::BUT_SYSTEM_1)->picture(), "ButtonSystemObenGrau.png"));

    SetEditorButtons(2, 1, 24, 0, 1);
    EXPECT_TRUE(Knopf(M::BUT_SYSTEM_1)->isPressed());
    EXPECT_FALSE(Knopf(M::BUT_SYSTEM_2)->isPressed());
    EXPECT_TRUE(ZeigtBild(Knopf(M::BUT_SYSTEM_1)->picture(), "ButtonSystemOben.png"));
    EXPECT_TRUE(ZeigtBild(Knopf(M::BUT_SYSTEM_2)->picture(), "ButtonSystemUntenGrau.png"));
}

TEST_F(BarEditorTools, PicturePanelsChooseValuePitchRestAndBeamGroup) {
    SwitchNotenButtons(Arrange(M::Button[M::BUT_LANG + 3]));
    EXPECT_EQ(EditorNotenWert, 3);
    EXPECT_EQ(EditorLaenge, 12);
    EXPECT_EQ(GewaehlteFelder(M::BUT_LANG, M::BUT_LANG + 4), std::vector<int>{M::BUT_LANG + 3});

    SwitchHoeheButtons(Arrange(M::Button[M::BUT_PAUSE]));
    EXPECT_EQ(EditorTon, 7);
    EXPECT_EQ(EditorPause, 1);
    EXPECT_EQ(GewaehlteFelder(M::BUT_NOTE, M::BUT_PAUSE), std::vector<int>{M::BUT_PAUSE});
    EXPECT_TRUE(ZeigtBild(Feld(M::BUT_LANG)->picture(), "ButtonPause1.png"));
    EXPECT_TRUE(ZeigtBild(Feld(M::BUT_LANG + 4)->picture(), "ButtonPause16.png"));

    SwitchHoeheButtons(Arrange(M::Button[M::BUT_NOTE + 6]));  // random
    EXPECT_EQ(EditorTon, 6);
    EXPECT_EQ(EditorPause, 0);
    EXPECT_TRUE(ZeigtBild(Feld(M::BUT_LANG + 4)->picture(), "ButtonNote16.png"));

    SwitchBalkenButtons(Arrange(M::Button[M::BUT_BALK + 4]));
    EXPECT_EQ(EditorBalken, 5);
    EXPECT_EQ(ZeitBasis.Raster, 60);
    EXPECT_EQ(SaveTyp::Zeile[2].rfind("Raster=60|", 0), 0u) << SaveTyp::Zeile[2];
    EXPECT_EQ(GewaehlteFelder(M::BUT_BALK, M::BUT_BALK + 4), std::vector<int>{M::BUT_BALK + 4});
}

// Each Switch function reacts only to the panels of its own group, and to null not at all. The
// defaults stay: value 0, pitch 2, beam group 2.
TEST_F(BarEditorTools, APanelOfAnotherGroupChangesNothing) {
    SwitchNotenButtons(Arrange(M::Button[M::BUT_NOTE]));
    SwitchHoeheButtons(Arrange(M::Button[M::BUT_BALK]));
    SwitchBalkenButtons(nullptr);
    EXPECT_EQ(EditorNotenWert, 0);
    EXPECT_EQ(EditorTon, 2);
    EXPECT_EQ(EditorBalken, 2);
    EXPECT_EQ(GewaehlteFelder(M::BUT_LANG, M::BUT_LANG + 4), std::vector<int>{M::BUT_LANG});
    EXPECT_EQ(GewaehlteFelder(M::BUT_NOTE, M::BUT_PAUSE), std::vector<int>{M::BUT_NOTE + 2});
}

// Tool changes rewrite the selected note and shift the later notes of its staff. The quarter at 24
// becomes an eighth, so 48 moves to 36. As a dotted eighth rest (18 ticks) it pushes the next note
// to 24 + 18 = 42, while the lower staff stays.
TEST_F(BarEditorTools, ToolChangesApplyToTheSelectedNote) {
    Takt({"0|1|24|2|0|1", "24|1|24|2|0|1", "48|1|24|2|0|1", "0|1|96|2|0|2"}, 1);
    Waehle(5);  // the quarter at 24

    SwitchNotenButtons(Arrange(M::Button[M::BUT_LANG + 3]));  // an eighth: the later upper note moves back
    EXPECT_EQ(Noten(), (std::vector<std::string>{"0|1|24|2|0|1", "24|1|12|2|0|1", "36|1|24|2|0|1", "0|1|96|2|0|2"}));
    SwitchHoeheButtons(Arrange(M::Button[M::BUT_NOTE + 4]));  // G
    EXPECT_EQ(Noten()[1], "24|1|12|4|0|1");
    SwitchHoeheButtons(Arrange(M::Button[M::BUT_PAUSE]));
    EXPECT_EQ(Noten()[1], "24|2|12|7|0|1");
    EditorArtAction(1);  // a dotted eighth
    EXPECT_EQ(Noten()[1], "24|2|18|7|0|1");
    EXPECT_EQ(Noten()[2], "42|1|24|2|0|1");
    EXPECT_EQ(EditorPos, 24) << "the selection stays";

    // A whole note does not fit: nothing changes, the panels keep the new choice.
    SwitchNotenButtons(Arrange(M::Button[M::BUT_LANG]));
    EXPECT_EQ(Noten()[1], "24|2|18|7|0|1");
    EXPECT_EQ(EditorNotenWert, 0);
    EXPECT_TRUE(Gewaehlt(M::BUT_LANG));
    EXPECT_TRUE(Mdi::ToolBar->isItemEnabled(M::TOOL_PLAY));
}

// A beam group change alters only the grid unit (12 for the first group). The notes and the
// selection at 0 stay.
TEST_F(BarEditorTools, ABeamGroupChangeKeepsTheSelectionAndItsNote) {
    Takt({"0|1|12|2|0|1", "12|1|12|2|0|1"});
    Waehle(4);
    SwitchBalkenButtons(Arrange(M::Button[M::BUT_BALK]));
    EXPECT_EQ(EditorPos, 0);
    EXPECT_EQ(Noten(), (std::vector<std::string>{"0|1|12|2|0|1", "12|1|12|2|0|1"}));
    EXPECT_EQ(ZeitBasis.Raster, 12);
}

TEST_F(BarEditorTools, RandomPitchDrawsEachValueAndOthersStay) {
    std::set<int> gesehen;
    for (int i = 0; i < 300; ++i) {
        const int ton = NimmTon(6);
        ASSERT_GE(ton, 0);
        ASSERT_LE(ton, 5);
        gesehen.insert(ton);
    }
    EXPECT_EQ(gesehen.size(), 6u);
    for (int ton : {0, 2, 5, 7, -1}) EXPECT_EQ(NimmTon(ton), ton);
}

}  // namespace
