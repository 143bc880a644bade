// The gadget kinds of the main window as the program relies on them: what a user's click reports
// and what a change made by the program does not, radio groups, toolbar items pressed by the
// program only, blank icons as separators, steppers that stop at their ends, picture panels that
// report the mouse, list boxes with item data, and labels that shrink their font to fit.
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include <vector>

#include "main_window_fixture.h"
#include "platform/gadgets/list_box.h"

using namespace platform;

namespace {

// One recorded event: its kind, the gadget that emitted it and its data, copied out of the Event
// when it is emitted.
struct Seen {
    EventKind kind;
    Gadget* source;
    int data;
};

// Each test gets a fresh 600 x 400 window and a hook that records what the gadgets emit, so a test
// can check exactly which of its steps were reported.
class GadgetKinds : public ::testing::Test {
protected:
    Window* window = nullptr;
    std::vector<Seen> seen;

    // Called for each emitted event with the fixture as context. Timer ticks and mouse moves are
    // left out because they can arrive at any time and would change the counts the tests expect.
    // The event is returned unchanged.
    static Event* hook(int, Event* event, void* context) {
        if (event->kind != EventKind::TimerTick && event->kind != EventKind::MouseMove)
            static_cast<GadgetKinds*>(context)->seen.push_back({event->kind, event->source, event->data});
        return event;
    }
    // Program data and the language are set before the window is created, and the hook is added
    // last, so events emitted while setting up are not recorded.
    void SetUp() override {
        fixture::ProgramData::get();
        setCurrentLanguage(&Sprachen[0]);
        window = createWindow("gadgets", 0, 0, 600, 400, nullptr, WindowTitleBar | WindowMenu);
        addEmitHook(hook, this, 0);
    }
    // The hook is removed before the window is freed, so events emitted while its gadgets are
    // freed are not pushed into this fixture.
    void TearDown() override {
        removeEmitHook(hook, this);
        freeGadget(window);
    }
    // Returns everything recorded since the last call and leaves the record empty, so each check
    // counts only the steps since the previous take.
    std::vector<Seen> take() {
        std::vector<Seen> out;
        out.swap(seen);
        return out;
    }
};

// Clicks as a user would, through QPushButton::click; the gadget's widget must be a QPushButton.
void click(Gadget* button) { static_cast<QPushButton*>(button->widget())->click(); }

// Sends a synthetic mouse event straight to the widget. On a release no button is held any more,
// so the button state is NoButton; otherwise the pressed button is also the held one.
void mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// An icon strip of square icons of 8 x 8, each of one colour (0: fully transparent), with a white
// dot in the middle when asked for.
struct Icon {
    // Packed colour, written into all 64 pixels of the icon; 0 is fully transparent.
    uint32_t colour;
    // Whether pixel (4, 4) of the icon is overwritten with opaque white.
    bool dot;
};
// Icon n fills columns n * 8 to n * 8 + 7. For example, three icons give a 24 x 8 image, and a dot
// on the second icon lands at (12, 4).
Image strip(std::initializer_list<Icon> icons) {
    Image image(int(icons.size()) * 8, 8);
    int n = 0;
    for (const Icon& icon : icons) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) image.at(n * 8 + x, y) = icon.colour;
        if (icon.dot) image.at(n * 8 + 4, 4) = 0xFFFFFFFF;
        ++n;
    }
    return image;
}

}  // namespace

