// The preselection view follows its scroll bars at once, without waiting for the next redraw.
#include "app/main_window_gadgets/mdi.h"
#include "app/preselection/preselection.h"
#include "core/picture.h"
#include "platform/drawing/drawing.h"

platform::Event* SearchSliderHook(int, platform::Event* event, void*) {
    if (!event || !event->source || !Mdi::Canvas) return event;
    if (event->source != Mdi::Slider[Mdi::SLID_SUCH_QUELLE] && event->source != Mdi::Slider[Mdi::SLID_SUCH_ZIEL])
        return event;
    PictureChanged();  // the scrolled list; drawn here at once
    platform::Image* vorher = platform::draw::target();
    platform::draw::setTarget(&Mdi::Canvas->image());
    DrawSearchList();
    Mdi::Canvas->present();
    platform::draw::setTarget(vorher);
    return event;
}
