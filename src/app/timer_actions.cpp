#include "app/timer_actions.h"

#include "app/mdi.h"
#include "bars/thumbnails.h"
#include "practice/tick_work.h"

void AllTimerActions() {
    LaufArbeit();
    Mdi::SliderVerzoegertSetzen();  // a moved slider, once it has come to rest
    if (Mdi::Canvas) Mdi::Canvas->redraw();
    // The bar pictures load in the background (only in modes 0 and 11).
    GesamtFotosLaden();
    EigeneFotosLaden();
}
