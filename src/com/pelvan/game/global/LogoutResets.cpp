/*
 * Keeps one process-wide, ordered list of named callbacks; registering edits that list, and a run
 * calls the callbacks from a copy of it.
 */
#include "com/pelvan/game/global/LogoutResets.h"

#include <utility>

namespace com::pelvan::game::global {

namespace {

// Built on the first call, so registering works from a static initialiser whatever order the
// source files are initialised in.
std::vector<std::pair<std::string, LogoutResets::Reset>>& entries() {
    static std::vector<std::pair<std::string, LogoutResets::Reset>> list;
    return list;
}

}  // namespace

void LogoutResets::register_(const std::string& name, Reset reset) {
    for (auto& entry : entries()) {
        if (entry.first == name) {
            entry.second = std::move(reset);
            return;
        }
    }
    entries().emplace_back(name, std::move(reset));
}

void LogoutResets::runAll() {
    // A copy: a reset may register another one without disturbing this run.
    const auto list = entries();
    for (const auto& entry : list) {
        // Calling an empty std::function throws, so an empty reset is skipped and the later ones
        // still run.
        if (entry.second) entry.second();
    }
}

std::vector<std::string> LogoutResets::names() {
    std::vector<std::string> out;
    for (const auto& entry : entries()) out.push_back(entry.first);
    return out;
}

void LogoutResets::resetForTests() { entries().clear(); }

}  // namespace com::pelvan::game::global
