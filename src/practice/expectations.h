#pragma once
// Expectations: every note of the bar on display that the user is to tap, with the window of
// ticks within which a tap counts as that note. Built at every layout of the bar during a run.

struct ErwartungsTyp {
    int Wo = 0;       // expected tick: where the note begins
    int System = 0;   // staff index: 0 upper, 1 lower
    int Von = 0;      // first accepted tick; negative when the window begins in the previous bar
    int Bis = 0;      // last accepted tick (a third of the note's length until CompleteListe runs)
    int SchonDa = 0;  // 1 once hit or marked forgotten in the current repetition
};

// Per staff index, the earliest tick of the next repetition's first window is
// Practice.FruehesteErwartung.
#include "practice/practice_state.h"

// Rebuilds SchussTyp::ErwartungsListe from the position grid (upper staff first, each staff in
// tick order; rests and tied continuations get none) and computes the windows. The layout calls
// it during a run when the expectations are switched on.
void ErstelleErwartungsListe();
