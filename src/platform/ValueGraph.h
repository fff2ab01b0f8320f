#pragma once
// The owner of one decoded value graph (a server reply, a stored object): every array, object and
// string the decoder makes lives in the graph's blocks, and the graph is freed, all of it at once,
// when the last Value that refers to any part of it goes away. So a reply whose members refer back
// to their containers (cycles), or that chains containers far deeper than any nesting limit through
// references, is freed without leaks and without recursion.
//
// Inside the graph, containers refer to each other by links: Values that do not count. A copy of a
// link is an ordinary owning Value, which keeps the whole graph alive. (Moving a Value out of a
// decoded container moves the link itself: copy it instead.) An ArrayRef, ObjectRef or member name
// copied from a decoded value holds the graph like a Value. Writing a part of a graph back into the
// same graph through an owning Value (`set`, `setAt`, `push`) stores a link; writing it through the
// container data itself (`ArrayData::items`, `ObjectData::set`) stores an owner, which keeps the graph
// alive for good: copy such parts out first, or write through the Value.
//
// Parts of two graphs that are written into each other make the graphs hold each other, and so
// does a plain container held by a graph that is given one of that graph's parts: neither is ever
// freed. A value that lives on and is changed piece by piece (a record patched from the replies)
// therefore holds no graph: it takes copyOut() of what it keeps from a decoded value.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace platform {

namespace detail {
struct ValueBox;
void reapGraph(ValueGraph* graph) noexcept;
void freeGraph(ValueGraph* graph) noexcept;
}  // namespace detail

class ValueGraph {
public:
    // A new graph, held by its builder until release(). `expectedBytes` is a guess of its size
    // (its first block takes that much, within a limit).
    static ValueGraph* create(std::size_t expectedBytes = 0);
    void retain() noexcept { ++refs_; }
    void release() noexcept {
        if (--refs_ == 0) detail::reapGraph(this);
    }

    // New parts of the graph, as links.
    ObjectRef newMemberTable();          // the named members of an array
    // A new string of the graph for the decoder, which links to it (fillString) and names members
    // with it (nameOf): `text` is not empty.
    detail::StringBox* newStringBox(std::string_view text) {
        auto* box = new (allocate(sizeof(detail::StringBox))) detail::StringBox(text);
        box->graph = this;
        if (box->s.capacity() > std::string().capacity()) destroyWhenFreed(box);   // characters on the heap
        return box;
    }
    // The same for a text of 1 to 15 bytes at `text`, where at least 15 bytes can be read: its
    // characters are held in place (every standard library's string holds 15 there), so there is
    // nothing to destroy.
    [[gnu::always_inline]] detail::StringBox* newShortStringBox(const char* text, std::size_t length) {
        auto* box = new (allocate(sizeof(detail::StringBox))) detail::StringBox(text, length, detail::StringBox::ShortText());
        box->graph = this;
        return box;
    }
    // A new, empty array or object of the graph.
    Value newArray() { return linkTo(newArrayBox(), Value::Kind::Array); }
    Value newObject(std::string_view className) { return linkTo(newObjectBox(className), Value::Kind::Object); }
    // The same as the box itself, for the decoder, which links to it (fillLink).
    ArrayData* newArrayBox() {
        auto* box = new (allocate(sizeof(ArrayData))) ArrayData(this);
        box->graph = this;
        destroyWhenFreed(box);   // the program writes into an array's items directly
        return box;
    }
    ObjectData* newObjectBox(std::string_view className) {
        auto* box = new (allocate(sizeof(ObjectData))) ObjectData(this);
        box->graph = this;
        if (!className.empty()) [[unlikely]] nameClass(box, className);
        return box;
    }

    // A link to the same value when `v` is part of a graph (else a plain copy).
    static Value link(const Value& v) noexcept {
        if (Value::boxed(v.kind_) && v.box_ && v.box_->graph) {
            Value out;
            out.kind_ = v.kind_;
            out.link_ = true;
            out.box_ = v.box_;
            return out;
        }
        return v;
    }
    // Whether `v` is an owning Value of a part of `graph`.
    static bool sameGraphOwner(const Value& v, const ValueGraph* graph) noexcept;
    // A member name for the graph's own string: short names in place, longer ones referring to the
    // string itself without counting (for the graph's own objects only).
    static Key nameOf(const detail::StringBox* box) {
        if (box->s.size() <= Key::kSmallMax) return Key(std::string_view(box->s));
        return Key::linkTo(const_cast<detail::StringBox*>(box));
    }
    // A copy of `v` that holds no graph: every array and object of a graph reached through it is
    // copied into a new plain one (a part reached twice is copied once, so shared parts stay
    // shared; a part that contains itself is cut there, as null), a graph's strings and member
    // names into plain strings. Arrays and objects outside any graph, scalars, byte arrays, XML
    // and native objects are the same ones (not copied, nor looked into). However deep, without
    // recursion.
    static Value copyOut(const Value& v);
    // The graphs not yet freed, in all threads (for tests that check that values are freed).
    static std::size_t liveCount() noexcept;
    // An owning Value of what `v` refers to.
    static Value own(const Value& v) noexcept { return Value(v); }
    // Whether `v` is an array or object outside any graph that no other Value or reference holds
    // (so a walk through a value meets it once).
    static bool heldOnce(const Value& v) noexcept {
        if (v.kind_ != Value::Kind::Array && v.kind_ != Value::Kind::Object) return false;
        const detail::ValueBox* box = v.box_;
        return !v.link_ && box && !box->graph && box->refs == 1;
    }

