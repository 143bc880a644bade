// The preselection view on the canvas: the two columns drawn, and the mouse dragging found bars
// into the lesson, selecting steps and dragging them out again.
#include <gtest/gtest.h>

#include <QAction>

#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/main_window_gadgets/mdi.h"
#include "helpers/png_file.h"
#include "platform/gadgets/canvas.h"
#include "platform/drawing/drawing.h"
#include "platform/events/events.h"
#include "preselection/preselection_fixture.h"

using namespace vorauswahltest;

namespace {

constexpr int W = 990;          // the main window's width at creation
constexpr int Links = 100;      // somewhere in the results column
constexpr int Rechts = W - 200; // somewhere in the lesson column
constexpr uint32_t Grau = 0xFF6F6F6F, Weiss = 0xFFFFFFFF, Hintergrund = 0xFFE8E8E8, Gelb = 0xFFFFFFDE;

class Liste : public Vorauswahl {
protected:
    void SetUp() override {
        Vorauswahl::SetUp();
        Arrange(Mdi::Window)->setShape(Mdi::Window->x(), Mdi::Window->y(), W, 740);  // columns 600 high
        FotosLaden();
        Arrange(Mdi::Slider[Mdi::SlID_TEMPO_SUCH_1])->setValue(60);
        Arrange(Mdi::Slider[Mdi::SlID_TEMPO_SUCH_2])->setValue(90);
        Arrange(Mdi::ComboBox[Mdi::COMBO_SUCH_ZAEHL])->select(1);
        Arrange(Mdi::ComboBox[Mdi::COMBO_SUCH_DRUM])->select(6);  // "Waltz"
        SucheTakte();  // all eight fixture bars
        ASSERT_EQ(SuchAnzahl, 8);
    }

    // The mouse as the dispatcher hands it on: moves set the pointer, presses and releases act
    // there.
    static void druecke(int x, int y) {
        Arrange(MausX) = x;
        Arrange(MausY) = y;
        SearchListMouse(1);
    }
    static void ziehe(int x, int y) {
        Arrange(MausX) = x;
        Arrange(MausY) = y;
        SearchListMouse(2);
    }
    static void lasse(int x, int y) {
        Arrange(MausX) = x;
        Arrange(MausY) = y;
        SearchListMouse(3);
    }
    static void zieheHinueber(int vonX, int vonY, int nachX, int nachY) {
        druecke(vonX, vonY);
        ziehe((vonX + nachX) / 2, (vonY + nachY) / 2);
        ziehe(nachX, nachY);
        lasse(nachX, nachY);
    }

    static std::vector<std::string> Schritte() {
        std::vector<std::string> namen;
        for (const LektionTyp& step : SaveTyp::LektionListe) namen.push_back(step.Datei);
        return namen;
    }

    platform::Image zeichne() {
        // As wide as the window, so that the lesson column's right margin shows too.
        platform::Image bild(W, Mdi::Window->height() - 140);
        platform::draw::setTarget(&bild);
        DrawSearchList();
        platform::draw::setTarget(nullptr);
        return bild;
    }

    static bool speichernAn() {
        return Mdi::ToolBar->isItemEnabled(Mdi::TOOL_SAVE) && Mdi::Menus[Mdi::MENU_SAVE]->action()->isEnabled();
    }
    static bool speichernAus() {
        return !Mdi::ToolBar->isItemEnabled(Mdi::TOOL_SAVE) && !Mdi::Menus[Mdi::MENU_SAVE]->action()->isEnabled();
    }
};

// Results column entries: tops 0, 77, 154, 231, 308, 385 (B6, 152 high), 542, 619; one-staff
// pictures are 72 high.
int ergebnisMitte(int n) {
    const int tops[] = {0, 0, 77, 154, 231, 308, 385, 542, 619};
    return tops[n] + 30;
}

}  // namespace

