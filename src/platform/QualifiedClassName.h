#pragma once
// The class name of a value as the runtime reports it ("package::Class"): "int" for whole numbers
// in the 32-bit range, "Number" for other numbers, "platform.utils::ByteArray" for bytes, a typed
// object's own class name with its last dot turned into "::", a reference's type name. Error
// messages and type tests all name values through this one function.

#include <string>
#include <typeinfo>

#include "platform/Value.h"

namespace platform {

// `unnamed` for a reference whose type has no name.
std::string qualifiedClassName(const Value& value, const char* unnamed = "");

// The C++ name of a dynamic type with its namespaces ("lattice::controls::Button"), for messages
// about native classes that report no qualified type name.
std::string cppClassName(const std::type_info& type);

// The same name without its namespaces ("Button"), as the play tools label display objects.
std::string cppShortClassName(const std::type_info& type);

}  // namespace platform
