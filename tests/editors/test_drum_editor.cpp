// The drum pattern editor: columns and ticks, the grid and the pattern list, mouse presses on the
// grid, the instrument and resolution lists, the panel's gadgets and loading a pattern file.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/drum_editor/drum_editor.h"
#include "bars/action_io.h"
#include "bars/bars_hooks.h"
#include "editors/editor_fixture.h"
#include "platform/files/files.h"
#include "practice/bar_scheduling.h"
#include "sound/sound_queue.h"

using namespace editortest;
using M = Mdi;

namespace {

// Fixture for the drum pattern editor. Mode, 4/4, resolution 2 and a cell width of 50 are fixed,
// so pixel positions and column ticks in the tests are known: 8 columns of 12 ticks each.
class DrumEditor : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Arrange(Lauf.SpielMode) = Modus::DrumEditor;
        Arrange(ZeitBasis.Zaehler) = 4, Arrange(ZeitBasis.Nenner) = 4, Arrange(Bars.DrumRaster) = 2;
        Arrange(DrumZellenBreite) = 50;
    }

    // The canvas point in the middle of cell (c, r).
    static int ZellX(int c) { return DrumGitterX + DrumNamenBreite + c * DrumZellenBreite + DrumZellenBreite / 2; }
    static int ZeileY(int r) { return DrumGitterY + (r + 1) * DrumZeilenHoehe + DrumZeilenHoehe / 2; }

    // Turns a braced list of hits (note, velocity, tick) into a vector that EXPECT_EQ can compare
    // with Bars.DrumListe.
    static std::vector<DrumEventTyp> Liste(std::initializer_list<DrumEventTyp> hits) { return hits; }

    // The user's choice of item index (-1 none) in one of the drum lists, as the main window's
    // handler receives it from the dispatcher.
    static void Waehle(ComboBox* liste, int index) {
        // The list shows the item first, and the action then carries the same index as data, as
        // the dispatcher delivers it.
        liste->select(index);
        Aktion(liste, index);
    }
    // What a gadget of the main window reports, handed to the main window's handler.
    static void Aktion(Gadget* quelle, int data) {
        // The event goes through M::Event, the main window's handler, so routing to the drum
        // editor is tested as well.
        platform::Event e;
        e.kind = platform::EventKind::GadgetAction;
        e.source = quelle;
        e.data = data;
        M::Event(&e);
    }
};

// The column counts in the table match numerator × resolution × 4 / denominator, rounded down: 3/8
// at 3 gives 36 / 8, that is 4. They are cut to the grid's 50 columns. Column c sounds at tick 24
// × c / resolution, so 12 per column at resolution 2 and 8 at resolution 3.
TEST_F(DrumEditor, ColumnsOfTheBarAndTheirTicks) {
    struct Fall {
        int zaehler, nenner, raster;
        int spalten, tickVonSpalte1;
    };
    const Fall faelle[] = {
        {4, 4, 2, 8, 12}, {4, 4, 3, 12, 8}, {4, 4, 4, 16, 6}, {4, 4, 6, 24, 4},
        {8, 4, 6, 48, 4}, {4, 8, 4, 8, 6}, {3, 8, 3, 4, 8}, {7, 8, 2, 7, 12},
        {16, 4, 4, 50, 6},  // more than the grid holds: cut to its 50 columns
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.zaehler << "/" << f.nenner << " at " << f.raster);
        Arrange(ZeitBasis.Zaehler) = f.zaehler, Arrange(ZeitBasis.Nenner) = f.nenner, Arrange(Bars.DrumRaster) = f.raster;
        EXPECT_EQ(DrumSpalten(), f.spalten);
        ResetDrumGrid();
        Arrange(Bars.DrumFeld[1][0]) = 1;
        Arrange(Bars.DrumFeld[f.spalten - 1][0]) = 1;
        DrumGridToEvents();
        ASSERT_EQ(Bars.DrumListe.size(), 2u);
        EXPECT_EQ(Bars.DrumListe[0].Pos, f.tickVonSpalte1);
        EXPECT_EQ(Bars.DrumListe[1].Pos, 24 * (f.spalten - 1) / f.raster);
    }
}

