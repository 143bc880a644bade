#pragma once
// The sound queue: timed events (clicks, drum hits, tones, echoes, test tunes) kept in the order
// they were added. At every timer tick CheckListe plays each event whose time has come, through
// the MIDI output or through the samples, and removes it.
#include <array>
#include <cstdint>
#include <list>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_sample.h"
#include "platform/program/owned.h"

struct SoundTyp {
    int64_t Zeit = 0; // due time, ms after StartZeit (the test tunes use clock times)
    int Ton = 0;      // MIDI note; 0 or less sounds nothing and only posts Message
    int Volume = 0;   // velocity 0..127; 0 = note-off (MIDI) or fade step (samples)
    int Kanal = 0;    // MIDI channel 1..16; 10 also selects the drum samples
    int Lang = 0;     // length in ms; above 0 the event queues its own end when played
    int Message = 0;  // internal message posted when played; 0 = none
    platform::AudioChannel Channel = platform::NoChannel;  // channel of the sample that sounds
    float Vol2 = 0;   // channel volume set by a fade step
    // The sample output hands a sound to the mixer shortly before it is due (kVorlaufMs), so that
    // a late timer tick or a busy main thread cannot delay it; playing the event then only keeps
    // the channel. An event that goes before it is played takes its sound back.
    bool Vorbereitet = false;

    // Plays this event: the note or sample, its end, its message.
    void WorkOne();
    // Sample output: starts the sample, or applies the fade step.
    void SpielKlang();
    // Chooses the sample by channel and note and starts it on a new channel at the event's time.
    void starteSample();

    static Owned<"sound", std::list<SoundTyp>> SoundListe;
    // The queue's start time on the millisecond clock.
    static Owned<"sound", int64_t> StartZeit;
    static void SetzeStartZeit(int64_t start);
    // 1: events sound through the MIDI output; anything else: through the samples.
    static Owned<"sound", int> AudioViaMidi;
    static void SetzeAudioViaMidi(int wert);

    // Sample slots, filled by LoadAudio: 0..34 piano, 35..83 drums.
    static Owned<"sound", std::array<platform::Sound, 99>> zqAudio;
    static Owned<"sound", int> SoundNrOffset;
    static Owned<"sound", int> SoundRamStart;
    static Owned<"sound", int> DrumNrOffset;
    static Owned<"sound", int> DrumRamStart;
    static Owned<"sound", int> DrumRamEnd;

    // How long before its time a sample's start goes to the mixer.
    static constexpr int kVorlaufMs = 60;

    // Note the argument order: the channel comes before the velocity. Returns 0.
    static int AddSound(int64_t zeit, int ton, int kanal, int volume, int lang, int message,
                        platform::AudioChannel channel = platform::NoChannel, float vol2 = 1.0f);
    // Plays and removes every due event; called once per timer tick.
    static void CheckListe();
    // Removes queued events and sets the start time. all = 1 empties the queue. Otherwise the
    // tones with a length go, and so does everything else of the old schedule that would still
    // sound or post a message; only the endings of sounds already playing (MIDI note-offs, fade
    // steps) stay, at their old clock times. Waiting internal messages are dropped in both cases.
    static void ResetListe(int64_t start, int all);
};

// The millisecond clock the queue and the run read (platform::millisecs). Test seam: tests put a
// clock of their own in its place, to move time as a case needs.
extern Owned<"sound", int64_t (*)()> SoundUhr;
