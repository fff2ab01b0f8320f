#pragma once
// Classes looked up by their qualified name ("platform.text.StageText"): a factory that makes an
// instance from one constructor argument. The platform's own classes are registered on first
// use; others register at start-up. A name can be removed or replaced (tests do).

#include <functional>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace platform {

class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Object>(const Value& argument)>;

    ClassRegistry() = delete;

    // A null factory removes the name.
    static void registerClass(const std::string& name, Factory factory);
    // The factory of that name, or null when no class has it.
    static Factory find(const std::string& name);
    // Back to the platform's own classes only.
    static void resetForTests();
};

}  // namespace platform
