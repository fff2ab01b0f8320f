#pragma once
// Setting properties of a control by name: the label properties of a button, a tab bar's tab
// properties, the fields a tab takes from its data item, a list's renderer properties. Every name
// goes through the target class's engine::utils::PropertyTable: a property added with `addValue`
// receives the value as it is (a skin, a text format, a string), a numeric one receives the value's
// number. A name the class does not have raises platform::errors::ReferenceError
// "Cannot create property <name> on <class>." (naming the object's class, see className), never a
// silent no-op. An anonymous object target takes any name as a member.
//
//   setPropertiesByName(*label, *labelProperties);          // a PropertyProxy, in its order
//   setPropertyByName(*tab, "defaultIcon", item["defaultIcon"]);

#include <string>
#include <string_view>

#include "platform/Value.h"

namespace lattice::core {

class PropertyProxy;

// The class name errors give for a native object: the qualified type name it reports, or else its
// C++ class name ("lattice::controls::Button").
std::string className(const platform::Object& object);

// One property of a native object. ReferenceError as above when the object has no property table
// or its table has no such name; errors of the property's own setter pass through.
void setPropertyByName(platform::Object& target, std::string_view name, const platform::Value& value);

// One property of a target Value: an anonymous object gets (or replaces) the member, a reference to
// a native object goes through its table as above. TypeError 1009 for a null or undefined target (or
// a null reference); ReferenceError naming the value's class for any other value.
void setPropertyByName(const platform::Value& target, std::string_view name, const platform::Value& value);

// Every entry of the proxy, in the order its names were first set; the first unknown name stops
// the walk with its error (the entries before it stay applied).
void setPropertiesByName(platform::Object& target, const PropertyProxy& properties);
void setPropertiesByName(const platform::Value& target, const PropertyProxy& properties);

// Every member of an anonymous object, in its order; any other value (null included) sets nothing.
void setPropertiesByName(platform::Object& target, const platform::Value& properties);

}  // namespace lattice::core
