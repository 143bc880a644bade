/*
 * Reads the "MIDI" section of the settings file into Practice and the sound queue's MIDI-output
 * flag. The setters below change one value for the current run only.
 */
#include "practice/midi_settings.h"

#include "settings/ini_store.h"
#include "sound/sound_queue.h"


void LeseMidiParameter() {
    auto wert = [](const char* key) { return IniClass::Value("", "MIDI", key); };
    Practice.MetronomVolume = wert("MetronomVolume");
    Practice.MetronomTon1 = wert("Metronom1");
    Practice.MetronomTon2 = wert("Metronom2");
    Practice.MidiKanal = wert("MidiKanal");
    SoundTyp::SetzeAudioViaMidi(wert("SignalOut"));
    Practice.Latenz = wert("msec");
    Practice.TastaturTonAn = wert("TastaturTonAn");
    // The loop writes only indices 0 to 5 of TonTabelle, so the higher entries keep the values
    // they already had.
    const char* const linien[6] = {"C", "D", "E", "F", "G", "A"};
    for (int i = 0; i < 6; ++i) Practice.TonTabelle[i] = wert(linien[i]);
}

void SetzeMetronomVolume(int volume) { Practice.MetronomVolume = volume; }

void SetzeLatenz(int ms) { Practice.Latenz = ms; }

void SetzeTastaturTon(int an) { Practice.TastaturTonAn = an; }
