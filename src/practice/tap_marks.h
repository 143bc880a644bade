#pragma once
// Tap marks: one per tap (rated 0 exact to 6 missed) and one per forgotten note (7), drawn in
// rows below the staves, one row per repetition of the bar. The expectations they are rated
// against, the score of the marks on display and its smoothing, and the overall average of the
// run live here too.
#include <array>
#include <cstdint>
#include <list>
#include <optional>

#include "platform/program/owned.h"
#include "practice/expectations.h"

struct SchussTyp {
    int Zeit = 0;    // tick in the bar; negative for a tap just before the bar's start
    int Zeile = 0;   // repetition row, 0 to 5
    int X = 0;       // screen x of the mark's start
    int Farbe = 0;   // quality: 0 exact ... 6 missed, 7 forgotten
    int System = 0;  // staff index: 0 upper, 1 lower
    int Typ = 0;     // 0 oval, 1 cross (forgotten), 2 bar that grows while the key is held
    int Ende = 0;    // length in pixels of a style-2 mark

    // The marks in the order they were made.
    static Owned<"practice", std::list<SchussTyp>> SchussListe;
    // The expectations: the upper staff's in tick order, then the lower's.
    static Owned<"practice", std::list<ErwartungsTyp>> ErwartungsListe;
    // The whole tick at or before the latest tap (as rated: an early tap for the next repetition's
    // first note counts one bar back). A tap that lies before it is earlier in the bar. For a tap
    // at or after tick 0 it is the mark's tick; before tick 0 it is the tick below, where the
    // mark's tick is truncated towards 0 (-0.46 gives -1 here, the mark shows 0), so that taps
    // that come together stay together on either side of the bar's first tick.
    static Owned<"practice", int> LastZeit;
    static Owned<"practice", int> LastZeile;  // current row
    // Start on the clock of the pass of the bar that the last tap belonged to (the next pass for
    // an early tap on the next repetition's first note); none after a reset.
    static Owned<"practice", std::optional<int64_t>> LastTaktBeginn;
    // The sound queue's start (SoundTyp::StartZeit) on which LastTaktBeginn was counted. A restart
    // of the bar's timeline begins the count of passes anew.
    static Owned<"practice", int64_t> LastStartZeit;
    // The moment on the clock of the latest tap (LastZeit's); set with LastTaktBeginn. A tap made a
    // little before it has reached the rating after it (a MIDI tap waits for the next poll, a key
    // is handled as it comes).
    static Owned<"practice", int64_t> LastUhrZeit;
    // The last tap mark of each staff; none after a reset or once the mark is dropped.
    static Owned<"practice", SchussTyp*> SchussOben;
    static Owned<"practice", SchussTyp*> SchussUnten;
    // Per staff index: the start on the clock of the pass that its last tap mark lies in (the
    // next pass for an early tap on the next repetition's first note), and once the key was held
    // into a later pass, that pass's. A held mark grows within it.
    static Owned<"practice", std::array<int64_t, 2>> SchussTaktBeginn;
    static Owned<"practice", float> ProzentZahl;  // the smoothed score in percent
    // The score of the marks drawn at the last paint, 0 to 100.
    static Owned<"practice", float> Wert;
    // The run moves on when ProzentZahl is above this ("WeiterNach").
    static Owned<"practice", int> WeiterAbProzent;
    static Owned<"practice", int> TakteGespielt;  // bars counted since the run was opened
    static Owned<"practice", int> ProzentSumme;   // sum of the smoothed scores of the counted bars
    static Owned<"practice", int> Durchschnitt;   // the overall average shown beside the score

    // --- expectations.cpp -------------------------------------------------------------------
    // Appends an expectation; its Bis holds length / 3 until CompleteListe.
    static void AddErwartung(int tick, int staff, int length);
    // Computes every window and FruehesteErwartung from the list as built.
    static void CompleteListe();

    // --- tap_rating.cpp ---------------------------------------------------------------------
    // Code: 0 and 1 tap the upper staff, 2 the lower. ms: milliseconds after the bar's start;
    // taktBeginn: that pass's start on the clock (ZeitImTakt).
    // Registers a tap: its tick (less the latency), its row, its quality. A tap begins a new
    // repetition, in a row of its own, when it lies before the whole tick of the previous tap
    // (LastZeit), or when it falls in a later pass of the bar than the previous tap (an early tap
    // for the next repetition's first note counts for that next pass; every pass after a restart
    // of the bar's timeline is later than those before); it begins one at most, one pass opens one
    // row whichever staff comes first and however early, a tap that was made a little before the
    // previous one and reached the rating after it opens none, and the smoothed score takes in the
    // score of the marks on display each time.
    static void AddSchuss(int ms, int code, int64_t taktBeginn);
    // Matches the fractional tick x against the windows of staff s; returns the quality and sets
    // tick to the tap's tick (x is moved back by one bar when the tap is an early one for the next
    // repetition's first note, whose row the caller has opened or found opened).
    static int ErwartungVergleichen(float x, int s, int& tick);
    // Marks the notes whose windows have passed untapped in this repetition as forgotten; a tap
    // that belongs to the next repetition's first note marks none.
    static void VergesseneFinden(int ms, int code);
    // Grows the last mark of the code's staff up to the position of ms in the pass that begins at
    // taktBeginn, while its key is held: from the mark's own position within its pass, from the
    // left edge once a later pass has begun; a moment before the mark's own tap (a MIDI tap is
    // timed by its time stamp, which may lie a little after the clock's reading) grows nothing.
    static void ChangeSchuss(float ms, int code, int64_t taktBeginn);

    // --- score.cpp ----------------------------------------------------------------------------
    // Draws the marks on the current drawing target, computes the score, drops the oldest row
    // when a sixth begins and then moves on to the lesson's next step when the smoothed score is
    // above the threshold. Called while the sheet is drawn during a run.
    static void DrawAll();
    // Clears the marks and expectations of a bar and counts the bar into the average.
    static void ResetListe();
    // The counted bars, their sum and the average back to 0, for the next run.
    static void ResetBewertung();
    // Sets the drawing colour of a quality colour code (0 to 13); other codes change nothing.
    static void SetFarbe(int code);
};

// Staff index of a tap's code: codes 0 and 1 tap the upper staff (0), code 2 the lower (1).
inline int SystemVonCode(int code) { return code >= 2 ? 1 : 0; }
