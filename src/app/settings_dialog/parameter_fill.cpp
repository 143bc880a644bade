// Parameter.Form_Setup: the settings dialog's controls set from the settings file, and the lists
// of MIDI ports and audio drivers.
#include <string>
#include <vector>

#include "app/settings_dialog/parameter.h"
#include "app/settings_dialog/internal/parameter_controls.h"
#include "platform/audio/audio.h"
#include "platform/midi/midi_port.h"
#include "settings/ini_store.h"
#include "sound/midi.h"

namespace {

int wert(const char* key) { return IniClass::Value("", "MIDI", key); }
std::string text(const char* key) { return IniClass::Lesen("", "MIDI", key); }

void setze(int button, bool an) {
    if (platform::CheckBox* box = ParameterCheckBox(button)) box->setChecked(an);
}

bool gewaehlt(int button) {
    platform::CheckBox* box = ParameterCheckBox(button);
    return box && box->isChecked();
}

void schalterSetzen() {
    using P = Parameter;
    setze(P::BUT_LAENGE, wert("NotenLang") == 1);
    setze(wert("ZaehlArt") == 1 ? P::BUT_MODERN : P::BUT_KLASS, true);
    setze(wert("SignalOut") == 1 ? P::BUT_OUT_MIDI : P::BUT_OUT_AUDIO, true);
    // Any value but 0, 1 and 2 chooses no input source.
    const int signalIn = wert("SignalIn");
    setze(P::BUT_IN_TASTE, signalIn == 0);
    setze(P::BUT_IN_MIDI, signalIn == 1);
    setze(P::BUT_IN_AUDIO, signalIn == 2);
    setze(P::BUT_TONAN, wert("TastaturTonAn") != 0);
    setze(P::BUT_MITSCHL, wert("MitDrums") != 0);
}

void reglerSetzen() {
    for (int index = 0; index < 30; ++index) {
        const char* key = ParameterSliderKey(index);
        if (!key || !Parameter::Slider[index]) continue;
        const int v = wert(key);
        Parameter::Slider[index]->setValue(v);
        // The valuation shows its unit here only; a moved slider shows the bare number.
        const std::string shown = std::to_string(v) + (index == Parameter::SLID_BEWERT ? "%" : "");
        if (Parameter::TextField[index]) Parameter::TextField[index]->setText(shown);
    }
}

// At most eleven ports; the list ends at the first empty name.
void portListe(platform::ComboBox* combo, std::string (*name)(int)) {
    combo->clear();
    combo->enable();
    for (int i = 0; i <= 10; ++i) {
        const std::string port = name(i);
        if (port.empty()) break;
        combo->addItem(port);
    }
}

// Selects the port that the stored name means, found by its device name as the port is opened.
void portWaehlen(platform::ComboBox* combo, const std::string& gespeichert) {
    std::vector<std::string> ports;
    for (int i = 0; i < combo->itemCount(); ++i) ports.push_back(combo->itemText(i));
    const int port = platform::findMidiPort(ports, gespeichert);
    SelectComboText(combo, port >= 0 ? ports[size_t(port)] : gespeichert);
}

}  // namespace

int SelectComboText(platform::ComboBox* combo, const std::string& text) {
    if (!combo) return -1;
    if (combo->itemCount() == 0) {
        combo->disable();
        return -1;
    }
    for (int i = 0; i < combo->itemCount(); ++i) {
        if (combo->itemText(i) == text) {
            combo->select(i);
            return i;
        }
    }
    return -1;
}

std::vector<std::string> AudioTreiberListe(const std::function<std::string(int)>& driverName) {
    std::vector<std::string> namen;
    for (int i = 0;; ++i) {
        const std::string name = driverName(i);
        if (name.empty() || name == "NULL") break;
        if (name.find("OpenAL") != std::string::npos) continue;
        namen.push_back(name);
    }
    return namen;
}

void Parameter::Form_Setup() {
    if (!Window) return;  // nothing built yet
    schalterSetzen();
    reglerSetzen();

    MIDI::StartUp();

    // MIDI output: without a port the tones go to the samples.
    platform::ComboBox* midiOut = ComboBox[COMB_MIDI_OUT];
    portListe(midiOut, MIDI::ListOutDevices);
    portWaehlen(midiOut, text("MidiOutDevice"));
    ParameterCheckBox(BUT_OUT_MIDI)->enable();
    if (gewaehlt(BUT_OUT_MIDI) && midiOut->itemCount() == 0) {
        setze(BUT_OUT_AUDIO, true);
        ParameterCheckBox(BUT_OUT_MIDI)->disable();
        IniClass::Schreiben("", "MIDI", "SignalOut", "0");
    }

    platform::ComboBox* audioOut = ComboBox[COMB_AUDIO_OUT];
    audioOut->clear();
    audioOut->enable();
    for (const std::string& name : AudioTreiberListe(platform::audioDriverName)) audioOut->addItem(name);
    SelectComboText(audioOut, text("AudioOutDevice"));

    // MIDI input: without a port the taps come from the keyboard.
    platform::ComboBox* midiIn = ComboBox[COMB_MIDI_IN];
    portListe(midiIn, MIDI::ListInDevices);
    portWaehlen(midiIn, text("MidiInDevice"));
    ParameterCheckBox(BUT_IN_MIDI)->enable();
    if (midiIn->itemCount() == 0) {
        ParameterCheckBox(BUT_IN_MIDI)->disable();
        if (gewaehlt(BUT_IN_MIDI)) {
            setze(BUT_IN_TASTE, true);
            IniClass::Schreiben("", "MIDI", "SignalIn", "0");
        }
    }

    // The audio input offers the stored name alone.
    platform::ComboBox* audioIn = ComboBox[COMB_AUDIO_IN];
    audioIn->clear();
    audioIn->enable();
    audioIn->addItem(text("AudioInDevice"));
    SelectComboText(audioIn, text("AudioInDevice"));
}
