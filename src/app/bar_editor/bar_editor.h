#pragma once
// The bar editor (mode 1): the tool state chosen on its panels and what its picture panels,
// buttons and canvas presses do with the bar. Every edit goes through the Note-line operations of
// SaveTyp and then takes the bar again; the editor shows no messages: an edit its rules refuse
// simply does not happen.
//
// The main window's action handler routes the editor's buttons here (BarEditorEvent) and brings
// the save commands up to date after every action (EditorSpeichernSchalten); the mouse-down
// handling passes presses on the picture panels and on the canvas.
#include "platform/program/owned.h"
namespace platform {
class Gadget;
struct Event;
}  // namespace platform

// Tool state; the values are those the panels start with.
extern Owned<"app", int> EditorNotenWert;    // 0 whole, 1 half, 2 quarter, 3 eighth, 4 sixteenth
extern Owned<"app", int> EditorArt;          // 0 normal, 1 dotted, 2 triplet
extern Owned<"app", int> EditorLaenge;       // length in ticks from the two above (LangAusEditor)
extern Owned<"app", int> EditorTon;          // staff line of the next note: 0-5 C D E F G A, 6 random, 7 rest
extern Owned<"app", int> EditorPause;        // 1 while the rest panel is chosen
extern Owned<"app", int> EditorBogen;        // tie flag the next insert or change writes
extern Owned<"app", int> EditorZielSystem;   // staff that Insert and Delete work on: 0 upper, 1 lower
extern Owned<"app", int> EditorBalken;       // chosen beam group 1 to 5 (grid unit 12 x this)
extern Owned<"app", int> EditorZweiSysteme;  // 1 once a note was inserted into the lower staff

// --- Tool panels ---------------------------------------------------------------------------------
// Shows a note (staff line H, kind K 1 note / 2 rest, length L, tie flag T, staff S 1 or 2) as
// the tool state; called when a note of the sheet is selected.
void SetEditorButtons(int H, int K, int L, int T, int S);
// EditorLaenge from EditorNotenWert and EditorArt; a dotted sixteenth falls back to a normal one.
void LangAusEditor();
// A press on a note-value, pitch or beam-group picture panel (the pressed panel). A panel that is
// none of that group changes nothing.
void SwitchNotenButtons(platform::Gadget* panel);
void SwitchHoeheButtons(platform::Gadget* panel);
void SwitchBalkenButtons(platform::Gadget* panel);
// "Normal", "Dotted", "Triplet": art 0, 1 or 2.
void EditorArtAction(int art);

// --- Edits ----------------------------------------------------------------------------------------
// The staff line a note gets: 6 (random) draws one of 0 to 5, any other value stays.
int NimmTon(int ton);
// The tie rule: case 1 for a note about to be inserted, any other case for the selected note.
int IstHalteBogenMoeglich(int fall);
// Applies the tool state to the selected note, unless its staff would grow beyond the bar.
void ApplyEditorChange();
// ApplyEditorChange when a note is selected, else nothing.
void DatenZeilenAendern();

// The buttons of the editor panel; state is a toggle's new state (1 pressed).
void EditorTiesAction(int state);
void EditorInsertAction();
void EditorDeleteAction();
void EditorNewAction();
void EditorZweiTakteAction(int state);
void EditorSystemAction(int system);  // 0 upper staff, 1 lower
// A press on the canvas, at the position of the last mouse move over it: selects the note there.
void EditorMausDown(int x, int y);

// Runs the action of an editor button when the event's source is one; false for any other source.
bool BarEditorEvent(const platform::Event* event);
// In the bar editor (mode 1): enables the save commands (toolbar and menu) when every staff in use
// is filled to the bar's length, else disables them. Nothing in any other mode.
void EditorSpeichernSchalten();