// The list is written column by column and, within a column, row by row. Velocity is 15 × step:
// step 7 gives 105 and step 3 gives 45. Column 8 lies beyond a 4/4 bar's 8 columns at resolution 2
// and is dropped.
TEST_F(DrumEditor, TheGridBecomesAListByColumnThenRow) {
    Arrange(Bars.DrumFeld[2][5]) = 3;
    Arrange(Bars.DrumFeld[0][9]) = 8;
    Arrange(Bars.DrumFeld[2][1]) = 1;
    Arrange(Bars.DrumFeld[0][0]) = 7;
    Arrange(Bars.DrumFeld[8][0]) = 5;  // beyond the bar's 8 columns
    DrumGridToEvents();
    EXPECT_EQ(Bars.DrumListe, Liste({{36, 105, 0}, {54, 120, 0}, {38, 15, 24}, {53, 45, 24}}));
}

// A tick maps to column tick × resolution / 24, rounded down (12 at resolution 3 gives 1.5, so
// column 1). A velocity maps to step velocity / 15, rounded down (100 gives 6). A later hit on the
// same cell overwrites the earlier one, and the list itself stays as it was loaded.
TEST_F(DrumEditor, AListEntersTheGrid) {
    struct Fall {
        const char* was;
        int raster;
        std::vector<DrumEventTyp> liste;
        std::vector<std::array<int, 3>> zellen;  // column, row, step
    };
    const Fall faelle[] = {
        {"hits on their columns", 2, {{36, 105, 0}, {42, 75, 12}, {38, 120, 84}}, {{0, 0, 7}, {1, 2, 5}, {7, 1, 8}}},
        {"a tick between columns goes to the earlier", 3, {{36, 105, 12}}, {{1, 0, 7}}},
        {"velocity 100 is step 6", 2, {{36, 100, 24}}, {{2, 0, 6}}},
        {"a later hit on the same cell wins", 2, {{36, 30, 0}, {36, 90, 0}}, {{0, 0, 6}}},
        {"a note on no row is not shown", 2, {{99, 120, 0}, {0, 0, 0}}, {}},
        {"hits outside the grid are not shown", 2, {{36, 120, 1200}, {36, 120, -12}}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ResetDrumGrid();
        Arrange(Bars.DrumRaster) = f.raster;
        Arrange(Bars.DrumListe) = f.liste;
        DrumEventsToGrid();
        int gefuellt = 0;
        for (auto& spalte : Bars.DrumFeld)
            for (int v : spalte) gefuellt += v != 0;
        EXPECT_EQ(gefuellt, int(f.zellen.size()));
        for (auto [c, r, v] : f.zellen) EXPECT_EQ(Bars.DrumFeld[c][r], v) << "cell " << c << ", " << r;
        EXPECT_EQ(Bars.DrumListe, f.liste) << "the list stays as loaded";
    }
}

// Rows 0 and 4 both carry note 36 here, so the hit at tick 36 (column 3) shows in both, with step
// 60 / 15 = 4.
TEST_F(DrumEditor, TwoRowsWithOneInstrumentBothGetTheHit) {
    Arrange(DrumInstrumente[4]) = 36;
    Arrange(Bars.DrumListe) = Liste({{36, 60, 36}});
    DrumEventsToGrid();
    EXPECT_EQ(Bars.DrumFeld[3][0], 4);
    EXPECT_EQ(Bars.DrumFeld[3][4], 4);
}

// An edit rebuilds the whole list from the grid. The loaded hit comes back at its column's tick 8,
// with velocity 6 × 15 = 90. Button 2 on the empty cell in column 5, row 1 adds note 38 at tick 24
// × 5 / 3 = 40 with step 4, that is velocity 60.
TEST_F(DrumEditor, AnEditWritesTheGridBackOnItsColumns) {
    // At resolution 3 a hit at tick 12 shows in column 1 (tick 8); velocity 100 as step 6.
    Arrange(Bars.DrumRaster) = 3;
    Arrange(Bars.DrumListe) = Liste({{36, 100, 12}});
    DrumEventsToGrid();
    DrumGridMouse(ZellX(5), ZeileY(1), 2);
    EXPECT_EQ(Bars.DrumListe, Liste({{36, 90, 8}, {38, 60, 40}}));
}

// On cell (3, 2), note 42 at tick 36: button 1 sets step 7 on an empty cell, raises the step by
// one otherwise and wraps from 8 to 1. Button 2 clears a set cell or sets step 4 on an empty one.
// Button 3 clears the cell.
TEST_F(DrumEditor, ClicksCycleTheVelocityStep) {
    struct Klick {
        int knopf;
        int schritt;
    };
    const Klick folge[] = {{1, 7}, {1, 8}, {1, 1}, {1, 2}, {2, 0}, {2, 4}, {3, 0}, {1, 7}};
    for (const Klick& k : folge) {
        DrumGridMouse(ZellX(3), ZeileY(2), k.knopf);
        EXPECT_EQ(Bars.DrumFeld[3][2], k.schritt);
        EXPECT_EQ(DrumKlickSpalte, 3);
        EXPECT_EQ(DrumKlickZeile, 2);
        if (k.schritt == 0)
            EXPECT_TRUE(Bars.DrumListe.empty());
        else
            EXPECT_EQ(Bars.DrumListe, Liste({{42, 15 * k.schritt, 36}}));
    }
}

// Each press lands on a fresh grid with the instrument list hidden. The outer edges of the cell
// area belong to no cell, while an inner boundary goes to the later row and column: x = cells + 50
// and y = top + 25 hit cell (1, 1). A press on a cell never opens the instrument list.
TEST_F(DrumEditor, PressesOnTheEdgesAreIgnored) {
    const int links = DrumGitterX, zellen = DrumGitterX + DrumNamenBreite, rechts = zellen + 8 * DrumZellenBreite;
    const int oben = DrumGitterY + DrumZeilenHoehe, unten = DrumGitterY + 11 * DrumZeilenHoehe;
    struct Fall {
        int x, y;
        int spalte, zeile;  // the cell hit; -1 none
    };
    const Fall faelle[] = {
        {zellen + 1, oben, -1, -1},          // top of row 0
        {zellen + 1, oben + 1, 0, 0},
        {zellen + 1, unten, -1, -1},         // bottom of row 9
        {zellen + 1, unten - 1, 0, 9},
        {zellen, ZeileY(3), -1, -1},         // between captions and cells
        {rechts, ZeileY(3), -1, -1},         // right end of the cells
        {rechts - 1, ZeileY(3), 7, 3},
        {zellen + 50, oben + 25, 1, 1},      // on the boundary of two rows and of two columns
        {links, ZeileY(3), -1, -1},          // left edge of the caption column
        {zellen + 1, DrumGitterY + 5, -1, -1},  // header row
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "x " << f.x << " y " << f.y);
        ResetDrumGrid();
        Arrange(M::ComboBox[M::COMBO_INSTR])->hide();
        DrumGridMouse(f.x, f.y, 1);
        EXPECT_EQ(DrumKlickSpalte, f.spalte);
        if (f.spalte >= 0) {
            EXPECT_EQ(Bars.DrumFeld[f.spalte][f.zeile], 7);
            EXPECT_EQ(Bars.DrumListe.size(), 1u);
        } else {
            EXPECT_TRUE(Bars.DrumListe.empty());
        }
        EXPECT_TRUE(M::ComboBox[M::COMBO_INSTR]->isHidden());
    }
}

