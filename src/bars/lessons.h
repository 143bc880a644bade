#pragma once
// Lessons: lists of steps (lesson_step.h), each naming a bar, a tempo range and a drum pattern.
// The lesson state and its operations are members of SaveTyp (save_typ.h): LektionListe,
// LektionName, LektionAblauf, LektionSteps, LektionAktStep, LoadLektionFromKlartext,
// VerwendeIrgendeinenTakt, VerwendeDiesenTakt, SaveLektionII.
//
// Lesson file (".RHL"; list lessons ".rhla"/".RHLA" alike), ini-shaped, read through the ini store:
//   [General]  Steps=5  Ablauf=0 (1 or 2 in order, any other value at random)
//              Name_EN/_DE/_CZ, Beschreib_EN/_DE/_CZ, Level (read by the lesson browser)
//   [Step 1]   Takt=Takt000055.tkt  Tempo=80-100 (or 90, or empty: the bar's own)  Drum=Rock.drm
//              Zaehl=0  (older files: Metro=, Zaehlen=)
#include <array>

#include "bars/lesson_step.h"

#include "bars/bars_state.h"  // Bars.LetzteSteps: the last four steps chosen

// Most steps read from one lesson file; a "Steps" value above it reads this many, one below 0
// reads none.
constexpr int MaxLektionSteps = 999;