    // Writes for the decoder into a new place (an undefined Value, which owns nothing): no checks
    // of an assignment, no temporary.
    static void fillInt(Value& out, std::int32_t i) noexcept {
        out.kind_ = Value::Kind::Int;
        out.i_ = i;
    }
    static void fillDouble(Value& out, double d) noexcept {
        out.kind_ = Value::Kind::Double;
        out.d_ = d;
    }
    static void fillBool(Value& out, bool b) noexcept {
        out.kind_ = Value::Kind::Bool;
        out.i_ = 0;
        out.b_ = b;
    }
    static void fillNull(Value& out) noexcept { out.kind_ = Value::Kind::Null; }
    static void fillString(Value& out, detail::StringBox* box) noexcept {
        out.kind_ = Value::Kind::String;
        out.link_ = true;
        out.box_ = box;
    }
    // A link to `box`, an array or object of a graph.
    static void fillLink(Value& out, ArrayData* box) noexcept { fillLinkTo(out, box, Value::Kind::Array); }
    static void fillLink(Value& out, ObjectData* box) noexcept { fillLinkTo(out, box, Value::Kind::Object); }
    // `v` is a link or the empty string (neither owns): the same, word for word.
    static void fillLink(Value& out, const Value& v) noexcept {
        out.kind_ = v.kind_;
        out.link_ = v.link_;
        out.box_ = v.box_;
    }

    // A Value as plain words (its kind and its word), for the decoder's table of the containers,
    // dates and byte arrays it has read: nothing to destroy, so the table empties at once. The words
    // of a boxed value read back as a link (counting nothing).
    struct Words {
        Value::Kind kind = Value::Kind::Undefined;
        std::uint64_t word = 0;
    };
    static Words wordsOf(const Value& v) noexcept {
        Words w{v.kind_, 0};
        std::memcpy(&w.word, static_cast<const void*>(&v.d_), sizeof w.word);
        return w;
    }
    static Words wordsOf(const ArrayData* box) noexcept { return wordsOfBox(box, Value::Kind::Array); }
    static Words wordsOf(const ObjectData* box) noexcept { return wordsOfBox(box, Value::Kind::Object); }
    static Value fromWords(const Words& w) noexcept {
        Value v;
        v.kind_ = w.kind;
        v.link_ = Value::boxed(w.kind);
        std::memcpy(static_cast<void*>(&v.d_), &w.word, sizeof w.word);
        return v;
    }

    // Reads for the encoder, which has just looked at the kind: no check again.
    static std::int32_t intOf(const Value& v) noexcept { return v.i_; }
    static double doubleOf(const Value& v) noexcept { return v.d_; }
    static std::string_view textOf(const Value& v) noexcept {   // of a String (the empty one has no box)
        return v.box_ ? std::string_view(static_cast<const detail::StringBox*>(v.box_)->s) : std::string_view();
    }
    // The heap part of a String, array or object (null for the empty string), without reading it.
    static const detail::ValueBox* boxOf(const Value& v) noexcept { return v.box_; }

    ValueGraph(const ValueGraph&) = delete;
    ValueGraph& operator=(const ValueGraph&) = delete;

private:
    friend class Value;
    friend void detail::freeGraph(ValueGraph* graph) noexcept;
    friend void* detail::allocateInGraph(ValueGraph* graph, std::size_t bytes);
    struct Block;

    ValueGraph() = default;
    ~ValueGraph();
    void* allocate(std::size_t size) {
        size = (size + kAlign - 1) & ~(kAlign - 1);
        if (static_cast<std::size_t>(space_.end - space_.next) < size) [[unlikely]] return allocateInNewBlock(size);
        void* out = space_.next;
        space_.next += size;
        return out;
    }
    void* allocateInNewBlock(std::size_t size);
    // Puts a box on the list of those destroyed one by one when the graph is freed: arrays (the
    // program writes their items directly), strings and class names whose characters are on the
    // heap, and objects written into after the decode or holding a byte array. The other boxes hold
    // only links into the graph, scalars and names in place, and go with the blocks unvisited.
    void destroyWhenFreed(detail::ValueBox* box) noexcept {
        if (box->destroyedWithGraph) return;
        box->destroyedWithGraph = true;
        box->nextInGraph = boxes_;
        boxes_ = box;
    }
    friend void detail::destroyWithGraph(detail::ValueBox* box) noexcept;
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static void fillLinkTo(Value& out, detail::ValueBox* box, Value::Kind kind) noexcept {
        out.kind_ = kind;
        out.link_ = true;
        out.box_ = box;
    }
    static Words wordsOfBox(const detail::ValueBox* box, Value::Kind kind) noexcept {
        return {kind, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(box))};
    }
    Value linkTo(detail::ValueBox* box, Value::Kind kind) noexcept {
        box->graph = this;
        Value v;
        v.kind_ = kind;
        v.link_ = true;
        v.box_ = box;
        return v;
    }
    void nameClass(ObjectData* box, std::string_view className);

    detail::GraphSpace space_;            // first: lists allocate from it inline
    std::uint32_t refs_ = 1;
    detail::ValueBox* boxes_ = nullptr;   // the boxes to destroy when freed, newest first
    Block* blocks_ = nullptr;
    std::size_t blockSize_ = 4096;
};

}  // namespace platform