// Radio buttons form a group with their siblings under the same parent panel. A click reports
// GadgetAction with the new state as data (1 pressed, 0 released), and a state set by the program
// reports nothing.
TEST_F(GadgetKinds, ButtonsReportTheirNewStateAndRadioButtonsPressOneOfTheirGroup) {
    Panel* group = createPanel(0, 0, 300, 100, window);
    Panel* other = createPanel(300, 0, 300, 100, window);
    Button* a = createButton("a", 0, 0, 80, 30, group, ButtonKind::Radio);
    Button* b = createButton("b", 80, 0, 80, 30, group, ButtonKind::Radio);
    Button* elsewhere = createButton("c", 0, 0, 80, 30, other, ButtonKind::Radio);
    Button* toggle = createButton("t", 160, 0, 80, 30, group, ButtonKind::Toggle);
    Button* push = createButton("p", 0, 40, 80, 30, group);

    // Both are pressed by the program; elsewhere has another parent, so pressing it leaves a
    // pressed.
    a->setPressed(true);
    elsewhere->setPressed(true);
    EXPECT_TRUE(take().empty()) << "a state set by the program is not reported";

    click(b);
    EXPECT_TRUE(b->isPressed());
    EXPECT_FALSE(a->isPressed()) << "the other of its group is released";
    EXPECT_TRUE(elsewhere->isPressed()) << "another parent is another group";
    click(b);
    EXPECT_TRUE(b->isPressed()) << "a radio button stays pressed when pressed again";
    click(toggle);
    click(toggle);
    click(push);
    const auto events = take();
    // Five events: b reports 1 for both clicks because it stays pressed, toggle reports 1 then 0,
    // and the push button reports 0.
    ASSERT_EQ(events.size(), 5u);
    const int data[] = {1, 1, 1, 0, 0};
    const Gadget* sources[] = {b, b, toggle, toggle, push};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, EventKind::GadgetAction) << i;
        EXPECT_EQ(events[i].source, sources[i]) << i;
        EXPECT_EQ(events[i].data, data[i]) << i;
    }
    // A push button never stays pressed after its click.
    EXPECT_FALSE(push->isPressed());
}

TEST_F(GadgetKinds, AButtonWithAPictureShowsItInsteadOfItsText) {
    // Text inside {{ }} is localized, so the widget shows "Ties" rather than the source text.
    Button* button = createButton("{{Ties}}", 0, 0, 90, 36, window, ButtonKind::Toggle);
    auto* widget = static_cast<QPushButton*>(button->widget());
    EXPECT_EQ(widget->text(), "Ties");
    // A picture takes the place of the text, the text moves into the tool tip, and the icon size
    // is the picture's own size. An empty Image brings the text back.
    button->setPicture(Image(20, 10, 0xFF000000));
    EXPECT_EQ(widget->text(), "");
    EXPECT_EQ(widget->toolTip(), "Ties");
    EXPECT_EQ(widget->iconSize(), QSize(20, 10));
    button->setPicture(Image());
    EXPECT_EQ(widget->text(), "Ties");
}

// Items 1 (transparent), 2 (one colour with no drawing) and 4 (transparent) are expected to become
// separators; items 0 and 3 carry a dot, so they stay icons.
TEST_F(GadgetKinds, ToolbarTurnsBlankIconsIntoSeparatorsAndKeepsThePressedStateToTheProgram) {
    // Icons: a drawing, transparent, one opaque colour all over, a drawing, transparent at the end.
    ToolBar* bar = createToolBar(strip({{0xFFFF0000, true}, {0, false}, {0xFF808080, false}, {0xFF00FF00, true}, {0, false}}), window);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->itemCount(), 5);
    // The icon size is the strip's height, 8.
    EXPECT_EQ(bar->iconSize(), 8);
    const bool separator[] = {false, true, true, false, true};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bar->isSeparator(i), separator[i]) << i;
    // One separator between the two icons, none at the end.
    int shownSeparators = 0;
    // Items 1 and 2 are neighbouring separators and show as one, and the trailing separator at
    // item 4 is hidden, so exactly one is visible.
    for (QAction* a : static_cast<QToolBar*>(bar->widget())->actions()) shownSeparators += a->isSeparator() && a->isVisible();
    EXPECT_EQ(shownSeparators, 1);
    EXPECT_EQ(window->height(), 400) << "the toolbar takes no room from the client area";

    // A trigger reports the item, but only pressItem changes its pressed state: item 3 stays
    // unpressed, and item 0, pressed by the program, stays pressed after its trigger.
    bar->action(3)->trigger();
    EXPECT_FALSE(bar->isItemPressed(3)) << "a click does not press an item";
    EXPECT_FALSE(bar->action(3)->isChecked());
    bar->pressItem(0);
    bar->action(0)->trigger();
    EXPECT_TRUE(bar->isItemPressed(0)) << "nor release it";
    EXPECT_TRUE(bar->action(0)->isChecked());
    bar->disableItem(3);
    bar->action(3)->trigger();
    const auto events = take();
    // Only the triggers of item 3 and then item 0 are reported, with the toolbar as source and the
    // item index as data; the trigger of the disabled item 3 adds none.
    ASSERT_EQ(events.size(), 2u) << "a disabled item reports nothing";
    EXPECT_EQ(events[0].source, bar);
    EXPECT_EQ(events[0].data, 3);
    EXPECT_EQ(events[1].data, 0);
    // Indexes outside the items and separators are ignored.
    bar->pressItem(1);
    bar->enableItem(40);
    EXPECT_FALSE(bar->isItemPressed(1));
    EXPECT_FALSE(bar->isItemEnabled(40));
    // An empty strip yields no toolbar at all.
    EXPECT_EQ(createToolBar(Image(), window), nullptr);
}

