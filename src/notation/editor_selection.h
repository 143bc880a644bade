#pragma once
// The note selected in the bar editor; the drawing shows it in red.
#include "platform/program/owned.h"

// Start tick of the selected note; -1 when nothing is selected.
extern Owned<"notation", int> EditorPos;
// Its staff, 1 or 2, and the index of its Note line in SaveTyp::Zeile; -1 when a search found
// nothing.
extern Owned<"notation", int> EditorSystem;
extern Owned<"notation", int> EditorZeile;

// Selects the note that starts at tick pos; -1 selects nothing.
void SetzeEditorPos(int pos);
// The selected note's staff and Note line, as the search for it found them.
void SetzeEditorSystem(int system);
void SetzeEditorZeile(int zeile);
