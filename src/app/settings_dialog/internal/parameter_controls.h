#pragma once
// Inside the settings dialog (parameter_*.cpp only): the controls by kind and the setting each
// slider shows.
#include <string>

#include "platform/gadgets/check_box.h"

// Parameter::Button[index] as a check or radio box; null when that entry is none.
platform::CheckBox* ParameterCheckBox(int index);
// The key in section "MIDI" that the slider of this index shows and writes; null for none.
const char* ParameterSliderKey(int index);
// Shows the traffic light of the state (0 red, 1 yellow, 2 green) in PAN_AMPEL.
void ZeigeAmpel(int status);