// With a range of 4 to 8 and a start value of 7, up gives 8 (reported), the second up is already
// at the end and gives nothing, and down gives 7 (reported). setRange and setValue are not
// reported.
TEST_F(GadgetKinds, SlidersReportOnlyTheUsersChangesAndSteppersStopAtTheirEnds) {
    Slider* stepper = createSlider(0, 0, 32, 26, window, SliderForm::Stepper);
    stepper->setRange(4, 8);
    stepper->setValue(7);
    auto buttons = stepper->widget()->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    // The two arrow buttons are told apart by arrow type rather than by the order findChildren
    // returns them in.
    QToolButton* down = buttons[0]->arrowType() == Qt::LeftArrow ? buttons[0] : buttons[1];
    QToolButton* up = down == buttons[0] ? buttons[1] : buttons[0];
    up->click();
    up->click();  // at the end: nothing
    down->click();
    EXPECT_EQ(stepper->value(), 7);

    Slider* track = createSlider(0, 40, 150, 35, window, SliderForm::Track);
    track->setRange(0, 250);
    track->setValue(100);
    // triggerAction counts as a user step, so the track reports 101.
    static_cast<QAbstractSlider*>(track->widget())->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(track->value(), 101);

    Slider* scroll = createSlider(0, 80, 18, 200, window, SliderForm::ScrollBar, SliderOrientation::Vertical);
    // setScrollRange takes the visible part and the total, and the range becomes 0 to total minus
    // visible: 3000 - 300 = 2700. A larger value is clamped to 2700 and is not reported.
    scroll->setScrollRange(300, 3000);
    EXPECT_EQ(scroll->minimum(), 0);
    EXPECT_EQ(scroll->maximum(), 2700);
    scroll->setValue(5000);
    EXPECT_EQ(scroll->value(), 2700);

    const auto events = take();
    // Three events: the stepper's 8 and 7, then the track's 101; the scroll bar, changed only by
    // the program, reports nothing.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].data, 8);
    EXPECT_EQ(events[1].data, 7);
    EXPECT_EQ(events[2].source, track);
    EXPECT_EQ(events[2].data, 101);
}

TEST_F(GadgetKinds, PicturePanelsReportMousePressesAndPanelsHoldTheirChildrenInsideTheFrame) {
    Panel* panel = createPanel(10, 10, 200, 100, window, PanelSunken);
    // The colour is packed as 0xRRGGBB from its components: 111 = 0x6F, so the result is 0x6F6F6F.
    panel->setColour(111, 111, 111);
    EXPECT_EQ(panel->colour(), 0x6F6F6F);
    PicturePanel* picture = createPicturePanel(0, 0, 48, 47, panel, Image(30, 30, 0xFFFFFFFF));
    picture->setColour(212, 208, 200);
    // (0, 0) of a framed panel is the first pixel inside its frame.
    const QPoint corner = picture->widget()->mapTo(panel->widget(), QPoint(0, 0));
    EXPECT_GT(corner.x(), 0);
    EXPECT_EQ(corner.x(), corner.y());

    // A left press reports MouseDown with data 1 and a release reports MouseUp; a right press
    // reports data 2. Only the first three recorded events are checked, so more may follow.
    mouse(picture->widget(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 6));
    mouse(picture->widget(), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 6));
    mouse(picture->widget(), QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 6));
    const auto events = take();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0].kind, EventKind::MouseDown);
    EXPECT_EQ(events[0].source, picture);
    EXPECT_EQ(events[0].data, 1);
    EXPECT_EQ(events[1].kind, EventKind::MouseUp);
    EXPECT_EQ(events[2].data, 2);
    EXPECT_EQ(picture->parent(), panel);
}