// A press on a row's caption opens the instrument list at that row, with row 0's note 36 shown as
// item 1. Choosing item 0 sets note 35 and rewrites the row's hits with it. A note not in the list
// shows no item, and choosing none keeps it; either way the list closes.
TEST_F(DrumEditor, ACaptionOpensTheRowsInstrumentList) {
    Arrange(Bars.DrumFeld[0][0]) = 7;
    DrumGridToEvents();
    DrumGridMouse(DrumGitterX + 20, ZeileY(0), 1);
    ComboBox* liste = Arrange(M::ComboBox[M::COMBO_INSTR]);
    EXPECT_EQ(DrumWahlZeile, 0);
    EXPECT_FALSE(liste->isHidden());
    EXPECT_EQ(liste->selectedIndex(), 1);
    EXPECT_EQ(liste->selectedText(), "Bass Drum 1");
    EXPECT_EQ(liste->x(), DrumGitterX + 1);
    EXPECT_EQ(liste->y(), DrumGitterY + DrumZeilenHoehe + 2);
    EXPECT_EQ(liste->width(), 159);
    EXPECT_EQ(DrumKlickSpalte, -1);

    Waehle(liste, 0);
    EXPECT_EQ(DrumInstrumente[0], 35);
    EXPECT_EQ(Bars.DrumListe, Liste({{35, 105, 0}})) << "the row's hits sound with the new instrument";
    EXPECT_TRUE(liste->isHidden());

    // A row of an instrument beyond the list shows no item.
    Arrange(DrumInstrumente[3]) = 20;
    DrumGridMouse(DrumGitterX + 20, ZeileY(3), 1);
    EXPECT_EQ(liste->selectedIndex(), -1);
    Waehle(liste, -1);
    EXPECT_EQ(DrumInstrumente[3], 20);
    EXPECT_TRUE(liste->isHidden());
}

