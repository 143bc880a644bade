#pragma once
// The building steps of Mdi.FormLoad, one per part of the main window; for the mdi_*.cpp files
// only.
namespace mdi_build {

void Menus();                 // the menu tree
void ToolBar();               // the toolbar from the icon strip, with its tool tips
void ModePanels();            // the five mode panels along the bottom edge
void DrumPanel();             // PAN_DRUM: metre steppers, tempo and volume, resolution
void FillDrumCombos();        // COMBO_INSTR and COMBO_RASTER
void ExportPanel();           // PAN_PDF
void PreselectionPanel();     // PAN_LESSON
void PracticePanel();         // PAN_SPIEL
void CriterionPanels();       // PAN_NOTEN_S with the fourteen criterion picture panels
void EditorPanels();          // PAN_EDIT and its sub-panels
void EditorFractionBar();     // the bar between the editor's numerator and denominator

}  // namespace mdi_build
