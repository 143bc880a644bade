// The expectations of the bar on display and their acceptance windows.
#include "practice/expectations.h"

#include <algorithm>

#include "core/time_base.h"
#include "notation/position_grid.h"
#include "practice/tap_marks.h"


void ErstelleErwartungsListe() {
    SchussTyp::ErwartungsListe.clear();
    const int t = TaktLaenge();
    for (int s = 0; s <= 1; ++s) {
        for (int i = 0; i <= t; ++i) {
            const PosTyp& p = PosTyp::PosFeld[i];
            // A tied note has lost its length to the note it continues: only that one is expected.
            if (p.Belegt == 1 && p.S_Lang[s] > 0 && p.S_NotenTyp[s] == 1) SchussTyp::AddErwartung(i, s, p.S_Lang[s]);
        }
    }
    SchussTyp::CompleteListe();
}

void SchussTyp::AddErwartung(int tick, int staff, int length) {
    ErwartungsTyp e;
    e.Wo = tick;
    e.System = staff;
    e.Bis = length / 3;
    ErwartungsListe.push_back(e);
}

// Every window reaches a third of its note's length before the note and two thirds less one tick
// after it, cut at the front where it would overlap the previous window of its staff. The first
// window may begin before tick 0, back to where the staff's last window ends one bar earlier: the
// stretch after the last window belongs to the next repetition's first note.
//
// The running end `a` is carried from the upper staff into the lower one, so a staff without notes
// takes the end of the other staff's last window.
void SchussTyp::CompleteListe() {
    const int t = TaktLaenge();
    int a = 0;
    for (int s = 0; s <= 1; ++s) {
        Practice.FruehesteErwartung[s] = t;
        for (const ErwartungsTyp& e : ErwartungsListe)
            if (e.System == s) a = e.Wo + 2 * e.Bis;
        if (a < Practice.FruehesteErwartung[s]) Practice.FruehesteErwartung[s] = a + 1;
        a -= t;
        for (ErwartungsTyp& e : ErwartungsListe) {
            if (e.System != s) continue;
            const int l = e.Bis;
            e.Von = std::max(e.Wo - l, a);
            a = e.Wo + 2 * l;
            e.Bis = a - 1;
        }
    }
}