// Resolution items 0 to 3 give 2, 3, 4 and 6, and no item keeps 6. Each choice empties the
// pattern, since the old columns no longer match the new ticks. A tempo slider action does not
// apply the list's selection.
TEST_F(DrumEditor, TheResolutionListEmptiesThePattern) {
    struct Fall {
        int item, raster;
    };
    for (const Fall& f : {Fall{0, 2}, Fall{1, 3}, Fall{2, 4}, Fall{3, 6}, Fall{-1, 6}}) {
        Arrange(Bars.DrumFeld[1][1]) = 3;
        DrumGridToEvents();
        Waehle(Arrange(M::ComboBox[M::COMBO_RASTER]), f.item);
        EXPECT_EQ(Bars.DrumRaster, f.raster) << "item " << f.item;
        EXPECT_TRUE(Bars.DrumListe.empty());
        EXPECT_EQ(Bars.DrumFeld[1][1], 0);
    }
    // Another gadget's action leaves the resolution and the pattern alone.
    Arrange(Bars.DrumFeld[1][1]) = 3;
    DrumGridToEvents();
    Arrange(M::ComboBox[M::COMBO_RASTER])->select(0);
    Aktion(Arrange(M::Slider[M::SLID_DRUM_TEMPO]), M::Slider[M::SLID_DRUM_TEMPO]->value());
    EXPECT_EQ(Bars.DrumRaster, 6);
    EXPECT_EQ(Bars.DrumFeld[1][1], 3);
    EXPECT_EQ(Bars.DrumListe.size(), 1u);
}

// The tempo is shown truncated, so 108.9 becomes 108. Resolution 5 has no item, so the list keeps
// the index of the case before it.
TEST_F(DrumEditor, ThePanelShowsTempoMetreVolumeAndResolution) {
    struct Fall {
        float tempo;
        int zaehler, nenner, volume, raster;
        int item;
    };
    Arrange(M::ComboBox[M::COMBO_RASTER])->select(2);
    const Fall faelle[] = {{120.0f, 4, 4, 90, 2, 0}, {108.9f, 8, 4, 70, 3, 1}, {94.0f, 6, 8, 120, 4, 2},
                           {60.0f, 3, 4, 40, 6, 3}, {77.0f, 5, 4, 50, 5, 3}};
    for (const Fall& f : faelle) {
        Arrange(ZeitBasis.Tempo) = f.tempo, Arrange(ZeitBasis.Zaehler) = f.zaehler, Arrange(ZeitBasis.Nenner) = f.nenner,
        Arrange(Bars.DrumVolume) = f.volume, Arrange(Bars.DrumRaster) = f.raster;
        SetzeDrumGadgets();
        EXPECT_EQ(M::Slider[M::SLID_DRUM_TEMPO]->value(), int(f.tempo));
        EXPECT_EQ(M::TextField[M::SLID_DRUM_TEMPO]->sourceText(), std::to_string(int(f.tempo)));
        EXPECT_EQ(M::Slider[M::SLID_DRUM_ZAHL]->value(), f.zaehler);
        EXPECT_EQ(M::TextField[M::SLID_DRUM_NENN]->sourceText(), std::to_string(f.nenner));
        EXPECT_EQ(M::TextField[M::SLID_DRUM_VOLUME]->sourceText(), std::to_string(f.volume));
        EXPECT_EQ(M::ComboBox[M::COMBO_RASTER]->selectedIndex(), f.item) << "resolution " << f.raster;
    }
}

