// Helpers that build and switch gadgets of the main window: the labelled sliders, the labelled
// combo boxes, the menu switch and the toolbar's reset.
#include <string>

#include "app/main_window_gadgets/mdi.h"

using namespace platform;

void Mdi::CreateMySlider(int index, const std::string& caption, int x, int y, Gadget* parent, int min, int max,
                         int value, int form) {
    if (index < 0 || index >= 30 || !parent) return;
    if (form == 0) {
        // Stepper: the caption ends left of the arrows, the value in a frame right of them.
        SliderCaption[index] = createLabel(caption + " ", x - 150, y + 3, 150, 20, parent, LabelRight | LabelShrink);
        Slider[index] = createSlider(x, y, 32, 26, parent, SliderForm::Stepper);
        TextField[index] = createLabel("", x + 32, y + 3, 40, 20, parent, LabelCenter | LabelSunken);
    } else {
        // Track bar: the caption under the track, the value in a frame right of it.
        SliderCaption[index] = createLabel(caption, x + 10, y + 22, 120, 15, parent, LabelCenter);
        Slider[index] = createSlider(x, y, 150, 35, parent, SliderForm::Track);
        TextField[index] = createLabel("", x + 150, y + 10, 40, 20, parent, LabelCenter | LabelSunken);
    }
    Slider[index]->setRange(min, max);
    Slider[index]->setValue(value);
    TextField[index]->setText(std::to_string(value));
}

platform::ComboBox* Mdi::AddComboBox(const std::string& caption, int x, int y, Gadget* parent) {
    if (!parent) return nullptr;
    createLabel(caption, x - 120, y + 2, 110, 24, parent, LabelRight);
    return createComboBox(x, y, 250, 26, parent);
}

void Mdi::SwitchSomeMenus(const int* disable, size_t disableCount, const int* enable, size_t enableCount) {
    auto each = [](const int* tags, size_t count, bool on) {
        for (size_t i = 0; i < count && tags[i] != 0; ++i) {
            if (tags[i] < 0 || tags[i] >= 50 || !Menus[tags[i]]) continue;
            if (on) Menus[tags[i]]->enable();
            else Menus[tags[i]]->disable();
        }
    };
    each(disable, disableCount, false);
    each(enable, enableCount, true);
    if (Window) Window->updateMenu();
}

void Mdi::DisableAllTools() {
    if (!ToolBar) return;
    ToolBar->releaseItem(TOOL_HOER);
    ToolBar->releaseItem(TOOL_DRUM);
    ToolBar->releaseItem(TOOL_METRO);
    for (int item = 0; item <= 15; ++item) ToolBar->disableItem(item);
}
