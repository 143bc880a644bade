// Rating a tap against the expectations of its staff, the forgotten notes, and the growing mark
// of a held key.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/picture.h"
#include "core/time_base.h"
#include "notation/position_grid.h"
#include "practice/midi_settings.h"
#include "practice/score_display.h"
#include "practice/tap_marks.h"
#include "practice/taps.h"
#include "sound/sound_queue.h"

std::list<SchussTyp> SchussTyp::SchussListe;
std::list<ErwartungsTyp> SchussTyp::ErwartungsListe;
int SchussTyp::LastZeit = 0;
int SchussTyp::LastZeile = 0;
std::optional<int64_t> SchussTyp::LastTaktBeginn;
int64_t SchussTyp::LastStartZeit = 0;
int64_t SchussTyp::LastUhrZeit = 0;
SchussTyp* SchussTyp::SchussOben = nullptr;
SchussTyp* SchussTyp::SchussUnten = nullptr;
std::array<int64_t, 2> SchussTyp::SchussTaktBeginn = {0, 0};
float SchussTyp::ProzentZahl = 0;
float SchussTyp::Wert = 0;

namespace {

// The fractional tick of a moment ms after the bar's start, less the latency. The half tick makes
// truncation round to the nearest tick, so a tap right on its note lies 0.5 after it.
float tickVon(float ms) { return (ms - float(Practice.Latenz) + 0.5f * ZeitBasis.MsProTick) / ZeitBasis.MsProTick; }

// A new repetition in a row of its own: every note may be tapped again, and the smoothed score
// moves a fifth of the way towards the score of the marks on display.
void neueWiederholung() {
    ++SchussTyp::LastZeile;
    for (ErwartungsTyp& e : SchussTyp::ErwartungsListe) e.SchonDa = 0;
    SchussTyp::ProzentZahl = float(int((4.0f * SchussTyp::ProzentZahl + SchussTyp::Wert) * 0.2f));
    ZeigePunkte(int(SchussTyp::ProzentZahl));
}

// How far a tap may have been made before the tap rated before it and still count as having
// reached the rating after it by its way in, not as a tap earlier in the bar: a MIDI tap waits for
// the next poll (every 10 ms, one message each), a key is handled as it comes, and a busy main
// thread holds both for up to about 150 ms.
constexpr int64_t kNachgereichtMs = 250;

enum class Lage { Ausserhalb, ImFenster, Verschoben };

// Where x lies for the window of e: in it, or in it one bar later (the stretch after the staff's
// last window belongs to the first note of the next repetition), or in neither.
Lage lageIm(const ErwartungsTyp& e, float x, int t) {
    if (float(e.Von) <= x && x <= float(e.Bis)) return Lage::ImFenster;
    if (float(e.Von + t) <= x && x <= float(e.Bis + t)) return Lage::Verschoben;
    return Lage::Ausserhalb;
}

// True when x is an early tap of staff s for the first note of the next repetition.
bool fruehFuerNaechsteWiederholung(float x, int s) {
    const int t = TaktLaenge();
    for (const ErwartungsTyp& e : SchussTyp::ErwartungsListe)
        if (e.System == s && lageIm(e, x, t) == Lage::Verschoben) return true;
    return false;
}

// 0 for a tap on its note, up to 6 at the far edges of the window: the distance relative to the
// window's width, weighted by its fourth root, so that long notes forgive more ticks.
int qualitaet(float x, const ErwartungsTyp& e) {
    const float d = float(e.Bis - e.Wo);
    const float r = float(std::sqrt(std::sqrt(double(d))) * 5.0);
    return std::min(6, int(std::fabs(x - float(e.Wo)) / d * r + 0.5f));
}

}  // namespace

