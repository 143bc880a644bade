// The buttons of the bar editor's panel, routed to what each does.
#include "app/bar_editor/bar_editor.h"
#include "app/main_window_gadgets/mdi.h"
#include "platform/events/events.h"

// Runs the bar editor action of the button that is the event's source and returns true, or false
// for a null event, a missing source or any other gadget. The kind buttons pass their offset 0 to
// 2 as the art, and the staff buttons pass staff 0 or 1.
bool BarEditorEvent(const platform::Event* event) {
    if (!event || !event->source) return false;
    const platform::Gadget* quelle = event->source;
    // An empty button slot never matches.
    auto ist = [quelle](int index) { return Mdi::Button[index] && Mdi::Button[index] == quelle; };
    for (int art = 0; art < 3; ++art)
        if (ist(Mdi::BUT_TYP + art)) {
            EditorArtAction(art);
            return true;
        }
    if (ist(Mdi::BUT_SONST)) {
        EditorTiesAction(event->data);
    } else if (ist(Mdi::BUT_SONST + 1)) {
        EditorInsertAction();
    } else if (ist(Mdi::BUT_SONST + 2)) {
        EditorDeleteAction();
    } else if (ist(Mdi::BUT_SONST + 3)) {
        EditorNewAction();
    } else if (ist(Mdi::BUT_ZWEI)) {
        EditorZweiTakteAction(event->data);
    } else if (ist(Mdi::BUT_SYSTEM_1)) {
        EditorSystemAction(0);
    } else if (ist(Mdi::BUT_SYSTEM_2)) {
        EditorSystemAction(1);
    } else {
        return false;
    }
    return true;
}
