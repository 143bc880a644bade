#include "notation/editor_selection.h"

int EditorPos = -1;
int EditorSystem = -1;
int EditorZeile = -1;

void EditorPosSetzen(int pos) { EditorPos = pos; }

void EditorSystemSetzen(int system) { EditorSystem = system; }

void EditorZeileSetzen(int zeile) { EditorZeile = zeile; }
