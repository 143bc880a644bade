#pragma once
// What the program shows, loaded once at start-up before any window is built: the pictures and
// fonts of the archive, and the three languages with the localization switched on.
#include "platform/language/localization.h"
#include "platform/program/owned.h"

// Languages by index: 0 English, 1 German, 2 Czech; slots 3 to 8 stay empty.
constexpr int SprachenAnzahl = 9;
extern Owned<"app", platform::Language> Sprachen[SprachenAnzahl];
// Index of the current language (1 until start-up sets it).
extern Owned<"app", int> AktSprache;

void LoadGraphics();