TEST_F(GadgetKinds, ComboAndListBoxesReportTheUsersChoiceAndKeepTheirItemsAsGiven) {
    ComboBox* combo = createComboBox(0, 0, 250, 26, window);
    combo->addItem("{{Triplet}}");
    combo->addItem("two");
    // Items are kept verbatim, without localization. select with an index out of range, such as 7,
    // clears the choice to -1.
    EXPECT_EQ(combo->selectedIndex(), -1) << "adding chooses nothing";
    EXPECT_EQ(combo->itemText(0), "{{Triplet}}") << "items are not localized";
    combo->select(1);
    EXPECT_EQ(combo->selectedText(), "two");
    combo->select(7);
    EXPECT_EQ(combo->selectedIndex(), -1);
    // Emitting activated stands for the user's pick and yields the only combo event, GadgetAction
    // with data 0.
    emit static_cast<QComboBox*>(combo->widget())->activated(0);  // the user picks item 0

    ListBox* list = createListBox(0, 40, 200, 100, window);
    // Each ListItem pairs the shown text with its data; itemData returns the data and gives an
    // empty string for an index out of range.
    const std::vector<ListItem> items = {{"• First", "01 first.RHL"}, {"• Second", "02 second.RHL"}};
    list->setItems(items);
    list->select(1);
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(list->itemData(1), "02 second.RHL");
    EXPECT_EQ(list->itemData(5), "");
    auto* widget = static_cast<QListWidget*>(list->widget());
    // The same items again keep the list's own (and its layout) and choose none; others replace it.
    const QListWidgetItem* first = widget->item(0);
    // Equal items keep the existing QListWidgetItem objects but clear the selection; items that
    // differ in any field, here one data string, replace the list.
    list->setItems(items);
    EXPECT_EQ(widget->item(0), first);
    EXPECT_EQ(list->selectedIndex(), -1);
    list->setItems({{"• First", "01 first.RHL"}, {"• Second", "02 other.RHL"}, {"• Third", ""}});
    EXPECT_EQ(list->itemCount(), 3);
    EXPECT_EQ(list->itemData(1), "02 other.RHL");
    list->setItems(items);
    EXPECT_EQ(list->itemCount(), 2);
    // A change of current row reports GadgetSelect with the row, and a double click reports
    // GadgetAction; neither changes the items.
    widget->setCurrentRow(0);                        // the user selects item 0
    emit widget->itemDoubleClicked(widget->item(0));  // and opens it
    EXPECT_EQ(list->itemCount(), 2);
    EXPECT_EQ(list->itemText(1), "• Second");

    const auto events = take();
    // Three events: the combo's activation, then the list's select and action. The program's
    // select and setItems calls added none.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, EventKind::GadgetAction);
    EXPECT_EQ(events[0].source, combo);
    EXPECT_EQ(events[0].data, 0);
    EXPECT_EQ(events[1].kind, EventKind::GadgetSelect);
    EXPECT_EQ(events[1].data, 0);
    EXPECT_EQ(events[2].kind, EventKind::GadgetAction);
    EXPECT_EQ(events[2].source, list);
}

TEST_F(GadgetKinds, LabelsCountOnlyWhatLiesInsideTheirParentAndCanShrinkTheirFontToFit) {
    Panel* panel = createPanel(100, 100, 300, 100, window);
    const std::string text = "Somewhat long caption ";
    // The three labels are alike except for position and LabelShrink. Hanging and shrinking start
    // at x = -150 in a 300-wide panel, so only 100 of their 250 pixels lie inside it.
    Label* whole = createLabel(text, 0, 0, 250, 20, panel, LabelRight);
    Label* hanging = createLabel(text, -150, 30, 250, 20, panel, LabelRight);
    Label* shrinking = createLabel(text, -150, 60, 250, 20, panel, LabelRight | LabelShrink);
    EXPECT_TRUE(whole->textFits());
    EXPECT_FALSE(hanging->textFits()) << "only 100 pixels of it show";
    // With LabelShrink the font point size is lowered until the text fits. A text short enough
    // gets the normal size back.
    EXPECT_TRUE(shrinking->textFits());
    EXPECT_LT(shrinking->fontPointSize(), whole->fontPointSize());
    shrinking->setText("Short ");
    EXPECT_EQ(shrinking->fontPointSize(), whole->fontPointSize()) << "a shorter text gets its size back";

    ProgressBar* bar = createProgressBar(0, 0, 100, 20, window);
    // Values are clamped to 0 to 1: 1.5 reads 1 and -1 reads 0.
    bar->setValue(1.5f);
    EXPECT_EQ(bar->value(), 1.0f);
    bar->setValue(-1);
    EXPECT_EQ(bar->value(), 0.0f);
}
