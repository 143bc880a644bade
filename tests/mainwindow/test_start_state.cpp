// The main window as start-up leaves it: the menu tree, the toolbar, the panels, the places of
// the gadgets and what is shown, hidden, enabled and pressed.
#include <QAction>
#include <QMenu>

#include <set>
#include <string>

#include "main_window_fixture.h"

using namespace platform;
using M = Mdi;

namespace {

// Position relative to the parent and size, with == and << so that EXPECT_EQ can compare and print
// it.
struct Place {
    int x, y, w, h;
    bool operator==(const Place& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};
std::ostream& operator<<(std::ostream& out, const Place& p) {
    return out << p.x << ", " << p.y << ", " << p.w << " x " << p.h;
}
Place placeOf(const Gadget* g) { return {g->x(), g->y(), g->width(), g->height()}; }

}  // namespace

// After build no mode panel is shown, the three scroll bars and the instrument combo box are
// hidden, and only five toolbar items and all but four menu entries are enabled.
TEST_F(MainWindow, AfterStartUpNoModePanelIsShownAndOnlyTheIdleCommandsAreUsable) {
    build();
    for (int p : {M::PAN_EDIT, M::PAN_SPIEL, M::PAN_DRUM, M::PAN_PDF, M::PAN_LESSON})
        EXPECT_TRUE(M::Panel[p]->isHidden()) << "panel " << p;
    for (int s : {M::SLID_SUCH_QUELLE, M::SLID_SUCH_ZIEL, M::SLID_SUCH_PDF}) EXPECT_TRUE(M::Slider[s]->isHidden()) << "scroll bar " << s;
    EXPECT_TRUE(M::ComboBox[M::COMBO_INSTR]->isHidden());

    const std::set<int> usable = {M::TOOL_NACH, M::TOOL_VIER, M::TOOL_DRUMS, M::TOOL_DRUCK, M::TOOL_PARA};
    for (int item = 0; item <= 15; ++item) {
        // Separators are skipped; only icons are checked for being enabled.
        if (M::ToolBar->isSeparator(item)) continue;
        EXPECT_EQ(M::ToolBar->isItemEnabled(item), usable.count(item) == 1) << "toolbar item " << item;
    }
    for (int item : {M::TOOL_HOER, M::TOOL_METRO, M::TOOL_DRUM}) EXPECT_FALSE(M::ToolBar->isItemPressed(item));

    const std::set<int> disabled = {M::MENU_SAVE, M::MENU_CLOSE, M::MENU_LESSON, M::MENU_MIKRO};
    int menuItems = 0;
    // Tags from 1 to 49 are scanned, and slots without an entry are skipped; exactly 23 exist.
    for (int tag = 1; tag < 50; ++tag) {
        if (!M::Menus[tag]) continue;
        ++menuItems;
        EXPECT_EQ(M::Menus[tag]->action()->isEnabled(), disabled.count(tag) == 0) << "menu " << tag;
    }
    EXPECT_EQ(menuItems, 23);  // 19 items with tags, the three menus and the submenu
}

// Menu entries keep their source texts, trailing blanks included. Entries with an index of 5 or
// more carry that index as tag, those below carry 0, and a parent of 0 in the table means the
// window.
TEST_F(MainWindow, MenuTreeHoldsItsTextsTrailingBlanksIncludedUnderTheirParents) {
    build();
    struct Item {
        int index;
        const char* text;
        int parent;  // 0: the menu bar
    };
    const Item items[] = {
        {M::MENU_FILE, "{{File}}   ", 0},
        {M::MENU_BROWS, "{{Exercise Browser}}                   ", M::MENU_FILE},
        {M::MENU_OPEN, "{{Open}}                   ", M::MENU_FILE},
        {M::MENU_RECENT, "{{Automatic Exercises}}...", M::MENU_FILE},
        {M::MENU_SUB_5, "{{Recent Bar}}", M::MENU_RECENT},
        {M::MENU_SUB_6, "{{Recent 5 Bars}}", M::MENU_RECENT},
        {M::MENU_SUB_7, "{{Preselection Bars}}", M::MENU_RECENT},
        {M::MENU_SAVE, "{{Save as}}...", M::MENU_FILE},
        {M::MENU_CLOSE, "{{Close}}", M::MENU_FILE},
        {M::MENU_PDF, "{{Export Exercise as PDF}}", M::MENU_FILE},
        {M::MENU_EXIT, "{{Exit}}", M::MENU_FILE},
        {M::MENU_START, "{{Themes}}   ", 0},
        {M::MENU_PLAY, "{{Practice rhythm}}", M::MENU_START},
        {M::MENU_VIER, "{{Hear rhythms}}                ", M::MENU_START},
        {M::MENU_DRUM, "{{Drums}}", M::MENU_START},
        {M::MENU_EDIT, "{{Create new bars}}", M::MENU_START},
        {M::MENU_LESSON, "{{Create exercise}}", M::MENU_START},
        {M::MENU_OPTI, "{{Options}}   ", 0},
        {M::MENU_ABOUT, "{{Info about}} Vellumore", M::MENU_OPTI},
        {M::MENU_PARA, "{{Program settings}}", M::MENU_OPTI},
        {M::MENU_JUST, "{{Adjustment}}", M::MENU_OPTI},
        {M::MENU_HELP, "{{Help}}", M::MENU_OPTI},
        {M::MENU_MIKRO, "{{MIKRO}}", M::MENU_OPTI},
    };
    for (const Item& item : items) {
        const MenuItem* menu = M::Menus[item.index];
        ASSERT_NE(menu, nullptr) << item.text;
        EXPECT_EQ(menu->sourceText(), item.text);
        EXPECT_EQ(menu->tag(), item.index >= 5 ? item.index : 0) << item.text;
        const Gadget* parent = item.parent ? static_cast<const Gadget*>(M::Menus[item.parent]) : M::Window;
        EXPECT_EQ(menu->parent(), parent) << item.text;
    }
    // Separators sit between the groups of File and Themes.
    auto separators = [](int menu) {
        int n = 0;
        // Separators are counted among the menu's children.
        for (Gadget* child : M::Menus[menu]->children()) n += static_cast<MenuItem*>(child)->isSeparator();
        return n;
    };
    EXPECT_EQ(separators(M::MENU_FILE), 4);
    EXPECT_EQ(separators(M::MENU_START), 1);
    EXPECT_EQ(separators(M::MENU_OPTI), 0);
    // The order of the File menu as the user sees it.
    std::vector<std::string> shown;
    // The File menu's shown order, read from its QMenu, with separators written as "-" and texts
    // in German with their blanks.
    for (QAction* a : M::Menus[M::MENU_FILE]->action()->menu()->actions())
        shown.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"Übungsübersicht                   ", "Öffnen                   ",
                                                "Automatische Übungen...", "-", "Speichern unter...", "-",
                                                "Schließen", "-", "Übung als PDF exportieren", "-", "Beenden"}));
}

