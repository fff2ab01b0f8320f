/*
 * Reads and writes properties by name along two routes. Anonymous objects are served from their
 * own members, while references go through findNativeProperty to an entry in the holder's table,
 * whose functions are then called with the referenced object itself. A null entry means false in
 * hasProperty and an error in the getter and setters.
 */
#include "engine/utils/PropertyAccess.h"

#include <string>

#include "platform/errors/Error.h"
#include "engine/utils/PropertyHolder.h"

namespace engine::utils {

namespace {

// Never returns, so callers may use the property pointer right after their null check.
[[noreturn]] void notFound(const platform::Value& target, std::string_view name) {
    std::string owner = target.isRef() ? "a native object" : target.toString();
    throw platform::errors::Error("Property " + std::string(name) + " not found on " + owner);
}

}  // namespace

const PropertyTable::Property* findNativeProperty(const platform::Value& target, std::string_view name) noexcept {
    if (!target.isRef() || !target.ref()) return nullptr;
    // An object that is not a PropertyHolder gives null here and so counts as having no
    // properties.
    auto* holder = dynamic_cast<const PropertyHolder*>(target.ref().get());
    return holder ? holder->propertyTable().find(name) : nullptr;
}

bool hasProperty(const platform::Value& target, std::string_view name) noexcept {
    if (target.isObject()) return target.has(name);
    return findNativeProperty(target, name) != nullptr;
}

double getNumberProperty(const platform::Value& target, std::string_view name) {
    if (target.isRef()) {
        const auto* property = findNativeProperty(target, name);
        if (!property) notFound(target, name);
        return property->get(*target.ref());
    }
    const platform::Value& member = target[name];
    return member.isNumber() ? member.asDouble() : 0.0;
}

void setNumberProperty(const platform::Value& target, std::string_view name, double value) {
    if (target.isObject()) {
        target.object()->set(name, value);   // the Value refers to the object: writing through it
        return;
    }
    // Null and scalar targets also reach this point, get a null entry and raise the error.
    const auto* property = findNativeProperty(target, name);
    if (!property) notFound(target, name);
    property->set(*target.ref(), value);
}

void setProperty(const platform::Value& target, std::string_view name, const platform::Value& value) {
    if (target.isObject()) {
        target.object()->set(name, value);
        return;
    }
    const auto* property = findNativeProperty(target, name);
    if (!property) notFound(target, name);
    // setValue is filled for every entry, since PropertyTable::put supplies a missing one.
    property->setValue(*target.ref(), value);
}

}  // namespace engine::utils
