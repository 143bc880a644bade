#include "app/application/internal/timer_actions.h"

#include "app/lesson_browser/lesson_read_ahead.h"
#include "app/main_window_gadgets/mdi.h"
#include "bars/thumbnails.h"
#include "core/picture.h"
#include "core/run_state.h"
#include "practice/tick_work.h"
#include "sound/sound_servers.h"

void AllTimerActions() {
    WatchSoundServers();  // a sound server that went away or does not answer, and its coming back
    LaufArbeit();
    Mdi::SliderVerzoegertSetzen();  // a moved slider, once it has come to rest
    // The canvas is drawn when something it shows has changed; the paint draws at once.
    if (Mdi::Canvas) {
        if (PictureOutOfDate())
            Mdi::Canvas->redraw();
        else if (Lauf.SpielMode == Modus::Uebung && Lauf.TaktSichtbar >= 1)
            Mdi::Canvas->activate();  // during a run key presses reach the program as key events
    }
    // The bar pictures load in the background (only in modes 0 and 11).
    GesamtFotosLaden();
    EigeneFotosLaden();
    // The user's lessons are read ahead of the lesson browser (also only in modes 0 and 11).
    LektionenVorlesen();
}
