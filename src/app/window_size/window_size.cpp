#include "app/window_size/window_size.h"

#include "app/main_window_gadgets/mdi.h"
#include "app/preselection/preselection.h"
#include "bars/save_typ.h"
#include "core/picture.h"
#include "core/run_state.h"
#include "notation/sheet_geometry.h"
#include "practice/bar_scheduling.h"
#include "sound/sound_queue.h"

void WindowSizeChanged() {
    if (!Mdi::Window) return;

    // As the toolbar's Stop: no further clicks, so no bar-end message and no further bar;
    // the tones and drums, when on, sound once more from now. Taps go on being taken.
    if (Mdi::ToolBar) {
        Mdi::ToolBar->disableItem(Mdi::TOOL_STOP);
        Mdi::ToolBar->enableItem(Mdi::TOOL_PLAY);
    }
    LaufAnhalten(SoundUhr());

    // The minimum size; height first, then width, the position kept.
    platform::Window* window = Mdi::Window;
    if (window->height() < MinFensterHoehe)
        window->setShape(window->x(), window->y(), window->width(), MinFensterHoehe);
    if (window->width() < MinFensterBreite)
        window->setShape(window->x(), window->y(), MinFensterBreite, window->height());

    // The drawing scale for the new height.
    SetzeMainWindowHeight(window->height());
    SetzeZoom(10);

    // The canvas fills the window above the mode panel, less a margin of 20 pixels on either side.
    if (Mdi::Canvas) Mdi::Canvas->setShape(20, 0, window->width() - 40, window->height() - PanelHoehe);
    PictureChanged();  // the canvas's size, and the listening exercise's places with the window's

    // The preselection view searches again and rebuilds its list; every other mode lays its
    // bar out again for the new scale.
    if (Lauf.SpielMode == Modus::Vorauswahl) SucheTakte();
    else SaveTyp::NimmTakt();

    // The paint event draws at once.
    if (Mdi::Canvas) Mdi::Canvas->redraw();
}
