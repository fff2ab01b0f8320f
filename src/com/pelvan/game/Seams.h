#pragma once
// The seam registry: every place where a lower part of the program calls up into a feature through
// a slot that the feature fills at start-up, in one table (Seams.cpp), each named with the
// subsystem that fills it and what runs while the slot is empty (in a test that starts no such
// feature). A seam is a hook struct's slot (the `*Hooks` structs, LayerPanels, OverlayHooks), a
// factory or interface pointer, a loose static slot, or a stand-in in the code itself: a stub
// header, a method left at a log line, a placeholder panel or row.
//
// A feature fills its slots in its start-up registration (MainQZAV::installSubsystems runs them
// all), e.g.
//     ui::stage::OverlayHooks::get().popWords = [](...) { return LayoutUIAnimation::getOnlyExample()->popWords(...); };
// tests/com/pelvan/game/SeamsTest.cpp lists the slots the real start-up leaves empty, each with its
// reason. A new upward call gets a row here and is filled at start-up; a stand-in row (no probe)
// goes with its stand-in.
//
// A debug build logs, at start-up, the seams still empty.

#include <string>
#include <vector>

namespace com::pelvan::game {

struct Seam {
    const char* name;       // the slot as code names it: "ScreenRouterHooks::nextGuideStep"
    int subsystem;          // the subsystem that fills it
    const char* standIn;    // what runs while it is empty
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
