// Every gadget the program shows over the canvas lies above it while it is shown, so it is seen
// and takes the clicks on it: in every mode, at the window's start size and a large one, and
// with the drum editor's instrument list opened over each row. The gadgets are found, not named:
// every shown gadget of the main window whose place overlaps the canvas's.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

#include "actions/actions_fixture.h"
#include "app/drum_editor/drum_editor.h"
#include "platform/gadgets/canvas.h"

namespace {

using M = Mdi;
using platform::EventKind;

class UeberDerLeinwand : public aktionen::Fenster {
protected:
    // The shown gadgets of the main window over the canvas (their places overlap), and those of
    // them that are not the gadget at the middle of the overlap: covered, by the canvas or another.
    struct Befund {
        std::vector<QWidget*> darueber;
        std::vector<std::string> verdeckt;
    };
    static Befund pruefe() {
        fixture::settle();
        QWidget* leinwand = M::Canvas->widget();
        QWidget* raum = leinwand->parentWidget();
        Befund b;
        for (QObject* kind : raum->children()) {
            auto* w = qobject_cast<QWidget*>(kind);
            if (!w || w == leinwand || w->isWindow() || !w->isVisible()) continue;
            const QRect ueber = w->geometry() & leinwand->geometry();
            if (ueber.isEmpty()) continue;
            b.darueber.push_back(w);
            QWidget* dort = raum->childAt(ueber.center());
            if (dort != w && !w->isAncestorOf(dort)) {
                b.verdeckt.push_back(std::string(w->metaObject()->className()) + " '" + w->objectName().toStdString() +
                                     "' at " + std::to_string(w->x()) + "," + std::to_string(w->y()));
            }
        }
        return b;
    }

    static void ticks(int n) {
        for (int i = 0; i < n; ++i) tick(aktionen::uhr + 4);
    }
    // The mouse moved to (x, y) on the canvas and pressed there.
    static void klick(int x, int y) {
        platform::emitEvent(EventKind::MouseMove, Arrange(M::Canvas), 0, 0, x, y);
        platform::emitEvent(EventKind::MouseDown, Arrange(M::Canvas), 1, 0, x, y);
    }
    static void groesse(int breite, int hoehe) {
        Arrange(M::Window)->setShape(M::Window->x(), M::Window->y(), breite, hoehe);
        platform::emitEvent(EventKind::WindowSize, Arrange(M::Window), 0, 0, breite, hoehe);
        ticks(2);
    }

    // Every mode, each as the program opens it; `pruefen` runs in each, `art` names it.
    void jederModus(const std::function<void(const std::string& art)>& pruefen) {
        pruefen("idle");
        M::StartAls(StartArt::TaktEditor, 1);
        ticks(5);
        pruefen("bar editor");

        M::StartAls(StartArt::Schliessen, 1);
        uebungOeffnen(einSchritt("Ueber.RHL", "Takt00001.tkt"));
        ticks(100);
        pruefen("practice run");

        M::StartAls(StartArt::Schliessen, 1);
        M::StartAls(StartArt::Justieren, 1);
        ticks(100);
        pruefen("adjustment exercise");

        M::StartAls(StartArt::Schliessen, 1);
        uebungOeffnen(UserPfad + "04 Achtel 4-4 .RHL", Modus::Hoeren);
        ticks(20);
        pruefen("listening exercise");

        M::StartAls(StartArt::Schliessen, 1);
        M::StartAls(StartArt::Vorauswahl, 1);
        ticks(5);
        pruefen("preselection");

        M::StartAls(StartArt::Schliessen, 1);
        M::StartAls(StartArt::Export, 1);
        ticks(5);
        pruefen("export");

        M::StartAls(StartArt::Schliessen, 1);
        werkzeug(M::TOOL_DRUMS);
        ticks(5);
        pruefen("drum editor");
        for (int r = 0; r < 10; ++r) {
            klick(DrumGitterX + DrumNamenBreite / 2, DrumGitterY + (r + 1) * DrumZeilenHoehe + DrumZeilenHoehe / 2);
            ticks(2);
            ASSERT_FALSE(M::ComboBox[M::COMBO_INSTR]->isHidden()) << "row " << r;
            pruefen("drum editor, the instrument list of row " + std::to_string(r));
        }
        werkzeug(M::TOOL_EXIT);
        EXPECT_TRUE(M::ComboBox[M::COMBO_INSTR]->isHidden()) << "the list stays over the canvas after the drum editor";
    }
};

TEST_F(UeberDerLeinwand, EveryGadgetShownOverTheCanvasLiesAboveIt) {
    int mitListe = 0;
    for (const auto& g : {std::pair{M::WindowBreite, M::WindowHoehe}, std::pair{1500, 900}}) {
        groesse(g.first, g.second);
        jederModus([&](const std::string& art) {
            const Befund b = pruefe();
            EXPECT_EQ(b.verdeckt, std::vector<std::string>{}) << art << ", window " << g.first << " x " << g.second;
            for (QWidget* w : b.darueber) mitListe += w == M::ComboBox[M::COMBO_INSTR]->widget() ? 1 : 0;
        });
    }
    EXPECT_EQ(mitListe, 20) << "the instrument list lay over the canvas for each row, at both sizes";
}

TEST_F(UeberDerLeinwand, AClickOnTheInstrumentListOpensItsItems) {
    werkzeug(M::TOOL_DRUMS);
    ticks(5);
    klick(DrumGitterX + DrumNamenBreite / 2, DrumGitterY + 3 * DrumZeilenHoehe + DrumZeilenHoehe / 2);  // row 2
    ticks(2);
    QWidget* liste = M::ComboBox[M::COMBO_INSTR]->widget();
    ASSERT_TRUE(liste->isVisible());
    int klicksAufDerLeinwand = 0;
    auto zaehler = [](int, platform::Event* e, void* zahl) {
        if (e->kind == EventKind::MouseDown && e->source == M::Canvas) ++*static_cast<int*>(zahl);
        return e;
    };
    platform::addEmitHook(zaehler, &klicksAufDerLeinwand, 5);

    // A click where the list lies, given to the window as the window system gives it: it reaches
    // the gadget at that point.
    QWidget* fenster = M::Window->widget();
    const QPoint mitte = liste->mapTo(fenster, liste->rect().center());
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, {}, mitte);
    fixture::settle();
    auto* box = static_cast<QComboBox*>(liste);
    EXPECT_TRUE(box->view()->isVisible()) << "the list did not open its items";
    EXPECT_EQ(klicksAufDerLeinwand, 0) << "the click reached the canvas";
    box->hidePopup();
    platform::removeEmitHook(zaehler, &klicksAufDerLeinwand);
    M::StartAls(StartArt::Schliessen, 1);
}

}  // namespace
