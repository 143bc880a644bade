/*
 * Both tunes empty SoundTyp::StartZeit and then queue their notes with SoundTyp::AddSound at
 * absolute times read from SoundUhr, the first one 100 ms ahead of now.
 */
#include "sound/test_tunes.h"

#include "sound/midi.h"
#include "sound/sound_queue.h"

int TMusiker::MidiOutKanal = 1;

int TMusiker::PlayTonleiter() {
    static constexpr int kIntervals[6] = {0, 2, 4, 7, 9, 12};
    SoundTyp::StartZeit = 0;
    for (int i = 0; i < 6; ++i)
        SoundTyp::AddSound(SoundUhr() + 100 + 300 * i, 48 + kIntervals[i], MidiOutKanal, 80, 250, 0);
    return 0;
}

int TMusiker::PlayMetronom(int note1, int note2) {
    SoundTyp::StartZeit = 0;
    for (int i = 0; i < 8; ++i) {
        int note = i % 4 == 0 ? note1 : note2;
        // Clicks come 600 ms apart, and only clicks 0 and 4, the first of each bar, take note1.
        SoundTyp::AddSound(SoundUhr() + 100 + 600 * i, note, MIDI::DRUM_CHANNEL, 80, 150, 0);
    }
    return 0;
}
