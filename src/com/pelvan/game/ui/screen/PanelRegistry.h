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
    // The registered class names, sorted.
    static std::vector<std::string> classNames();
    static void resetForTests();
};

}  // namespace com::pelvan::game::ui::screen
