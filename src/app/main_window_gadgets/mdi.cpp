// The main window's globals and the small helpers that other modules use on its gadgets.
#include "app/main_window_gadgets/mdi.h"

std::string AktDatei;
int MausX = 0;
int MausY = 0;
int ButtonStatus[45] = {};

platform::Window* Mdi::Window = nullptr;
platform::Canvas* Mdi::Canvas = nullptr;
platform::MenuItem* Mdi::Menus[50] = {};
platform::ToolBar* Mdi::ToolBar = nullptr;
platform::Panel* Mdi::Panel[30] = {};
platform::Slider* Mdi::Slider[30] = {};
platform::Label* Mdi::SliderCaption[30] = {};
platform::Label* Mdi::TextField[30] = {};
platform::Gadget* Mdi::Button[60] = {};
platform::ComboBox* Mdi::ComboBox[10] = {};
platform::ProgressBar* Mdi::ProgBar = nullptr;
platform::Label* Mdi::PunkteLabel = nullptr;
platform::Label* Mdi::SummeLabel = nullptr;
platform::ProgressBar* Mdi::PDF_ProgBar = nullptr;
platform::Label* Mdi::PDF_Label = nullptr;
int Mdi::WindowBreite = 990;
int Mdi::WindowHoehe = 440;
int64_t Mdi::SliderTimer = 0;
int Mdi::SliderWer = 0;
int Mdi::SliderWert = 0;

// Returns null for an index outside 0 to 59, for an empty entry, and for an entry whose kind() is
// not Button, such as a picture panel. Because the kind is checked first, the static_cast only
// ever sees a button.
platform::Button* Mdi::ButtonAt(int index) {
    if (index < 0 || index >= 60 || !Button[index] || Button[index]->kind() != platform::GadgetKind::Button) return nullptr;
    return static_cast<platform::Button*>(Button[index]);
}

// Unlike ButtonAt, this one relies on dynamic_cast. A button entry therefore also gives null, as
// does an out-of-range or empty entry.
platform::PicturePanel* Mdi::PicturePanelAt(int index) {
    if (index < 0 || index >= 60 || !Button[index]) return nullptr;
    return dynamic_cast<platform::PicturePanel*>(Button[index]);
}
