#pragma once
// A typed list of objects that a ListCollection can wrap: a vector whose elements all have one
// element type (named for messages, "[class Vector.<Name>]"). Every value written into it goes
// through its coercion, which answers the value as stored or raises the TypeError of a value that
// is not of the element type; without one, undefined is stored as null and anything else as it is.

#include <functional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace lattice::data {

class ObjectVector {
public:
    using Coercion = std::function<platform::Value(const platform::Value&)>;

    explicit ObjectVector(std::string elementType = "Object", Coercion coercion = {});

    const std::string& elementType() const noexcept { return mElementType; }
    int length() const noexcept { return static_cast<int>(items.size()); }
    platform::Value coerce(const platform::Value& value) const;

    std::vector<platform::Value> items;

private:
    std::string mElementType;
    Coercion mCoercion;
};

}  // namespace lattice::data
