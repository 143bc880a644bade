/*
 * Defines the bar layer's hooks, each constructed with its own name as its label.
 */
#include "bars/bars_hooks.h"

Hook<void(const std::string& text)> StatusZeile{"StatusZeile"};
Hook<void()> TaktGeleert{"TaktGeleert"};
Hook<void()> LektionGelesen{"LektionGelesen"};
Hook<void(const std::string& taktDatei)> StepGewaehlt{"StepGewaehlt"};
Hook<void(int H, int K, int L, int T, int S)> NoteGewaehlt{"NoteGewaehlt"};
Hook<void()> DrumGridGefuellt{"DrumGridGefuellt"};
Hook<void()> FotosGeladen{"FotosGeladen"};