TEST_F(MainWindow, ToolbarHasTwentyIconsWithSeparatorsWhereTheStripIsBlankAndLocalizedTips) {
    build();
    // Twenty items with 48-pixel icons. The blank places in the strip give separators at 5, 12 and
    // 16 to 19, and the tips are German.
    ASSERT_EQ(M::ToolBar->itemCount(), 20);
    EXPECT_EQ(M::ToolBar->iconSize(), 48);
    const std::set<int> separators = {5, 12, 16, 17, 18, 19};
    for (int item = 0; item < 20; ++item) EXPECT_EQ(M::ToolBar->isSeparator(item), separators.count(item) == 1) << item;
    struct Tip {
        int item;
        const char* german;
    };
    for (const Tip& t : {Tip{M::TOOL_EXIT, "Schließen"}, Tip{M::TOOL_NACH, "Rhythmus üben"}, Tip{M::TOOL_METRO, "Metronom ein/aus"},
                         Tip{M::TOOL_DRUM, "Mit Schlagzeug"}, Tip{M::TOOL_SAVE, "Speichern unter..."}})
        EXPECT_EQ(M::ToolBar->itemTip(t.item), t.german) << t.item;
}

// Each mode panel starts at x = -2, is 2000 wide and ends at the window's bottom edge, so y = H -
// height; PAN_EDIT, for example, lies at H - 170. PAN_PDF instead lies at y = 321 and is W + 4
// wide.
TEST_F(MainWindow, ModePanelsLieAlongTheBottomEdgeAndGadgetsAtTheirPlaces) {
    build();
    const int H = M::WindowHoehe, W = M::WindowBreite;
    struct Case {
        const char* what;
        const Gadget* gadget;
        const Gadget* parent;
        Place place;
    };
    const Case cases[] = {
        {"PAN_EDIT", M::Panel[M::PAN_EDIT], M::Window, {-2, H - 170, 2000, 170}},
        {"PAN_DRUM", M::Panel[M::PAN_DRUM], M::Window, {-2, H - 100, 2000, 100}},
        {"PAN_SPIEL", M::Panel[M::PAN_SPIEL], M::Window, {-2, H - 60, 2000, 60}},
        {"PAN_LESSON", M::Panel[M::PAN_LESSON], M::Window, {-2, H - 140, 2000, 140}},
        {"PAN_PDF", M::Panel[M::PAN_PDF], M::Window, {-2, 321, W + 4, 118}},
        {"SLID_SUCH_QUELLE", M::Slider[M::SLID_SUCH_QUELLE], M::Window, {0, 0, 18, H - 140}},
        {"SLID_SUCH_ZIEL", M::Slider[M::SLID_SUCH_ZIEL], M::Window, {W - 18, 0, 18, H - 140}},
        {"SLID_SUCH_PDF", M::Slider[M::SLID_SUCH_PDF], M::Window, {368, 3 * H / 4 - 18, W - 736, 18}},
        {"COMBO_INSTR", M::ComboBox[M::COMBO_INSTR], M::Window, {111, 111, 158, 30}},
        {"PAN_NOTEN_S", M::Panel[M::PAN_NOTEN_S], M::Panel[M::PAN_LESSON], {5, 30, 352, 105}},
        {"PAN_NOTEN", M::Panel[M::PAN_NOTEN], M::Panel[M::PAN_EDIT], {2, 5, 400, 50}},
        {"PAN_TYP", M::Panel[M::PAN_TYP], M::Panel[M::PAN_EDIT], {2, 55, 400, 55}},
        {"PAN_HOEHE", M::Panel[M::PAN_HOEHE], M::Panel[M::PAN_EDIT], {2, 105, 400, 50}},
        {"PAN_BALKEN", M::Panel[M::PAN_BALKEN], M::Panel[M::PAN_EDIT], {420, 120, 370, 41}},
        {"PAN_SONST", M::Panel[M::PAN_SONST], M::Panel[M::PAN_EDIT], {400, 0, 920, 210}},
        {"PAN_SYSTEM", M::Panel[M::PAN_SYSTEM], M::Panel[M::PAN_SONST], {400, 66, 70, 110}},
        {"Button[4]", M::Button[4], M::Panel[M::PAN_NOTEN], {320, 0, 77, 47}},
        {"Button[12]", M::Button[12], M::Panel[M::PAN_HOEHE], {350, 0, 48, 47}},
        {"Button[20]", M::Button[20], M::Panel[M::PAN_BALKEN], {296, 0, 72, 36}},
        {"Button[43]", M::Button[43], M::Panel[M::PAN_NOTEN_S], {210, 68, 68, 32}},
        {"Button[35]", M::Button[35], M::Panel[M::PAN_NOTEN_S], {0, 34, 68, 32}},
        {"BUT_TYP + 2", M::Button[M::BUT_TYP + 2], M::Panel[M::PAN_TYP], {-2, -2, 110, 53}},
        {"BUT_SONST", M::Button[M::BUT_SONST], M::Panel[M::PAN_SONST], {165, 70, 90, 36}},
        {"BUT_SYSTEM_2", M::Button[M::BUT_SYSTEM_2], M::Panel[M::PAN_SYSTEM], {5, 49, 60, 44}},
        {"New", M::Button[24], M::Panel[M::PAN_SONST], {325, 5, 145, 48}},
        {"BUT_TEMPO_ALL", M::Button[M::BUT_TEMPO_ALL], M::Panel[M::PAN_LESSON], {545, 20, 45, 60}},
        {"BUT_ZAEHL_ALL", M::Button[M::BUT_ZAEHL_ALL], M::Panel[M::PAN_LESSON], {948, 55, 30, 22}},
        {"COMBO_SUCH_ZAEHL", M::ComboBox[M::COMBO_SUCH_ZAEHL], M::Panel[M::PAN_LESSON], {700, 55, 250, 26}},
        {"COMBO_RASTER", M::ComboBox[M::COMBO_RASTER], M::Panel[M::PAN_DRUM], {560, 15, 250, 26}},
        {"ProgBar", M::ProgBar, M::Panel[M::PAN_SPIEL], {200, 10, 200, 30}},
        {"SummeLabel", M::SummeLabel, M::Panel[M::PAN_SPIEL], {650, 10, 100, 30}},
        {"PDF_Label", M::PDF_Label, M::Panel[M::PAN_PDF], {450, 150, 300, 30}},
        {"SLID_TEMPO", M::Slider[M::SLID_TEMPO], M::Panel[M::PAN_SPIEL], {10, 10, 150, 35}},
        {"SLID_DRUM_NENN", M::Slider[M::SLID_DRUM_NENN], M::Panel[M::PAN_DRUM], {100, 62, 32, 26}},
    };
    for (const Case& c : cases) {
        // ASSERT_NE stops the test before a missing gadget would be dereferenced.
        ASSERT_NE(c.gadget, nullptr) << c.what;
        EXPECT_EQ(c.gadget->parent(), c.parent) << c.what;
        EXPECT_EQ(placeOf(c.gadget), c.place) << c.what;
    }
}

