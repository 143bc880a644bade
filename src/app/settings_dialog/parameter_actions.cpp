// Parameter.Event: what the settings dialog's controls do. Each change is written to the settings
// file at once; some also act at once (sound output, audio driver, language, test tunes).
#include <string>

#include "app/graphics/load_graphics.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/settings_dialog/parameter.h"
#include "app/settings_dialog/internal/parameter_controls.h"
#include "core/run_state.h"
#include "platform/language/localization.h"
#include "settings/ini_store.h"
#include "sound/midi.h"
#include "sound/samples.h"
#include "sound/sound_queue.h"
#include "sound/test_tunes.h"

namespace {

void schreibe(const char* key, const std::string& value) { IniClass::Schreiben("", "MIDI", key, value); }

template <class T, size_t N>
int indexVon(T* const (&tabelle)[N], const platform::Gadget* gadget) {
    for (size_t i = 0; i < N; ++i)
        if (tabelle[i] && tabelle[i] == gadget) return int(i);
    return -1;
}

// Toolbar item n shows page n; the MIDI input page switches the input test on, any other page
// switches it off and drops what was received.
void zeigeSeite(int seite) {
    using P = Parameter;
    if (seite != P::PAN_ALLG && seite != P::PAN_MIDI_IN && seite != P::PAN_MIDI_OUT) return;
    for (int s : {P::PAN_ALLG, P::PAN_MIDI_IN, P::PAN_MIDI_OUT}) {
        P::Panel[s]->hide();
        if (P::ToolBar) P::ToolBar->releaseItem(s);
    }
    P::Panel[seite]->show();
    if (P::ToolBar) P::ToolBar->pressItem(seite);  // the toolbar shows which page is open
    if (seite == P::PAN_MIDI_IN) {
        Lauf.SetzeSignalIn(1);
        P::AmpelStatus = 0;
        ZeigeAmpel(0);
    } else {
        Lauf.SetzeSignalIn(0);
        MIDI::ResetEingang();
    }
}

void naechsteSprache() {
    AktSprache = (AktSprache + 1) % 3;
    platform::setCurrentLanguage(&Sprachen[AktSprache]);
    IniClass::Schreiben("", "Allgemein", "Sprache", std::to_string(AktSprache));
    if (Mdi::Window) Mdi::Window->updateMenu();
}

void knopf(int index, int zustand) {
    using P = Parameter;
    switch (index) {
    case P::BUT_OK:
        if (Mdi::Window) Mdi::Window->enable();
        P::Window->hide();
        break;
    case P::BUT_LAENGE:
        schreibe("NotenLang", zustand ? "1" : "0");
        break;
    case P::BUT_TONAN:
        schreibe("TastaturTonAn", zustand ? "1" : "0");
        break;
    case P::BUT_MITSCHL:
        schreibe("MitDrums", zustand ? "1" : "0");
        break;
    case P::BUT_KLASS:
        schreibe("ZaehlArt", "0");
        break;
    case P::BUT_MODERN:
        schreibe("ZaehlArt", "1");
        break;
    case P::BUT_WIE_MET:
        P::SetzeMetronomWie(81, 75);  // Open Triangle, Claves
        break;
    case P::BUT_WIE_KLN:
        P::SetzeMetronomWie(67, 75);  // High Agogo, Claves
        break;
    case P::BUT_WIE_SCH:
        P::SetzeMetronomWie(36, 42);  // Bass Drum 1, Closed Hi-hat
        break;
    case P::BUT_TESTMETRO:
        TMusiker::PlayMetronom(IniClass::Value("", "MIDI", "Metronom1"), IniClass::Value("", "MIDI", "Metronom2"));
        break;
    case P::BUT_TESTTON:
        SoundTyp::SetzeStartZeit(0);
        TMusiker::PlayTonleiter();
        break;
    case P::BUT_OUT_AUDIO:
        schreibe("SignalOut", "0");
        MIDI::AllNotesOff();
        SoundTyp::SetzeAudioViaMidi(0);
        break;
    case P::BUT_OUT_MIDI:
        schreibe("SignalOut", "1");
        SoundTyp::SetzeAudioViaMidi(1);
        break;
    case P::BUT_IN_TASTE:
        schreibe("SignalIn", "0");
        break;
    case P::BUT_IN_MIDI:
        schreibe("SignalIn", "1");
        P::AmpelStatus = 0;
        break;
    case P::BUT_IN_AUDIO:
        schreibe("SignalIn", "2");
        P::AmpelStatus = 0;
        break;
    case P::BUT_SPRACHE:
        naechsteSprache();
        break;
    default:
        break;
    }
}

void regler(int index, int wert) {
    const char* key = ParameterSliderKey(index);
    if (!key) return;
    if (Parameter::TextField[index]) Parameter::TextField[index]->setText(std::to_string(wert));
    schreibe(key, std::to_string(wert));
}

void auswahl(int index, int item) {
    using P = Parameter;
    if (item < 0) return;
    const std::string name = P::ComboBox[index]->itemText(item);
    switch (index) {
    case P::COMB_MIDI_OUT:
        // Takes effect when the output port is opened next.
        schreibe("MidiOutDevice", name);
        break;
    case P::COMB_AUDIO_OUT:
        schreibe("AudioOutDevice", name);
        LoadAudio();
        break;
    case P::COMB_AUDIO_IN:
        schreibe("AudioInDevice", name);
        LoadAudio();
        break;
    case P::COMB_MIDI_IN:
        // The chosen port is the one listened to from now on: the input test starts over on it
        // (red until it hears something), and the next run takes its taps from it.
        schreibe("MidiInDevice", name);
        MIDI::InWechseln(name);
        P::AmpelStatus = 0;
        ZeigeAmpel(0);
        break;
    default:
        break;
    }
}

}  // namespace

void Parameter::Event(platform::Event* event) {
    if (!event || !event->source) return;
    platform::Gadget* quelle = event->source;
    if (quelle == ToolBar) {
        zeigeSeite(event->data);
        return;
    }
    switch (quelle->kind()) {
    case platform::GadgetKind::Button:
        if (const int i = indexVon(Button, quelle); i >= 0) knopf(i, event->data);
        break;
    case platform::GadgetKind::Slider:
        if (const int i = indexVon(Slider, quelle); i >= 0) regler(i, event->data);
        break;
    case platform::GadgetKind::ComboBox:
        if (const int i = indexVon(ComboBox, quelle); i >= 0) auswahl(i, event->data);
        break;
    default:
        break;
    }
}

void Parameter::SetzeMetronomWie(int note1, int note2) {
    IniClass::Schreiben("", "MIDI", "Metronom1", std::to_string(note1));
    IniClass::Schreiben("", "MIDI", "Metronom2", std::to_string(note2));
    const int indizes[2] = {SLID_METRO_1, SLID_METRO_2};
    const int noten[2] = {note1, note2};
    for (int k = 0; k < 2; ++k) {
        if (Slider[indizes[k]]) Slider[indizes[k]]->setValue(noten[k]);
        if (TextField[indizes[k]]) TextField[indizes[k]]->setText(std::to_string(noten[k]));
    }
}
