/*
 * Start values: nothing loaded, no run, and expectations allowed.
 */
#include "practice/run_state.h"

int SpielMode = 0;
int SpielLaeuft = 0;
int ErwartungenAn = 1;
int JustierModus = 0;
int MetronomAn = 0;
int MelodieAn = 0;
int DrumAn = 0;
int TaktSichtbar = 0;
int SignalIn = 0;
int64_t NeustartZeit = 0;
std::string AktDatei;