TEST_F(MainWindow, ButtonsAndPicturePanelsStartInTheirStates) {
    build();
    // The chosen picture panel of each row of the bar editor stands out.
    for (int entry : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18, 19, 20}) {
        const bool chosen = entry == 0 || entry == 7 || entry == 17;
        EXPECT_EQ(M::PicturePanelAt(entry)->colour(), chosen ? M::FARBE_EDIT_GEWAEHLT : M::FARBE_EDIT_NORMAL) << entry;
        EXPECT_FALSE(M::PicturePanelAt(entry)->picture().empty()) << entry;
    }
    // Every entry from BUT_S to 43 starts in the search colour.
    for (int entry = M::BUT_S; entry <= 43; ++entry) EXPECT_EQ(M::PicturePanelAt(entry)->colour(), M::FARBE_SUCH) << entry;
    EXPECT_EQ(M::PicturePanelAt(M::BUT_S + 13)->picture().width, 14) << "ButtonX8.png, 14 x 28";

    struct Case {
        int entry;
        ButtonKind kind;
        bool pressed, picture;
    };
    // Each listed entry is a button with its kind, start state and whether it carries a picture.
    // BUT_TYP and BUT_SYSTEM_1 start pressed as the chosen entries of their radio groups.
    for (const Case c : {Case{M::BUT_TYP, ButtonKind::Radio, true, false}, Case{M::BUT_TYP + 1, ButtonKind::Radio, false, false},
                         Case{M::BUT_TYP + 2, ButtonKind::Radio, false, false}, Case{M::BUT_SONST, ButtonKind::Toggle, false, true},
                         Case{M::BUT_ZWEI, ButtonKind::Toggle, false, false}, Case{M::BUT_SYSTEM_1, ButtonKind::Radio, true, true},
                         Case{M::BUT_SYSTEM_2, ButtonKind::Radio, false, true}, Case{22, ButtonKind::Push, false, false},
                         Case{M::BUT_DRUM_ALL, ButtonKind::Push, false, false}}) {
        platform::Button* button = M::ButtonAt(c.entry);
        ASSERT_NE(button, nullptr) << c.entry;
        EXPECT_EQ(button->buttonKind(), c.kind) << c.entry;
        EXPECT_EQ(button->isPressed(), c.pressed) << c.entry;
        EXPECT_EQ(!button->picture().empty(), c.picture) << c.entry;
    }
    // Buttons and picture panels share one index space: ButtonAt gives null for a picture panel's
    // entry, and PicturePanelAt gives null for a button's.
    EXPECT_EQ(M::ButtonAt(0), nullptr) << "a picture panel is no button";
    EXPECT_EQ(M::PicturePanelAt(M::BUT_ZWEI), nullptr) << "a button is no picture panel";
}

