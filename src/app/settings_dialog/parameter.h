#pragma once
// The settings dialog: three pages (general settings, MIDI input, MIDI output and tones) switched
// by a small toolbar. Every change is written to the settings file at once; there is no cancel.
// Built once at start-up, hidden; the main window shows it and disables itself, and its OK button
// or close box hides it and enables the main window again.
#include <functional>
#include <string>
#include <vector>

#include "platform/gadgets/combo_box.h"
#include "platform/events/events.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/panel.h"
#include "platform/gadgets/picture_panel.h"
#include "platform/gadgets/slider.h"
#include "platform/gadgets/toolbar.h"
#include "platform/gadgets/window.h"
#include "platform/program/owned.h"

struct Parameter {
    // Pages (shown by toolbar item of the same number) and the group boxes on them.
    static constexpr int PAN_ALLG = 0;       // page: general settings
    static constexpr int PAN_MIDI_IN = 2;    // page: MIDI input
    static constexpr int PAN_MIDI_OUT = 3;   // page: MIDI output and tones
    static constexpr int PAN_AMPEL = 8;      // picture panel: the traffic light, in PAN_EMPFANG
    static constexpr int PAN_EMPFANG = 9;    // "Input test", on PAN_MIDI_IN
    static constexpr int PAN_TON = 10;       // "Tone Midi-Out", on PAN_MIDI_OUT
    static constexpr int PAN_METRO = 11;     // "Metronome Midi-Out", on PAN_MIDI_OUT
    static constexpr int PAN_BEISP = 12;     // "Example" (metronome presets), in PAN_METRO
    static constexpr int PAN_ALLG2 = 13;     // "General", on PAN_ALLG
    static constexpr int PAN_ZAHL = 15;      // "Way to count", on PAN_ALLG
    static constexpr int PAN_SOURCE = 16;    // "Input Source", on PAN_MIDI_IN

    // Buttons: push buttons (platform::Button), check and radio boxes (platform::CheckBox).
    static constexpr int BUT_OK = 0;
    static constexpr int BUT_TONAN = 3;      // check: "TastaturTonAn"
    static constexpr int BUT_MITSCHL = 4;    // check: "MitDrums"
    static constexpr int BUT_TESTTON = 5;    // plays the test scale
    static constexpr int BUT_TESTMETRO = 6;  // plays the test clicks
    static constexpr int BUT_WIE_MET = 7;    // metronome presets (radio push buttons)
    static constexpr int BUT_WIE_KLN = 8;
    static constexpr int BUT_WIE_SCH = 9;
    static constexpr int BUT_MODERN = 11;    // radio: "ZaehlArt" 1
    static constexpr int BUT_KLASS = 12;     // radio: "ZaehlArt" 0
    static constexpr int BUT_LAENGE = 13;    // check: "NotenLang"
    static constexpr int BUT_IN_AUDIO = 18;  // radio: "SignalIn" 2
    static constexpr int BUT_IN_MIDI = 19;   // radio: "SignalIn" 1
    static constexpr int BUT_IN_TASTE = 20;  // radio: "SignalIn" 0
    static constexpr int BUT_OUT_MIDI = 21;  // radio: "SignalOut" 1
    static constexpr int BUT_OUT_AUDIO = 22; // radio: "SignalOut" 0
    static constexpr int BUT_SPRACHE = 23;   // the next language

    static constexpr int COMB_MIDI_OUT = 0;  // "MidiOutDevice"
    static constexpr int COMB_AUDIO_OUT = 1; // "AudioOutDevice"
    static constexpr int COMB_MIDI_IN = 2;   // "MidiInDevice"
    static constexpr int COMB_AUDIO_IN = 3;  // "AudioInDevice"

    // Sliders; each has its caption (SliderCaption) and value label (TextField) at its index.
    static constexpr int SLID_METRO_VOL = 0;  // "MetronomVolume"
    static constexpr int SLID_METRO_1 = 1;    // "Metronom1"
    static constexpr int SLID_METRO_2 = 2;    // "Metronom2"
    static constexpr int SLID_TON_KAN = 3;    // "MidiKanal"
    static constexpr int SLID_NOTEN = 4;      // 4..8: the tones "C" to "G"
    static constexpr int SLID_BEWERT = 9;     // "Bewertung"
    static constexpr int SLID_IN_KANAL = 10;  // "MidiInKanal"
    static constexpr int SLID_NOTE_A = 11;    // the tone "A"

    static constexpr int LABEL_KEIN = 0;      // beside the red lamp
    static constexpr int LABEL_AKTIV = 1;     // beside the yellow lamp
    static constexpr int LABEL_NOTEDA = 2;    // beside the green lamp

    static Owned<"app", platform::Window*> Window;
    static Owned<"app", platform::ToolBar*> ToolBar;
    static Owned<"app", platform::Panel*> Panel[30];
    static Owned<"app", platform::Slider*> Slider[30];
    static Owned<"app", platform::Label*> SliderCaption[30];
    static Owned<"app", platform::Label*> TextField[30];
    static Owned<"app", platform::Gadget*> Button[30];
    static Owned<"app", platform::ComboBox*> ComboBox[10];
    static Owned<"app", platform::Label*> Label[30];

    // The MIDI input test light: 0 no contact (red), 1 MIDI active (yellow), 2 note received
    // (green); shown with AmpelBilder (app/graphics/pictures.h).
    static Owned<"app", int> AmpelStatus;

    // Builds the window and all controls, fills them from the settings (Form_Setup) and shows the
    // general page. Called once at start-up, after the main window; the dialog stays hidden.
    static void FormLoad();
    // Sets every control from the settings and fills the device lists; creates the MIDI clients.
    static void Form_Setup();
    // An element action of the dialog (the dispatcher routes every one of this window here).
    static void Event(platform::Event* event);
    // A slider with its caption and value label under one index: style 0 a stepper with its
    // caption on its left, any other style a track bar with its caption below.
    static void CreateMySlider(int index, const std::string& caption, int x, int y, platform::Gadget* parent,
                               int minimum, int maximum, int value, int style);
    // A metronome preset: writes both notes and shows them.
    static void SetzeMetronomWie(int note1, int note2);
    // Shows one received MIDI message on the traffic light; the per-tick work calls it after each
    // MIDI poll while the dialog is the active window.
    static void MeldeMidiMessage();
};

// Selects the first item whose text equals the text exactly and returns its index. An empty combo
// box is disabled and -1 returned; without a match the selection stays and -1 is returned.
int SelectComboText(platform::ComboBox* combo, const std::string& text);

// The names the audio output list offers: the drivers in the platform's order up to the first
// empty name or "NULL", without the names that contain "OpenAL". driverName(i) gives driver i.
std::vector<std::string> AudioTreiberListe(const std::function<std::string(int)>& driverName);
