// A change of language shows every text given at creation in the new language; the combo box
// items localized when they were added keep the language of that moment.
#include <QAction>
#include <QPushButton>

#include "main_window_fixture.h"

using namespace platform;
using M = Mdi;

// build leaves the texts German, as the first loop checks. After language(0) every text given at
// creation shows in English; the window title is the same in both languages. Combo box items were
// localized when they were added, so they stay German.
TEST_F(MainWindow, SwitchingFromGermanToEnglishShowsEveryTextInEnglish) {
    build();
    struct Text {
        const char* what;
        std::function<std::string()> shown;
        const char* german;
        const char* english;
    };
    const Text texts[] = {
        {"window title", [] { return M::Window->shownText(); }, "Vellumore Grande (Version 5.0.5)", "Vellumore Grande (Version 5.0.5)"},
        {"menu", [] { return M::Menus[M::MENU_OPTI]->action()->text().toStdString(); }, "Optionen   ", "Options   "},
        {"menu item", [] { return M::Menus[M::MENU_PARA]->action()->text().toStdString(); }, "Programmeinstellungen", "Program settings"},
        {"radio button", [] { return static_cast<QPushButton*>(M::Button[M::BUT_TYP + 2]->widget())->text().toStdString(); }, "Triole", "Triplet"},
        {"push button", [] { return M::Button[M::BUT_TEMPO_ALL]->shownText(); }, "Alle", "All"},
        {"button with picture: its tool tip", [] { return M::Button[M::BUT_SONST]->widget()->toolTip().toStdString(); }, "Haltebögen", "Ties"},
        {"slider caption", [] { return M::SliderCaption[M::SlID_TEMPO_SUCH_1]->shownText(); }, "min. Tempo", "min. Speed"},
        {"label", [] { return M::Panel[M::PAN_LESSON]->children()[0]->shownText(); }, "Vorauswahl:", "Preselection:"},
        {"tool tip", [] { return M::ToolBar->itemTip(M::TOOL_HOER); }, "Rhythmus abspielen", "Play"},
        {"combo box item localized once", [] { return M::ComboBox[M::COMBO_SUCH_ZAEHL]->itemText(2); }, "Laut mitzählen", "Laut mitzählen"},
        {"combo box item localized once", [] { return M::ComboBox[M::COMBO_RASTER]->itemText(1); }, "1/8-Triole", "1/8-Triole"},
    };
    for (const Text& t : texts) EXPECT_EQ(t.shown(), t.german) << t.what;
    language(0);
    for (const Text& t : texts) EXPECT_EQ(t.shown(), t.english) << t.what;
    // Switching back to language 1 restores German.
    language(1);
    EXPECT_EQ(texts[2].shown(), "Programmeinstellungen") << "and back";
}
