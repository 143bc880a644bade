/*
 * Keeps the bar editor's selection; the position and staff setters mark the picture changed only
 * when their value really differs.
 */
#include "notation/editor_selection.h"

#include "core/picture.h"

int EditorPos = -1;
int EditorSystem = -1;
int EditorZeile = -1;

// The selected note is drawn in red.
void SetzeEditorPos(int pos) {
    if (EditorPos != pos) PictureChanged();
    EditorPos = pos;
}

void SetzeEditorSystem(int system) {
    if (EditorSystem != system) PictureChanged();
    EditorSystem = system;
}

// No PictureChanged here, so changing only the Note line index does not redraw.
void SetzeEditorZeile(int zeile) { EditorZeile = zeile; }
