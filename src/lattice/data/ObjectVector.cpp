/*
 * Keeps an element type name and an optional coercion; a supplied coercion handles undefined
 * itself, since the null replacement runs only without one.
 */
#include "lattice/data/ObjectVector.h"

namespace lattice::data {

ObjectVector::ObjectVector(std::string elementType, Coercion coercion)
    : mElementType(std::move(elementType)), mCoercion(std::move(coercion)) {}

platform::Value ObjectVector::coerce(const platform::Value& value) const {
    if (mCoercion) return mCoercion(value);
    if (value.isUndefined()) return platform::Value::null();
    return value;
}

}  // namespace lattice::data
