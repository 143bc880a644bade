#pragma once
// Everything the practice run keeps from one call to the next, back to its state at start-up: the
// tap marks, expectations and score (SchussTyp), the held keys, the bar schedule, the sound and
// tap settings read for a run, the per-tick clock times, the listening exercise and the texts of
// the score labels. The hooks stay (practice_hooks.h). Test seam: tests start every case from a
// clean state.
void ResetPracticeState();
