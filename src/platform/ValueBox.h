#pragma once
// The boxes of the reference kinds a Value can carry besides strings, arrays and objects (which
// Value.h defines), and the freeing of boxes.

#include <memory>

#include "platform/Value.h"

namespace platform {

class ValueGraph;

namespace detail {

template <class T, Value::Kind K>
struct PtrBox : ValueBox {
    explicit PtrBox(std::shared_ptr<T> ptr) : ValueBox(K), p(std::move(ptr)) {}
    std::shared_ptr<T> p;
};

using BytesBox = PtrBox<utils::ByteArray, Value::Kind::Bytes>;
using XmlBox = PtrBox<XmlNode, Value::Kind::Xml>;
using RefBox = PtrBox<Object, Value::Kind::Ref>;

// Frees a box whose count reached zero, or a graph nobody holds any more. Children released while
// freeing are queued past a small depth, so arbitrarily deep values are freed without deep
// recursion.
void reap(ValueBox* box) noexcept;
void reapGraph(ValueGraph* graph) noexcept;

}  // namespace detail
}  // namespace platform
