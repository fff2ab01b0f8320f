/*
 * Keeps one process-wide map from class name to panel factory and makes panels through it.
 * Registration has to come before creation: create answers null for an unknown name, while
 * createShown also logs the name and tells the fault handler. The map and the handler are
 * separate, so clearing the factories leaves the handler in place.
 */
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

#include <map>
#include <utility>

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::screen {

namespace {
// The map is built on first use, so a factory can be registered during static initialisation of
// another source file without depending on the order of those files.
std::map<std::string, PanelRegistry::Factory>& factories() {
    static std::map<std::string, PanelRegistry::Factory> map;
    return map;
}

PanelRegistry::FaultHandler& faultHandler() {
    static PanelRegistry::FaultHandler handler;
    return handler;
}
}  // namespace

void PanelRegistry::register_(const std::string& className, Factory factory) {
    if (factory)
        factories()[className] = std::move(factory);
    else
        factories().erase(className);
}

bool PanelRegistry::has(const std::string& className) { return factories().count(className) != 0; }

std::shared_ptr<PanelBase> PanelRegistry::create(const std::string& className, const platform::Value& args) {
    const auto it = factories().find(className);
    if (it == factories().end()) return nullptr;
    return it->second(args);
}

std::shared_ptr<PanelBase> PanelRegistry::createShown(const std::string& className, const platform::Value& args,
                                                      const std::string& shownAs) {
    if (has(className)) return create(className, args);
    platform::utils::trace("PanelRegistry: the class \"" + className + "\" of \"" + shownAs + "\" is not registered");
    // Calls a copy of the handler, so a handler that replaces itself through
    // setUnregisteredHandler does not destroy the function being run.
    if (const FaultHandler handler = faultHandler()) handler(className, shownAs);
    return nullptr;
}

PanelRegistry::FaultHandler PanelRegistry::setUnregisteredHandler(FaultHandler handler) {
    return std::exchange(faultHandler(), std::move(handler));
}

std::vector<std::string> PanelRegistry::classNames() {
    std::vector<std::string> names;
    for (const auto& entry : factories()) names.push_back(entry.first);
    return names;
}

void PanelRegistry::resetForTests() { factories().clear(); }

}  // namespace com::pelvan::game::ui::screen
