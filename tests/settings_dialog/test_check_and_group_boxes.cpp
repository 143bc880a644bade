// The two gadget kinds the settings dialog brought: check and radio boxes, and group boxes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>

#include <vector>

#include "platform/gadgets/check_box.h"
#include "platform/events/events.h"
#include "platform/gadgets/group_box.h"
#include "platform/language/localization.h"
#include "platform/program/program.h"
#include "platform/gadgets/window.h"

using namespace platform;

namespace {

// Records every gadget action emitted during a test, as its source and data, over a hidden window
// that each test makes anew.
class Boxes : public ::testing::Test {
protected:
    std::vector<std::pair<Gadget*, int>> actions;
    Window* window = nullptr;

    // The context is the fixture given to addEmitHook; the event is handed back unchanged so the
    // emit goes on.
    static Event* hook(int, Event* event, void* context) {
        if (event->kind == EventKind::GadgetAction)
            static_cast<Boxes*>(context)->actions.push_back({event->source, event->data});
        return event;
    }
    void SetUp() override {
        initPlatform();
        addEmitHook(hook, this, 0);
        window = createWindow("boxes", 0, 0, 300, 200, nullptr, WindowTitleBar | WindowHidden);
    }
    // The hook goes first because its context points at this fixture, which is destroyed after
    // TearDown.
    void TearDown() override {
        removeEmitHook(hook, this);
        freeGadget(window);
    }
    // Clicks through the Qt widget as a user would, so the gadget reports its action as for a real
    // click.
    static void click(Gadget* g) { static_cast<QAbstractButton*>(g->widget())->click(); }
};

}  // namespace

TEST_F(Boxes, RadioBoxesOfOneParentExcludeEachOtherAndMayAllBeClear) {
    CheckBox* a = createCheckBox("a", 0, 0, 80, 20, window, CheckBoxKind::Radio);
    CheckBox* b = createCheckBox("b", 0, 20, 80, 20, window, CheckBoxKind::Radio);
    CheckBox* tick = createCheckBox("tick", 0, 40, 80, 20, window, CheckBoxKind::Check);
    tick->setChecked(true);

    click(a);
    click(b);
    click(b);  // a chosen radio box stays chosen
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(tick->isChecked()) << "check boxes are no part of the group";
    // Each user click on a radio box reports data 1, also the click on b when b was already
    // chosen.
    EXPECT_EQ(actions, (std::vector<std::pair<Gadget*, int>>{{a, 1}, {b, 1}, {b, 1}}));

    a->setChecked(true);
    EXPECT_FALSE(b->isChecked());
    a->setChecked(false);
    EXPECT_FALSE(a->isChecked());
    EXPECT_FALSE(b->isChecked()) << "the program may clear the whole group";
    ASSERT_EQ(actions.size(), 3u) << "states set by the program are not reported";

    // tick starts checked, so the first click clears it and reports 0, and the second sets it
    // again and reports 1.
    click(tick);
    click(tick);
    EXPECT_EQ(actions.back(), (std::pair<Gadget*, int>{tick, 1}));
    EXPECT_EQ(actions[actions.size() - 2], (std::pair<Gadget*, int>{tick, 0}));
    EXPECT_EQ(a->kind(), GadgetKind::Button);
}

TEST_F(Boxes, GroupBoxPlacesChildrenBelowItsTitleAndFollowsTheLanguage) {
    Language german;
    // The key is in lower case while the title names {{General}}; the German title expected below
    // depends on the lookup matching them.
    german.texts["general"] = "Allgemein";
    enableLocalization();
    GroupBox* group = createGroupBox("{{General}}", 10, 10, 200, 120, window);
    const QWidget* room = group->clientArea();
    const QFontMetrics metrics(group->widget()->font());
    EXPECT_GE(room->y(), metrics.height()) << "the room starts below the title";
    EXPECT_LE(room->y() + room->height(), 120);
    // With the room starting at y = 20, its height must lie between 92 and 100, so at most 8
    // pixels go to the frame below.
    EXPECT_GE(room->height(), 120 - room->y() - 8) << "only the frame is lost below";
    EXPECT_EQ(group->kind(), GadgetKind::Panel);

    setCurrentLanguage(&german);
    EXPECT_EQ(static_cast<QGroupBox*>(group->widget())->title().toStdString(), "Allgemein");
    // With no language the title shows the text inside the braces as it stands.
    setCurrentLanguage(nullptr);
    EXPECT_EQ(static_cast<QGroupBox*>(group->widget())->title().toStdString(), "General");
}
