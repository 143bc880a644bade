// The gadget layer as the program relies on it: client sizes, close and resize events, menus with
// tags, the canvas's synchronous paint, anchoring, texts that follow the language, the focus
// chain and message boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/gadgets/canvas.h"
#include "platform/drawing/drawing.h"
#include "platform/events/events.h"
#include "platform/language/localization.h"
#include "platform/gadgets/menu.h"
#include "platform/gadgets/message_box.h"
#include "platform/program/program.h"
#include "platform/gadgets/window.h"

using namespace platform;

namespace {

// One record per emitted event, copied out by the hook so a test can still look at kind, source
// and payload after the event itself is gone.
struct Seen {
    EventKind kind;
    Gadget* source;
    int data, x, y;
};

class Gadgets : public ::testing::Test {
protected:
    // Every event except timer ticks, in the order emitted; tests clear it just before the step
    // they check, so events from creating and showing gadgets do not count.
    std::vector<Seen> events;

    // Installed in SetUp with the fixture as context. It records the event and, for a paint, notes
    // whether the test was inside redraw(), which tells a synchronous paint from a queued one. It
    // hands back the same event pointer.
    static Event* hook(int, Event* event, void* context) {
        auto* self = static_cast<Gadgets*>(context);
        // Timer ticks can come at any moment, so recording them would make exact counts such as
        // two mouse events depend on timing.
        if (event->kind != EventKind::TimerTick)
            self->events.push_back({event->kind, event->source, event->data, event->x, event->y});
        if (event->kind == EventKind::GadgetPaint) self->paintedDuringRedraw = self->insideRedraw;
        return event;
    }
    // The test sets insideRedraw around one call. paintedDuringRedraw is overwritten by every
    // paint, so it reflects the last one.
    bool insideRedraw = false, paintedDuringRedraw = false;

    void SetUp() override {
        initPlatform();
        addEmitHook(hook, this, 0);
    }
    // Removal names the same function and context as the install, so no hook is left pointing at a
    // fixture that has been destroyed.
    void TearDown() override { removeEmitHook(hook, this); }

    std::vector<Seen> ofKind(EventKind kind) const {
        std::vector<Seen> out;
        for (const Seen& s : events)
            if (s.kind == kind) out.push_back(s);
        return out;
    }
};

// Five rounds of processEvents, so events that handling other events posts are delivered too; a
// single round can leave them queued.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

TEST_F(Gadgets, WindowClientAreaHasTheAskedSizeWithMenuBarAndStatusLine) {
    struct Case {
        int style;
        int w, h;
    };
    // Title bar only; every decoration with resizing; menu without status line. Each window starts
    // hidden, so its size is checked both before and after it is shown.
    for (const Case c : {Case{WindowTitleBar, 300, 200}, Case{WindowTitleBar | WindowMenu | WindowStatus | WindowResizable, 990, 440},
                         Case{WindowTitleBar | WindowMenu, 420, 120}}) {
        Window* window = createWindow("sized", 10, 10, c.w, c.h, nullptr, c.style | WindowHidden);
        // A menu bar only exists when the style asks for one, and the item under File gives it
        // content and so a height.
        if (c.style & WindowMenu) {
            MenuItem* file = createMenu("File", 0, window);
            createMenu("Exit", 13, file);
        }
        EXPECT_EQ(window->width(), c.w);
        EXPECT_EQ(window->height(), c.h);
        window->show();
        settle();
        // The menu bar and status line lie outside the client area, so a 990×440 request stays
        // 990×440 once shown with both.
        EXPECT_EQ(window->width(), c.w) << "style " << c.style;
        EXPECT_EQ(window->height(), c.h) << "style " << c.style;
        freeGadget(window);
    }
}

TEST_F(Gadgets, TheCloseBoxOnlyReportsAndTheWindowStays) {
    Window* window = createWindow("closing", 0, 0, 200, 100, nullptr, WindowTitleBar);
    settle();
    events.clear();
    // The close event is refused, so close() returns false; the window only emits WindowClose and
    // leaves the decision to the program.
    EXPECT_FALSE(window->widget()->close());  // what a window manager's close box does
    settle();
    ASSERT_EQ(ofKind(EventKind::WindowClose).size(), 1u);
    EXPECT_EQ(ofKind(EventKind::WindowClose)[0].source, window);
    EXPECT_FALSE(window->isHidden());
    freeGadget(window);
}

TEST_F(Gadgets, AResizeReportsTheNewClientSizeAndAnchoredChildrenFollow) {
    Window* window = createWindow("resizing", 0, 0, 400, 300, nullptr, WindowTitleBar | WindowResizable | WindowStatus);
    Canvas* stretched = createCanvas(20, 0, 360, 240, window);
    stretched->setLayout(Edge::Aligned, Edge::Aligned, Edge::Aligned, Edge::Aligned);
    Canvas* bottomLeft = createCanvas(0, 260, 50, 40, window);
    bottomLeft->setLayout(Edge::Aligned, Edge::Free, Edge::Free, Edge::Aligned);
    Canvas* fixed = createCanvas(5, 5, 10, 10, window);
    settle();
    events.clear();

    window->setShape(window->x(), window->y(), 500, 350);
    settle();
    EXPECT_TRUE(ofKind(EventKind::WindowSize).empty()) << "a size the program sets is not reported back";
    // The client is 500×350 after setShape. Adding 100 and 50 to the whole widget, status line
    // included, must report a 600×400 client.
    window->widget()->resize(window->widget()->width() + 100, window->widget()->height() + 50);  // as a user drags
    settle();

    const auto sizes = ofKind(EventKind::WindowSize);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().source, window);
    EXPECT_EQ(sizes.back().x, 600);
    EXPECT_EQ(sizes.back().y, 400);
    // Anchored on all four edges, it keeps its margins: 400−20−360 leaves 20 on the right, so at
    // 600 the width is 560; 300−240 leaves 60 below, so at 400 the height is 340.
    EXPECT_EQ(stretched->x(), 20);
    EXPECT_EQ(stretched->width(), 560);
    EXPECT_EQ(stretched->height(), 340);
    // Held at the left and the bottom: it sat at 260 with height 40, ending at 300, so at 400 it
    // moves to y 360 and keeps its height.
    EXPECT_EQ(bottomLeft->x(), 0);
    EXPECT_EQ(bottomLeft->y(), 360);
    EXPECT_EQ(bottomLeft->height(), 40);
    // With no layout set the canvas keeps both position and size.
    EXPECT_EQ(fixed->x(), 5);
    EXPECT_EQ(fixed->width(), 10);
    freeGadget(window);
}

