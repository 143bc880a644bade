#pragma once
// Shared between the source files of the main window's actions; not for other modules.
namespace platform {
class Gadget;
}  // namespace platform

// Shows the settings dialog over the disabled main window.
void EinstellungenZeigen();
// A click on toolbar item `item`.
void ToolBarAktion(int item);
// A slider of the main window reported the new value `wert`; false when the source is none of them.
bool SliderAktion(platform::Gadget* quelle, int wert);
// A choice in a combo box of the main window; false when the source is none of them.
bool ComboAktion(platform::Gadget* quelle);
// One of the "All" buttons of the preselection view; false when the source is none of them.
bool AlleSchritteAktion(platform::Gadget* quelle);
