#pragma once
// Forgets the settings dialog's gadgets, after its window was freed (alone or with the main
// window that owns it), so that the next test builds it afresh.
#include "app/settings_dialog/parameter.h"

namespace fixture {

inline void forgetSettingsDialog() {
    Arrange(Parameter::Window) = nullptr;
    Arrange(Parameter::ToolBar) = nullptr;
    for (auto& g : Arrange(Parameter::Panel)) g = nullptr;
    for (auto& g : Arrange(Parameter::Slider)) g = nullptr;
    for (auto& g : Arrange(Parameter::SliderCaption)) g = nullptr;
    for (auto& g : Arrange(Parameter::TextField)) g = nullptr;
    for (auto& g : Arrange(Parameter::Button)) g = nullptr;
    for (auto& g : Arrange(Parameter::ComboBox)) g = nullptr;
    for (auto& g : Arrange(Parameter::Label)) g = nullptr;
}

}  // namespace fixture
