#pragma once
// The program's entry: start-up in its fixed order, then the wait loop.

// Runs every start-up step and then waits for system events for ever; the program ends inside
// an event handler (exit code 0) or through a runtime error (exit code 255).
[[noreturn]] void MainProgram();
