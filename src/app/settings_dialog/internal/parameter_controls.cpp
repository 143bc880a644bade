// The settings dialog's globals and the small lookups its other files share.
#include "app/settings_dialog/parameter.h"
#include "app/settings_dialog/internal/parameter_controls.h"

#include "app/graphics/pictures.h"

// Each control table starts all null; FormLoad fills the entries it builds, and every entry it
// leaves unbuilt stays null, so the dialog's code checks an entry before using it.
platform::Window* Parameter::Window = nullptr;
platform::ToolBar* Parameter::ToolBar = nullptr;
platform::Panel* Parameter::Panel[30] = {};
platform::Slider* Parameter::Slider[30] = {};
platform::Label* Parameter::SliderCaption[30] = {};
platform::Label* Parameter::TextField[30] = {};
platform::Gadget* Parameter::Button[30] = {};
platform::ComboBox* Parameter::ComboBox[10] = {};
platform::Label* Parameter::Label[30] = {};
// Starts at 0, the red lamp, matching the picture FormLoad first puts in PAN_AMPEL.
int Parameter::AmpelStatus = 0;

platform::CheckBox* ParameterCheckBox(int index) {
    // 30 is the size of Parameter::Button; the dynamic_cast also gives null for push buttons,
    // which are platform::Button rather than check or radio boxes.
    if (index < 0 || index >= 30) return nullptr;
    return dynamic_cast<platform::CheckBox*>(Parameter::Button[index]);
}

// Indices without a case, such as 12 to 29, give null, so reglerSetzen skips them and regler
// writes nothing.
const char* ParameterSliderKey(int index) {
    switch (index) {
    case Parameter::SLID_METRO_VOL: return "MetronomVolume";
    case Parameter::SLID_METRO_1: return "Metronom1";
    case Parameter::SLID_METRO_2: return "Metronom2";
    case Parameter::SLID_TON_KAN: return "MidiKanal";
    case Parameter::SLID_NOTEN + 0: return "C";
    case Parameter::SLID_NOTEN + 1: return "D";
    case Parameter::SLID_NOTEN + 2: return "E";
    case Parameter::SLID_NOTEN + 3: return "F";
    case Parameter::SLID_NOTEN + 4: return "G";
    case Parameter::SLID_BEWERT: return "Bewertung";
    case Parameter::SLID_IN_KANAL: return "MidiInKanal";
    case Parameter::SLID_NOTE_A: return "A";
    default: return nullptr;
    }
}

void ZeigeAmpel(int status) {
    auto* ampel = dynamic_cast<platform::PicturePanel*>(Parameter::Panel[Parameter::PAN_AMPEL]);
    // A missing panel or a status outside the picture table leaves the lamp as it is.
    if (!ampel || status < 0 || status >= AmpelBilderAnzahl) return;
    ampel->setPicture(AmpelBilder[status]);
}
