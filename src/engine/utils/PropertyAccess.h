#pragma once
// Numeric properties of a target Value, by name: an anonymous object's members, or the properties
// in the table of a referenced native object (a PropertyHolder, see PropertyTable.h). Tweens animate
// through these, and so do other by-name setters.

#include <string_view>

#include "engine/utils/PropertyTable.h"
#include "platform/Value.h"

namespace engine::utils {

// The table entry of a native target's property, or null (also for targets that are not native
// objects). Callers that write the same property often (tweens) look it up once.
const PropertyTable::Property* findNativeProperty(const platform::Value& target, std::string_view name) noexcept;

// Whether the target has a property of that name: a member of an anonymous object, or
// an entry of a native object's table. Null, scalars and other objects have none.
bool hasProperty(const platform::Value& target, std::string_view name) noexcept;

// The property as a number: a member that holds a number gives it, any other member (or a missing
// one) gives 0; a native property gives what its getter answers. Raises platform::errors::Error
// "Property <name> not found on <class>" for a native object without that property.
double getNumberProperty(const platform::Value& target, std::string_view name);

// Writes a number: an anonymous object gets (or replaces) the member; a native object's setter is
// called. Raises platform::errors::Error "Property <name> not found on <class>" for a native object
// without that property, and for targets that cannot hold properties (null, scalars).
void setNumberProperty(const platform::Value& target, std::string_view name, double value);

// Writes any value: an anonymous object gets (or replaces) the member as it is; a native object's
// property takes it through its value setter. Same errors as setNumberProperty.
void setProperty(const platform::Value& target, std::string_view name, const platform::Value& value);

}  // namespace engine::utils
