#pragma once
// Extension classes looked up by their qualified name ("package::Class"), as a build finds the
// native extensions of its channel at run time. The registry holds one factory per name, filled
// at start-up (tests register their own); a look-up makes the class object once and answers it
// again afterwards, or null when no class has the name.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace platform {

// One extension class or object, reached by name only: static members and construction on a class,
// methods on an object; what a name does not know answers undefined.
class Extension : public Object {
public:
    // Calls a method by name with the arguments in order.
    virtual Value call(const std::string& method, const std::vector<Value>& args = {});
    // A named member: a constant, or a static property such as "instance".
    virtual Value member(const std::string& name);
    // An object made with no constructor arguments (null: the class makes none).
    virtual std::shared_ptr<Extension> construct();
};

class ExtensionRegistry {
public:
    using Factory = std::function<std::shared_ptr<Extension>()>;

    ExtensionRegistry() = delete;

    // A null factory removes the name (and the class object made from it).
    static void registerClass(const std::string& name, Factory factory);
    // The class of that name (a Value holding the Extension), or null when none is registered.
    static Value lookUp(const std::string& name);
    // The number of look-ups since the last reset (tests check that a row looks up nothing).
    static int lookUpCount();
    static void resetForTests();
};

}  // namespace platform