// At 120 in 4/4 a bar is 2000 ms and the half bar, column 4, falls at 1000 ms. The snare added
// while bar one is scheduled first sounds at 3000. The queue is emptied at the end, so later tests
// find no sounds left.
TEST_F(DrumEditor, AnEditIsHeardFromTheNextBar) {
    // The editor's loop as the mode switch starts it: 4/4 at 120, drums on, the pattern never
    // repeated within a bar.
    Arrange(Lauf.DrumAn) = 1, Arrange(Lauf.MelodieAn) = 0, Arrange(Lauf.MetronomAn) = 1, Arrange(Bars.DrumLaenge) = 999, Arrange(Bars.DrumVolume) = 127;
    Arrange(ZeitBasis.Tempo) = 120, Arrange(ZeitBasis.TempoMultiplikator) = 1;
    ZeitBasisBerechnen();
    SoundTyp::ResetListe(SoundUhr(), 1);
    Arrange(Practice.TaktOffset) = 0, Arrange(Practice.AktTaktMs) = 0;

    DrumGridMouse(ZellX(0), ZeileY(0), 1);  // bass drum on 1
    NeuerTakt();
    DrumGridMouse(ZellX(4), ZeileY(1), 1);  // snare on 3, while the first bar plays
    NeuerTakt();

    std::vector<std::pair<int64_t, int>> drums;  // time, note
    for (const SoundTyp& s : SoundTyp::SoundListe)
        if (s.Ton == 36 || s.Ton == 38) drums.emplace_back(s.Zeit, s.Ton);
    EXPECT_EQ(drums, (std::vector<std::pair<int64_t, int>>{{0, 36}, {2000, 36}, {3000, 38}}));
    SoundTyp::ResetListe(SoundUhr(), 1);
}

// Pattern files go to a folder named by the process id, which the user path points to. The status
// line is recorded so that its messages can be checked in order. TearDown restores the user path
// after the folder is removed.
class DrumLoading : public DrumEditor {
protected:
    std::filesystem::path ordner;
    std::vector<std::string> status;
    std::vector<std::string> gefragt;

    void SetUp() override {
        DrumEditor::SetUp();
        ordner = std::filesystem::temp_directory_path() / ("drum_loading_" + std::to_string(::getpid()));
        std::filesystem::create_directories(ordner);
        vorherUserPfad = UserPfad;
        Arrange(UserPfad) = ordner.string() + "/";
        StatusZeile.remove();  // the window's status line, replaced by a recorder
        StatusZeile.install([this](const std::string& text) { status.push_back(text); });
    }
    void TearDown() override {
        StatusZeile.remove();
        std::filesystem::remove_all(ordner);
        Arrange(UserPfad) = vorherUserPfad;  // no later test finds the folder gone
        DrumEditor::TearDown();
    }
    std::string vorherUserPfad;
    // Written in binary mode, so the \r\n line ends reach the loader unchanged.
    std::string Muster(const std::string& name, const std::string& inhalt) {
        const std::string pfad = (ordner / name).string();
        std::ofstream(pfad, std::ios::binary) << inhalt;
        return pfad;
    }
    // The returned dialog records each proposed path and answers with pfad. An empty answer acts
    // as cancel.
    DateiFrage Antwort(const std::string& pfad) {
        return [this, pfad](const std::string& vorschlag) {
            gefragt.push_back(vorschlag);
            return pfad;
        };
    }
};

