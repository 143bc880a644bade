#pragma once
// Opening a lesson, a list lesson or a single bar for a practice run.
#include <string>

// Loads the exercise at path and arranges its start: a lesson (".RHL", ".RHLA" in any case) loads
// its first step and shows its page, and the run starts 300 ms after the page is confirmed; any
// other file is read as a bar, and the run starts 300 ms later. Returns false when there is
// nothing to run: a lesson without a step that names a bar, which says so in the status line.
bool OpenExerciseFile(const std::string& path);
