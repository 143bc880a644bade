#include "app/application/application.h"

#include "app/bar_editor/bar_editor.h"
#include "app/drum_editor/drum_editor.h"
#include "app/info_window/info_fenster.h"
#include "app/lesson_browser/lektionen_browser.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/settings_dialog/parameter.h"
#include "app/preselection/preselection.h"
#include "app/application/internal/timer_actions.h"
#include "app/window_size/window_size.h"
#include "bars/drum_pattern.h"
#include "core/run_state.h"
#include "bars/save_typ.h"
#include "core/picture.h"
#include "notation/draw_sheet.h"
#include "notation/position_grid.h"
#include "platform/drawing/drawing.h"
#include "platform/gadgets/gadgets.h"
#include "platform/program/program.h"
#include "practice/listening_exercise.h"
#include "practice/tap_marks.h"
#include "practice/taps.h"
#include "practice/tick_work.h"
#include "sound/midi.h"
#include "sound/sound_queue.h"

using platform::Event;
using platform::EventKind;

namespace {

// The canvas goes and MIDI is closed; the program ends with exit code 0. Nothing is saved.
void EndTheProgram() {
    if (Mdi::Canvas) {
        platform::freeGadget(Mdi::Canvas);
        Mdi::Canvas = nullptr;
    }
    MIDI::Close();
    platform::endProgram(0);
}

// In the drum editor, saving the pattern and opening another one (a cancel keeps the old) work on
// the pattern it shows; every other command there leaves the editor.
bool KeepsTheDrumPattern(int tag) {
    return Lauf.SpielMode == Modus::DrumEditor && (tag == Mdi::MENU_SAVE || tag == Mdi::MENU_OPEN);
}

// Before every menu command, whatever it is: the run stops and the editors start empty, except
// that the drum editor keeps the pattern it shows for a command that stays with it.
void StopBeforeMenuCommand(int tag) {
    SoundTyp::ResetListe(SoundUhr(), 0);  // queued tones go; the time base restarts now
    Lauf.LaufEnde();                                 // no further taps
    SchussTyp::ResetListe();                         // tap marks and expectations cleared
    PosTyp::ResetFeld();
    if (!KeepsTheDrumPattern(tag)) ResetDrumGrid();  // the drum pattern and its grid
}

}  // namespace

// --- TApplet ----------------------------------------------------------------------------------

TApplet::~TApplet() { platform::removeEmitHook(eventhook, this); }

void TApplet::Run() { platform::addEmitHook(eventhook, this, 0); }

Event* TApplet::eventhook(int, Event* data, void* context) {
    static_cast<TApplet*>(context)->OnEvent(data);
    return data;
}

// --- TMyApp -----------------------------------------------------------------------------------

TMyApp* TMyApp::Create(const std::string&) {
    Run();
    return this;
}

void TMyApp::OnEvent(Event* event) {
    if (!event) return;
    switch (event->kind) {
    case EventKind::AppTerminate:
        EndTheProgram();
        break;
    case EventKind::KeyDown:
        // The tap is timed by the key event's own time stamp, not by when it is handled.
        if (Lauf.SpielLaeuft == 1) TastenSchuss(event->data, 1, MillisekundenVon(event->timeUs));
        break;
    case EventKind::KeyUp:
        if (Lauf.SpielLaeuft == 1) TastenSchuss(event->data, 0, MillisekundenVon(event->timeUs));
        break;
    case EventKind::MouseDown:
        ActionMausDown(event);
        break;
    case EventKind::MouseUp:
        if (Lauf.SpielMode == Modus::Vorauswahl) SearchListMouse(3);  // the preselection view's drag ends
        break;
    case EventKind::MouseMove:
        if (event->source && event->source == Mdi::Canvas) {
            MausX = event->x;
            MausY = event->y;
        }
        if (Lauf.SpielMode == Modus::Vorauswahl) SearchListMouse(2);  // whatever the source
        break;
    case EventKind::TimerTick:
        AllTimerActions();
        break;
    case EventKind::GadgetAction:
        GadgetAction(event);
        break;
    case EventKind::GadgetPaint:
        if (event->source && event->source == Mdi::Canvas) Draw();
        break;
    case EventKind::GadgetSelect:
        LektionenBrowser::Event(event);
        break;
    case EventKind::WindowSize:
        WindowSizeChanged();  // the content follows the main window's size
        break;
    case EventKind::WindowClose:
        CloseApp(event);
        break;
    case EventKind::MenuAction:
        StopBeforeMenuCommand(event->data);
        Mdi::MenuAction(event->data);  // the tag of the chosen item
        // A command that leaves the bar editor open (saving, an open cancelled, the lesson
        // browser) leaves it showing its bar, on a grid taken anew from its text.
        if (Lauf.SpielMode == Modus::TaktEditor) SaveTyp::NimmTakt();
        break;
    default:  // key repeat and anything else: nothing
        break;
    }
}