void SchussTyp::AddSchuss(int ms, int code, int64_t taktBeginn) {
    if (!(ZeitBasis.MsProTick > 0)) return;  // no bar has been taken: nothing to measure a tap in
    const float x = tickVon(float(ms));
    const int s = SystemVonCode(code);
    const int64_t uhrZeit = taktBeginn + ms;
    // An early tap for the next repetition's first note belongs to the next pass of the bar.
    const bool frueh = fruehFuerNaechsteWiederholung(x, s);
    if (frueh) taktBeginn += ZeitBasis.MsProTakt;
    // A later pass than the previous tap's is a new repetition even where the tap's tick is not
    // below the previous one: a whole note tapped bar after bar, or a tap after a bar left out.
    // The passes are counted on the sound queue's timeline; after a restart of it (the tempo
    // slider's) every pass is later than those before, also the one an early tap had counted on.
    // The first tap after a reset has no previous pass to compare with.
    const bool neueZeitachse = LastTaktBeginn && LastStartZeit != SoundTyp::StartZeit;
    const bool spaeterDurchgang = LastTaktBeginn && (neueZeitachse || taktBeginn > *LastTaktBeginn);
    // An early tap opens the row of its pass only when no tap has opened that pass yet: both hands
    // coming in early on beat 1 make one row, whichever staff comes first. After a reset the early
    // tap opens a row by itself.
    const bool fruehNachReset = frueh && !LastTaktBeginn;
    // Taps from the keyboard and from MIDI may reach here a little out of order: one made a little
    // before the tap rated last is not earlier in the bar for that, and the tap rated last stays
    // the one to compare with. (Its pass is no later than that tap's either.)
    const bool nachgereicht = LastTaktBeginn && uhrZeit < LastUhrZeit && LastUhrZeit - uhrZeit < kNachgereichtMs;
    // Earlier in the bar: before the whole tick of the tap before, on either side of tick 0.
    const bool frueherImTakt = float(LastZeit) > x && !nachgereicht;
    if (frueherImTakt || fruehNachReset || spaeterDurchgang) neueWiederholung();
    // The pass never goes back.
    if (!LastTaktBeginn || spaeterDurchgang) {
        LastTaktBeginn = taktBeginn;
        LastStartZeit = SoundTyp::StartZeit;
    }
    int tick = 0;
    SchussTyp mark;
    mark.Farbe = ErwartungVergleichen(x, s, tick);
    mark.Zeit = tick;
    mark.System = s;
    mark.X = PosTyp::GetXPos(tick);
    mark.Typ = Practice.SchussStil;
    mark.Zeile = LastZeile;
    if (!nachgereicht) {
        LastZeit = int(std::floor(frueh ? x - float(TaktLaenge()) : x));
        LastUhrZeit = uhrZeit;
    }
    SchussListe.push_back(mark);
    PictureChanged();
    (s == 1 ? SchussUnten : SchussOben) = &SchussListe.back();
    SchussTaktBeginn[size_t(s)] = taktBeginn;
}

int SchussTyp::ErwartungVergleichen(float x, int s, int& tick) {
    const int t = TaktLaenge();
    int q = 6;
    for (ErwartungsTyp& e : ErwartungsListe) {
        if (e.System != s) continue;
        const Lage lage = lageIm(e, x, t);
        if (lage == Lage::Ausserhalb) continue;
        // After the staff's last window: an early tap for the next repetition's first note.
        if (lage == Lage::Verschoben) x -= float(t);
        if (e.SchonDa == 1) {
            q = 6;  // a second tap in one window
        } else {
            e.SchonDa = 1;
            q = qualitaet(x, e);
        }
    }
    tick = int(x);
    return q;
}

void SchussTyp::VergesseneFinden(int ms, int code) {
    if (!(ZeitBasis.MsProTick > 0)) return;
    const float x = tickVon(float(ms));
    const int s = SystemVonCode(code);
    // A tap from here on belongs to the next repetition's first note.
    if (x >= float(Practice.FruehesteErwartung[s])) return;
    // So does an early tap for it just before (the shifted first window begins where the staff's
    // last window ends): the notes of the row it opened are judged as that row's taps come.
    if (fruehFuerNaechsteWiederholung(x, s)) return;
    for (ErwartungsTyp& e : ErwartungsListe) {
        if (e.SchonDa != 0 || !(float(e.Bis) < x)) continue;
        SchussTyp mark;
        mark.Zeit = e.Wo;
        mark.Farbe = 7;
        mark.System = e.System;
        mark.X = PosTyp::GetXPos(e.Wo);
        mark.Typ = 1;
        mark.Zeile = LastZeile;
        e.SchonDa = 1;
        SchussListe.push_back(mark);
        PictureChanged();
    }
}

void SchussTyp::ChangeSchuss(float ms, int code, int64_t taktBeginn) {
    if (Practice.SchussStil != 2 || !(ZeitBasis.MsProTick > 0) || ZeitBasis.MsProTakt <= 0) return;
    const int s = SystemVonCode(code);
    float x = tickVon(ms);
    if (x >= float(Practice.FruehesteErwartung[s])) return;
    SchussTyp* m = s == 1 ? SchussUnten : SchussOben;
    if (!m) return;
    int64_t& markTakt = SchussTaktBeginn[size_t(s)];
    if (taktBeginn > markTakt) {
        // The bar has begun again while the key was held: the mark goes on from the left.
        markTakt = taktBeginn;
        m->X = 0;
        m->Ende = PosTyp::GetXPos(int(x));
        PictureChanged();
        return;
    }
    // Still before the mark's pass: an early tap for the next repetition's first note counts for
    // it, or a MIDI tap's time stamp lies a little after the clock's reading.
    if (taktBeginn < markTakt)
        x -= float(TaktLaenge()) * float((markTakt - taktBeginn + ZeitBasis.MsProTakt / 2) / ZeitBasis.MsProTakt);
    const int p = PosTyp::GetXPos(int(x));
    if (p < m->X) return;  // before the mark's own tap: nothing to grow yet
    if (p != m->X + m->Ende) PictureChanged();
    m->Ende = p - m->X;
}
