// A drum pattern made in the editor as a user makes it: the editor opened from the menu, cells
// clicked on the canvas, File -> Save as with a name given to the file requester, the file read
// back line by line and opened again into the grid.
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "actions/actions_fixture.h"
#include "app/drum_editor/drum_editor.h"
#include "platform/gadgets/canvas.h"
#include "platform/gadgets/menu.h"
#include "platform/files/text_stream.h"
#include "platform/gadgets/window.h"

namespace {

using M = Mdi;
using Zelle = std::tuple<int, int>;  // column, row

class DrumDatei : public aktionen::Fenster {
protected:
    // The user chooses a menu item.
    static void waehle(int tag) {
        M::Menus[tag]->action()->trigger();
        fixture::settle();
    }
    // A left click in the middle of cell (c, r), after the pointer has moved there from
    // elsewhere (a move to where it rests already, from an earlier test, reports nothing).
    static void klicke(int c, int r) {
        QWidget* leinwand = M::Canvas->widget();
        const QPoint p(DrumGitterX + DrumNamenBreite + c * DrumZellenBreite + DrumZellenBreite / 2,
                       DrumGitterY + (r + 1) * DrumZeilenHoehe + DrumZeilenHoehe / 2);
        QTest::mouseMove(leinwand, QPoint(1, 1));
        QTest::mouseMove(leinwand, p);
        QTest::mouseClick(leinwand, Qt::LeftButton, Qt::NoModifier, p);
    }
    static std::set<Zelle> gesetzteZellen() {
        std::set<Zelle> zellen;
        for (int c = 0; c < DrumFeldSpalten; ++c)
            for (int r = 0; r < DrumFeldZeilen; ++r)
                if (Bars.DrumFeld[c][r] != 0) zellen.insert({c, r});
        return zellen;
    }
    static std::vector<std::string> zeilen(const std::string& pfad) {
        std::vector<std::string> out;
        EXPECT_TRUE(platform::readTextLines(pfad, platform::TextEncoding::OneByte, out)) << pfad;
        return out;
    }
};

// Bass drum on 1 and 3, snare on 2 and 4, hi-hat on every eighth: 12 cells of a 4/4 bar at the
// editor's starting resolution of eighths.
const std::set<Zelle> kBeat = {{0, 0}, {4, 0}, {2, 1}, {6, 1}, {0, 2}, {1, 2}, {2, 2},
                               {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}};

TEST_F(DrumDatei, ClickedHitsAreSavedAndOpenAgainIntoTheGrid) {
    waehle(M::MENU_DRUM);
    ASSERT_EQ(Lauf.SpielMode, Modus::DrumEditor);
    Arrange(M::Canvas)->redraw();
    for (const auto& [c, r] : kBeat) klicke(c, r);
    ASSERT_EQ(gesetzteZellen(), kBeat) << "the clicks set the cells";
    ASSERT_EQ(Bars.DrumListe.size(), kBeat.size());

    // Saved where the requester opens: the data folder, beside the shipped patterns.
    const std::string datei = DatenPfad + "MeinBeat.drm";
    antwort = datei;
    waehle(M::MENU_SAVE);

    ASSERT_EQ(anfragen.size(), 1u);
    EXPECT_EQ(anfragen[0].title, "Save beat as...");
    EXPECT_EQ(M::Window->statusText(), "'" + datei + "' gespeichert!");
    const std::vector<std::string> gespeichert = zeilen(datei);
    ASSERT_GE(gespeichert.size(), 2u);
    EXPECT_EQ(gespeichert[0], "Param N=4 Z=4 A=0 R=2 T=120.000000 V=90");
    EXPECT_EQ(gespeichert[1], "Instr A=36 B=38 C=42 D=46 E=49 F=53 G=41 H=43 I=45 J=54");
    const std::vector<std::string> events(gespeichert.begin() + 2, gespeichert.end());
    EXPECT_EQ(events, (std::vector<std::string>{
                          "Event P=0 N=36 V=105", "Event P=0 N=42 V=105", "Event P=12 N=42 V=105",
                          "Event P=24 N=38 V=105", "Event P=24 N=42 V=105", "Event P=36 N=42 V=105",
                          "Event P=48 N=36 V=105", "Event P=48 N=42 V=105", "Event P=60 N=42 V=105",
                          "Event P=72 N=38 V=105", "Event P=72 N=42 V=105", "Event P=84 N=42 V=105"}));
    EXPECT_EQ(gesetzteZellen(), kBeat) << "the editor still shows what was saved";

    // The editor opened anew is empty; opening the file brings the hits back.
    waehle(M::MENU_DRUM);
    ASSERT_TRUE(gesetzteZellen().empty());
    waehle(M::MENU_OPEN);
    ASSERT_EQ(anfragen.size(), 2u);
    EXPECT_EQ(anfragen[1].title, "Load beat");
    EXPECT_EQ(gesetzteZellen(), kBeat);
    for (const auto& [c, r] : kBeat) EXPECT_EQ(Bars.DrumFeld[c][r], 7) << c << "," << r;
    EXPECT_EQ(Bars.DrumListe.size(), kBeat.size());
    std::filesystem::remove(datei);  // the data folder serves the other tests as installed
}

TEST_F(DrumDatei, SaveAndOpenKeepTheEditorsPatternAndTheOtherCommandsEmptyIt) {
    // The commands of the File menu, the only menu open in the drum editor.
    struct Fall {
        int tag;
        bool behalten;
    };
    const Fall faelle[] = {{M::MENU_SAVE, true}, {M::MENU_OPEN, true}, {M::MENU_BROWS, false}, {M::MENU_CLOSE, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "menu tag " << f.tag);
        waehle(M::MENU_DRUM);
        Arrange(M::Window)->enable();
        Arrange(M::Canvas)->redraw();
        klicke(3, 4);
        ASSERT_EQ(Bars.DrumListe.size(), 1u);
        ASSERT_TRUE(M::Menus[f.tag]->action()->isEnabled());
        antwort.clear();  // a requester is cancelled
        waehle(f.tag);
        EXPECT_EQ(Bars.DrumListe.size(), f.behalten ? 1u : 0u);
        EXPECT_EQ(Bars.DrumFeld[3][4], f.behalten ? 7 : 0);
    }
    // Outside the drum editor opening a file empties the pattern, as every command does.
    Arrange(M::Window)->enable();
    waehle(M::MENU_EDIT);
    ASSERT_EQ(Lauf.SpielMode, Modus::TaktEditor);
    Arrange(Bars.DrumListe) = {{36, 105, 0}};
    Arrange(Bars.DrumFeld[0][0]) = 7;
    waehle(M::MENU_OPEN);
    EXPECT_TRUE(Bars.DrumListe.empty());
    EXPECT_EQ(Bars.DrumFeld[0][0], 0);
}

}  // namespace
