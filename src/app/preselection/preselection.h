#pragma once
// The preselection view (mode 11): the user finds bars by their features and builds an exercise
// from them. The canvas shows two columns of bar thumbnails: on the left the bars the last search
// found, on the right the steps of the lesson being built (SaveTyp::LektionListe). Fourteen
// three-state criterion panels (ButtonStatus 30 to 43: 0 don't care, 1 must, 2 must not) set what
// the search looks for. Dragging a found bar onto the right column adds it as a step, dragging a
// step to the left removes it, and pressing a step selects it for its tempo range, counting and
// drum pattern on the preselection panel.
//
// Each search writes the hits as the list lesson "Search.RHLA" in the data folder when it finds 5
// to 98 bars, and reports the count in the main window's status line.
#include <string>

#include "bars/lesson_step.h"
#include "platform/events/events.h"
#include "platform/program/owned.h"

namespace platform {
class Gadget;
}

constexpr int SuchZeilenAnzahl = 1000;
// File names (without folder) of the bars found, entries 1 to SuchAnzahl in search order; entry 0
// stays empty.
extern Owned<"app", std::string> SuchZeile[SuchZeilenAnzahl];
extern Owned<"app", int> SuchAnzahl;

// Index (from 0, in list order) of the step selected in the lesson column; -1 when none.
extern Owned<"app", int> MarkierterStep;
// The selected step, or null when none is selected (or the index lies outside the lesson, which
// happens when another lesson was read since).
const LektionTyp* MarkierterLektionStep();

// Searches the built-in bars 1 to 600 and the user's bars 1 to 399 with the criteria, sets both
// scroll ranges, writes "Search.RHLA" when the count allows and shows the count in the status
// line (in mode 11; other modes clear it unless the list lesson was written). Every bar tested is
// read into the bar text, so afterwards the bar text and the metre hold the last one tested.
void SucheTakte();

// A press on a gadget of the criterion panel: a criterion panel moves on to its next state and
// shows it by its colour; then the search runs, whatever the gadget.
void SwitchSuchButtons(platform::Gadget* gadget);

// Draws the view on the current drawing target (the canvas), the dragged picture last.
void DrawSearchList();

// Mouse on the view at the last pointer position over the canvas (MausX, MausY): kind 1 press,
// 2 move, 3 release, 4 draw the dragged picture.
void SearchListMouse(int kind);
// Test seam: forgets a drag in progress.
void ResetZug();

// Event hook, installed at start-up: when the source is one of the view's two scroll bars, redraws
// the view on the canvas and presents it at once. Returns the event. Its priority, above the
// dispatcher's 0, runs it before the dispatcher whatever the order of installation.
platform::Event* SearchSliderHook(int id, platform::Event* event, void* context);
constexpr int SearchSliderHookPrioritaet = 1;

// The thumbnail slot (index into TaktFotos) of a bar file name: a built-in bar "Takt0000" n gives
// n, any other name 600 plus the number after "Takt236". -1 when that lies outside the table.
int TaktFotoSlot(const std::string& name);

// The "Drum" value of a step from the preselection panel's drum list: empty for its first item
// ("without drums") or no choice, else the chosen pattern's file name (its name and ".drm").
std::string SuchDrumWert();
