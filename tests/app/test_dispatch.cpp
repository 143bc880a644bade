// The application object's dispatch: what keys, menu commands, close boxes, mouse moves and paint
// events do, sent as the platform sends them.
#include <gtest/gtest.h>

#include <optional>

#include "app/application/application.h"
#include "app/main_window_gadgets/mdi.h"
#include "bars/drum_pattern.h"
#include "core/run_state.h"
#include "notation/position_grid.h"
#include "platform/gadgets/canvas.h"
#include "platform/events/clock.h"
#include "platform/events/events.h"
#include "platform/events/keys.h"
#include "platform/program/program.h"
#include "platform/gadgets/window.h"
#include "sound/sound_queue.h"

using namespace platform;

namespace {

// The canvas is filled with this colour before a paint, so any pixel the paint writes shows up.
constexpr uint32_t kMarker = 0xFF102030;
// This is the colour a cleared canvas holds, with the top byte fully opaque.
constexpr uint32_t kBackground = 0xFFE8E8E8;  // (232, 232, 232)

// Each test gets a fresh application, a 400 by 300 main window and a canvas inside it. These are
// set in the shared globals that the dispatch code reads.
class Dispatch : public ::testing::Test {
protected:
    TMyApp app;
    // The end-program hook records the exit code here instead of ending the test process.
    std::optional<int> exitCode;

    void SetUp() override {
        initPlatform();
        setEndProgramHook([this](int code) { exitCode = code; });
        Arrange(Mdi::Window) = createWindow("main", 0, 0, 400, 300, nullptr, WindowTitleBar | WindowMenu | WindowStatus);
        Arrange(Mdi::Canvas) = createCanvas(20, 0, 360, 240, Arrange(Mdi::Window));
        // Every test starts in the empty mode, with no run and no bar shown, so only what a test
        // arranges itself takes effect.
        Arrange(Lauf.SpielMode) = Modus::Leer;
        Arrange(Lauf.SpielLaeuft) = 0;
        Arrange(Lauf.TaktSichtbar) = 0;
        Arrange(MausX) = Arrange(MausY) = 0;
        // The sound queue is emptied and its start time set to now, so sound tests see only what
        // they queue.
        SoundTyp::ResetListe(millisecs(), 1);
        app.Create("test");
    }
    void TearDown() override {
        // The hook is removed first, and the globals are set to null, so no later test sees this
        // window or canvas.
        setEndProgramHook(nullptr);
        freeGadget(Arrange(Mdi::Window));
        Arrange(Mdi::Window) = nullptr;
        Arrange(Mdi::Canvas) = nullptr;
    }

    void fill(uint32_t colour) {
        for (uint32_t& p : Arrange(Mdi::Canvas)->image().pixels) p = colour;
    }
    // "untouched" (all marker), "background" (all cleared) or "drawn" (anything else).
    static std::string classify(const Image& image) {
        bool allMarker = true, allBackground = true;
        for (uint32_t p : image.pixels) {
            allMarker = allMarker && p == kMarker;
            allBackground = allBackground && p == kBackground;
        }
        return allMarker ? "untouched" : allBackground ? "background" : "drawn";
    }
};

}  // namespace

TEST_F(Dispatch, KeysOutsideARunDoNothing) {
    for (EventKind kind : {EventKind::KeyDown, EventKind::KeyRepeat, EventKind::KeyUp})
        emitEvent(kind, Arrange(Mdi::Canvas), Key1);
    EXPECT_TRUE(SoundTyp::SoundListe.empty()) << "no echo tone outside a run";
    EXPECT_FALSE(exitCode.has_value());
}

TEST_F(Dispatch, AMenuCommandFirstStopsTheRun) {
    // The run is given a queued tone, a filled grid position and a drum entry, so the test can see
    // each of them cleared.
    Arrange(Lauf.SpielLaeuft) = 1;
    SoundTyp::AddSound(500, 64, 1, 100, 200, 0);
    Arrange(PosTyp::PosFeld[12].Belegt) = 1;
    Arrange(PosTyp::PosFeld[12].S_Lang[0]) = 24;
    Arrange(Bars.DrumListe).push_back({36, 100, 0});
    const int64_t before = millisecs();

    // Tag 999 matches no command, so everything checked below comes from the dispatch's own stop,
    // done before any command.
    emitEvent(EventKind::MenuAction, Arrange(Mdi::Menus[Mdi::MENU_EXIT]), 999);  // a tag no command uses

    EXPECT_EQ(Lauf.SpielLaeuft, 0);
    EXPECT_TRUE(SoundTyp::SoundListe.empty());
    // The queue's time base is reset to the moment of the stop, not to an earlier time.
    EXPECT_GE(SoundTyp::StartZeit, before);
    EXPECT_EQ(PosTyp::PosFeld[12].Belegt, 0);
    EXPECT_EQ(PosTyp::PosFeld[12].S_Lang[0], 0);
    EXPECT_TRUE(Bars.DrumListe.empty());
}

