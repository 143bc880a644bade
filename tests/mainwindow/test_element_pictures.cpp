// The element pictures loaded at start-up land in their slots at the sizes of the shipped files.
#include <set>

#include "app/graphics/pictures.h"
#include "main_window_fixture.h"

TEST(ElementPictures, ButtonPicturesAndTrafficLightsFillTheirSlotsAndNoOthers) {
    // The first call builds the shared start-up data; any later call returns the same object.
    fixture::ProgramData::get();  // loads them as start-up does
    struct Slot {
        int slot, width, height;
    };
    // Slot, width and height of each filled slot; slots 10, 11 and 28 to 34 are left out on
    // purpose, and the loop below requires them to stay empty.
    const Slot table[] = {
        {0, 35, 24},  {1, 49, 24},  {2, 53, 24},  {3, 31, 24},  {4, 47, 24},  {5, 13, 8},   {6, 10, 30},
        {7, 10, 30},  {8, 19, 30},  {9, 18, 30},  {12, 24, 8},  {13, 24, 8},  {14, 10, 29}, {15, 12, 18},
        {16, 15, 25}, {17, 57, 41}, {18, 57, 41}, {19, 57, 41}, {20, 57, 41}, {21, 33, 28}, {22, 54, 28},
        {23, 54, 28}, {24, 54, 28}, {25, 54, 28}, {26, 54, 28}, {27, 14, 28}, {35, 30, 30}, {36, 30, 30},
        {37, 30, 30}, {38, 30, 30}, {39, 30, 30}, {40, 30, 30}, {41, 28, 30}, {42, 24, 29},
    };
    std::set<int> filled;
    for (const Slot& s : table) {
        filled.insert(s.slot);
        EXPECT_EQ(ButtonBilder[s.slot].width, s.width) << "slot " << s.slot;
        EXPECT_EQ(ButtonBilder[s.slot].height, s.height) << "slot " << s.slot;
    }
    // Any slot up to ButtonBilderAnzahl that the table does not name must hold an empty image.
    for (int slot = 0; slot < ButtonBilderAnzahl; ++slot)
        if (!filled.count(slot)) {
            EXPECT_TRUE(ButtonBilder[slot].empty()) << "slot " << slot << " stays empty";
        }
    for (const platform::Image& ampel : AmpelBilder) {
        EXPECT_EQ(ampel.width, 40);
        EXPECT_EQ(ampel.height, 100);
    }
    // A known file name maps to its slot, an unknown one to -1, and ButtonBild of an unknown name
    // gives an empty image.
    EXPECT_EQ(ButtonBildSlot("ButtonX8.png"), 27);
    EXPECT_EQ(ButtonBildSlot("Button_Q.png"), -1);
    EXPECT_TRUE(ButtonBild("Button_Q.png").empty());
}