TEST_F(Gadgets, MenuItemsReportTheirTagsAndKeepTheirTexts) {
    Window* window = createWindow("menus", 0, 0, 300, 200, nullptr, WindowTitleBar | WindowMenu);
    // The braces mark a token, and the trailing blanks must survive into the shown text.
    MenuItem* file = createMenu("{{File}}   ", 0, window);
    MenuItem* open = createMenu("Open & more                   ", 10, file);
    MenuItem* sub = createMenu("Automatic...", 0, file);
    MenuItem* recent = createMenu("Recent", 35, sub);
    // An empty text makes a separator, not an item.
    MenuItem* separator = createMenu("", 0, file);
    MenuItem* exitItem = createMenu("Exit", 13, file);
    settle();
    events.clear();

    // Triggering the actions directly emits MenuAction without a settle. Only the two enabled
    // items with tags are expected.
    open->action()->trigger();
    recent->action()->trigger();
    exitItem->disable();
    exitItem->action()->trigger();  // a disabled item does nothing

    const auto actions = ofKind(EventKind::MenuAction);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].data, 10);
    EXPECT_EQ(actions[0].source, open);
    EXPECT_EQ(actions[1].data, 35);
    EXPECT_TRUE(separator->isSeparator());
    // Passes if either the gadget or its action reports disabled.
    EXPECT_FALSE(exitItem->isEnabled() && exitItem->action()->isEnabled());
    EXPECT_EQ(file->shownText(), "File   ");
    // Qt reads a single & as a mnemonic marker, so the item doubles it to show it literally; no
    // shortcut is taken from the text.
    EXPECT_EQ(open->action()->text().toStdString(), "Open && more                   ");
    EXPECT_TRUE(open->action()->shortcut().isEmpty());
    EXPECT_FALSE(open->action()->isCheckable());
    freeGadget(window);
}

TEST_F(Gadgets, RedrawPaintsBeforeItReturnsIntoAnImageOfTheCanvasSize) {
    Window* window = createWindow("canvas", 0, 0, 300, 200, nullptr, WindowTitleBar);
    Canvas* canvas = createCanvas(20, 0, 260, 150, window);
    events.clear();
    // If the paint were only queued, the hook would see insideRedraw false and the check below
    // fails.
    insideRedraw = true;
    canvas->redraw();
    insideRedraw = false;
    // There is no settle here: the single paint must already have happened inside redraw().
    ASSERT_EQ(ofKind(EventKind::GadgetPaint).size(), 1u);
    EXPECT_TRUE(paintedDuringRedraw);
    EXPECT_EQ(ofKind(EventKind::GadgetPaint)[0].source, canvas);
    EXPECT_EQ(canvas->image().width, 260);
    EXPECT_EQ(canvas->image().height, 150);

    // Changing the shape resizes the image at once, without a redraw.
    canvas->setShape(20, 0, 100, 50);
    EXPECT_EQ(canvas->image().width, 100);
    EXPECT_EQ(canvas->image().height, 50);
    freeGadget(window);
}

