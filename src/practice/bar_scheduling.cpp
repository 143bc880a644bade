// Queuing the clicks, the rhythm tones and the drum pattern of a bar; starting and stopping a run.
#include "practice/bar_scheduling.h"

#include <algorithm>

#include "bars/drum_grid.h"
#include "bars/drum_pattern.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "notation/position_grid.h"
#include "practice/midi_settings.h"
#include "practice/tap_marks.h"
#include "settings/ini_store.h"
#include "sound/messages.h"
#include "sound/midi.h"
#include "sound/sound_queue.h"


namespace {

// Turns a tick into queue milliseconds, truncated. For example, tick 24 at 10.4 ms a tick with
// offset 2000 gives 2249.
int zeitVonTick(int tick) { return int(float(tick) * ZeitBasis.MsProTick + float(Practice.TaktOffset)); }

void klick(int zeit, int ton, int message) {
    SoundTyp::AddSound(zeit, ton, MIDI::DRUM_CHANNEL, Practice.MetronomVolume, 0, message);
}

// The pattern's velocity is scaled by the drum volume. For example, 100 * 64 / 127 gives 50.
void drumSchlag(const DrumEventTyp& e, int tick) {
    SoundTyp::AddSound(zeitVonTick(tick), e.Note, MIDI::DRUM_CHANNEL, e.Volume * Bars.DrumVolume / 127, 0, 0);
}

// Accent periods in ticks by the metre: strong beats, beats, subdivisions.
struct Perioden {
    int stark, schlag, unterteilung;
};

// Periods in ticks. A quarter beat is 24 ticks here, and any other denominator gets 12. For
// example, 3/4 and 5/4 stress every 72 ticks, 4/4 every 48, 6/8 every 36 and 4/8 every 24.
Perioden periodenVon(int zaehler, int nenner) {
    const bool dreiOderFuenf = zaehler % 3 == 0 || zaehler % 5 == 0;
    if (nenner == 4) return {zaehler % 4 != 0 && dreiOderFuenf ? 72 : 48, 24, 12};
    return {zaehler % 4 != 0 && zaehler % 3 == 0 ? 36 : 24, 12, 6};
}

}  // namespace

// The setting is clamped to 50–100 as f, and the levels are f, f² and f³ times 100. For example,
// 50 gives 50, 25 and 12, and 80 gives 80, 64 and 51.
AkzentStufen AkzentStufenVon(int akzentDynamik) {
    const float f = std::clamp(float(akzentDynamik), 50.0f, 100.0f) * 0.01f;
    const double fd = f;
    return {int(f * 100.0f), int(fd * fd * 100.0), int((fd * 100.0) * (fd * fd))};
}

// There is one click per beat from 0 to z - 1, so the bar-end message comes one beat before the
// bar ends.
void MetronomEinplanen() {
    const int z = ZeitBasis.Zaehler;
    klick(Practice.TaktOffset, Practice.MetronomTon1, MESSAGE_NEXT_FRAGE);
    for (int i = 1; i <= z - 2; ++i) {
        // A double bar accents the first beat of its second half too.
        const int ton = ZeitBasis.ZweiTakte == 1 && i == z / 2 ? Practice.MetronomTon1 : Practice.MetronomTon2;
        klick(int(float(i) * ZeitBasis.MsProSchlag + float(Practice.TaktOffset)), ton, 0);
    }
    klick(int(float(z - 1) * ZeitBasis.MsProSchlag + float(Practice.TaktOffset)), Practice.MetronomTon2,
          MESSAGE_TAKT_ENDE);
}