// Each slider starts with its form, range and value, its caption's source text and the text of its
// value label.
TEST_F(MainWindow, SlidersStartWithTheirRangesValuesAndLabels) {
    build();
    struct Case {
        int index;
        SliderForm form;
        int min, max, value;
        const char* caption;
        const char* shown;  // the value label
    };
    const Case cases[] = {
        {M::SLID_ZAHL, SliderForm::Stepper, 2, 8, 4, "{{Time signature}} ", "4"},
        {M::SLID_NENN, SliderForm::Stepper, 4, 8, 4, " ", "4"},
        {M::SLID_TEMPO, SliderForm::Track, 0, 250, 0, "{{Speed}}", "0"},
        {M::SLID_DRUM_ZAHL, SliderForm::Stepper, 2, 8, 4, "{{Time signature}} ", "4"},
        {M::SLID_DRUM_NENN, SliderForm::Stepper, 4, 8, 4, " ", "4"},
        // The range starts above the start value: the label reads 0 until the drum editor opens.
        {M::SLID_DRUM_TEMPO, SliderForm::Track, 40, 240, 40, "{{Speed}}", "0"},
        {M::SLID_DRUM_VOLUME, SliderForm::Track, 40, 120, 40, "{{Volume}}", "0"},
        {M::SlID_TEMPO_SUCH_1, SliderForm::Track, 40, 160, 80, "min. {{Speed}}", "80"},
        {M::SlID_TEMPO_SUCH_2, SliderForm::Track, 40, 160, 80, "max. {{Speed}}", "80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::Slider[c.index]->form(), c.form) << c.index;
        EXPECT_EQ(M::Slider[c.index]->minimum(), c.min) << c.index;
        EXPECT_EQ(M::Slider[c.index]->maximum(), c.max) << c.index;
        EXPECT_EQ(M::Slider[c.index]->value(), c.value) << c.index;
        EXPECT_EQ(M::SliderCaption[c.index]->sourceText(), c.caption) << c.index;
        EXPECT_EQ(M::TextField[c.index]->shownText(), c.shown) << c.index;
    }
    // The left search scroll bar covers a total of 3000, and its visible part equals its height, H
    // - 140.
    EXPECT_EQ(M::Slider[M::SLID_SUCH_QUELLE]->total(), 3000);
    EXPECT_EQ(M::Slider[M::SLID_SUCH_QUELLE]->visible(), M::WindowHoehe - 140);
    EXPECT_EQ(M::Slider[M::SLID_SUCH_ZIEL]->total(), 5000);
    // The score labels are written by the closing at the end of start-up; their font stays.
    EXPECT_EQ(M::PunkteLabel->fontPointSize(), 16);
    EXPECT_EQ(M::SummeLabel->fontPointSize(), 16);
}
