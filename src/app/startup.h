#pragma once
// The program's entry: start-up in its fixed order, then the wait loop.

// Runs every start-up step and then waits for system events for ever; the program ends inside
// an event handler (exit code 0) or through a runtime error (exit code 255).
[[noreturn]] void MainProgram();

// At start-up: the caption of every message box, and the message box that names a file the
// settings store cannot write before the program ends.
void MeldungenEinrichten();

// At start-up: the user folders, the shipped files (on the first start or when the
// settings ask for a reset) and the time of this start written to the settings.
void InstallAndStampStart();

// At start-up: the language whose index the setting "Sprache" holds becomes current
// (AktSprache); an index outside 0 to 2 selects English.
void MakeSettingsLanguageCurrent();
