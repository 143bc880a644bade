#include "sound/sound_queue.h"

#include <cmath>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/events/clock.h"
#include "sound/messages.h"
#include "sound/midi.h"

std::list<SoundTyp> SoundTyp::SoundListe;
int64_t SoundTyp::StartZeit = 0;
int SoundTyp::AudioViaMidi = 0;
std::array<platform::Sound, 99> SoundTyp::zqAudio;
int SoundTyp::SoundNrOffset = 0;
int SoundTyp::SoundRamStart = 0;
int SoundTyp::DrumNrOffset = 0;
int SoundTyp::DrumRamStart = 0;
int SoundTyp::DrumRamEnd = 0;

int64_t (*SoundUhr)() = platform::millisecs;

void SoundTyp::SetzeStartZeit(int64_t start) { StartZeit = start; }
void SoundTyp::SetzeAudioViaMidi(int wert) { AudioViaMidi = wert; }

namespace {

constexpr int kFadeSteps = 21;

// Bumped by every reset: a walk of the queue that sees it change starts again from the front,
// since the list it was walking has been cut.
unsigned resetCount = 0;
bool checking = false;

// Clock time of the event on the microsecond clock, for sample-exact placement by the mixer.
int64_t dueMicros(const SoundTyp& event) { return (SoundTyp::StartZeit + event.Zeit) * 1000; }

// Time of a fade step: the single-precision sum of the first step's time and the step's offset,
// truncated. Times from 2^24 ms on (clock times of the test tunes, runs of hours) are beyond a
// float's whole numbers; there the sum is taken in double precision.
int64_t fadeStepTime(int64_t firstStep, float offset) {
    constexpr int64_t kFloatExact = int64_t(1) << 24;
    if (firstStep > -kFloatExact && firstStep < kFloatExact) return int64_t(float(firstStep) + offset);
    return int64_t(double(firstStep) + double(offset));
}

}  // namespace

int SoundTyp::AddSound(int64_t zeit, int ton, int kanal, int volume, int lang, int message,
                       platform::AudioChannel channel, float vol2) {
    SoundTyp event;
    event.Zeit = zeit;
    event.Ton = ton;
    event.Volume = volume;
    event.Kanal = kanal;
    event.Lang = lang;
    event.Message = message;
    event.Channel = channel;
    event.Vol2 = vol2;
    SoundListe.push_back(event);
    return 0;
}

void SoundTyp::CheckListe() {
    // A message box opened while an event plays runs timer ticks nested inside this walk; they
    // leave the queue to this walk.
    if (checking || SoundListe.empty()) return;
    checking = true;
    unsigned seenResets = resetCount;
    for (auto it = SoundListe.begin(); it != SoundListe.end();) {
        const int64_t jetzt = SoundUhr();
        if (StartZeit + it->Zeit < jetzt) {
            SoundTyp event = *it;
            it = SoundListe.erase(it);
            // Events the played one appends (its end, its fade steps) are walked too.
            const bool wasLast = it == SoundListe.end();
            const auto lastLeft = SoundListe.empty() ? SoundListe.end() : std::prev(SoundListe.end());
            event.WorkOne();
            if (resetCount != seenResets) {
                seenResets = resetCount;
                it = SoundListe.begin();
            } else if (wasLast) {
                it = lastLeft == SoundListe.end() ? SoundListe.begin() : std::next(lastLeft);
            }
        } else {
            if (AudioViaMidi != 1 && it->Ton > 0 && it->Volume > 0 && !it->Vorbereitet &&
                StartZeit + it->Zeit - jetzt < kVorlaufMs) {
                it->starteSample();
                it->Vorbereitet = true;
            }
            ++it;
        }
    }
    checking = false;
}

void SoundTyp::WorkOne() {
    if (Ton > 0) {
        if (AudioViaMidi == 1) {
            if (Vorbereitet) {  // the output changed to MIDI since the sample went to the mixer
                platform::cancelChannel(Channel);
                Channel = platform::NoChannel;
                Vorbereitet = false;
            }
            MIDI::SendNote(Kanal, Ton, Volume);
            if (Lang > 0) AddSound(Zeit + Lang, Ton, Kanal, 0, 0, 0, platform::NoChannel, 1.0f);
        } else {
            SpielKlang();
            if (Lang > 0) {
                const float stepMs = float(Lang) * (1.0f / 60.0f);
                const int64_t firstStep = Zeit + 2 * (Lang / 3);
                const float startVolume = float(Volume) / 127.0f;
                for (int i = 0; i < kFadeSteps; ++i) {
                    AddSound(fadeStepTime(firstStep, float(i) * stepMs), Ton, Kanal, 0, 0, 0, Channel,
                             float(std::pow(0.9, i) * double(startVolume)));
                }
            }
        }
    }
    if (Message > 0) TMessage::Send(Message);
}

void SoundTyp::SpielKlang() {
    if (Volume > 0) {
        if (!Vorbereitet) starteSample();
    } else if (Channel != platform::NoChannel) {
        platform::setChannelVolume(Channel, Vol2, dueMicros(*this));
    }
}

void SoundTyp::starteSample() {
    int slot;
    if (Kanal == MIDI::DRUM_CHANNEL) {
        slot = Ton - DrumNrOffset;
        if (slot > DrumRamEnd) slot = DrumRamEnd;
        if (slot < DrumRamStart) slot = DrumRamStart;
    } else {
        slot = Ton - SoundNrOffset;
        if (slot > DrumRamStart - 1) slot = DrumRamStart - 1;
        if (slot < SoundRamStart) slot = SoundRamStart;
    }
    if (slot < 0 || slot >= int(zqAudio.size())) return;
    const int64_t due = dueMicros(*this);
    Channel = platform::playSound(zqAudio[size_t(slot)], due, true);
    platform::setChannelVolume(Channel, float(Volume) / 127.0f, due);
    platform::setChannelPaused(Channel, false, due);
}

void SoundTyp::ResetListe(int64_t start, int all) {
    const int64_t oldStart = StartZeit;
    std::vector<SoundTyp> silenced;
    for (auto it = SoundListe.begin(); it != SoundListe.end();) {
        // What may stay: the end of a sound that already plays (a MIDI note-off, a fade step).
        const bool ending = it->Lang <= 0 && it->Volume <= 0 && it->Message <= 0;
        if (all != 1 && ending) {
            it->Zeit += oldStart - start;  // same clock time on the new start
            ++it;
            continue;
        }
        if (ending && it->Ton > 0) silenced.push_back(*it);
        if (it->Vorbereitet) platform::cancelChannel(it->Channel);
        it = SoundListe.erase(it);
    }
    StartZeit = start;
    TMessage::Stapel.clear();
    ++resetCount;
    // A note that sounds on the MIDI output must not hang when its note-off goes. Sent after the
    // queue is done with, since opening the port may show a message box.
    if (AudioViaMidi == 1)
        for (const SoundTyp& event : silenced) MIDI::SendNote(event.Kanal, event.Ton, 0);
}
