#pragma once
// The upward hooks: every place where a lower part of the program (the rules, the record, the
// root screen, the battle) calls up into a screen or feature through a slot that the feature fills
// at start-up, in one table (UpwardHooks.cpp), each named with the subsystem that fills it and what
// runs while the slot is empty (in a test that starts no such feature). A hook is a hook struct's
// slot (the `*Hooks` structs, LayerPanels, OverlayHooks), a factory or interface pointer, a loose
// static slot, a registry entry or a logout reset. A call that goes down or sideways is a direct
// call, never a hook.
//
// A feature fills its slots in its start-up registration (MainQZAV::installSubsystems runs them
// all), e.g.
//     ui::stage::OverlayHooks::get().popWords = [](...) { return LayoutUIAnimation::getOnlyExample()->popWords(...); };
// tests/com/pelvan/game/UpwardHooksTest.cpp lists the slots the real start-up leaves empty, each
// with its reason. A new upward call gets a row here and is filled at start-up.
//
// A debug build logs, at start-up, the hooks still empty.

#include <string>
#include <vector>

namespace com::pelvan::game {

struct UpwardHook {
    const char* name;       // the slot as code names it: "ScreenRouterHooks::nextGuideStep"
    int subsystem;          // the subsystem that fills it
    const char* standIn;    // what runs while it is empty
    bool (*filled)();       // whether something fills it now; null for a stand-in in the code
};

class UpwardHooks {
public:
    UpwardHooks() = delete;
    // Every hook, grouped by the struct or class it belongs to.
    static const std::vector<UpwardHook>& all();
    // The names of the hooks empty now (stand-ins included), in table order.
    static std::vector<std::string> emptyNow();
    // The hook of the name, or null.
    static const UpwardHook* find(const std::string& name);
    // Logs the hooks empty now, with their subsystems and stand-ins (one line each).
    static void logEmpty();
};

}  // namespace com::pelvan::game
