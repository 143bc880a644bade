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
using HookList = std::vector<HookEntry>;

// Kept sorted: higher priority first, equal priorities in installation order. An installation or
// a removal makes a new list, so an emission that is running goes on over the list of its moment,
// and an emission only takes a reference to the list: it copies nothing and allocates nothing.
std::shared_ptr<const HookList>& hooks() {
    static std::shared_ptr<const HookList> list = std::make_shared<const HookList>();
    return list;
}

}  // namespace

void addEmitHook(HookFunction hook, void* context, int priority) {
    // The system's request to end the program reaches the emit-hooks as an event; without a hook
    // nobody would hear it.
    if (!terminateRequested.installed()) terminateRequested.install([] { emitEvent(EventKind::AppTerminate); });
    auto list = std::make_shared<HookList>(*hooks());
    auto at = list->begin();
    while (at != list->end() && at->priority >= priority) ++at;
    list->insert(at, HookEntry{hook, context, priority, std::make_shared<bool>(false)});
    hooks() = std::move(list);
}

void removeEmitHook(HookFunction hook, void* context) {
    const HookList& current = *hooks();
    for (auto it = current.begin(); it != current.end(); ++it) {
        if (it->function == hook && it->context == context) {
            *it->removed = true;  // also for an emission that is running over the old list
            auto list = std::make_shared<HookList>(current);
            list->erase(list->begin() + (it - current.begin()));
            hooks() = std::move(list);
            return;
        }
    }
}

Event* emitEvent(Event& event) {
    if (programEnding()) return nullptr;
    // A hook may add or remove hooks, or emit again: run over the list of this moment.
    const std::shared_ptr<const HookList> list = hooks();
    Event* current = &event;
    for (const HookEntry& entry : *list) {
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
