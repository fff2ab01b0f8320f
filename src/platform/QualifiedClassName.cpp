#include "platform/QualifiedClassName.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>

namespace platform {

std::string qualifiedClassName(const Value& value, const char* unnamed) {
    switch (value.kind()) {
        case Value::Kind::Undefined: return "void";
        case Value::Kind::Null: return "null";
        case Value::Kind::Bool: return "Boolean";
        case Value::Kind::Int: return "int";
        case Value::Kind::Double: {
            const double d = value.asDouble();
            return d == std::trunc(d) && d >= -2147483648.0 && d <= 2147483647.0 ? "int" : "Number";
        }
        case Value::Kind::String: return "String";
        case Value::Kind::Date: return "Date";
        case Value::Kind::Array: return "Array";
        case Value::Kind::Bytes: return "platform.utils::ByteArray";
        case Value::Kind::Xml: return "XML";
        case Value::Kind::Object: {
            const std::string& name = value.object()->className;
            if (name.empty()) return "Object";
            if (name.find("::") != std::string::npos) return name;
            const std::size_t dot = name.rfind('.');
            return dot == std::string::npos ? name : name.substr(0, dot) + "::" + name.substr(dot + 1);
        }
        case Value::Kind::Ref: {
            if (!value.ref()) return "null";
            std::string name = value.ref()->qualifiedTypeName();
            return name.empty() ? std::string(unnamed) : name;
        }
    }
    return {};
}

std::string cppClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::string cppShortClassName(const std::type_info& type) {
    std::string name = cppClassName(type);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace platform
