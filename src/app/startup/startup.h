#pragma once
// The program's entry: start-up in its fixed order, then the wait loop.

// Runs every start-up step and then waits for system events for ever; the program ends inside
// an event handler (exit code 0) or through a runtime error (exit code 255).
[[noreturn]] void MainProgram();

// At start-up: the caption of every message box; the message boxes that name a file the settings
// store cannot write and an unreadable settings file that was replaced; the status texts for a file
// that is not read (no plain file, or far too large) and for a sound server that has gone or does
// not answer.
void MeldungenEinrichten();
// Test seam: removes the hooks MeldungenEinrichten installs (the program keeps them to its end),
// for fixtures that run start-up's steps and install them again in the next test.
void MeldungenEntfernen();

// At start-up: the user folders; a second copy of the program on the same data folder ends here,
// with a message, before it writes anything; temporary files of interrupted saves are removed;
// the shipped files (on the first start, when the settings ask for a reset, or to finish an
// interrupted installation) and the time of this start written to the settings.
void InstallAndStampStart();

// The end of start-up, just before the wait loop: from now on a settings file that cannot be
// written keeps the settings in memory and tells the user, instead of ending the program.
void StartUpDone();

// At start-up: the language whose index the setting "Sprache" holds becomes current
// (AktSprache); an index outside 0 to 2 selects English.
void MakeSettingsLanguageCurrent();
