// The event model: hook order, what each hook hands on, nested emission, keyboard auto-repeat as
// its own kind, the timer's ticks and the system's request to end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QThread>

#include <csignal>
#include <string>
#include <vector>

#include "platform/gadgets/canvas.h"
#include "platform/events/events.h"
#include "platform/events/keys.h"
#include "platform/program/program.h"
#include "platform/events/timer.h"
#include "platform/gadgets/window.h"

using namespace platform;

namespace {

// Each recorder notes its name and the kind of every event it sees.
struct Recorder {
    // Shared by all recorders of a test, so the order of calls across hooks can be compared.
    std::string name;
    std::vector<std::string>* log;
    Event* replacement = nullptr;  // handed on instead of the event when set
};

// Logs "name:kind", or -1 for a null event. It returns the replacement when one is set, so the
// next hook sees that instead.
Event* recordingHook(int, Event* event, void* context) {
    auto* r = static_cast<Recorder*>(context);
    r->log->push_back(r->name + ":" + std::to_string(event ? int(event->kind) : -1));
    return r->replacement ? r->replacement : event;
}

class Hooks : public ::testing::Test {
protected:
    std::vector<std::string> log;
    std::vector<Recorder*> installed;

    // Each recorder is kept in installed, so TearDown can unhook and free it.
    Recorder* install(const std::string& name, int priority) {
        auto* r = new Recorder{name, &log};
        installed.push_back(r);
        addEmitHook(recordingHook, r, priority);
        return r;
    }
    void TearDown() override {
        // Each hook is removed before its recorder is deleted, so no later emission reaches freed
        // memory.
        for (Recorder* r : installed) {
            removeEmitHook(recordingHook, r);
            delete r;
        }
    }
    std::vector<std::string> namesOnly() const {
        std::vector<std::string> names;
        // Keeps the text before the colon, the hook names in call order.
        for (const auto& entry : log) names.push_back(entry.substr(0, entry.find(':')));
        return names;
    }
};

}  // namespace

TEST_F(Hooks, HigherPriorityFirstAndEqualPrioritiesInInstallationOrder) {
    struct Case {
        std::vector<std::pair<std::string, int>> hooks;
        std::vector<std::string> order;
    };
    // In the second case, b and e at priority 5 come first in installation order, then a and c at
    // 0, then d at -1.
    const std::vector<Case> cases = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, {"a", "b", "c"}},
        {{{"a", 0}, {"b", 5}, {"c", 0}, {"d", -1}, {"e", 5}}, {"b", "e", "a", "c", "d"}},
        {{{"low", -3}, {"high", 3}}, {"high", "low"}},
    };
    for (const Case& c : cases) {
        // Removes the previous case's hooks. Clearing installed afterwards keeps the fixture's own
        // TearDown from deleting those recorders a second time.
        TearDown();
        installed.clear();
        log.clear();
        for (const auto& [name, priority] : c.hooks) install(name, priority);
        emitEvent(EventKind::TimerTick);
        EXPECT_EQ(namesOnly(), c.order);
    }
}

TEST_F(Hooks, EachHookGetsWhatThePreviousReturned) {
    Event other;
    other.kind = EventKind::MenuAction;
    install("first", 0)->replacement = &other;
    install("second", 0);
    Event event;
    event.kind = EventKind::KeyDown;
    // "first" hands on other, so "second" logs MenuAction. emitEvent returns what the last hook
    // returned.
    EXPECT_EQ(emitEvent(event), &other);
    EXPECT_EQ(log, (std::vector<std::string>{"first:" + std::to_string(int(EventKind::KeyDown)),
                                             "second:" + std::to_string(int(EventKind::MenuAction))}));
}

namespace {
// Emits a paint event from inside the handling of a tick, as a redraw request does.
Event* nestingHook(int, Event* event, void* context) {
    auto* log = static_cast<std::vector<std::string>*>(context);
    log->push_back(event->kind == EventKind::TimerTick ? "outer tick" : "inner paint");
    if (event->kind == EventKind::TimerTick) emitEvent(EventKind::GadgetPaint);
    return event;
}
}  // namespace

TEST_F(Hooks, NestedEmissionRunsAllHooksInsideTheEmittingHook) {
    // At priority 1 this hook runs before "later" at 0. Its inner paint emission runs every hook,
    // "later" included, before the outer tick reaches "later".
    addEmitHook(nestingHook, &log, 1);
    install("later", 0);
    emitEvent(EventKind::TimerTick);
    // The fixture's TearDown only removes recorders, so this hook must be removed here.
    removeEmitHook(nestingHook, &log);
    EXPECT_EQ(log, (std::vector<std::string>{"outer tick", "inner paint",
                                             "later:" + std::to_string(int(EventKind::GadgetPaint)),
                                             "later:" + std::to_string(int(EventKind::TimerTick))}));
}

namespace {
struct Remover {
    Recorder* victim;
};
Event* removingHook(int, Event* event, void* context) {
    removeEmitHook(recordingHook, static_cast<Remover*>(context)->victim);
    return event;
}
}  // namespace

