// Dialogs and the keyboard focus, as they behave with or without a window manager: Escape in a
// dialog acts as its close box, and a dialog that closes (a tool window, a message box, a file
// requester) leaves the window it belongs to active, so that the next click there acts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/gadgets/button.h"
#include "platform/events/events.h"
#include "platform/gadgets/file_dialog.h"
#include "platform/gadgets/message_box.h"
#include "platform/program/program.h"
#include "platform/gadgets/window.h"

using namespace platform;

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

QWidget* activeWindow() { return QApplication::activeWindow(); }

// Presses Escape in the modal dialog (message box, file requester) as soon as it is open; gives
// up after ten seconds.
void escapeOnceOpen() {
    auto* timer = new QTimer;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    QObject::connect(timer, &QTimer::timeout, [timer, until] {
        QWidget* modal = QApplication::activeModalWidget();
        if ((!modal || !modal->isVisible()) && std::chrono::steady_clock::now() < until) return;
        timer->stop();
        timer->deleteLater();
        if (!modal) return;
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
    });
    timer->start(10);
}

class DialogFocus : public ::testing::Test {
protected:
    Window* main = nullptr;
    Window* dialog = nullptr;
    Button* inDialog = nullptr;
    Button* inMain = nullptr;
    std::vector<Gadget*> closed;  // sources of WindowClose, in order

    static Event* hook(int, Event* event, void* context) {
        if (event->kind == EventKind::WindowClose) static_cast<DialogFocus*>(context)->closed.push_back(event->source);
        return event;
    }

    void SetUp() override {
        initPlatform();
        setMessageBoxHook(nullptr);
        setFileDialogHook(nullptr);
        main = createWindow("main", 0, 0, 400, 300, nullptr, WindowTitleBar);
        inMain = createButton("Main", 10, 10, 80, 24, main);
        dialog = createWindow("dialog", 0, 0, 200, 120, main, WindowTitleBar | WindowTool | WindowCenter | WindowHidden);
        inDialog = createButton("OK", 10, 10, 80, 24, dialog);
        addEmitHook(hook, this, 0);
        focus(main);
    }
    void TearDown() override {
        removeEmitHook(hook, this);
        freeGadget(main);  // with its dialog
    }

    // The window is made active as a click on it would.
    static void focus(Window* window) {
        window->activate();
        settle();
        if (activeWindow() != window->widget()) QApplication::setActiveWindow(window->widget());
        settle();
    }
    // The dialog shown over the main window, active.
    void showDialog() {
        dialog->show();
        settle();
        ASSERT_EQ(activeWindow(), dialog->widget());
    }
};

}  // namespace

TEST_F(DialogFocus, EscapeInADialogActsAsItsCloseBox) {
    struct Case {
        const char* what;
        bool inTheDialog;
        int key;
        bool autoRepeat;
        size_t closes;
    };
    const Case cases[] = {
        {"Escape in the dialog", true, Qt::Key_Escape, false, 1},
        {"the key's auto-repeat", true, Qt::Key_Escape, true, 0},
        {"another key", true, Qt::Key_A, false, 0},
        {"Escape in the main window", false, Qt::Key_Escape, false, 0},
    };
    for (const Case& c : cases) {
        closed.clear();
        if (c.inTheDialog) showDialog();
        Button* target = c.inTheDialog ? inDialog : inMain;
        target->activate();
        settle();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString(), c.autoRepeat);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target->widget(), &press);
        settle();
        ASSERT_EQ(closed.size(), c.closes) << c.what;
        if (c.closes) {
            EXPECT_EQ(closed[0], dialog) << c.what;
        }
        // The handler decides what closing means: the dialog stays until it hides itself.
        EXPECT_EQ(dialog->isHidden(), !c.inTheDialog) << c.what;
        EXPECT_FALSE(main->isHidden()) << c.what;
        dialog->hide();
        settle();
    }
}

TEST_F(DialogFocus, AClosingDialogGivesTheFocusBackToItsOwner) {
    showDialog();
    dialog->hide();
    settle();
    EXPECT_EQ(activeWindow(), main->widget());

    // A dialog that does not hold the focus leaves it where it is.
    Window* second = createWindow("second", 0, 0, 200, 120, main, WindowTitleBar | WindowTool | WindowHidden);
    showDialog();
    second->show();
    settle();
    ASSERT_EQ(activeWindow(), second->widget());
    dialog->hide();
    settle();
    EXPECT_EQ(activeWindow(), second->widget());
    second->hide();
    settle();
    EXPECT_EQ(activeWindow(), main->widget());
    freeGadget(second);
}

TEST_F(DialogFocus, MessageBoxesAndFileRequestersGiveTheFocusBackToTheirOwner) {
    struct Case {
        const char* what;
        std::function<void()> ask;
    };
    const Case asks[] = {
        {"a message", [] { notify("Nothing found"); }},
        {"an open requester", [] { EXPECT_EQ(requestFile({"Load", "Bars *.TKT:tkt;", false, "/tmp/"}), ""); }},
        {"a save requester", [] { EXPECT_EQ(requestFile({"Save", "Bars *.TKT:tkt;", true, "/tmp/AUTO"}), ""); }},
    };
    for (const Case& ask : asks) {
        // Over the main window, over a dialog, and while no window of the program is active (the
        // main window takes it).
        for (const char* over : {"main", "dialog", "none"}) {
            const std::string what = std::string(ask.what) + " over " + over;
            Window* owner = main;
            if (std::string(over) == "dialog") {
                showDialog();
                owner = dialog;
            } else if (std::string(over) == "none") {
                QApplication::setActiveWindow(nullptr);
                settle();
                ASSERT_EQ(activeWindow(), nullptr) << what;
            }
            escapeOnceOpen();
            ask.ask();
            settle();
            EXPECT_EQ(activeWindow(), owner->widget()) << what;
            dialog->hide();
            focus(main);
        }
    }
}
