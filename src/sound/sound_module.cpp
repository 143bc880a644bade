/*
 * Puts the sound queue, the sample slots and their bounds, both MIDI clients and their states, and
 * the message list back into their start-up values, once per program run.
 */
#include "sound/sound_module.h"

#include "sound/messages.h"
#include "sound/midi.h"
#include "sound/sound_queue.h"
#include "sound/test_tunes.h"

void SoundModulInit() {
    // This function-local flag lets only the first call through, so a later call cannot drop
    // clients or queued sounds.
    static bool done = false;
    if (done) return;
    done = true;

    SoundTyp::SoundListe.clear();
    SoundTyp::StartZeit = 0;
    SoundTyp::AudioViaMidi = 0;
    SoundTyp::zqAudio = {};
    SoundTyp::SoundNrOffset = 0;
    SoundTyp::SoundRamStart = 0;
    SoundTyp::DrumNrOffset = 0;
    SoundTyp::DrumRamStart = 0;
    SoundTyp::DrumRamEnd = 0;

    // Frees both clients without calling closePort, and both sides go back to state 0 (no client).
    MIDI::MidiOut.reset();
    MIDI::MidiIn.reset();
    MIDI::OutStarted = MIDI::KEIN_CLIENT;
    MIDI::InStarted = MIDI::KEIN_CLIENT;
    MIDI::InMessages.clear();

    TMessage::Stapel.clear();
    TMusiker::MidiOutKanal = 1;
}