void TMyApp::Draw() {
    if (!Mdi::Canvas) return;
    PictureDrawn();  // what changes from here on, the drawing's scoring included, is drawn next
    platform::Canvas* canvas = Mdi::Canvas;
    if (Lauf.TaktSichtbar < 1) {
        // The plain background; when it is on the screen already, nothing to do.
        if (canvas->showsPlain(0xFFE8E8E8)) return;
        platform::draw::setTarget(&canvas->image());
        platform::draw::setClearColor(232, 232, 232);
        platform::draw::cls();
        canvas->present();
        return;
    }
    platform::draw::setTarget(&canvas->image());
    switch (Lauf.SpielMode) {
    case Modus::Leer:
    case Modus::TaktEditor:
    case Modus::Uebung:
        // Nothing loaded, bar editor, practice run, adjustment exercise; in a run this also draws
        // and scores the tap marks.
        platform::draw::setBlend(platform::draw::Blend::Alpha);
        DrawTakt();
        break;
    case Modus::DrumEditor:
        DrawDrumEditor();
        break;
    case Modus::Export:  // nothing is drawn
        break;
    case Modus::Vorauswahl:
        DrawSearchList();
        break;
    case Modus::Hoeren:
        DrawVierBilder();
        break;
    }
    // During a run key presses must reach the program as key events.
    if (Lauf.SpielMode == Modus::Uebung) canvas->activate();
    canvas->present();
}

void TMyApp::CloseApp(Event* event) {
    platform::Gadget* closed = event->source;
    if (!closed) return;
    if (closed == Mdi::Window) {
        EndTheProgram();
        return;
    }
    // The info window closed in the practice mode starts the run, as its OK button does.
    if (closed == InfoFenster::Window && Lauf.SpielMode == Modus::Uebung) NeustartIn300ms(SoundUhr());
    if (Mdi::Window) Mdi::Window->enable();
    closed->hide();
}

void TMyApp::GadgetAction(Event* event) {
    platform::Gadget* focused = platform::focusedGadget();
    platform::Gadget* window = focused ? focused->window() : nullptr;
    if (!window || !event) return;
    if (window == Mdi::Window) {
        Mdi::Event(event);
        return;
    }
    if (window == Parameter::Window) {
        Parameter::Event(event);
        return;
    }
    if (window == InfoFenster::Window) {
        InfoFenster::Event(event);  // its OK button
        return;
    }
    if (window == LektionenBrowser::Window) {
        LektionenBrowser::Event(event);
        return;
    }
    // Any other window: nothing.
}

void TMyApp::ActionMausDown(Event* event) {
    if (event->source && event->source == Mdi::Canvas) {
        switch (Lauf.SpielMode) {
        case Modus::TaktEditor:  // the bar editor selects the note there
            EditorMausDown(MausX, MausY);
            break;
        case Modus::Hoeren:  // the listening exercise: the picture clicked
            VierBilderMouse(MausX, MausY);
            break;
        case Modus::DrumEditor:
            DrumGridMouse(MausX, MausY, event->data);
            break;
        case Modus::Vorauswahl:  // the preselection view: a found bar or a step pressed
            SearchListMouse(1);
            break;
        default:
            break;
        }
        return;
    }
    // Picture panels used as buttons, by the panel that holds the source.
    platform::Gadget* panel = event->source ? event->source->parent() : nullptr;
    if (!panel) return;
    if (panel == Mdi::Panel[Mdi::PAN_NOTEN]) {
        SwitchNotenButtons(event->source);
    } else if (panel == Mdi::Panel[Mdi::PAN_BALKEN]) {
        SwitchBalkenButtons(event->source);
    } else if (panel == Mdi::Panel[Mdi::PAN_HOEHE]) {
        SwitchHoeheButtons(event->source);
    } else if (panel == Mdi::Panel[Mdi::PAN_NOTEN_S]) {
        SwitchSuchButtons(event->source);
    }
}
