#pragma once
// What the channel operations' source files share: value readers, the SDK objects of a class, and
// and the seams through which they reach the leaving and standing-handler operations.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/extensions/EventDispatcherExt.h"
#include "platform/ExtensionRegistry.h"

namespace com::pelvan::game::global::pfext {

// The String of a value, "" for null or undefined.
std::string text(const platform::Value& value);
// The JSON text parsed; undefined when it is not JSON.
platform::Value parseJson(const std::string& textValue);
int asInt(const std::string& textValue);
// The object of the class's getInstance, its static "instance", or null.
std::shared_ptr<platform::Extension> instanceOf(const platform::Value& cls);
std::shared_ptr<platform::Extension> staticInstance(const platform::Value& cls);
// A named constant of a class held in a value ("" when either is missing).
std::string constantOf(const platform::Value& cls, const char* name);
// A call on the object; undefined when there is none.
platform::Value callOn(const std::shared_ptr<platform::Extension>& target, const std::string& method,
                       const std::vector<platform::Value>& args = {});

// Listeners that share one context and stop together: each listener holds the group, the group
// holds its listeners weakly, so the group goes with the last listener its targets keep.
struct ListenGroup {
    struct Entry {
        std::weak_ptr<platform::Extension> target;
        std::string type;
        std::weak_ptr<const std::function<void(const platform::ExtensionEvent&)>> listener;
    };
    std::vector<Entry> added;
    // Removes every listener of the group from its target.
    void stopAll();
};
using Group = std::shared_ptr<ListenGroup>;
void listenIn(const Group& group, const std::shared_ptr<platform::Extension>& target, const std::string& type,
              std::function<void(const platform::ExtensionEvent&, ListenGroup&)> fn);

// Leaving the application, the edition platform's window and the tool-bar status handler: these
// call GlobalPFExt::outApp, showPfWindow and pfFunBar, or what a test sets here instead.
struct Neighbours {
    static inline std::function<void()> outApp;
    static inline std::function<void(int)> showPfWindow;
    static inline extensions::EventDispatcherExt::Handler pfFunBar;
};
void outApp();
void showPfWindow(int state);
void pfFunBar(const platform::ExtensionEvent& event);

// The start-up's and the download's state (their timers and the running start-up's context).
void resetStartUpForTests();

}  // namespace com::pelvan::game::global::pfext
