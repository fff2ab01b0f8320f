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

// An event of an extension: the native status event (type "status", the Strings `code` and
// `level`), or an event of its own with a `data` payload and named fields.
struct ExtensionEvent {
    std::string type = "status";
    std::string code;
    std::string level;
    Value data;
    Value fields;   // an object of further named fields, or undefined

    // A field by name: "type", "code", "level", "data", else the named field (undefined when none).
    Value get(const std::string& name) const;
};

// A listener: the same pointer registered twice for one type is one listener.
using ExtensionListener = std::shared_ptr<const std::function<void(const ExtensionEvent&)>>;
ExtensionListener makeExtensionListener(std::function<void(const ExtensionEvent&)> fn);

// A function handed to an extension as an argument (it calls it with its result).
class ExtensionCallback : public Object {
public:
    explicit ExtensionCallback(std::function<void(const std::vector<Value>&)> fn) : fn_(std::move(fn)) {}
    void operator()(const std::vector<Value>& args) const {
        if (fn_) fn_(args);
    }

private:
    std::function<void(const std::vector<Value>&)> fn_;
};

// One extension class or object, reached by name only: static members and construction on a class,
// methods on an object, listeners by event type; what a name does not know answers undefined.
class Extension : public Object, public std::enable_shared_from_this<Extension> {
public:
    // Calls a method by name with the arguments in order ("getInstance" on a class answers its
    // instance).
    virtual Value call(const std::string& method, const std::vector<Value>& args = {});
    // A named member: a constant, or a static property such as "instance".
    virtual Value member(const std::string& name);
    // An object made with no constructor arguments (null: the class makes none).
    virtual std::shared_ptr<Extension> construct();

    // Adding a listener already registered for the type changes nothing.
    void addEventListener(const std::string& type, const ExtensionListener& listener);
    void removeEventListener(const std::string& type, const ExtensionListener& listener);
    bool hasEventListener(const std::string& type) const;
    // Drops every listener: an object torn down lets go of the handlers (and what they hold).
    void clearEventListeners();
    // Hands the event to the listeners of its type registered when it is sent.
    void dispatchEvent(const ExtensionEvent& event);

private:
    std::vector<std::pair<std::string, ExtensionListener>> listeners_;
};

// The extension a Value holds, or null.
std::shared_ptr<Extension> asExtension(const Value& value);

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
