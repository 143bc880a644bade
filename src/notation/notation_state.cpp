/*
 * Returns every notation store to its start-up values; position and staff go through their
 * setters, which mark a change.
 */
#include "notation/notation_state.h"

#include "notation/display_elements.h"
#include "notation/editor_selection.h"
#include "notation/position_grid.h"
#include "notation/sheet_geometry.h"

void ResetNotationState() {
    PosTyp::ResetGanzesFeld();
    BildElement::ResetListe();
    ResetBlattGeometrie();
    SetzeEditorPos(-1);
    SetzeEditorSystem(-1);
    EditorZeile = -1;
}
