#include "platform/ExtensionRegistry.h"

#include <map>

namespace platform {

namespace {

struct Entry {
    ExtensionRegistry::Factory factory;
    std::shared_ptr<Extension> made;
};

std::map<std::string, Entry>& entries() {
    static std::map<std::string, Entry> table;
    return table;
}

int s_lookUps = 0;

}  // namespace

Value Extension::call(const std::string&, const std::vector<Value>&) { return Value(); }
Value Extension::member(const std::string&) { return Value(); }
std::shared_ptr<Extension> Extension::construct() { return nullptr; }

void ExtensionRegistry::registerClass(const std::string& name, Factory factory) {
    if (!factory) {
        entries().erase(name);
        return;
    }
    entries()[name] = Entry{std::move(factory), nullptr};
}

Value ExtensionRegistry::lookUp(const std::string& name) {
    ++s_lookUps;
    auto it = entries().find(name);
    if (it == entries().end()) return Value::null();
    Entry& entry = it->second;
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
