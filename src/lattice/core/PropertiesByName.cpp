/*
 * Assigns values to properties chosen by name at run time. The bulk setters walk a proxy or an
 * anonymous object and hand each pair to a single-property setter, which ends in an object member,
 * a property table entry or an exception. Nothing is rolled back when one fails.
 */
#include "lattice/core/PropertiesByName.h"

#include <typeinfo>

#include "engine/utils/PropertyHolder.h"
#include "lattice/core/PropertyProxy.h"
#include "platform/QualifiedClassName.h"
#include "platform/errors/ReferenceError.h"
#include "platform/errors/TypeError.h"

namespace lattice::core {

namespace {

[[noreturn]] void noSuchProperty(std::string_view name, const std::string& owner) {
    throw platform::errors::ReferenceError("Cannot create property " + std::string(name) + " on " + owner + ".",
                                           1056);
}

}  // namespace

std::string className(const platform::Object& object) {
    // typeid on a reference to a polymorphic object gives the run-time class, so the fallback
    // names the derived class and not platform::Object.
    std::string name = object.qualifiedTypeName();
    return name.empty() ? platform::cppClassName(typeid(object)) : name;
}

void setPropertyByName(platform::Object& target, std::string_view name, const platform::Value& value) {
    const auto* holder = dynamic_cast<const engine::utils::PropertyHolder*>(&target);
    const engine::utils::PropertyTable::Property* property = holder ? holder->propertyTable().find(name) : nullptr;
    // An object without a table and a table without the name end in the same error; noSuchProperty
    // does not return, so property is not null below.
    if (!property) noSuchProperty(name, className(target));
    property->setValue(target, value);
}

void setPropertyByName(const platform::Value& target, std::string_view name, const platform::Value& value) {
    if (target.isObject() && target.object()) {
        target.object()->set(name, value);
        return;
    }
    if (target.isRef() && target.ref()) {
        setPropertyByName(*target.ref(), name, value);
        return;
    }
    // A reference that gets this far is null, since a non-null one returned above.
    if (target.isNullish() || target.isRef()) {
        throw platform::errors::TypeError("Cannot access a property or method of a null object reference.", 1009);
    }
    noSuchProperty(name, platform::qualifiedClassName(target));
}

void setPropertiesByName(platform::Object& target, const PropertyProxy& properties) {
    // The entries are walked in place, so the proxy has to stay unchanged until the loop ends.
    for (const PropertyProxy::Entry& entry : properties.entries()) setPropertyByName(target, entry.first, entry.second);
}

void setPropertiesByName(const platform::Value& target, const PropertyProxy& properties) {
    for (const PropertyProxy::Entry& entry : properties.entries()) setPropertyByName(target, entry.first, entry.second);
}

void setPropertiesByName(platform::Object& target, const platform::Value& properties) {
    if (!properties.isObject() || !properties.object()) return;
    for (const auto& [key, value] : properties.object()->members()) setPropertyByName(target, key, value);
}

}  // namespace lattice::core