// A window with a canvas that closes while the canvas's image is still the drawing target: what
// is drawn next must not land in the freed image.
TEST_F(Gadgets, AFreedCanvasLeavesNoDrawingTargetBehind) {
    Window* window = createWindow("closing", 0, 0, 300, 200, nullptr, WindowTitleBar);
    Canvas* kept = createCanvas(0, 0, 100, 80, window);
    Canvas* gone = createCanvas(100, 0, 100, 80, window);

    // The target is the kept canvas's image, so freeing a different canvas must not clear it.
    draw::setTarget(&kept->image());
    freeGadget(gone);
    EXPECT_EQ(draw::target(), &kept->image()) << "another canvas's target stays";

    // An image owned by the test, which no gadget can free.
    Image own(10, 10, 0xFF000000);
    draw::setTarget(&own);
    Window* other = createWindow("other", 0, 0, 100, 100, nullptr, WindowTitleBar);
    createCanvas(0, 0, 50, 50, other);
    freeGadget(other);
    EXPECT_EQ(draw::target(), &own) << "a target the canvas does not own stays";

    // Freeing the window frees the kept canvas too, and its image was the target, so the target
    // must become null.
    draw::setTarget(&kept->image());
    freeGadget(window);
    EXPECT_EQ(draw::target(), nullptr);
    // With no target, these calls must do nothing. The last call leaves white set for what runs
    // afterwards.
    draw::setColor(255, 0, 0);
    draw::drawRect(0, 0, 100, 80);  // nothing to draw into, and nothing drawn into freed memory
    draw::cls();
    draw::setTarget(nullptr);
    draw::setColor(255, 255, 255);
}

TEST_F(Gadgets, MouseEventsCarryCanvasCoordinatesAndTheButton) {
    Window* window = createWindow("mouse", 0, 0, 300, 200, nullptr, WindowTitleBar);
    Canvas* canvas = createCanvas(20, 10, 260, 150, window);
    events.clear();
    // The second point is the first shifted by the canvas's offset (20, 10); the event must carry
    // the canvas-local 33, 44.
    QMouseEvent move(QEvent::MouseMove, QPointF(33, 44), QPointF(53, 54), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas->widget(), &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(35, 46), QPointF(55, 56), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(canvas->widget(), &press);
    // sendEvent delivers synchronously, so both events are recorded without a settle.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, EventKind::MouseMove);
    EXPECT_EQ(events[0].x, 33);
    EXPECT_EQ(events[0].y, 44);
    EXPECT_EQ(events[1].kind, EventKind::MouseDown);
    // The right button is reported as 2 in data.
    EXPECT_EQ(events[1].data, 2);
    EXPECT_EQ(events[1].source, canvas);
    freeGadget(window);
}

TEST_F(Gadgets, TextsFollowTheLanguageAndKeepTheirSource) {
    enableLocalization();
    Language german;
    german.id = "Deutsch";
    // The key is lower case while the text says Triplet: lookups ignore letter case.
    german.texts["triplet"] = "Triole";
    Window* window = createWindow("{{Triplet}} window", 0, 0, 100, 100, nullptr,
                                  WindowTitleBar | WindowMenu | WindowStatus | WindowHidden);
    MenuItem* item = createMenu("{{Triplet}}", 0, window);

    // Switching language must rewrite gadgets that already exist, the window title and menu item
    // included, and the status text set afterwards.
    setCurrentLanguage(&german);
    window->setStatusText("{{Triplet}}: 3");
    EXPECT_EQ(window->statusText(), "Triole: 3");
    EXPECT_EQ(window->shownText(), "Triole window");
    EXPECT_EQ(item->shownText(), "Triole");
    EXPECT_EQ(window->widget()->windowTitle().toStdString(), "Triole window");
    // With no language a token shows as its own text, while sourceText keeps the braces.
    setCurrentLanguage(nullptr);
    EXPECT_EQ(item->shownText(), "Triplet");
    EXPECT_EQ(item->sourceText(), "{{Triplet}}");
    freeGadget(window);
}

TEST_F(Gadgets, FocusedElementLeadsUpItsParentChainToItsWindow) {
    Window* main = createWindow("main", 0, 0, 300, 200, nullptr, WindowTitleBar);
    // A tool window owned by main, created hidden and centred.
    Window* tool = createWindow("tool", 0, 0, 100, 80, main, WindowTitleBar | WindowTool | WindowCenter | WindowHidden);
    Canvas* canvas = createCanvas(0, 0, 300, 200, main);
    EXPECT_EQ(canvas->window(), main);
    EXPECT_EQ(tool->parent(), main);
    EXPECT_TRUE(tool->isWindow());
    EXPECT_TRUE(tool->isHidden());

    // The window is activated first, so the canvas can take focus inside an active window.
    main->activate();
    canvas->activate();
    settle();
    EXPECT_EQ(focusedGadget(), canvas);

    // A tool window opens over its owner; disabling the owner leaves the tool window usable.
    tool->show();
    // Disabling the owner while the tool window shows must move focus into the tool window.
    main->disable();
    settle();
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(focusedGadget() ? focusedGadget()->window() : nullptr, tool);
    tool->hide();
    main->enable();
    EXPECT_TRUE(main->isEnabled());
    freeGadget(main);
}

TEST_F(Gadgets, MessageBoxesGoToTheHookWithTheirText) {
    std::vector<std::string> boxes;
    // The lambda holds boxes by reference, so the hook is reset before boxes goes out of scope.
    setMessageBoxHook([&](const std::string& text) { boxes.push_back(text); });
    notify("Nothing found");
    setMessageBoxHook(nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{"Nothing found"});
}
