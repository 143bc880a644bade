#include "bars/bars_hooks.h"

Hook<void()> TaktGeleert;
Hook<void()> LektionGelesen;
Hook<void(const std::string& taktDatei)> StepGewaehlt;
Hook<void(int H, int K, int L, int T, int S)> NoteGewaehlt;
Hook<void()> DrumGridGefuellt;
Hook<void()> FotosGeladen;
