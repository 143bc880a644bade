#include "platform/events/events.h"

#include <memory>
#include <vector>

#include "platform/program/program.h"

namespace platform {
namespace {

struct HookEntry {
    HookFunction function;
    void* context;
    int priority;
    std::shared_ptr<bool> removed;
};

// Kept sorted: higher priority first, equal priorities in installation order.
std::vector<HookEntry>& hooks() {
    static std::vector<HookEntry> list;
    return list;
}

}  // namespace

void addEmitHook(HookFunction hook, void* context, int priority) {
    auto& list = hooks();
    auto at = list.begin();
    while (at != list.end() && at->priority >= priority) ++at;
    list.insert(at, HookEntry{hook, context, priority, std::make_shared<bool>(false)});
}

void removeEmitHook(HookFunction hook, void* context) {
    auto& list = hooks();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->function == hook && it->context == context) {
            *it->removed = true;
            list.erase(it);
            return;
        }
    }
}

Event* emitEvent(Event& event) {
    if (programEnding()) return nullptr;
    // A hook may add or remove hooks, or emit again: run over a snapshot of this moment.
    const std::vector<HookEntry> snapshot = hooks();
    Event* current = &event;
    for (const HookEntry& entry : snapshot) {
        if (*entry.removed) continue;
        current = entry.function(EmitEventHook, current, entry.context);
        if (programEnding()) break;
    }
    return current;
}

void emitEvent(EventKind kind, Gadget* source, int data, int mods, int x, int y) {
    Event event;
    event.kind = kind;
    event.source = source;
    event.data = data;
    event.mods = mods;
    event.x = x;
    event.y = y;
    emitEvent(event);
}

}  // namespace platform
