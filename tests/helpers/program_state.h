#pragma once
// The state of the whole program as at start-up, for the start of a test: every layer's state
// back to its start value. What start-up loads once (pictures, fonts, languages, samples, the bar
// collection, the settings store) and the hooks (program_hooks.h) stay.
#include "app/startup/internal/window_state.h"
#include "bars/bars_state.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "notation/notation_state.h"
#include "practice/practice_state.h"
#include "sound/sound_state.h"

namespace fixture {

inline void ResetProgramState() {
    Lauf.Reset();
    ZeitBasis.Reset();
    ResetSoundState();
    ResetNotationState();
    ResetBarsState();
    ResetPracticeState();
    ResetWindowState();
}

}  // namespace fixture
