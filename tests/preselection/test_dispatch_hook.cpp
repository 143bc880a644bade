// The preselection view reached through the events the platform emits: mouse steps and criterion
// presses through the dispatcher, and the scroll bars through the redraw hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/main_window_gadgets/mdi.h"
#include "platform/gadgets/canvas.h"
#include "platform/events/events.h"
#include "preselection/preselection_fixture.h"

using namespace platform;
using namespace vorauswahltest;

namespace {

constexpr uint32_t Grau = 0xFF6F6F6F;

class Ereignisse : public Vorauswahl {
protected:
    void SetUp() override {
        Vorauswahl::SetUp();
        FotosLaden();
        SucheTakte();
        Arrange(Lauf.TaktSichtbar) = 1;
        // A probe installed first at the dispatcher's priority, then the dispatcher, then the
        // redraw hook last: its priority alone must put it before both.
        addEmitHook(probe, this, 0);
        app.Create("test");
        addEmitHook(SearchSliderHook, nullptr, SearchSliderHookPrioritaet);
    }
    void TearDown() override {
        removeEmitHook(SearchSliderHook, nullptr);
        removeEmitHook(probe, this);
        Arrange(Lauf.TaktSichtbar) = 0;
        Vorauswahl::TearDown();
    }
    static void maus(EventKind kind, Gadget* quelle, int x, int y) { emitEvent(kind, quelle, 1, 0, x, y); }

    // The frames the canvas had presented when each event reached the hooks of priority 0.
    static Event* probe(int, Event* ereignis, void* context) {
        static_cast<Ereignisse*>(context)->gezeigtBeiPrioritaetNull.push_back(Mdi::Canvas->presentedFrames());
        return ereignis;
    }

    std::vector<int> gezeigtBeiPrioritaetNull;
    TMyApp app;
};

}  // namespace

TEST_F(Ereignisse, MouseStepsOverTheCanvasDragABarIntoTheLesson) {
    maus(EventKind::MouseMove, Arrange(Mdi::Canvas), 100, 100);  // B2 (77 to 149)
    maus(EventKind::MouseDown, Arrange(Mdi::Canvas), 0, 0);     // a press is placed at the last move
    maus(EventKind::MouseMove, Arrange(Mdi::Window), 5, 5);     // over another element: the pointer stays
    maus(EventKind::MouseMove, Arrange(Mdi::Canvas), 700, 40);
    maus(EventKind::MouseUp, Arrange(Mdi::Window), 0, 0);
    ASSERT_EQ(SaveTyp::LektionListe.size(), 1u);
    EXPECT_EQ(SaveTyp::LektionListe[0].Datei, GesamtName(2));

    Arrange(Lauf.SpielMode) = Modus::TaktEditor;  // another mode: the view takes no mouse
    maus(EventKind::MouseMove, Arrange(Mdi::Canvas), 100, 100);
    maus(EventKind::MouseDown, Arrange(Mdi::Canvas), 0, 0);
    Arrange(Lauf.SpielMode) = Modus::Vorauswahl;
    maus(EventKind::MouseMove, Arrange(Mdi::Canvas), 700, 40);
    maus(EventKind::MouseUp, Arrange(Mdi::Canvas), 700, 40);
    EXPECT_EQ(SaveTyp::LektionListe.size(), 1u);
}

TEST_F(Ereignisse, APressOnACriterionPanelSearchesAgain) {
    maus(EventKind::MouseDown, Arrange(Mdi::Button[40]), 3, 3);  // two staves: must
    EXPECT_EQ(ButtonStatus[40], 1);
    EXPECT_EQ(SuchAnzahl, 1);
}

TEST_F(Ereignisse, TheCanvasPaintsTheViewInThisMode) {
    Image& bild = Arrange(Mdi::Canvas)->image();
    for (uint32_t& p : bild.pixels) p = 0xFF000000;
    Arrange(Mdi::Canvas)->redraw();
    EXPECT_EQ(bild.at(20, 5), Grau);
}

TEST_F(Ereignisse, TheScrollBarsRedrawTheViewAtOnce) {
    Image& bild = Arrange(Mdi::Canvas)->image();
    for (uint32_t& p : bild.pixels) p = 0xFF000000;
    const int vorher = Mdi::Canvas->presentedFrames();

    emitEvent(EventKind::GadgetAction, Arrange(Mdi::Slider[Mdi::SlID_TEMPO_SUCH_1]), 90);
    EXPECT_EQ(Mdi::Canvas->presentedFrames(), vorher) << "other sources draw nothing";
    EXPECT_EQ(bild.at(20, 5), 0xFF000000u);

    for (int slider : {Mdi::SLID_SUCH_QUELLE, Mdi::SLID_SUCH_ZIEL}) {
        Arrange(Mdi::Slider[slider])->setValue(20);
        Event ereignis;
        ereignis.kind = EventKind::GadgetAction;
        ereignis.source = Arrange(Mdi::Slider[slider]);
        ereignis.data = 20;
        EXPECT_EQ(SearchSliderHook(EmitEventHook, &ereignis, nullptr), &ereignis) << "handed on unchanged";
        EXPECT_EQ(ereignis.data, 20);
    }
    EXPECT_EQ(Mdi::Canvas->presentedFrames(), vorher + 2);
    EXPECT_EQ(bild.at(20, 5), Grau);
}

// Installed after the dispatcher, the redraw still comes first: the hooks of priority 0 (the probe
// and the dispatcher behind it) see the view already presented.
TEST_F(Ereignisse, TheRedrawRunsBeforeTheDispatcherByItsPriority) {
    gezeigtBeiPrioritaetNull.clear();
    const int vorher = Mdi::Canvas->presentedFrames();
    Arrange(Mdi::Slider[Mdi::SLID_SUCH_QUELLE])->setValue(20);
    emitEvent(EventKind::GadgetAction, Arrange(Mdi::Slider[Mdi::SLID_SUCH_QUELLE]), 20);
    ASSERT_EQ(gezeigtBeiPrioritaetNull.size(), 1u);
    EXPECT_EQ(gezeigtBeiPrioritaetNull[0], vorher + 1);
}