// Param sets numerator 6, resolution 3 (list item 1) and tempo 116. At resolution 3 the hits at 24
// and 48 ticks land in columns 3 and 6 of row 2 (note 42), with 60 / 15 = step 4. The bass at 0
// with 105 becomes step 7, and the left-over cell is cleared.
TEST_F(DrumLoading, APatternFileFillsTheEditor) {
    const std::string pfad = Muster("Waltz.drm",
                                    "Param N=4 Z=6 A=0 R=3 T=116.000000 V=80\r\n"
                                    "Instr A=36 B=38 C=42 D=46 E=49 F=53 G=41 H=43 I=45 J=54\r\n"
                                    "Event P=0 N=36 V=105\r\nEvent P=24 N=42 V=60\r\nEvent P=48 N=42 V=60\r\n");
    Arrange(Bars.DrumFeld[5][5]) = 2;  // left over
    std::string aktDatei = "/somewhere/Bar.tkt";
    LoadDrumPatternAction(aktDatei, Antwort(pfad));

    EXPECT_EQ(gefragt, std::vector<std::string>{UserPfad}) << "no pattern proposed: the user folder";
    EXPECT_EQ(aktDatei, pfad);
    EXPECT_EQ(status, (std::vector<std::string>{"Aktion jetzt Drum-Pattern laden.", "Drum-Pattern wurde nicht geladen!",
                                                "'" + pfad + "' geladen!", "Drum-Pattern " + pfad + " geladen!"}));
    EXPECT_EQ(ZeitBasis.Zaehler, 6);
    EXPECT_EQ(Bars.DrumRaster, 3);
    EXPECT_EQ(Bars.DrumFeld[0][0], 7);
    EXPECT_EQ(Bars.DrumFeld[3][2], 4);
    EXPECT_EQ(Bars.DrumFeld[6][2], 4);
    EXPECT_EQ(Bars.DrumFeld[5][5], 0);
    EXPECT_EQ(M::Slider[M::SLID_DRUM_TEMPO]->value(), 116);
    EXPECT_EQ(M::TextField[M::SLID_DRUM_ZAHL]->sourceText(), "6");
    EXPECT_EQ(M::ComboBox[M::COMBO_RASTER]->selectedIndex(), 1);

    // The loaded pattern is proposed the next time.
    LoadDrumPatternAction(aktDatei, Antwort(""));
    EXPECT_EQ(gefragt.back(), pfad);
}

// With no pattern loaded, a pattern file of the current name is proposed in any case, and
// cancelling clears the current file name. A missing file leaves the grid and the list as they
// were, and so does LoadBeat on it.
TEST_F(DrumLoading, CancelledOrMissingLoadsNothing) {
    Arrange(Bars.DrumFeld[1][1]) = 3;
    DrumGridToEvents();
    std::string aktDatei = Muster("Old.DRM", "Param N=4 Z=4 R=2 T=120 V=90\r\n");
    LoadDrumPatternAction(aktDatei, Antwort(""));
    EXPECT_EQ(gefragt.back(), (ordner / "Old.DRM").string()) << "a pattern file in any case is proposed";
    EXPECT_EQ(aktDatei, "");
    EXPECT_EQ(status.back(), "Drum-Pattern wurde nicht geladen!");

    const std::string fehlt = (ordner / "Missing.drm").string();
    LoadDrumPatternAction(aktDatei, Antwort(fehlt));
    EXPECT_EQ(status.back(), "'" + fehlt + "' geladen!");
    EXPECT_EQ(Bars.DrumFeld[1][1], 3);
    EXPECT_EQ(Bars.DrumListe.size(), 1u);
    LoadBeat(fehlt, 1);
    EXPECT_EQ(Bars.DrumListe.size(), 1u);
}

}  // namespace
