#pragma once
// The hooks start-up installs, for the time of one test: the practice run's into the notation and
// the bars, and the windows' into every lower layer. A member of a fixture installs them before
// SetUp and removes them after TearDown.
#include "app/startup/internal/window_hooks.h"
#include "practice/practice_hooks.h"

namespace fixture {

struct LaufHooks {
    LaufHooks() { InstallPracticeHooks(); }
    ~LaufHooks() { RemovePracticeHooks(); }
    LaufHooks(const LaufHooks&) = delete;
    LaufHooks& operator=(const LaufHooks&) = delete;
};

struct FensterHooks {
    FensterHooks() { InstallWindowHooks(); }
    ~FensterHooks() { RemoveWindowHooks(); }
    FensterHooks(const FensterHooks&) = delete;
    FensterHooks& operator=(const FensterHooks&) = delete;
};

struct ProgrammHooks {
    ProgrammHooks() {
        InstallPracticeHooks();
        InstallWindowHooks();
    }
    ~ProgrammHooks() {
        RemoveWindowHooks();
        RemovePracticeHooks();
    }
    ProgrammHooks(const ProgrammHooks&) = delete;
    ProgrammHooks& operator=(const ProgrammHooks&) = delete;
};

}  // namespace fixture