TEST_F(Dispatch, ClosingAnotherWindowHidesItAndEnablesTheMainWindow) {
    Window* dialog = createWindow("dialog", 0, 0, 200, 100, Arrange(Mdi::Window), WindowTitleBar | WindowTool | WindowCenter);
    Arrange(Mdi::Window)->disable();

    emitEvent(EventKind::WindowClose, dialog);  // its close box

    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(Mdi::Window->isEnabled());
    EXPECT_FALSE(exitCode.has_value()) << "the program goes on";
    EXPECT_NE(Mdi::Canvas, nullptr);
}

TEST_F(Dispatch, ClosingTheMainWindowOrATerminateRequestEndsWithExitCodeZero) {
    for (bool terminate : {false, true}) {
        exitCode.reset();
        // The previous round freed the canvas, so it is created again before the second round.
        if (!Mdi::Canvas) Arrange(Mdi::Canvas) = createCanvas(20, 0, 360, 240, Arrange(Mdi::Window));
        if (terminate) emitEvent(EventKind::AppTerminate);
        else emitEvent(EventKind::WindowClose, Arrange(Mdi::Window));
        EXPECT_EQ(exitCode, 0) << (terminate ? "terminate" : "close box");
        EXPECT_EQ(Mdi::Canvas, nullptr) << "the canvas is freed";
    }
}

TEST_F(Dispatch, MouseMovesOverTheCanvasAloneSetTheMousePosition) {
    struct Case {
        Gadget* source;
        int x, y;
        int expectX, expectY;
    };
    // Only moves reported by the canvas change the mouse position. Moves from the window or from
    // no source leave the previous 40, 50 in place; the last case shows that zero coordinates are
    // taken as well.
    const Case cases[] = {
        {Arrange(Mdi::Canvas), 40, 50, 40, 50},
        {Arrange(Mdi::Window), 7, 8, 40, 50},
        {nullptr, 9, 9, 40, 50},
        {Arrange(Mdi::Canvas), 0, 3, 0, 3},
    };
    for (const Case& c : cases) {
        emitEvent(EventKind::MouseMove, c.source, 0, 0, c.x, c.y);
        EXPECT_EQ(MausX, c.expectX);
        EXPECT_EQ(MausY, c.expectY);
    }
}

TEST_F(Dispatch, PaintDrawsByModeAndAlwaysPresents) {
    struct Case {
        int taktSichtbar;
        Modus spielMode;
        const char* expect;  // "background", "untouched" or "drawn"
    };
    // With no bar shown, every mode only clears the canvas. With a bar shown, Export leaves the
    // canvas untouched while the other modes draw.
    const Case cases[] = {
        {0, Modus::Leer, "background"},  {0, Modus::Export, "background"}, {0, Modus::Uebung, "background"},
        {1, Modus::Export, "untouched"}, {1, Modus::Leer, "drawn"},        {1, Modus::Uebung, "drawn"},
    };
    for (const Case& c : cases) {
        Arrange(Lauf.TaktSichtbar) = c.taktSichtbar;
        Arrange(Lauf.SpielMode) = c.spielMode;
        fill(kMarker);
        const int frames = Mdi::Canvas->presentedFrames();
        Arrange(Mdi::Canvas)->redraw();
        const std::string what = classify(Arrange(Mdi::Canvas)->image());
        EXPECT_EQ(what, c.expect) << "TaktSichtbar " << c.taktSichtbar << ", mode " << c.spielMode;
        // A frame is presented every time, whether the canvas was drawn, cleared or left as it
        // was.
        EXPECT_EQ(Mdi::Canvas->presentedFrames(), frames + 1);
    }
}

TEST_F(Dispatch, PaintOfAnotherElementDrawsNothing) {
    fill(kMarker);
    const int frames = Mdi::Canvas->presentedFrames();
    // A paint event for the main window leaves the canvas as it was and presents no frame.
    emitEvent(EventKind::GadgetPaint, Arrange(Mdi::Window));
    EXPECT_EQ(Arrange(Mdi::Canvas)->image().at(5, 5), kMarker);
    EXPECT_EQ(Mdi::Canvas->presentedFrames(), frames);
}
