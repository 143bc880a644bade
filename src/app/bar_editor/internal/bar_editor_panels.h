#pragma once
// How the bar editor's panels show the tool state: picture panels in their chosen or normal
// colour, the note-value pictures for notes or rests, the pressed buttons and the staff pictures.
// For the bar_editor*.cpp files; every function does nothing for a gadget that does not exist.

namespace editor_panels {

// Gives picture panel Button[index] the chosen or the normal colour.
void Waehle(int index, bool gewaehlt);
// Gives Button[first] ... Button[last] the normal colour.
void AlleNormal(int first, int last);
// The note-value panels show the rest pictures (rest) or the note pictures.
void NotenwertBilder(bool pause);
// Presses or releases the toggle or radio button Button[index].
void Druecke(int index, bool gedrueckt);
// The staff buttons show staff 0 (upper) or 1 (lower) as chosen.
void ZeigeSystem(int system);
// Enables or disables a toolbar item.
void Werkzeug(int item, bool an);

}  // namespace editor_panels