TEST_F(Hooks, AHookRemovedDuringAnEmissionIsNotCalledAgain) {
    Remover remover{nullptr};
    // The victim is set before any emission, so the nullptr passed at first is never used.
    addEmitHook(removingHook, &remover, 1);
    remover.victim = install("victim", 0);
    emitEvent(EventKind::TimerTick);
    emitEvent(EventKind::TimerTick);
    removeEmitHook(removingHook, &remover);
    // The remover runs first and takes the victim out during the first emission, so the victim is
    // never called.
    EXPECT_TRUE(log.empty());
}

namespace {
struct KeyLog {
    std::vector<std::pair<EventKind, int>> keys;
    Gadget* source = nullptr;
};
Event* keyHook(int, Event* event, void* context) {
    auto* k = static_cast<KeyLog*>(context);
    if (event->kind == EventKind::KeyDown || event->kind == EventKind::KeyUp || event->kind == EventKind::KeyRepeat) {
        // The data field carries the key code; the source records which gadget sent it.
        k->keys.push_back({event->kind, event->data});
        k->source = event->source;
    }
    return event;
}
}  // namespace

TEST(Keys, AutoRepeatIsItsOwnKindSoAHeldKeyIsOneTap) {
    initPlatform();
    // The window is hidden, and the key events go straight to the canvas widget, so no visible
    // window or focus is needed.
    Window* window = createWindow("keys", 0, 0, 200, 100, nullptr, WindowTitleBar | WindowHidden);
    Canvas* canvas = createCanvas(0, 0, 200, 100, window);
    KeyLog log;
    addEmitHook(keyHook, &log, 0);

    auto send = [&](QEvent::Type type, int key, bool repeat) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(canvas->widget(), &event);
    };
    // Holding "1": a press, the toolkit's repeated release/press pairs, then the real release.
    send(QEvent::KeyPress, Qt::Key_1, false);
    // Releases flagged as repeats produce no event, and presses flagged as repeats become
    // KeyRepeat. Only the final unflagged release yields KeyUp.
    send(QEvent::KeyRelease, Qt::Key_1, true);
    send(QEvent::KeyPress, Qt::Key_1, true);
    send(QEvent::KeyRelease, Qt::Key_1, true);
    send(QEvent::KeyPress, Qt::Key_1, true);
    send(QEvent::KeyRelease, Qt::Key_1, false);
    send(QEvent::KeyPress, Qt::Key_Space, false);

    removeEmitHook(keyHook, &log);
    const std::vector<std::pair<EventKind, int>> expected = {
        {EventKind::KeyDown, Key1}, {EventKind::KeyRepeat, Key1}, {EventKind::KeyRepeat, Key1},
        {EventKind::KeyUp, Key1},   {EventKind::KeyDown, KeySpace}};
    EXPECT_EQ(log.keys, expected);
    EXPECT_EQ(log.source, canvas);
    freeGadget(window);
}

namespace {
struct TickLog {
    std::vector<int> ticks;
    // Starts true and is ANDed on each tick, so one tick off the main thread leaves it false.
    bool onMainThread = true;
};
Event* tickHook(int, Event* event, void* context) {
    auto* t = static_cast<TickLog*>(context);
    if (event->kind == EventKind::TimerTick) {
        t->ticks.push_back(event->data);
        t->onMainThread = t->onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    return event;
}
}  // namespace

TEST(Timer, TicksArriveOnTheMainThreadAsNumberedTimerTickEvents) {
    initPlatform();
    TickLog log;
    addEmitHook(tickHook, &log, 0);
    auto timer = createTimer(250);
    // Waits at most 5 seconds for five ticks, letting the event loop block up to 50 ms per round.
    const int64_t giveUp = millisecs() + 5000;
    while (log.ticks.size() < 5 && millisecs() < giveUp) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The timer is released before the hook is removed, and both before log goes out of scope.
    timer.reset();
    removeEmitHook(tickHook, &log);
    ASSERT_GE(log.ticks.size(), 5u);
    // Tick data counts 1, 2, 3 and so on, with none skipped.
    for (size_t i = 0; i < log.ticks.size(); ++i) EXPECT_EQ(log.ticks[i], int(i) + 1);
    EXPECT_TRUE(log.onMainThread);
}

namespace {
struct KindLog {
    std::vector<EventKind> kinds;
};
Event* kindHook(int, Event* event, void* context) {
    static_cast<KindLog*>(context)->kinds.push_back(event->kind);
    return event;
}
}  // namespace

// The system's request to end (SIGTERM, as a desktop's logout or `kill` sends it) is watched from
// the toolkit's start on and reaches the emit-hooks on the main thread as an application-terminate
// event, which the dispatcher answers by ending the program.
TEST(Terminate, TheSystemsRequestReachesTheHooksAsAnEvent) {
    initPlatform();
    KindLog log;
    addEmitHook(kindHook, &log, 0);
    // raise returns 0 once the signal is delivered to a handler. The loop below then waits up to 5
    // seconds for its event.
    ASSERT_EQ(::raise(SIGTERM), 0);  // caught: without the watch it would end this test program
    const int64_t giveUp = millisecs() + 5000;
    while (log.kinds.empty() && millisecs() < giveUp) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    removeEmitHook(kindHook, &log);
    // Exactly one event is expected, so no other event reached the hooks while waiting.
    EXPECT_EQ(log.kinds, std::vector<EventKind>{EventKind::AppTerminate});
}
