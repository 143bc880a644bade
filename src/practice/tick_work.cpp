#include "practice/tick_work.h"

#include "core/run_state.h"
#include "core/time_base.h"
#include "practice/bar_scheduling.h"
#include "practice/listening_exercise.h"
#include "practice/tap_marks.h"
#include "practice/taps.h"
#include "settings/ini_store.h"
#include "sound/messages.h"
#include "sound/midi.h"
#include "sound/sound_queue.h"

Hook<bool()> MidiFuerEinstellungen{"MidiFuerEinstellungen"};

namespace {

void taktEnde() {
    // In mode 0 a late bar-end message is taken and nothing follows.
    if (TMessage::Receive(MESSAGE_TAKT_ENDE) == MESSAGE_TAKT_ENDE && Lauf.SpielMode != Modus::Leer) NeuerTakt();
}

void midiAbfragen() {
    const int64_t jetzt = SoundUhr();
    if (!(jetzt > Practice.NaechsteMidiAbfrage) || Lauf.SignalIn != 1) return;
    Practice.NaechsteMidiAbfrage = jetzt + 10;
    MIDI::Receive();
    // While the settings dialog holds the focused element, it shows the message on its MIDI input
    // page instead. Every message carries its arrival time, so polling adds no lateness.
    if (MidiFuerEinstellungen()) return;
    if (MIDI::IsAnyMessage() > 0) MidiSchussVerarbeiten();
}

// The mark of a held key grows with the time the key is held. Marks of both staves grow: a
// learner expects both hands to be shown alike.
void halteTasten() {
    const int64_t jetzt = SoundUhr();
    if (!(jetzt > Practice.NaechsteHalteZeit)) return;
    if (Practice.TastenGedrueckt[0] != 1 && Practice.TastenGedrueckt[1] != 1 && Practice.TastenGedrueckt[2] != 1)
        return;
    if (const std::optional<TaktZeit> t = ZeitImTakt(SoundUhr())) {
        for (int code = 0; code <= 2; ++code)
            if (Practice.TastenGedrueckt[code] == 1) SchussTyp::ChangeSchuss(float(t->ms), code, t->taktBeginn);
    }
    Practice.NaechsteHalteZeit = SoundUhr() + 50;
}

void verzoegerterStart() {
    const int64_t jetzt = SoundUhr();
    if (!(Lauf.NeustartZeit > 0 && Lauf.NeustartZeit < jetzt)) return;
    TaktStarten(-1, -1, -1);
    Lauf.NeustartErfolgt(IniClass::Value("", "MIDI", "SignalIn"));
}

}  // namespace

void NeustartIn300ms(int64_t jetzt) { Lauf.NeustartPlanen(jetzt + 300); }

void LaufArbeit() {
    taktEnde();
    midiAbfragen();
    VierBilderCountdown();  // the listening exercise (mode 5): time left, the next question
    SoundTyp::CheckListe();
    halteTasten();
    verzoegerterStart();
}
