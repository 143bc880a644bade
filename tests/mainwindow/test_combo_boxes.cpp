// What the combo boxes of the main window offer: the drum instruments, the grid resolutions, and
// the preselection view's step order, drum patterns (with the drum pattern files of the data
// folder) and counting help.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "main_window_fixture.h"

using namespace platform;
using M = Mdi;

namespace {

std::vector<std::string> itemsOf(const platform::ComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->itemCount(); ++i) items.push_back(box->itemText(i));
    return items;
}

const std::vector<std::string> kFixedDrums = {"Ohne Schlagzeug", "Country", "BossaNova", "Rock",
                                              "SlowRock", "Quintaloop", "Waltz"};

// A data folder of the test's own, holding files of these names.
class DataFolder {
public:
    explicit DataFolder(std::initializer_list<const char*> names) : saved_(DatenPfad) {
        for (const char* name : names) std::ofstream(folder_ / name) << "x";
        Arrange(DatenPfad) = folder_.path() + "/";
    }
    ~DataFolder() { Arrange(DatenPfad) = saved_; }

private:
    fixture::TempFolder folder_;
    std::string saved_;
};

}  // namespace

TEST_F(MainWindow, FixedComboBoxesHoldTheirItemsInTheLanguageOfStartUp) {
    build();
    EXPECT_EQ(itemsOf(M::ComboBox[M::COMBO_RASTER]), (std::vector<std::string>{"1/8", "1/8-Triole", "1/16", "1/16-Triole"}));
    EXPECT_EQ(M::ComboBox[M::COMBO_RASTER]->selectedIndex(), -1);
    EXPECT_EQ(itemsOf(M::ComboBox[M::COMBO_SUCH_REIHE]),
              (std::vector<std::string>{"Zufällig", "In fester Reihenfolge", "Nach Schwierigkeit"}));
    EXPECT_EQ(itemsOf(M::ComboBox[M::COMBO_SUCH_ZAEHL]),
              (std::vector<std::string>{"Ohne Zählhilfe", "Zählweise anzeigen", "Laut mitzählen"}));
    for (int c : {M::COMBO_SUCH_REIHE, M::COMBO_SUCH_DRUM, M::COMBO_SUCH_ZAEHL}) EXPECT_EQ(M::ComboBox[c]->selectedIndex(), 0) << c;
}

TEST_F(MainWindow, DrumInstrumentsAreOfferedUpToTheFirstEmptyNameAndAtMost49) {
    struct Case {
        int firstEmpty;  // -1: no empty name
        int items;
    };
    for (const Case c : {Case{-1, 49}, Case{5, 5}, Case{0, 0}, Case{49, 49}}) {
        for (size_t k = 0; k < GMDrumNamen.size(); ++k) Arrange(GMDrumNamen[k]) = "Drum " + std::to_string(35 + k);
        if (c.firstEmpty >= 0) Arrange(GMDrumNamen[c.firstEmpty]).clear();
        build();
        const platform::ComboBox* box = M::ComboBox[M::COMBO_INSTR];
        EXPECT_EQ(box->itemCount(), c.items) << "first empty " << c.firstEmpty;
        if (c.items > 0) {
            EXPECT_EQ(box->itemText(c.items - 1), "Drum " + std::to_string(35 + c.items - 1));
        }
        freeGadget(Arrange(M::Window));
        fixture::forgetMainWindow();
    }
}

TEST_F(MainWindow, DrumPatternChoiceAddsTheDrumFilesOfTheDataFolderInAnyLetterCase) {
    {
        DataFolder data({"notes.txt", "Setup.Lst"});
        build();
        EXPECT_EQ(itemsOf(M::ComboBox[M::COMBO_SUCH_DRUM]), kFixedDrums) << "no drum files: the fixed items alone";
        freeGadget(Arrange(M::Window));
        fixture::forgetMainWindow();
    }
    DataFolder data({"Samba.drm", "funk.DRM", "Shuffle.Drm", "Rock.drm", "twice.drm.bak", "drm", "old.drmx", "Two.Parts.drm"});
    build();
    const auto items = itemsOf(M::ComboBox[M::COMBO_SUCH_DRUM]);
    ASSERT_GE(items.size(), kFixedDrums.size());
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 7), kFixedDrums);
    // The files come in the order the folder lists them; a name equal to a fixed item is added again.
    std::vector<std::string> added(items.begin() + 7, items.end());
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, (std::vector<std::string>{"Rock", "Samba", "Shuffle", "Two.Parts", "funk"}));
}
