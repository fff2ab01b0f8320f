#pragma once
// The seam registry: every call of the built program into a subsystem not built yet, in one table
// (Seams.cpp), each named with the subsystem that fills it. A seam is a hook struct's slot (the
// `*Hooks` structs, LayerPanels, OverlayHooks), a factory or interface pointer, a loose static
// slot, or a stand-in in the code itself: a stub header, a method left at a log line, a
// placeholder panel or row.
//
// Filling a slot is one line in the subsystem's start-up registration (MainQZAV::installSubsystems
// runs them all), e.g.
//     ui::stage::OverlayHooks::get().popWords = [](...) { return LayoutUIAnimation::getOnlyExample()->popWords(...); };
// and the subsystem takes the slot's name off the allowed-empty list of tests/com/pelvan/game/SeamsTest.cpp.
// A stand-in row (no probe) goes when the subsystem replaces the stand-in: delete its row here and
// its name from that list. A new call into an unbuilt subsystem gets a row here and a name there.
//
// A debug build logs, at start-up, the seams still empty.

#include <string>
#include <vector>

namespace com::pelvan::game {

struct Seam {
    const char* name;       // the slot as code names it: "ScreenRouterHooks::nextGuideStep"
    int subsystem;          // the subsystem that fills it
    const char* standIn;    // what runs meanwhile
    bool (*filled)();       // whether something fills it now; null for a stand-in in the code
};

class Seams {
public:
    Seams() = delete;
    // Every seam, grouped by the struct or class it belongs to.
    static const std::vector<Seam>& all();
    // The names of the seams empty now (stand-ins included), in table order.
    static std::vector<std::string> emptyNow();
    // The seam of the name, or null.
    static const Seam* find(const std::string& name);
    // Logs the seams empty now, with their subsystems and stand-ins (one line each).
    static void logEmpty();
};

}  // namespace com::pelvan::game
