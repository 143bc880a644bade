// The MIDI input test of the settings dialog: a traffic light that turns yellow at the first
// message of any kind and green at the first note-on, and stays so until the input page is shown
// again, an input source is chosen or a new input port.
#include "app/settings_dialog/parameter.h"
#include "app/settings_dialog/internal/parameter_controls.h"
#include "sound/midi.h"

namespace {
constexpr int kNoteOn = 9;
}

void Parameter::MeldeMidiMessage() {
    if (MIDI::IsAnyMessage() == 0) return;
    if (AmpelStatus == 0) AmpelStatus = 1;
    // A note-on counts whatever its velocity.
    const auto message = MIDI::GetNextMessage(0);
    if (message && message->Typ == kNoteOn) AmpelStatus = 2;
    ZeigeAmpel(AmpelStatus);
}
