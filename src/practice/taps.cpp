// Key taps and MIDI taps: their staff, their echo tone and their time in the bar.
#include "practice/taps.h"

#include <algorithm>

#include "core/run_state.h"
#include "core/time_base.h"
#include "practice/midi_settings.h"
#include "practice/tap_marks.h"
#include "sound/midi.h"
#include "sound/sound_queue.h"


namespace {

struct TastenBelegung {
    int code;  // staff code
    int ton;   // MIDI note of the echo
};

// Keys 1 to 5 tap the lower staff of a two-staff bar (left hand, an octave lower); every other key
// taps the upper staff.
TastenBelegung belegungVon(int key) {
    if (key >= 49 && key <= 53) return {ZeitBasis.ZweiSysteme + 1, Practice.TonTabelle[key - 49] - 12};
    if (key == 54) return {0, Practice.TonTabelle[0]};
    if (key >= 55 && key <= 58) return {ZeitBasis.ZweiSysteme, Practice.TonTabelle[key - 54]};
    if (key == 48) return {0, Practice.TonTabelle[4]};
    return {0, 77};
}

void alleLoslassen() {
    for (int& gedrueckt : Practice.TastenGedrueckt) gedrueckt = 0;
}

void schuss(int64_t uhrMs, int code) {
    const std::optional<TaktZeit> t = ZeitImTakt(uhrMs);
    if (!t) return;
    SchussTyp::AddSchuss(t->ms, code, t->taktBeginn);
    if (Lauf.JustierModus != 1) SchussTyp::VergesseneFinden(t->ms, code);
}

}  // namespace

std::optional<TaktZeit> ZeitImTakt(int64_t uhrMs) {
    if (ZeitBasis.MsProTakt <= 0) return std::nullopt;
    TaktZeit t;
    t.ms = int((uhrMs - SoundTyp::StartZeit) % ZeitBasis.MsProTakt);
    t.taktBeginn = uhrMs - t.ms;
    return t;
}

int64_t MillisekundenVon(int64_t mikrosekunden) {
    const int64_t halb = mikrosekunden < 0 ? -500 : 500;
    return (mikrosekunden + halb) / 1000;
}

void TastenSchuss(int key, int down, int64_t uhrMs) {
    if (down != 1) {
        alleLoslassen();
        return;
    }
    TastenBelegung b = belegungVon(key);
    b.code = std::clamp(b.code, 0, 2);
    Practice.TastenGedrueckt[b.code] = 1;
    schuss(uhrMs, b.code);
    if (Practice.TastaturTonAn == 1) SoundTyp::AddSound(0, b.ton, Practice.MidiKanal, 120, 0, 0);
}

void MidiSchussVerarbeiten() {
    const std::optional<MidiMessageTyp> message = MIDI::GetNextMessage(0);
    if (!message) return;
    const int code = std::clamp(ZeitBasis.ZweiSysteme + (message->Note < 58 ? 1 : 0), 0, 2);
    int velocity = 0;
    if (message->Typ == 9 && message->Volume > 0) {
        Practice.TastenGedrueckt[code] = 1;
        // A message without a time stamp counts as arriving now.
        schuss(message->Ankunft > 0 ? MillisekundenVon(message->Ankunft) : SoundUhr(), code);
        velocity = 120;
    } else {
        alleLoslassen();
    }
    if (Practice.TastaturTonAn == 1) SoundTyp::AddSound(0, message->Note, 1, velocity, 0, 0);
}
