// The bar editor's edits: insert, delete, ties, new bar, two bars, staff choice, selecting on the
// sheet, the button routing and when the bar may be saved.
#include <cmath>

#include "app/drum_editor/drum_editor.h"
#include "editors/editor_fixture.h"
#include "notation/display_elements.h"
#include "practice/tap_marks.h"
#include "sound/sound_queue.h"

using namespace editortest;
using M = Mdi;

namespace {

// Fixture for the bar editor's edits. In the note lines that Noten() returns and Takt() loads, the
// fields as these tests use them are: position in ticks, 1 for a note or 2 for a rest, length,
// staff line, tie flag and staff (1 upper, 2 lower). A 4/4 bar is 96 ticks long.
class BarEditorEdits : public EditorTest {
protected:
    // An element action of the editor's button at index, as the main window passes it on, and the
    // save check that follows every action.
    static void Klick(int index, int state = 0) {
        // Builds the same GadgetAction event the main window forwards, with the button as source
        // and state as data. The editor must claim it, or the helper's assertion fails. The save
        // check then runs, so SaveAn() and SaveAus() show the state after this action, as they
        // would in the program.
        platform::Event e;
        e.kind = platform::EventKind::GadgetAction;
        e.source = Arrange(M::Button[index]);
        e.data = state;
        ASSERT_TRUE(BarEditorEvent(&e)) << "button " << index;
        EditorSpeichernSchalten();
    }
    // BUT_SONST + 1 is the insert button: each press appends one note or rest of the current tool
    // state to the chosen staff.
    static void Einfuegen(int mal = 1) {
        for (int i = 0; i < mal; ++i) Klick(M::BUT_SONST + 1);
    }
};

// BUT_LANG + 2 is the quarter (24 ticks). Three quarters give 72 of 96 ticks, so saving stays off.
// The fourth reaches 96 at position 72, which turns saving and playing on.
TEST_F(BarEditorEdits, FourQuartersFillA44BarAndMakeItSaveable) {
    SwitchNotenButtons(Arrange(M::Button[M::BUT_LANG + 2]));
    Einfuegen(3);
    EXPECT_TRUE(SaveAus());
    Einfuegen();
    EXPECT_EQ(Noten(), (std::vector<std::string>{"0|1|24|2|0|1", "24|1|24|2|0|1", "48|1|24|2|0|1", "72|1|24|2|0|1"}));
    EXPECT_TRUE(SaveAn());
    EXPECT_TRUE(M::ToolBar->isItemEnabled(M::TOOL_PLAY));

    // Waehle takes a save-file line index, and the note lines begin at index 4, so 5 is the
    // quarter at 24. Inserting there would push the bar past 96 ticks.
    Waehle(5);
    Einfuegen();  // does not fit: nothing added, the selection dropped
    EXPECT_EQ(Noten().size(), 4u);
    EXPECT_EQ(EditorPos, -1);
    EXPECT_TRUE(SaveAn());
}

TEST_F(BarEditorEdits, InsertWritesTheToolStateAtTheEndOfTheChosenStaff) {
    SwitchNotenButtons(Arrange(M::Button[M::BUT_LANG + 1]));
    SwitchHoeheButtons(Arrange(M::Button[M::BUT_NOTE + 4]));
    Einfuegen();
    Klick(M::BUT_SYSTEM_2, 1);
    SwitchHoeheButtons(Arrange(M::Button[M::BUT_PAUSE]));
    Klick(M::BUT_TYP + 1, 1);  // dotted half rest
    Einfuegen();
    Klick(M::BUT_SYSTEM_1, 1);
    SwitchHoeheButtons(Arrange(M::Button[M::BUT_NOTE]));
    Klick(M::BUT_TYP + 2, 1);  // half triplet
    Einfuegen();
    EXPECT_EQ(Noten(), (std::vector<std::string>{"0|1|48|4|0|1", "0|2|72|7|0|2", "48|1|32|0|0|1"}));
    EXPECT_EQ(ZeitBasis.ZweiSysteme, 1);
    EXPECT_EQ(ZeitBasis.Raster, 24) << "the grid unit of the chosen beam group";
}

// Choosing the lower staff and pressing insert sets the two-staff flag even when the note is
// refused: a dotted whole of 144 ticks exceeds 96. From then on the empty lower staff keeps saving
// off until a whole (96) fills it.
TEST_F(BarEditorEdits, TheLowerStaffCountsForSavingOnceChosenForInsertEvenWhenRefused) {
    SwitchNotenButtons(Arrange(M::Button[M::BUT_LANG]));  // whole note: fills the upper staff
    Einfuegen();
    EXPECT_TRUE(SaveAn());

    Klick(M::BUT_SYSTEM_2, 1);
    Klick(M::BUT_TYP + 1, 1);  // a dotted whole never fits
    Einfuegen();
    EXPECT_EQ(EditorZweiSysteme, 1);
    EXPECT_EQ(Noten().size(), 1u);
    EXPECT_TRUE(SaveAus()) << "the lower staff is empty";

    Klick(M::BUT_TYP, 1);
    Einfuegen();
    EXPECT_TRUE(SaveAn());
}

// Saving is allowed only when each staff in use sums to the bar's 96 ticks. With two staves, 96
// above and 48 below is not enough; 48 + 48 below completes it.
TEST_F(BarEditorEdits, SaveCommandsFollowTheFilledStaves) {
    struct Fall {
        const char* was;
        std::vector<std::string> noten;
        int zweiSysteme;
        bool speicherbar;
    };
    const Fall faelle[] = {
        {"empty bar", {}, 0, false},
        {"upper staff full", {"0|1|48|1|0|1", "48|2|48|7|0|1"}, 0, true},
        {"upper staff short", {"0|1|48|1|0|1"}, 0, false},
        {"two staves, lower short", {"0|1|96|1|0|1", "0|1|48|1|0|2"}, 1, false},
        {"two staves full", {"0|1|96|1|0|1", "0|1|48|1|0|2", "48|1|48|1|0|2"}, 1, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Takt(f.noten);
        // The two-staff flag is set directly, so each case decides on its own whether the lower
        // staff counts.
        Arrange(EditorZweiSysteme) = f.zweiSysteme;
        EditorSpeichernSchalten();
        EXPECT_EQ(SaveAn(), f.speicherbar);
        EXPECT_EQ(SaveAus(), !f.speicherbar);
    }
    // Outside the bar editor the check leaves the commands alone.
    Arrange(Lauf.SpielMode) = Modus::Vorauswahl;
    Takt({});
    EditorSpeichernSchalten();
    EXPECT_TRUE(SaveAn());
}

// The tie button keeps its pressed state only when the last note is a plain note with no tie,
// lying on the line of the chosen pitch. A rest, an existing tie, another line, the rest or random
// tool, or an empty bar all release it and leave EditorBogen at 0.
TEST_F(BarEditorEdits, TiesOnlyWhereTheLastNoteCanBeTiedTo) {
    struct Fall {
        const char* was;
        std::vector<std::string> noten;
        int tonPanel;
        bool bleibt;
    };
    const Fall faelle[] = {
        {"plain E, E chosen", {"0|1|24|2|0|1"}, M::BUT_NOTE + 2, true},
        {"plain E on the lower staff", {"0|1|96|1|0|1", "0|1|24|2|0|2"}, M::BUT_NOTE + 2, true},
        {"plain E, F chosen", {"0|1|24|2|0|1"}, M::BUT_NOTE + 3, false},
        {"E already tied", {"0|1|24|2|0|1", "24|1|24|2|1|1"}, M::BUT_NOTE + 2, false},
        {"a rest", {"0|2|24|2|0|1"}, M::BUT_NOTE + 2, false},
        {"rest chosen", {"0|1|24|7|0|1"}, M::BUT_PAUSE, false},
        {"random chosen", {"0|1|24|2|0|1"}, M::BUT_NOTE + 6, false},
        {"empty bar", {}, M::BUT_NOTE + 2, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        StartBarEditor();
        Takt(f.noten);
        SwitchHoeheButtons(Arrange(M::Button[f.tonPanel]));
        // The button is pressed first, as the user's click does it. The action with state 1 then
        // decides whether it may stay pressed.
        Knopf(M::BUT_SONST)->setPressed(true);  // the user's click
        Klick(M::BUT_SONST, 1);
        EXPECT_EQ(Knopf(M::BUT_SONST)->isPressed(), f.bleibt);
        EXPECT_EQ(EditorBogen, f.bleibt ? 1 : 0);
    }
}

// The tie is not written when the button is pressed. The next insert writes it: the second quarter
// at 24 gets tie flag 1, and then button and EditorBogen are released.
TEST_F(BarEditorEdits, ATieIsWrittenByTheNextInsertAndThenReleased) {
    SwitchNotenButtons(Arrange(M::Button[M::BUT_LANG + 2]));
    Einfuegen();
    Knopf(M::BUT_SONST)->setPressed(true);
    Klick(M::BUT_SONST, 1);
    Einfuegen();
    EXPECT_EQ(Noten()[1], "24|1|24|2|1|1");
    EXPECT_FALSE(Knopf(M::BUT_SONST)->isPressed());
    EXPECT_EQ(EditorBogen, 0);
}

TEST_F(BarEditorEdits, TiesOnASelectedNoteAreWrittenIntoIt) {
    Takt({"0|1|24|2|0|1", "24|1|24|2|0|1", "48|1|24|3|0|1"});
    Waehle(5);
    Knopf(M::BUT_SONST)->setPressed(true);
    Klick(M::BUT_SONST, 1);
    EXPECT_EQ(Noten()[1], "24|1|24|2|1|1");
    EXPECT_FALSE(Knopf(M::BUT_SONST)->isPressed()) << "released again after the change";

    // The eighth is applied to the selected note without a tie, so 24|1|24|2|1|1 becomes
    // 24|1|12|2|0|1. The note that stood at 48 moves back by 12 to 36.
    SwitchNotenButtons(Arrange(M::Button[M::BUT_LANG + 3]));  // a later change writes no tie
    EXPECT_EQ(Noten()[1], "24|1|12|2|0|1");

    // The note at 36 (was 48) lies on another line than the one before it: no tie.
    Waehle(6);
    Knopf(M::BUT_SONST)->setPressed(true);
    Klick(M::BUT_SONST, 1);
    EXPECT_EQ(Noten()[2], "36|1|24|3|0|1");
    EXPECT_FALSE(Knopf(M::BUT_SONST)->isPressed());

    // The first note of a staff has nothing to tie to.
    Waehle(4);
    Klick(M::BUT_SONST, 1);
    EXPECT_EQ(Noten()[0], "0|1|24|2|0|1");
}

// BUT_SONST + 2 deletes. Without a selection the last line goes, except when the chosen staff
// holds no note. A selected note is removed and the later notes of its staff move back by its
// length. A note that the next one is tied to stays, and so does the selection.
TEST_F(BarEditorEdits, DeleteRemovesTheLastLineOrTheSelectedNote) {
    struct Fall {
        const char* was;
        std::vector<std::string> noten;
        int auswahl;  // index of the selected line, -1 none
        int zielSystem;
        std::vector<std::string> danach;
        int posDanach;
    };
    const Fall faelle[] = {
        {"last line, no selection", {"0|1|24|2|0|1", "24|1|24|3|0|1"}, -1, 0, {"0|1|24|2|0|1"}, -1},
        {"last line of the other staff",
         {"0|1|24|2|0|1", "0|1|24|3|0|2"}, -1, 0, {"0|1|24|2|0|1"}, -1},
        {"chosen staff empty", {"0|1|24|3|0|2"}, -1, 0, {"0|1|24|3|0|2"}, -1},
        {"selected note, later ones move back",
         {"0|1|24|2|0|1", "24|1|24|2|0|1", "48|1|24|2|0|1", "48|1|48|2|0|2"}, 5, 0,
         {"0|1|24|2|0|1", "24|1|24|2|0|1", "48|1|48|2|0|2"}, -1},
        {"selected note that the next one is tied to",
         {"0|1|24|2|0|1", "24|1|24|2|1|1"}, 4, 0, {"0|1|24|2|0|1", "24|1|24|2|1|1"}, 0},
        {"selected last note of its staff",
         {"0|1|24|2|0|1", "24|1|24|2|0|1", "0|1|96|2|0|2"}, 5, 0, {"0|1|24|2|0|1", "0|1|96|2|0|2"}, -1},
        {"selected first note, the only one", {"0|1|24|2|0|1"}, 4, 0, {}, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        StartBarEditor();
        // A selected note's removal closes the gap on its own staff only: the upper note at 48
        // moves to 24, while the lower note at 48 keeps its place.
        Takt(f.noten, 1);
        if (f.auswahl >= 0) Waehle(f.auswahl);
        Arrange(EditorZielSystem) = f.zielSystem;
        Klick(M::BUT_SONST + 2);
        EXPECT_EQ(Noten(), f.danach);
        EXPECT_EQ(EditorPos, f.posDanach);
    }
}

// BUT_SONST + 3 starts a new bar. It empties the notes, the sound queue and the drum list and
// grid, resets the selection, staves, tie, two-bar flag and playing, and turns play and stop off.
// The metre (numerator 3) and the value and pitch tools stay.
TEST_F(BarEditorEdits, NewEmptiesTheBarRunAndDrumPatternButKeepsMetreAndTools) {
    Arrange(ZeitBasis.Zaehler) = 3;
    SwitchNotenButtons(Arrange(M::Button[M::BUT_LANG + 3]));
    SwitchHoeheButtons(Arrange(M::Button[M::BUT_NOTE + 5]));
    Klick(M::BUT_SYSTEM_2, 1);
    Einfuegen();
    Knopf(M::BUT_ZWEI)->setPressed(true);
    Arrange(ZeitBasis.ZweiTakte) = 1;
    Knopf(M::BUT_SONST)->setPressed(true);
    Arrange(EditorBogen) = 1;
    Arrange(Lauf.SpielLaeuft) = 1;
    Arrange(Bars.DrumListe).push_back({36, 105, 0});
    Arrange(Bars.DrumFeld[3][2]) = 5;
    SoundTyp::AddSound(100, 60, 1, 100, 50, 0);
    Arrange(M::ToolBar)->enableItem(M::TOOL_STOP);
    Waehle(4);

    Klick(M::BUT_SONST + 3);
    EXPECT_TRUE(Noten().empty());
    // After New, the current save line is 4, the first note line.
    EXPECT_EQ(SaveTyp::AktZeile, 4);
    EXPECT_EQ(EditorPos, -1);
    EXPECT_EQ(EditorZweiSysteme, 0);
    EXPECT_EQ(EditorZielSystem, 0);
    EXPECT_EQ(EditorBogen, 0);
    EXPECT_EQ(ZeitBasis.ZweiTakte, 0);
    EXPECT_EQ(Lauf.SpielLaeuft, 0);
    EXPECT_TRUE(SoundTyp::SoundListe.empty());
    EXPECT_TRUE(Bars.DrumListe.empty());
    EXPECT_EQ(Bars.DrumFeld[3][2], 0);
    EXPECT_FALSE(Knopf(M::BUT_SONST)->isPressed());
    EXPECT_FALSE(Knopf(M::BUT_ZWEI)->isPressed());
    EXPECT_TRUE(Knopf(M::BUT_SYSTEM_1)->isPressed());
    EXPECT_TRUE(ZeigtBild(Knopf(M::BUT_SYSTEM_1)->picture(), "ButtonSystemOben.png"));
    EXPECT_FALSE(M::ToolBar->isItemEnabled(M::TOOL_STOP));
    EXPECT_FALSE(M::ToolBar->isItemEnabled(M::TOOL_PLAY));
    EXPECT_EQ(ZeitBasis.Zaehler, 3);
    EXPECT_EQ(EditorNotenWert, 3);
    EXPECT_EQ(EditorTon, 5);
}

TEST_F(BarEditorEdits, TwoBarsNeedAnEvenNumerator) {
    Arrange(M::Slider[M::SLID_ZAHL])->setValue(3);
    Arrange(ZeitBasis.Zaehler) = 3;
    Knopf(M::BUT_ZWEI)->setPressed(true);
    Klick(M::BUT_ZWEI, 1);
    EXPECT_FALSE(Knopf(M::BUT_ZWEI)->isPressed());
    EXPECT_EQ(ZeitBasis.ZweiTakte, 0);

    Arrange(M::Slider[M::SLID_ZAHL])->setValue(4);
    Arrange(ZeitBasis.Zaehler) = 4;
    Knopf(M::BUT_ZWEI)->setPressed(true);
    Klick(M::BUT_ZWEI, 1);
    EXPECT_EQ(ZeitBasis.ZweiTakte, 1);
    EXPECT_EQ(SaveTyp::Zeile[1], "Metrum=4|1|4");

    Klick(M::BUT_ZWEI, 0);
    EXPECT_EQ(SaveTyp::Zeile[1], "Metrum=4|0|4");
}

// Choosing a staff drops the selection and releases the tie, both flag and button. The chosen
// staff's button shows its full picture, and the other shows its grey one.
TEST_F(BarEditorEdits, TheStaffButtonsChooseTheStaffAndDropTheSelection) {
    Takt({"0|1|24|2|0|1", "24|1|24|2|0|1"});
    Waehle(5);
    Knopf(M::BUT_SONST)->setPressed(true);
    Arrange(EditorBogen) = 1;
    Klick(M::BUT_SYSTEM_2, 1);
    EXPECT_EQ(EditorZielSystem, 1);
    EXPECT_EQ(EditorPos, -1);
    EXPECT_EQ(EditorBogen, 0);
    EXPECT_FALSE(Knopf(M::BUT_SONST)->isPressed());
    EXPECT_TRUE(Knopf(M::BUT_SYSTEM_2)->isPressed());
    EXPECT_TRUE(ZeigtBild(Knopf(M::BUT_SYSTEM_2)->picture(), "ButtonSystemUnten.png"));
    EXPECT_TRUE(ZeigtBild(Knopf(M::BUT_SYSTEM_1)->picture(), "ButtonSystemObenGrau.png"));
}

TEST_F(BarEditorEdits, APressOnTheSheetSelectsTheNoteThereOrDropsTheSelection) {
    Takt({"0|1|24|2|0|1", "24|1|12|4|0|1", "36|1|12|4|1|1", "48|1|48|2|0|1"});
    // The x of the tied eighth at 36 on the upper staff.
    float x = -1;
    for (const BildElement& e : BildElement::BildListe)
        if (e.OriginalPos == 36) x = e.X;
    ASSERT_GE(x, 0);
    const int yOben = int(15 * Zoom);

    EditorMausDown(int(x), yOben);
    EXPECT_EQ(EditorPos, 36);
    EXPECT_EQ(EditorZeile, 6);
    EXPECT_EQ(EditorNotenWert, 3);
    EXPECT_EQ(EditorTon, 4);
    EXPECT_EQ(EditorBogen, 1);
    EXPECT_TRUE(Knopf(M::BUT_SONST)->isPressed());

    // Far from every element: only the selection goes.
    EditorMausDown(2, yOben);
    EXPECT_EQ(EditorPos, -1);
    EXPECT_EQ(EditorNotenWert, 3);
    EXPECT_EQ(Noten().size(), 4u);
}

// Only the editor's own buttons are claimed. A panel, a slider, a null source and a null event all
// return false and leave the bar empty.
TEST_F(BarEditorEdits, OnlyTheEditorsButtonsAreRouted) {
    platform::Event e;
    e.kind = platform::EventKind::GadgetAction;
    for (platform::Gadget* fremd : {static_cast<platform::Gadget*>(Arrange(M::Panel[M::PAN_EDIT])),
                                    static_cast<platform::Gadget*>(Arrange(M::Slider[M::SLID_ZAHL])),
                                    static_cast<platform::Gadget*>(nullptr)}) {
        e.source = fremd;
        EXPECT_FALSE(BarEditorEvent(&e));
    }
    EXPECT_FALSE(BarEditorEvent(nullptr));
    EXPECT_TRUE(Noten().empty());
}

}  // namespace
