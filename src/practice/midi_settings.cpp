#include "practice/midi_settings.h"

#include "settings/ini_store.h"
#include "sound/sound_queue.h"

int MetronomVolume = 0;
int MetronomTon1 = 0;
int MetronomTon2 = 0;
int MidiKanal = 0;
int Latenz = 0;
int TastaturTonAn = 0;
int TonTabelle[9] = {};

void LeseMidiParameter() {
    auto wert = [](const char* key) { return IniClass::Value("", "MIDI", key); };
    MetronomVolume = wert("MetronomVolume");
    MetronomTon1 = wert("Metronom1");
    MetronomTon2 = wert("Metronom2");
    MidiKanal = wert("MidiKanal");
    SoundTyp::AudioViaMidiSetzen(wert("SignalOut"));
    Latenz = wert("msec");
    TastaturTonAn = wert("TastaturTonAn");
    const char* const linien[6] = {"C", "D", "E", "F", "G", "A"};
    for (int i = 0; i < 6; ++i) TonTabelle[i] = wert(linien[i]);
}
