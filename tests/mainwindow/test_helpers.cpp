// The main window's helpers: switching menus, disabling the toolbar, and the labelled sliders and
// combo boxes.
#include <QAction>

#include "main_window_fixture.h"

using namespace platform;
using M = Mdi;

namespace {

// Reads whether the QAction of the menu entry with this tag is enabled.
bool enabled(int tag) { return M::Menus[tag]->action()->isEnabled(); }

}  // namespace

// SwitchSomeMenus disables the first list, then enables the second, each read only up to its first
// zero. Tags with no item are skipped.
TEST_F(MainWindow, SwitchSomeMenusDisablesThenEnablesEachListUpToItsFirstZero) {
    build();
    struct Case {
        const char* what;
        std::vector<int> disable, enable;
        std::vector<int> off, on;  // expected afterwards
    };
    const Case cases[] = {
        {"both lists whole", {M::MENU_OPEN, M::MENU_PDF}, {M::MENU_SAVE}, {M::MENU_OPEN, M::MENU_PDF}, {M::MENU_SAVE}},
        {"a zero ends a list", {M::MENU_OPEN, 0, M::MENU_EXIT}, {M::MENU_CLOSE, 0, M::MENU_MIKRO},
         {M::MENU_OPEN, M::MENU_MIKRO}, {M::MENU_EXIT, M::MENU_CLOSE}},
        {"a lone zero changes nothing", {0}, {0}, {M::MENU_SAVE, M::MENU_MIKRO}, {M::MENU_OPEN, M::MENU_EXIT}},
        {"enabling comes after disabling", {M::MENU_HELP}, {M::MENU_HELP}, {}, {M::MENU_HELP}},
        {"top-level menus and tags without an item", {M::MENU_OPTI, 21, 49, 77}, {}, {M::MENU_OPTI}, {M::MENU_START}},
    };
    for (const Case& c : cases) {
        // The start state: save, close, create exercise and microphone disabled.
        const int startOff[] = {M::MENU_SAVE, M::MENU_CLOSE, M::MENU_LESSON, M::MENU_MIKRO};
        const int startOn[] = {M::MENU_OPEN, M::MENU_PDF, M::MENU_EXIT, M::MENU_HELP, M::MENU_OPTI};
        // Each case starts from the start-up state, so the cases do not depend on one another.
        M::SwitchSomeMenus(startOff, startOn);
        // In "enabling comes after disabling", a tag in both lists ends enabled, which shows that
        // the disable list is applied first.
        M::SwitchSomeMenus(c.disable.data(), c.disable.size(), c.enable.data(), c.enable.size());
        for (int tag : c.off) EXPECT_FALSE(enabled(tag)) << c.what << ": menu " << tag;
        for (int tag : c.on) EXPECT_TRUE(enabled(tag)) << c.what << ": menu " << tag;
    }
}

// Every item is enabled and three toggles are pressed first, so the test sees DisableAllTools both
// disable and release them.
TEST_F(MainWindow, DisableAllToolsReleasesTheTogglesAndDisablesEveryItem) {
    build();
    for (int item = 0; item < 20; ++item) Arrange(M::ToolBar)->enableItem(item);
    for (int item : {M::TOOL_HOER, M::TOOL_METRO, M::TOOL_DRUM}) Arrange(M::ToolBar)->pressItem(item);
    M::DisableAllTools();
    for (int item = 0; item <= 15; ++item) EXPECT_FALSE(M::ToolBar->isItemEnabled(item)) << item;
    for (int item : {M::TOOL_HOER, M::TOOL_METRO, M::TOOL_DRUM}) EXPECT_FALSE(M::ToolBar->isItemPressed(item)) << item;
}

// CreateMySlider lays a caption, a slider and a value label around the given place, and the last
// argument picks the form.
TEST_F(MainWindow, LabelledSlidersAndComboBoxesLieAroundTheirPlace) {
    build();
    Gadget* panel = Arrange(M::Panel[M::PAN_DRUM]);
    struct Box {
        int x, y, w, h;
    };
    auto place = [](const Gadget* g) { return Box{g->x(), g->y(), g->width(), g->height()}; };
    auto same = [](Box a, Box b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };

    // With 0 the slider is a stepper: a right-aligned caption 150 wide at (x - 150, y + 3), the 32
    // x 26 stepper at (x, y), and the value label 40 x 20 at (x + 32, y + 3). The value -7 is
    // shown.
    M::CreateMySlider(20, "{{Speed}}", 300, 40, panel, -50, 50, -7, 0);
    EXPECT_TRUE(same(place(M::SliderCaption[20]), {150, 43, 150, 20}));
    EXPECT_TRUE(same(place(M::Slider[20]), {300, 40, 32, 26}));
    EXPECT_TRUE(same(place(M::TextField[20]), {332, 43, 40, 20}));
    EXPECT_EQ(M::SliderCaption[20]->shownText(), "Tempo ");
    EXPECT_EQ(M::SliderCaption[20]->style() & LabelRight, LabelRight);
    EXPECT_EQ(M::Slider[20]->form(), SliderForm::Stepper);
    EXPECT_EQ(M::Slider[20]->value(), -7);
    EXPECT_EQ(M::TextField[20]->shownText(), "-7");

    // With 2 the slider is a 150 x 35 track; the caption moves under it at (x + 10, y + 22), 120 x
    // 15, and the sunken centred value label is at (x + 150, y + 10).
    M::CreateMySlider(21, "{{Volume}}", 300, 40, panel, 0, 10, 3, 2);
    EXPECT_TRUE(same(place(M::SliderCaption[21]), {310, 62, 120, 15}));
    EXPECT_TRUE(same(place(M::Slider[21]), {300, 40, 150, 35}));
    EXPECT_TRUE(same(place(M::TextField[21]), {450, 50, 40, 20}));
    EXPECT_EQ(M::SliderCaption[21]->shownText(), "Lautstärke");
    EXPECT_EQ(M::Slider[21]->form(), SliderForm::Track);
    EXPECT_EQ(M::TextField[21]->style(), LabelCenter | LabelSunken);

    // AddComboBox places a 250 x 26 box at the given place, with a 110 x 24 caption at (x - 120, y
    // + 2). The caption is the second last child of the panel, created just before the box. The
    // box starts empty, with nothing chosen.
    platform::ComboBox* box = M::AddComboBox("{{Drums}}", 500, 20, panel);
    EXPECT_TRUE(same(place(box), {500, 20, 250, 26}));
    const auto* caption = static_cast<const Label*>(panel->children()[panel->children().size() - 2]);
    EXPECT_EQ(caption->shownText(), "Schlagzeug");
    EXPECT_TRUE(same(place(caption), {380, 22, 110, 24}));
    EXPECT_EQ(box->itemCount(), 0);
    EXPECT_EQ(box->selectedIndex(), -1);
}
