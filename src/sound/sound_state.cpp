/*
 * Empties the queue, the start time, the output choice, both message lists and the drum rows; the
 * samples and the MIDI port states are left as they are.
 */
#include "sound/sound_state.h"

#include "platform/events/clock.h"
#include "sound/messages.h"
#include "sound/midi.h"
#include "sound/samples.h"
#include "sound/sound_queue.h"

void ResetSoundState() {
    SoundTyp::SoundListe.clear();
    SoundTyp::StartZeit = 0;
    SoundTyp::AudioViaMidi = 0;
    // Puts back the real clock that a test may have replaced.
    SoundUhr = platform::millisecs;
    TMessage::Stapel.clear();
    MIDI::InMessages.clear();
    DrumInstrumente = kStandardDrums;
}
