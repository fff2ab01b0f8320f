/*
 * Stores a factory for each class name together with the class object made from it, and implements
 * the listeners that extensions share. lookUp makes the object on demand; callers then reach it by
 * name through the base class, whose default methods answer undefined or null.
 */
#include "platform/ExtensionRegistry.h"

#include <map>

namespace platform {

namespace {

struct Entry {
    ExtensionRegistry::Factory factory;
    // This strong reference keeps the class object alive until its name is registered again,
    // removed or reset.
    std::shared_ptr<Extension> made;
};

std::map<std::string, Entry>& entries() {
    static std::map<std::string, Entry> table;
    return table;
}

int s_lookUps = 0;

}  // namespace

// The built-in names come first, so an entry called "code" inside fields is not reached from here.
Value ExtensionEvent::get(const std::string& name) const {
    if (name == "type") return Value(type);
    if (name == "code") return Value(code);
    if (name == "level") return Value(level);
    if (name == "data") return data;
    if (!fields.isObject()) return Value();
    return fields[name];
}

// A listener's identity is its pointer, since std::function cannot be compared. Keep the returned
// pointer to remove the listener later; wrapping the same function again makes a different
// listener.
ExtensionListener makeExtensionListener(std::function<void(const ExtensionEvent&)> fn) {
    return std::make_shared<const std::function<void(const ExtensionEvent&)>>(std::move(fn));
}

Value Extension::call(const std::string&, const std::vector<Value>&) { return Value(); }
Value Extension::member(const std::string&) { return Value(); }
std::shared_ptr<Extension> Extension::construct() { return nullptr; }

void Extension::addEventListener(const std::string& type, const ExtensionListener& listener) {
    if (!listener) return;
    for (const auto& [t, l] : listeners_)
        if (t == type && l == listener) return;
    listeners_.emplace_back(type, listener);
}

void Extension::removeEventListener(const std::string& type, const ExtensionListener& listener) {
    std::erase_if(listeners_, [&](const auto& entry) { return entry.first == type && entry.second == listener; });
}

void Extension::clearEventListeners() { listeners_.clear(); }

bool Extension::hasEventListener(const std::string& type) const {
    for (const auto& entry : listeners_)
        if (entry.first == type) return true;
    return false;
}

void Extension::dispatchEvent(const ExtensionEvent& event) {
    // Working from a copy lets a handler add or remove listeners during the loop. One removed
    // meanwhile still gets this event; one added waits for the next.
    std::vector<ExtensionListener> now;
    for (const auto& [t, l] : listeners_)
        if (t == event.type) now.push_back(l);
    // Keeps this object alive while its listeners run (one may drop the last other reference).
    auto self = weak_from_this().lock();
    for (const auto& listener : now) (*listener)(event);
}

std::shared_ptr<Extension> asExtension(const Value& value) { return value.refAs<Extension>(); }

void ExtensionRegistry::registerClass(const std::string& name, Factory factory) {
    if (!factory) {
        entries().erase(name);
        return;
    }
    entries()[name] = Entry{std::move(factory), nullptr};
}

Value ExtensionRegistry::lookUp(const std::string& name) {
    // Counted before the search, so misses count too.
    ++s_lookUps;
    auto it = entries().find(name);
    if (it == entries().end()) return Value::null();
    Entry& entry = it->second;
    // A null result is not remembered: the next look-up runs the factory again.
    if (!entry.made) entry.made = entry.factory();
    if (!entry.made) return Value::null();
    return Value(entry.made);
}

int ExtensionRegistry::lookUpCount() { return s_lookUps; }

void ExtensionRegistry::resetForTests() {
    entries().clear();
    s_lookUps = 0;
}

}  // namespace platform
