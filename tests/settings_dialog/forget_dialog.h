#pragma once
// Forgets the settings dialog's gadgets, after its window was freed (alone or with the main
// window that owns it), so that the next test builds it afresh.
#include "app/settings_dialog/parameter.h"

namespace fixture {

inline void forgetSettingsDialog() {
    Parameter::Window = nullptr;
    Parameter::ToolBar = nullptr;
    for (auto& g : Parameter::Panel) g = nullptr;
    for (auto& g : Parameter::Slider) g = nullptr;
    for (auto& g : Parameter::SliderCaption) g = nullptr;
    for (auto& g : Parameter::TextField) g = nullptr;
    for (auto& g : Parameter::Button) g = nullptr;
    for (auto& g : Parameter::ComboBox) g = nullptr;
    for (auto& g : Parameter::Label) g = nullptr;
}

}  // namespace fixture
