#pragma once
// The event model. There is no event queue of our own: every event is handed to the installed
// emit-hooks at the moment it is emitted, higher priority first, equal priorities in the order of
// installation. A hook may emit further events; they run nested, inside that hook.
#include <any>
#include <cstdint>

#include "platform/events/clock.h"

namespace platform {

class Gadget;

enum class EventKind {
    AppTerminate,   // the system asks the program to end
    KeyDown,        // data = key code (see keys.h), mods = modifier keys
    KeyUp,
    KeyRepeat,      // the keyboard's auto-repeat of a held key: never a KeyDown or KeyUp
    MouseDown,      // data = mouse button (1 left, 2 right, 3 middle); x, y in the source's coordinates
    MouseUp,
    MouseMove,
    TimerTick,      // data = number of ticks so far
    GadgetAction,   // data = the gadget's new value (toolbar item, slider position, toggle state)
    GadgetPaint,
    GadgetSelect,
    WindowSize,     // x, y = the new client width and height
    WindowClose,    // the close box of a window was used
    MenuAction,     // data = the tag of the menu item
};

// Modifier keys, as bits of Event::mods.
enum : int { ModShift = 1, ModControl = 2, ModAlt = 4, ModSystem = 8 };

struct Event {
    EventKind kind = EventKind::AppTerminate;
    Gadget* source = nullptr;
    int data = 0;
    int mods = 0;
    int x = 0;
    int y = 0;
    std::any extra;
    // When the platform received the input (microseconds of the program's clock).
    int64_t timeUs = platform::microsecs();
};

// The one hook id there is: the hook that sees every emitted event.
inline constexpr int EmitEventHook = 1;

// A hook gets the hook id, the event (or what the previous hook returned) and its context, and
// returns what the next hook gets; returning the event unchanged is the usual answer.
using HookFunction = Event* (*)(int id, Event* event, void* context);

void addEmitHook(HookFunction hook, void* context, int priority);
// Removes the hook installed with this function and context; it is not called again, even by an
// emission that is already running.
void removeEmitHook(HookFunction hook, void* context);

// Hands the event to every hook and returns what the last one returned. Does nothing once the
// program is ending (see endProgram in program.h).
Event* emitEvent(Event& event);
void emitEvent(EventKind kind, Gadget* source = nullptr, int data = 0, int mods = 0, int x = 0, int y = 0);

}  // namespace platform
