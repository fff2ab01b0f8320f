/*
 * Answers three questions about the variant behind a collection: whether it is empty, whether two
 * of them are the same, and what class name an error should print. Emptiness, sameness and naming
 * each treat the Value alternative apart from the five shared containers, which are judged by
 * their pointer alone and not by their contents. Nothing here changes the data.
 */
#include "lattice/data/ListCollectionData.h"

namespace lattice::data {

namespace {

std::string valueClassName(const platform::Value& value) {
    using K = platform::Value::Kind;
    switch (value.kind()) {
        case K::Undefined:
        case K::Null: return "Object";   // converted to an object, null gives a new plain object
        case K::Bool: return "Boolean";
        case K::Int: return "int";
        // A whole double within the int range is named like an int: 3.0 gives "int", while 3.5 and
        // 3000000000.0 give "Number".
        case K::Double: {
            const double d = value.asDouble();
            const bool integral = d == static_cast<double>(static_cast<std::int64_t>(d));
            return integral && d >= -2147483648.0 && d <= 2147483647.0 ? "int" : "Number";
        }
        case K::String: return "String";
        case K::Date: return "Date";
        case K::Array: return "Array";
        case K::Object: {
            const std::string& name = value.object()->className;
            return name.empty() ? "Object" : name;
        }
        case K::Bytes: return "ByteArray";
        case K::Xml: return "XML";
        case K::Ref: {
            std::string name = value.ref()->qualifiedTypeName();
            // Cuts at the last "::", so "a.b::C" becomes "C"; a name without the separator stays
            // whole.
            const auto cut = name.rfind("::");
            if (cut != std::string::npos) name = name.substr(cut + 2);
            return name.empty() ? "Object" : name;
        }
    }
    return "Object";
}


// The container's address, or null for a null container; a Value is no container.
const void* containerOf(const ListCollectionData& data) {
    return std::visit(
        [](const auto& held) -> const void* {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, platform::Value>) {
                return nullptr;
            } else {
                return held.get();
            }
        },
        data);
}

// Narrower than isEmptyData: a Value of 0 or "" is empty there but not null here.
bool isNull(const ListCollectionData& data) {
    if (const auto* value = std::get_if<platform::Value>(&data)) return value->isNullish();
    return containerOf(data) == nullptr;
}

}  // namespace

bool isEmptyData(const ListCollectionData& data) {
    if (const auto* value = std::get_if<platform::Value>(&data)) return !value->toBoolean();
    return containerOf(data) == nullptr;
}

bool sameData(const ListCollectionData& a, const ListCollectionData& b) {
    // Null must be settled before the kinds are compared, so that a null Value and a null
    // IntVector count as the same data.
    if (isNull(a) || isNull(b)) return isNull(a) && isNull(b);
    if (a.index() != b.index()) return false;
    if (const auto* value = std::get_if<platform::Value>(&a))
        return platform::LooseEquals(*value, std::get<platform::Value>(b));
    return containerOf(a) == containerOf(b);
}

std::string classText(const ListCollectionData& data) {
    std::string name;
    // The case numbers follow the order of the alternatives in ListCollectionData, so reordering
    // that variant means changing them too. A null container of any kind is named "Object".
    switch (data.index()) {
        case 0: name = valueClassName(std::get<platform::Value>(data)); break;
        case 1: name = std::get<1>(data) ? "Vector.<Number>" : "Object"; break;
        case 2: name = std::get<2>(data) ? "Vector.<int>" : "Object"; break;
        case 3: name = std::get<3>(data) ? "Vector.<uint>" : "Object"; break;
        case 4: name = std::get<4>(data) ? "Vector.<" + std::get<4>(data)->elementType() + ">" : "Object"; break;
        default: name = std::get<5>(data) ? "XMLList" : "Object"; break;
    }
    return "[class " + name + "]";
}

}  // namespace lattice::data
