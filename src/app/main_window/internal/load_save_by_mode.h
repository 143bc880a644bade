#pragma once
// The main window's open and save commands (menu items MENU_OPEN and MENU_SAVE, toolbar items
// TOOL_LOAD and TOOL_SAVE) act on what the current mode works with:
//
//   mode                open                                   save
//   1  bar editor       a bar into the editor                   the bar (also every mode not below)
//   7  export panel     asks for an exercise, keeps the answer  asks for a PDF name, writes nothing
//   10 drum editor      a drum pattern into the editor          the drum pattern
//   11 preselection     a lesson as the lesson being built      the lesson being built
//   0, 4, 5             a practice run of a chosen exercise
//
// Every answer of the file requester becomes AktDatei. Saving a bar or a drum pattern first stops
// the bar chain as the toolbar's Stop does.

void AllLoadingActions();
void AllSavingActions();
