#pragma once
// The heap side of a Value: strings and references live in a reference-counted box, so copying a
// Value never copies characters. Counts are plain integers: a Value and everything it refers to
// belong to one thread at a time.
//
// A box made by a ValueGraph (a decoded reply) counts nothing itself: every owning Value of any of
// the graph's boxes counts on the graph, and the graph frees all its boxes at once.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace platform {

class ValueGraph;

namespace detail {

struct ValueBox {
    std::uint32_t refs = 1;
    Value::Kind kind;
    ValueGraph* graph = nullptr;     // the graph that owns this box, if any
    ValueBox* nextInGraph = nullptr; // the graph's list of its boxes

    explicit ValueBox(Value::Kind k) noexcept : kind(k) {}
};

struct StringBox : ValueBox {
    explicit StringBox(std::string text) : ValueBox(Value::Kind::String), s(std::move(text)) {}
    std::string s;
};

template <class T, Value::Kind K>
struct PtrBox : ValueBox {
    explicit PtrBox(std::shared_ptr<T> ptr) : ValueBox(K), p(std::move(ptr)) {}
    std::shared_ptr<T> p;
};

using ArrayBox = PtrBox<ArrayData, Value::Kind::Array>;
using ObjectBox = PtrBox<ObjectData, Value::Kind::Object>;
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
