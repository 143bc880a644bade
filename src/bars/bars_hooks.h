#pragma once
// What the bar layer tells the layers above it (platform/program/hook.h).
#include <string>

#include "platform/program/hook.h"

// A status text to show (ZeigeStatus, ZeigeStatuszeile in action_io.h): the main window puts it
// into its status line.
extern Hook<void(const std::string& text)> StatusZeile;

// The bar text was emptied during a run (SaveTyp::Reset): the practice run counts the bar and
// clears its marks and expectations.
extern Hook<void()> TaktGeleert;

// A lesson was read (SaveTyp::LoadLektionFromKlartext): the preselection search runs again.
extern Hook<void()> LektionGelesen;

// A lesson step is used (SaveTyp::VerwendeDiesenTakt): the file name of its bar, which the export
// panel shows.
extern Hook<void(const std::string& taktDatei)> StepGewaehlt;

// A note was selected in the bar editor (SaveTyp::WelcheNoteIstNahe): its staff line H, kind K
// (1 note, 2 rest), length L, tie flag T and staff S (1 or 2), which the editor's tool panels show.
extern Hook<void(int H, int K, int L, int T, int S)> NoteGewaehlt;

// The drum pattern was entered into the drum grid (DrumEventsToGrid): the drum panel shows its
// tempo, metre, volume and resolution.
extern Hook<void()> DrumGridGefuellt;

// The background loading of bar pictures has finished a round (the built-in bars, or the user's):
// the preselection view can be opened.
extern Hook<void()> FotosGeladen;
