#pragma once
// The stand-in behind every channel SDK name: a class driven by a script (JSON) that tells, per
// method, the value it returns and the events or call-backs it sends back, at once or after some
// milliseconds of the current clock, and its constants. Every call is logged with its arguments.
//
// Script:
//   {"classes": {"package::Class": {
//       "constants": {"NAME": value, ...},
//       "methods": {"name": answer, or [answer, answer, ...] (one per call, the last repeats)}}}}
//   answer: {"returns": value (or {"$class": "package::Class"}: that class),
//            "events": [{"type": "status", "code": "...", "level": "...", "data": value,
//                        "fields": {...}, "afterMs": n}],
//            "callback": {"arg": index, "values": [value, ...], "afterMs": n}}
// An event or call-back without "afterMs" is sent before the call returns; with it, through the
// timer queue. Events go to the object the method was called on.
//
// The class, its `getInstance`, its "instance" member and the objects it constructs are one
// instance; the class itself is a separate target (listeners on the class hear the class's calls).
// Tests, or a debug build, register scripts; a release build registers none.

#include <string>
#include <vector>

#include "platform/ExtensionRegistry.h"

namespace platform {

class ScriptedExtension : public Extension {
public:
    struct Script;

    ScriptedExtension(std::shared_ptr<const Script> script, bool isClass);
    ~ScriptedExtension() override;

    std::string qualifiedTypeName() const override;
    Value call(const std::string& method, const std::vector<Value>& args = {}) override;
    Value member(const std::string& name) override;
    std::shared_ptr<Extension> construct() override;

    // The one instance of this class (the class's own instance when called on the instance).
    std::shared_ptr<ScriptedExtension> instance();

    // Registers every class of the script in the ExtensionRegistry; false (and nothing registered)
    // when the script has no "classes" object.
    static bool registerScript(const Value& script);
    // The same for a script file; false when it cannot be read or parsed.
    static bool registerScriptFile(const std::string& path);

    // Every call since the last clear, in order: "Class:method(arg,arg)" on an instance,
    // "Class::method(arg)" on the class ("getInstance" is not logged; "new" for a construction).
    static const std::vector<std::string>& callLog();
    static void clearCallLog();

private:
    std::shared_ptr<const Script> script_;
    bool isClass_;
    std::shared_ptr<ScriptedExtension> instance_;   // on the class only
    std::shared_ptr<std::vector<unsigned>> pendingTimers_;
};

}  // namespace platform
