// Pictures of the main window with each mode panel shown, at its minimum size and as large as the
// screen, and a check that no text of the window is cut off in German or Czech.
//
// With VELLUMORE_SCREENS_OUT set, the pictures are written into that folder; with
// VELLUMORE_SCREENS_REFERENCE set, each is compared with the reviewed picture of the same name
// there (tests/scripts/main_window_screens.sh does both under an X server).
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "app/application/application.h"
#include "app/window_size/window_size.h"
#include "bars/bar_file.h"
#include "core/run_state.h"
#include "main_window_fixture.h"
#include "notation/sheet_geometry.h"
#include "platform/program/random.h"

using namespace platform;
using M = Mdi;

namespace {

struct Mode {
    const char* name;
    int panel;
    int panelHeight;
    Modus spielMode;
};
const Mode kModes[] = {
    {"practice", M::PAN_SPIEL, 60, Modus::Uebung},
    {"editor", M::PAN_EDIT, 170, Modus::TaktEditor},
    {"drums", M::PAN_DRUM, 100, Modus::DrumEditor},
    {"preselection", M::PAN_LESSON, 140, Modus::Vorauswahl},
    {"export", M::PAN_PDF, 0, Modus::Export},
};

// Every gadget inside the gadget, depth first.
template <typename F>
void eachGadget(Gadget* gadget, F&& f) {
    for (Gadget* child : gadget->children()) {
        f(child);
        eachGadget(child, f);
    }
}

// What of the window's texts does not fit into its gadget, one line per text.
std::string cutTexts() {
    std::string cut;
    eachGadget(Arrange(M::Window), [&](Gadget* g) {
        if (g->kind() == GadgetKind::Label) {
            auto* label = static_cast<Label*>(g);
            if (!label->shownText().empty() && !label->textFits()) cut += "label \"" + label->shownText() + "\"\n";
        } else if (g->kind() == GadgetKind::Button) {
            auto* button = static_cast<platform::Button*>(g);
            const auto* widget = static_cast<const QPushButton*>(button->widget());
            const int room = widget->width() - 8;
            if (button->picture().empty() && QFontMetrics(widget->font()).horizontalAdvance(widget->text()) > room)
                cut += "button \"" + button->shownText() + "\"\n";
        } else if (g->kind() == GadgetKind::ComboBox) {
            auto* box = static_cast<platform::ComboBox*>(g);
            const auto* widget = static_cast<const QComboBox*>(box->widget());
            const int room = widget->width() - 30;  // the arrow and the frame
            for (int i = 0; i < box->itemCount(); ++i)
                if (QFontMetrics(widget->font()).horizontalAdvance(QString::fromStdString(box->itemText(i))) > room)
                    cut += "combo box item \"" + box->itemText(i) + "\"\n";
        }
    });
    return cut;
}

// Shows the mode's panel alone, as the mode switch does, and lays the window out for it.
void showMode(const Mode& mode) {
    for (const Mode& m : kModes) Arrange(M::Panel[m.panel])->hide();
    Arrange(M::Panel[mode.panel])->show();
    for (int s : {M::SLID_SUCH_QUELLE, M::SLID_SUCH_ZIEL}) {
        if (mode.spielMode == Modus::Vorauswahl) Arrange(M::Slider[s])->show();
        else Arrange(M::Slider[s])->hide();
    }
    Arrange(Lauf.SpielMode) = mode.spielMode;
    Arrange(Lauf.TaktSichtbar) = mode.spielMode == Modus::Uebung || mode.spielMode == Modus::TaktEditor ? 1 : 0;
    Arrange(PanelHoehe) = mode.panelHeight;
    platform::seedRandom(7);  // taking the bar may swap its staves at random: the same way each time
    WindowSizeChanged();
    fixture::settle();
    Arrange(M::Canvas)->redraw();
    fixture::settle();
}

}  // namespace

TEST_F(MainWindow, NoTextIsCutOffInGermanOrCzech) {
    for (int language : {1, 2}) {
        MainWindow::language(language);
        build();
        EXPECT_EQ(cutTexts(), "") << "language " << language;
        platform::freeGadget(Arrange(M::Window));
        fixture::forgetMainWindow();
    }
}

// German at the minimum size and as large as the screen; Czech, whose texts are the longest, at
// the minimum size.
TEST_F(MainWindow, ScreensOfEveryModePanelAtMinimumSizeAndAsLargeAsTheScreen) {
    const char* out = std::getenv("VELLUMORE_SCREENS_OUT");
    const char* reference = std::getenv("VELLUMORE_SCREENS_REFERENCE");
    TMyApp app;
    app.Create("screens");
    ASSERT_EQ(LadeTaktDatei(DatenPfad + "Demo_Takt.tkt"), 1);

    struct Shot {
        const char* prefix;
        int language;
        bool large;
    };
    for (const Shot& shot : {Shot{"de", 1, false}, Shot{"de", 1, true}, Shot{"cs", 2, false}}) {
        MainWindow::language(shot.language);
        build();
        Arrange(M::Window)->show();
        QWidget* frame = M::Window->widget();
        // Mapped first: a window manager's answer to the mapping, with the first size, could
        // otherwise arrive after the new size below.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
        const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
        int width = MinFensterBreite, height = MinFensterHoehe;
        if (shot.large) {
            width = std::max(desk.width(), MinFensterBreite);
            height = std::max(desk.height() - (frame->height() - M::Window->height()), MinFensterHoehe);
        }
        Arrange(M::Window)->setShape(desk.x(), desk.y(), width, height);
        // Under a window manager the new size arrives once the server has applied it; the modes'
        // layout reads the window's size, so it waits for that.
        (void)QTest::qWaitFor([&] { return M::Window->width() == width && M::Window->height() == height; }, 5000);
        for (const Mode& mode : kModes) {
            showMode(mode);
            ASSERT_EQ(M::Window->width(), width) << mode.name;
            ASSERT_EQ(M::Window->height(), height) << mode.name;
            const QImage picture = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const std::string name = std::string(shot.prefix) + "-" + mode.name + (shot.large ? "-max" : "-min") + ".png";
            if (out) picture.save(QString::fromStdString(std::string(out) + "/" + name));
            // The large pictures depend on the screen; only the minimum size is compared.
            if (reference && !shot.large) {
                const QImage expected(QString::fromStdString(std::string(reference) + "/" + name));
                ASSERT_FALSE(expected.isNull()) << "no reference " << name;
                ASSERT_EQ(expected.size(), picture.size()) << name;
                EXPECT_LT(fixture::differingShare(expected.convertToFormat(QImage::Format_RGB32), picture), 0.03) << name;
            }
        }
        platform::freeGadget(Arrange(M::Window));
        fixture::forgetMainWindow();
    }
    Arrange(Lauf.SpielMode) = Modus::Leer;
    Arrange(Lauf.TaktSichtbar) = 0;
    Arrange(PanelHoehe) = 0;
}