TEST_F(Liste, DroppingFoundBarsBuildsTheLesson) {
    zieheHinueber(Links, ergebnisMitte(1), Rechts, 300);  // onto an empty place: appended
    ASSERT_EQ(Schritte(), std::vector<std::string>{GesamtName(1)});
    const LektionTyp& step = SaveTyp::LektionListe.front();
    EXPECT_EQ(step.Nr, 1);
    EXPECT_EQ(step.Tempo1, 60);
    EXPECT_EQ(step.Tempo2, 90);
    EXPECT_EQ(step.ZaehlenAn, 1);
    EXPECT_EQ(step.Drum, "Waltz.drm");

    zieheHinueber(Links, ergebnisMitte(3), Rechts, 30);  // onto the first step's picture: in front
    zieheHinueber(Links, ergebnisMitte(2), Rechts, 76);  // into the gap below it: no step spans y
    EXPECT_EQ(Schritte(), (std::vector<std::string>{GesamtName(3), GesamtName(1), GesamtName(2)}));
    EXPECT_EQ(SaveTyp::LektionListe[0].Nr, 2);

    Arrange(Mdi::ComboBox[Mdi::COMBO_SUCH_DRUM])->select(0);
    zieheHinueber(Links, ergebnisMitte(4), Rechts, 500);
    EXPECT_EQ(SaveTyp::LektionListe.back().Drum, Mdi::ComboBox[Mdi::COMBO_SUCH_DRUM]->itemText(0))
        << "without drums: a name of no pattern, so that no default pattern plays";
}

TEST_F(Liste, DropsOutsideTheLessonColumnOrFromEmptyPlacesAddNothing) {
    Arrange(ButtonStatus[32]) = 1;  // four hits: the results column ends at 303
    SucheTakte();
    const std::pair<int, int> druecken[] = {{Links, 400}, {Links, 74}, {Links, 0}, {10, 30}, {400, 30}, {W - 18, 30}};
    for (auto [x, y] : druecken) {
        druecke(x, y);
        lasse(Rechts, 100);
        EXPECT_TRUE(SaveTyp::LektionListe.empty()) << x << "," << y;
    }
    for (int x : {W - 18, W - 368, 200}) {  // right of the lesson column's boxes, left of them
        druecke(Links, ergebnisMitte(1));
        lasse(x, 100);
        EXPECT_TRUE(SaveTyp::LektionListe.empty()) << x;
    }
    lasse(Rechts, 100);  // a release without a drag
    EXPECT_TRUE(SaveTyp::LektionListe.empty());
}

TEST_F(Liste, PressingAStepSelectsItAndShowsItsSettings) {
    Arrange(SaveTyp::LektionListe) = {Schritt(GesamtName(1), 80, 100, 2, "Rock.drm"), Schritt(GesamtName(6), 120, 50, 0, "Country.drm")};
    druecke(Rechts, 100);  // B6 from 77 to 229
    EXPECT_EQ(MarkierterStep, 1);
    EXPECT_EQ(MarkierterLektionStep(), &SaveTyp::LektionListe[1]);
    // A maximum set below the minimum lowers the minimum with it.
    EXPECT_EQ(Mdi::Slider[Mdi::SlID_TEMPO_SUCH_1]->value(), 50);
    EXPECT_EQ(Mdi::Slider[Mdi::SlID_TEMPO_SUCH_2]->value(), 50);
    EXPECT_EQ(Mdi::TextField[Mdi::SlID_TEMPO_SUCH_2]->shownText(), "50");
    EXPECT_EQ(Mdi::ComboBox[Mdi::COMBO_SUCH_ZAEHL]->selectedIndex(), 0);
    EXPECT_EQ(Mdi::ComboBox[Mdi::COMBO_SUCH_DRUM]->selectedText(), "Country");
    lasse(Rechts, 100);

    druecke(Rechts, 30);
    EXPECT_EQ(MarkierterStep, 0);
    EXPECT_EQ(Mdi::Slider[Mdi::SlID_TEMPO_SUCH_1]->value(), 80);
    EXPECT_EQ(Mdi::Slider[Mdi::SlID_TEMPO_SUCH_2]->value(), 100);
    EXPECT_EQ(Mdi::ComboBox[Mdi::COMBO_SUCH_ZAEHL]->selectedIndex(), 2);
    EXPECT_EQ(Mdi::ComboBox[Mdi::COMBO_SUCH_DRUM]->selectedText(), "Rock");
    lasse(Rechts, 30);
    EXPECT_EQ(MarkierterStep, 0) << "a release in the lesson column keeps the selection";
    EXPECT_EQ(SaveTyp::LektionListe.size(), 2u);
}