void GrundMelodieSpielen() {
    const Perioden p = periodenVon(ZeitBasis.Zaehler, ZeitBasis.Nenner);
    const AkzentStufen stufen = AkzentStufenVon(IniClass::Value("", "Allgemein", "AkzentDynamik"));
    const int t = TaktLaenge();
    for (int s = 0; s <= 1; ++s) {
        for (int i = 0; i <= t; ++i) {
            const PosTyp& slot = PosTyp::PosFeld[i];
            // Only occupied slots holding a sounding note of type 1 with a length are played.
            if (slot.Belegt != 1 || slot.S_Lang[s] <= 0 || slot.S_NotenTyp[s] != 1) continue;
            const int linie = slot.S_Note[s];
            const int ton = (linie >= 0 && linie < 9 ? Practice.TonTabelle[linie] : 0) + (s == 0 ? 12 : 0);
            int velocity = stufen.nebenschlag;
            // The most specific period wins. In 4/4, tick 48 gets 100, tick 24 the beat level,
            // tick 12 the subdivision level and tick 6 the level for anywhere else.
            if (i % p.stark == 0) velocity = 100;
            else if (i % p.schlag == 0) velocity = stufen.schlag;
            else if (i % p.unterteilung == 0) velocity = stufen.unterteilung;
            const int laenge = int(float(slot.S_Lang[s]) * (ZeitBasis.MsProTick * 0.7f));
            SoundTyp::AddSound(zeitVonTick(i), ton, Practice.MidiKanal, velocity, laenge, 0);
        }
    }
}

void DrumsEinplanen() {
    const int t = TaktLaenge();
    for (const DrumEventTyp& e : Bars.DrumListe) {
        // The list is read as sorted by position: the first event at or past the bar's end stops
        // the loop.
        if (e.Pos >= t) break;
        drumSchlag(e, e.Pos);
    }
    // A pattern shorter than the bar sounds once more from its end, cut at the bar's end.
    if (Bars.DrumLaenge >= t) return;
    for (const DrumEventTyp& e : Bars.DrumListe) {
        // For example, a 48-tick pattern in a 96-tick bar repeats its events at 48 + Pos while
        // that stays below 96.
        if (Bars.DrumLaenge + e.Pos >= t) break;
        drumSchlag(e, Bars.DrumLaenge + e.Pos);
    }
}

void NeuerTakt() {
    // The offset moves on by the length of the bar queued last. The current bar length then
    // applies from this bar on, so a tempo change takes effect here.
    Practice.TaktOffset += Practice.AktTaktMs;
    Practice.AktTaktMs = ZeitBasis.MsProTakt;
    // Clicks are queued without checking MetronomAn. Their last click carries the bar-end message
    // that leads to the next bar.
    MetronomEinplanen();
    if (Lauf.MelodieAn == 1) GrundMelodieSpielen();
    if (Lauf.DrumAn == 1) DrumsEinplanen();
}

void SetzeTaktOffset(int ms) { Practice.TaktOffset = ms; }

void TaktStarten(int metronom, int melodie, int lauf) {
    Practice.TaktOffset = 0;
    Practice.AktTaktMs = ZeitBasis.MsProTakt;
    SoundTyp::ResetListe(SoundUhr(), 0);
    Lauf.TaktStart(metronom, melodie, lauf);
    // After Lauf.TaktStart, -1 takes the switch's current value.
    if (metronom == -1) metronom = Lauf.MetronomAn;
    if (metronom == 1) MetronomEinplanen();
    if (Lauf.MelodieAn == 1) GrundMelodieSpielen();
    if (Lauf.DrumAn == 1) DrumsEinplanen();
}

void LaufAnhalten(int64_t jetzt) {
    // Without clicks no bar-end message is queued, so no further bar follows.
    SoundTyp::ResetListe(jetzt, 0);
    Practice.TaktOffset = 0;
    Practice.AktTaktMs = ZeitBasis.MsProTakt;
    Lauf.Anhalten();
    if (Lauf.MelodieAn == 1) GrundMelodieSpielen();
    if (Lauf.DrumAn == 1) DrumsEinplanen();
}

void LaufBeenden() {
    SoundTyp::ResetListe(SoundUhr(), 0);
    Lauf.LaufEnde();
    SchussTyp::ResetListe();
    PosTyp::ResetFeld();
    ResetDrumGrid();  // the drum pattern and the drum editor's grid
}
