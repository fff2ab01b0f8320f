#pragma once
// The panel classes by name. Each feature registers the factories of its panel classes at
// start-up (register_); the screen router makes panels through it. A factory receives the
// constructor arguments as an array (empty for a class made without arguments).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::ui::screen {

class PanelBase;

class PanelRegistry {
public:
    using Factory = std::function<std::shared_ptr<PanelBase>(const platform::Value& args)>;

    PanelRegistry() = delete;

    // Registers (or replaces) the factory of the class. An empty factory unregisters it.
    static void register_(const std::string& className, Factory factory);
    static bool has(const std::string& className);
    // A new panel of the class, or null when the class is not registered or its factory made none.
    static std::shared_ptr<PanelBase> create(const std::string& className, const platform::Value& args);
    // The same for a panel the program is about to show (`shownAs`: the id or place it shows in).
    // Every class it shows is registered at start-up, so a class nobody registered is a fault of
    // the program: it is logged and handed to the fault handler, and the answer is null (the
    // caller shows nothing in its place).
    static std::shared_ptr<PanelBase> createShown(const std::string& className, const platform::Value& args,
                                                  const std::string& shownAs);
    // Receives the class and the place of each such fault (the test binaries fail the test); an
    // empty handler only logs. Returns the handler it replaces. resetForTests keeps it.
    using FaultHandler = std::function<void(const std::string& className, const std::string& shownAs)>;
    static FaultHandler setUnregisteredHandler(FaultHandler handler);
    // The registered class names, sorted.
    static std::vector<std::string> classNames();
    static void resetForTests();
};

}  // namespace com::pelvan::game::ui::screen