TEST_F(Liste, StepsWithoutPictureAndEmptyPlacesCannotBeSelected) {
    Arrange(SaveTyp::LektionListe) = {Schritt("Takt0000400.tkt"), Schritt(GesamtName(1))};
    for (int y : {40, 82, 300}) {  // the step without picture, the gap, an empty place
        druecke(Rechts, y);
        EXPECT_EQ(MarkierterStep, -1) << y;
        lasse(100, y);
        EXPECT_EQ(SaveTyp::LektionListe.size(), 2u) << y;
    }
    druecke(Rechts, 100);  // B1 at 85..157
    EXPECT_EQ(MarkierterStep, 1);
}

TEST_F(Liste, DraggingAStepOutRemovesIt) {
    for (int n : {1, 2, 3}) zieheHinueber(Links, ergebnisMitte(n), Rechts, 590);
    druecke(Rechts, 100);  // the second step
    lasse(W - 369, 100);
    EXPECT_EQ(Schritte(), (std::vector<std::string>{GesamtName(1), GesamtName(3)}));
    EXPECT_EQ(MarkierterStep, -1);

    druecke(Rechts, 30);
    lasse(W - 368, 30);  // still over the lesson column
    EXPECT_EQ(SaveTyp::LektionListe.size(), 2u);
    EXPECT_EQ(MarkierterStep, 0);
}

TEST_F(Liste, TheFifthStepEnablesSavingAndRemovingOneDisablesIt) {
    for (int n = 1; n <= 4; ++n) {
        zieheHinueber(Links, ergebnisMitte(n), Rechts, 590);
        EXPECT_TRUE(speichernAus()) << n << " steps";
    }
    zieheHinueber(Links, ergebnisMitte(5), Rechts, 590);
    EXPECT_TRUE(speichernAn());
    druecke(Rechts, 30);
    lasse(Links, 30);
    EXPECT_EQ(SaveTyp::LektionListe.size(), 4u);
    EXPECT_TRUE(speichernAus());
}

TEST_F(Liste, ScrolledColumnsPlaceThePressAndTheDrop) {
    Arrange(SaveTyp::LektionListe) = {Schritt(GesamtName(1)), Schritt(GesamtName(2)), Schritt(GesamtName(3))};
    SucheTakte();
    Arrange(Mdi::Slider[Mdi::SLID_SUCH_QUELLE])->setValue(77);  // B2 on top, B1 scrolled away
    Arrange(Mdi::Slider[Mdi::SLID_SUCH_ZIEL])->setValue(77);    // the second step on top
    zieheHinueber(Links, 30, Rechts, 30);
    EXPECT_EQ(Schritte(), (std::vector<std::string>{GesamtName(1), GesamtName(2), GesamtName(2), GesamtName(3)}));
}

TEST_F(Liste, TheViewDrawsBothColumns) {
    Arrange(SaveTyp::LektionListe) = {Schritt(GesamtName(6)), Schritt("Takt0000400.tkt"), Schritt(EigenerName(45)), Schritt(GesamtName(4))};
    Arrange(MarkierterStep) = 0;
    druecke(Links, ergebnisMitte(5));  // a drag on its way to the lesson column
    ziehe(Links + 300, ergebnisMitte(5) + 40);
    const platform::Image bild = zeichne();
    lasse(Links + 300, ergebnisMitte(5) + 40);
    testpng::savePng(bild, std::string(BINARY_DIR) + "/preselection_view.png");

    const int e = bild.height;
    struct Punkt {
        int x, y;
        uint32_t farbe;
        const char* was;
    };
    const Punkt punkte[] = {
        {5, 5, Hintergrund, "left of the results column"},
        {19, e - 1, Grau, "results column, left margin"},
        {366, e - 1, Grau, "results column, right margin"},
        {W - 368 - 1, 5, Hintergrund, "between the columns"},
        {W - 368, e - 1, Grau, "lesson column, left edge"},
        {W - 363, 400, Weiss, "an empty place of the lesson column"},
        {W - 363 + 339, 157 + 40, Weiss, "the step without picture: a white box"},
        {W - 363, 157 + 80 + 2, Grau, "the gap below it"},
        {W - 19, 5, Grau, "lesson column, right margin"},
        {W - 18, 5, Hintergrund, "right of the lesson column"},
        {23 + 339, 30, Weiss, "the right end of a found bar's box"},
        {W - 363 + 339, 30, Gelb, "the selected step's box beside its picture"},
        {322, 360, Grau, "the frame of the dragged picture"},
    };
    for (const Punkt& p : punkte) EXPECT_EQ(bild.at(p.x, p.y), p.farbe) << p.was;
}
