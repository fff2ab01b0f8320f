#pragma once
// The dynamic value of the whole client: server replies, configuration tables, event payloads and
// stored objects are all Values. Scalars are held by value; arrays, objects, byte arrays, XML and
// native objects are references with identity (copying a Value copies the reference).
//
// Conversions follow the scripting runtime's rules (see ValueConversions below), so game code that
// reads "12" where it expects a number behaves as it always did.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// Base of every reference object that a Value can carry (display objects, game records ...).
class Object {
public:
    virtual ~Object() = default;
    // The class's qualified name, "package::Class" ("com.pelvan.game.unit::Avatar"), and that of
    // its base class, as the game's type checks read them; empty for a class that reports none.
    virtual std::string qualifiedTypeName() const { return {}; }
    virtual std::string qualifiedSuperTypeName() const { return {}; }
};

namespace utils { class ByteArray; }
class XmlNode;
class Value;
class ValueGraph;
class MemberNames;
struct ArrayData;
struct ObjectData;
namespace detail { struct ValueBox; }
namespace net { class BinaryObjectReader; }
template <class T> class BoxRef;

using ArrayRef = BoxRef<ArrayData>;
using ObjectRef = BoxRef<ObjectData>;

class Value {
public:
    enum class Kind : std::uint8_t {
        Undefined, Null, Bool, Int, Double, String, Date, Array, Object, Bytes, Xml, Ref
    };

    Value() noexcept : kind_(Kind::Undefined), i_(0) {}              // undefined
    Value(std::nullptr_t) noexcept : kind_(Kind::Null), i_(0) {}     // null
    Value(bool b) noexcept : kind_(Kind::Bool), b_(b) {}
    Value(int i) noexcept : kind_(Kind::Int), i_(i) {}
    Value(unsigned i) noexcept;             // Int when it fits 32 signed bits, else Double
    Value(long i) noexcept;                 // likewise
    Value(long long i) noexcept;
    Value(unsigned long i) noexcept;
    Value(unsigned long long i) noexcept;
    Value(double d) noexcept : kind_(Kind::Double), d_(d) {}
    Value(float d) noexcept : kind_(Kind::Double), d_(d) {}
    Value(const char* s);
    Value(std::string s) noexcept;
    Value(std::string_view s);
    Value(ArrayRef a) noexcept;             // null pointer gives null
    Value(ObjectRef o) noexcept;            // null pointer gives null
    Value(std::shared_ptr<utils::ByteArray> b) noexcept;
    Value(std::shared_ptr<XmlNode> x) noexcept;
    Value(std::shared_ptr<Object> r) noexcept;
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_same_v<Object, T>>>
    Value(std::shared_ptr<T> r) noexcept : Value(std::static_pointer_cast<Object>(std::move(r))) {}

    // Copies and moves of scalars and links are plain word copies, kept inline: decoding and
    // container code move Values constantly.
    Value(const Value& other) {
        if (boxed(other.kind_)) {
            copyFrom(other);
        } else {
            kind_ = other.kind_;
            copyWord(other);
        }
    }
    Value(Value&& other) noexcept : kind_(other.kind_), link_(other.link_) {
        copyWord(other);
        other.kind_ = Kind::Undefined;
        other.link_ = false;
    }
    Value& operator=(const Value&);
    Value& operator=(Value&& other) noexcept {
        if (boxed(kind_) && !link_) return moveAssignOwned(std::move(other));
        if (this != &other) {
            kind_ = other.kind_;
            link_ = other.link_;
            copyWord(other);
            other.kind_ = Kind::Undefined;
            other.link_ = false;
        }
        return *this;
    }
    ~Value() {
        if (boxed(kind_) && !link_) destroy();
    }

    // Factories.
    static Value undefined() noexcept { return Value(); }
    static Value null() noexcept { return Value(nullptr); }
    static Value date(double msSinceEpoch) noexcept;       // UTC milliseconds, fraction kept
    static Value newArray();                                // empty array
    static Value newArray(std::initializer_list<Value> items);
    static Value newObject();                               // empty anonymous object
    static Value newObject(std::initializer_list<std::pair<std::string, Value>> members);
    // An object of the names' members, in their order, with one value for each name: the same object
    // as newObject({{name, value}, ...}), appended with no search for names already there. Throws
    // std::invalid_argument when the count of values is not the count of names.
    static Value newObject(const MemberNames& names, std::initializer_list<Value> values);

    Kind kind() const noexcept { return kind_; }
    bool isUndefined() const noexcept { return kind_ == Kind::Undefined; }
    bool isNull() const noexcept { return kind_ == Kind::Null; }
    bool isNullish() const noexcept { return kind_ == Kind::Undefined || kind_ == Kind::Null; }
    bool isBool() const noexcept { return kind_ == Kind::Bool; }
    bool isInt() const noexcept { return kind_ == Kind::Int; }
    bool isDouble() const noexcept { return kind_ == Kind::Double; }
    bool isNumber() const noexcept { return kind_ == Kind::Int || kind_ == Kind::Double; }
    bool isString() const noexcept { return kind_ == Kind::String; }
    bool isDate() const noexcept { return kind_ == Kind::Date; }
    bool isArray() const noexcept { return kind_ == Kind::Array; }
    bool isObject() const noexcept { return kind_ == Kind::Object; }
    bool isBytes() const noexcept { return kind_ == Kind::Bytes; }
    bool isXml() const noexcept { return kind_ == Kind::Xml; }
    bool isRef() const noexcept { return kind_ == Kind::Ref; }

    // Runtime conversions (same as the free functions below).
    double toNumber() const;
    std::int32_t toInt32() const;
    std::uint32_t toUint32() const;
    bool toBoolean() const;            // truthiness
    std::string toString() const;      // "undefined", "null", "true", "12", "0.1", "[object Object]" ...

    // Direct access; a wrong kind gives the default shown.
    bool asBool() const noexcept;                 // false
    std::int32_t asInt() const noexcept;          // 0 (a Double is converted with ToInt32)
    double asDouble() const noexcept;             // NaN for non-numbers; Int widened; Date's ms
    const std::string& asString() const noexcept; // "" for non-strings
    double dateMs() const noexcept;               // NaN unless Date
    const ArrayRef& array() const noexcept;       // null unless Array
    const ObjectRef& object() const noexcept;     // null unless Object
    const std::shared_ptr<utils::ByteArray>& bytes() const noexcept;
    const std::shared_ptr<XmlNode>& xml() const noexcept;
    const std::shared_ptr<Object>& ref() const noexcept;
    template <class T>
    std::shared_ptr<T> refAs() const noexcept { return std::dynamic_pointer_cast<T>(ref()); }

    // Property access on objects (and the associative part of arrays). Reading a missing member,
    // or reading through anything that is not an object, gives undefined; never throws.
    const Value& operator[](std::string_view key) const noexcept;
    const Value& get(std::string_view key) const noexcept { return (*this)[key]; }
    bool has(std::string_view key) const noexcept;
    // Writes a member (keeps its position when present, appends otherwise). Throws TypeError-like
    // std::logic_error when this is not an object or array.
    void set(std::string_view key, Value v);
    bool remove(std::string_view key);            // delete obj[key]

    // Element access on arrays. Reading past the end gives undefined.
    const Value& operator[](std::size_t index) const noexcept;
    const Value& at(std::size_t index) const noexcept { return (*this)[index]; }
    void setAt(std::size_t index, Value v);       // grows with undefined when past the end
    void push(Value v);
    std::size_t length() const noexcept;          // array length, member count of an object, else 0

    // Same reference (arrays, objects, bytes, xml, refs) or same scalar by strict equality.
    bool identical(const Value& other) const noexcept;

private:
    // The out-of-line parts of the inline reads at the end of this header.
    const Value& elementOf(std::size_t index) const noexcept;   // all but an array's present element
    const Value& memberOf(std::string_view key) const noexcept; // all but an object's member

    friend class ValueGraph;
    template <class T>
    void adoptBox(BoxRef<T>& r) noexcept;
    void destroy() noexcept;
    void copyFrom(const Value& other);
    void moveFrom(Value&& other) noexcept;
    Value& moveAssignOwned(Value&& other) noexcept;
    void copyWord(const Value& other) noexcept {
        std::memcpy(static_cast<void*>(&d_), static_cast<const void*>(&other.d_), sizeof d_);
    }
    static bool boxed(Kind k) noexcept { return k == Kind::String || k >= Kind::Array; }

    // 16 bytes: the kind and one word. Strings and references live in a shared, reference-counted
    // box, so copying a Value never copies characters (the empty string has no box). Arrays and
    // objects are their own boxes. Counts are not atomic: a value graph belongs to one thread at a
    // time. Copies are plain count increments; dropping the last reference frees the value without
    // recursing through its depth.
    Kind kind_ = Kind::Undefined;
    bool link_ = false;   // a non-owning link between parts of one decoded graph (see ValueGraph)
    union {
        bool b_;
        std::int32_t i_;
        double d_;
        detail::ValueBox* box_;
    };
};

namespace detail {

// The heap side of a Value: strings, arrays, objects and references each live in a box with a plain
// (non-atomic) count: a Value and everything it refers to belong to one thread at a time.
//
// A box made by a ValueGraph (a decoded reply) counts nothing itself: every owning holder of any of
// the graph's boxes counts on the graph, and the graph frees all its boxes at once. Only the boxes
// that may hold something outside the graph's blocks are destroyed one by one then (see ValueGraph).
struct ValueBox {
    std::uint32_t refs = 1;
    Value::Kind kind;
    bool destroyedWithGraph = false; // on its graph's list of boxes to destroy when freed
    ValueGraph* graph = nullptr;     // the graph that owns this box, if any
    ValueBox* nextInGraph = nullptr; // that list

    explicit ValueBox(Value::Kind k) noexcept : kind(k) {}
    ValueBox(const ValueBox&) = delete;
    ValueBox& operator=(const ValueBox&) = delete;
};

struct StringBox : ValueBox {
    explicit StringBox(std::string text) : ValueBox(Value::Kind::String), s(std::move(text)) {}
    explicit StringBox(std::string_view text) : ValueBox(Value::Kind::String), s(text) {}
    // A text of at most 15 bytes (as many as a string holds in place) at `text`, where at least 15
    // bytes can be read: copied as 15 bytes at once, with no call, and cut to its length.
    struct ShortText {};
    [[gnu::always_inline]] StringBox(const char* text, std::size_t length, ShortText)
        : ValueBox(Value::Kind::String), s(text, 15) {
        s.erase(length);
    }
    std::string s;
};

// Counting on a box: on the box itself, or on the graph that owns it.
void retain(ValueBox* box) noexcept;
void release(ValueBox* box) noexcept;

}  // namespace detail

// An owning pointer to an array's or an object's box (ArrayRef, ObjectRef): copies count on the box.
// Inside a decoded graph, the graph's own containers hold each other through links, which count
// nothing (a copy of a link owns).
template <class T>
class BoxRef {
public:
    BoxRef() noexcept = default;
    BoxRef(std::nullptr_t) noexcept {}
    // Takes over one count already held on `data` (or none when `data` is null).
    static BoxRef adopt(T* data) noexcept {
        BoxRef r;
        r.p_ = data;
        return r;
    }
    BoxRef(const BoxRef& other) noexcept : p_(other.box()) {
        if (p_) detail::retain(p_);
    }
    BoxRef(BoxRef&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    BoxRef& operator=(const BoxRef& other) noexcept {
        BoxRef keep(other);
        swap(keep);
        return *this;
    }
    BoxRef& operator=(BoxRef&& other) noexcept {
        BoxRef keep(std::move(other));
        swap(keep);
        return *this;
    }
    BoxRef& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    ~BoxRef() {
        if (p_ && !isLink()) detail::release(p_);
    }

    void reset() noexcept {
        BoxRef dropped;
        swap(dropped);
    }
    void swap(BoxRef& other) noexcept { std::swap(p_, other.p_); }
    T* get() const noexcept { return static_cast<T*>(box()); }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    friend bool operator==(const BoxRef& a, const BoxRef& b) noexcept { return a.get() == b.get(); }
    friend bool operator==(const BoxRef& a, std::nullptr_t) noexcept { return !a; }

private:
    friend class Value;
    friend class ValueGraph;
    // The low bit of the address marks a link (boxes are aligned).
    static constexpr std::uintptr_t kLink = 1;
    bool isLink() const noexcept { return reinterpret_cast<std::uintptr_t>(p_) & kLink; }
    detail::ValueBox* box() const noexcept {
        return reinterpret_cast<detail::ValueBox*>(reinterpret_cast<std::uintptr_t>(p_) & ~kLink);
    }
    static BoxRef linkTo(T* data) noexcept {
        BoxRef r;
        r.p_ = reinterpret_cast<detail::ValueBox*>(
            reinterpret_cast<std::uintptr_t>(static_cast<detail::ValueBox*>(data)) | kLink);
        return r;
    }
    // Laid out as a Value's box pointer, so a Value can lend its array or object as a BoxRef.
    detail::ValueBox* p_ = nullptr;
};

// A member name. Names of up to 15 bytes are held in place; longer ones share one string box, so a
// name that a decoded reply repeats is never copied (a decoded name refers to the reply's string).
class Key {
public:
    Key() noexcept { clear(); }
    explicit Key(std::string_view text);
    explicit Key(const std::string& text) : Key(std::string_view(text)) {}
    explicit Key(const char* text) : Key(std::string_view(text)) {}
    Key(const Key& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        if (other.shared()) {
            bytes_[kTag] = char(kShared);   // a copy of a link owns
            detail::retain(box());
        }
    }
    Key(Key&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.clear();
    }
    Key& operator=(const Key& other) noexcept {
        Key keep(other);
        swap(keep);
        return *this;
    }
    Key& operator=(Key&& other) noexcept {
        Key keep(std::move(other));
        swap(keep);
        return *this;
    }
    ~Key() {
        if (tag() == kShared) detail::release(box());
    }

    const char* data() const noexcept { return shared() ? box()->s.data() : bytes_; }
    std::size_t size() const noexcept { return shared() ? box()->s.size() : tag(); }
    bool empty() const noexcept { return size() == 0; }
    std::string_view view() const noexcept { return {data(), size()}; }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }
    char operator[](std::size_t i) const noexcept { return data()[i]; }
    // The same name held the same way (one shared box, or the same short text): equal at a glance.
    bool sameAs(const Key& other) const noexcept {
        if (shared()) return other.shared() && other.box() == box();
        return std::memcmp(bytes_, other.bytes_, sizeof bytes_) == 0;
    }
    void swap(Key& other) noexcept {
        char tmp[sizeof bytes_];
        std::memcpy(tmp, bytes_, sizeof bytes_);
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        std::memcpy(other.bytes_, tmp, sizeof bytes_);
    }

    friend bool operator==(const Key& a, const Key& b) noexcept { return a.sameAs(b) || a.view() == b.view(); }
    friend bool operator==(const Key& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const Key& a, const char* b) noexcept { return a.view() == std::string_view(b); }
    friend bool operator==(const Key& a, const std::string& b) noexcept { return a.view() == std::string_view(b); }
    friend bool operator<(const Key& a, const Key& b) noexcept { return a.view() < b.view(); }
    friend std::string operator+(const Key& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(std::string_view a, const Key& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(const Key& a, const char* b) { return a.str().append(b); }
    friend std::string operator+(const char* a, const Key& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(const Key& a, const std::string& b) { return a.str().append(b); }
    friend std::string operator+(const std::string& a, const Key& b) { return std::string(a).append(b.view()); }
    friend std::ostream& operator<<(std::ostream& os, const Key& k);

private:
    friend class net::BinaryObjectReader;
    friend class Value;
    friend class ValueGraph;
    friend struct ObjectData;
    static constexpr std::size_t kSmallMax = 15;        // bytes held in place
    static constexpr std::size_t kTag = 15;             // the byte that says how the name is held
    static constexpr std::uint8_t kShared = 0x80;       // an owning reference to a string box
    static constexpr std::uint8_t kSharedLink = 0x81;   // a reference that counts nothing (inside a graph)

    std::uint8_t tag() const noexcept { return static_cast<std::uint8_t>(bytes_[kTag]); }
    bool shared() const noexcept { return tag() >= kShared; }
    detail::StringBox* box() const noexcept {
        detail::StringBox* b;
        std::memcpy(&b, bytes_, sizeof b);
        return b;
    }
    void clear() noexcept { std::memset(bytes_, 0, sizeof bytes_); }
    // A name inside a decoded graph referring to one of the graph's strings, counting nothing.
    static Key linkTo(detail::StringBox* box) noexcept {
        Key k;
        std::memcpy(k.bytes_, &box, sizeof box);
        k.bytes_[kTag] = char(kSharedLink);
        return k;
    }
    // A copy that stays a link when `other` is one (a graph's own names count nothing). The tag
    // only ObjectData names, for the decoder's lists; the constructor is public for the list to call.
    struct InGraph {};

public:
    Key(const Key& other, InGraph) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        if (tag() == kShared) detail::retain(box());
    }

private:
    // In place: the characters, then the length in the last byte. Shared: the box's address, then
    // kShared or kSharedLink in the last byte.
    alignas(8) char bytes_[16];
};
static_assert(sizeof(Key) == 16);

using Member = std::pair<Key, Value>;

// The member names of a record that is written again and again with the same members in the same
// order (each hero's snapshot, say), checked once, when the list is made, to be distinct: an object
// built from it (Value::newObject(names, values)) needs no search for a name already there. Make one
// list and keep it (a function's static). Throws std::invalid_argument on a repeated name.
class MemberNames {
public:
    MemberNames(std::initializer_list<std::string_view> names);
    std::size_t size() const noexcept { return keys_.size(); }
    const Key& operator[](std::size_t i) const noexcept { return keys_[i]; }

private:
    std::vector<Key> keys_;
};

namespace detail {
// Storage from a graph's blocks, freed with the graph.
void* allocateInGraph(ValueGraph* graph, std::size_t bytes);
// The free part of a graph's newest block, the graph's first member: a list is laid out there
// without a call, unless it takes a new block.
struct GraphSpace {
    char* next = nullptr;
    char* end = nullptr;
};
inline void* allocateInGraphSpace(ValueGraph* graph, std::size_t bytes) {
    auto* space = reinterpret_cast<GraphSpace*>(graph);
    constexpr std::size_t kAlign = alignof(std::max_align_t);
    const std::size_t size = (bytes + kAlign - 1) & ~(kAlign - 1);
    if (static_cast<std::size_t>(space->end - space->next) < size) [[unlikely]] return allocateInGraph(graph, bytes);
    void* out = space->next;
    space->next += size;
    return out;
}
// Puts a box of a graph on the graph's list of boxes to destroy when it is freed (a container the
// program has written into may hold values of its own).
void destroyWithGraph(ValueBox* box) noexcept;
}  // namespace detail

// The allocator of container lists: the heap, or the blocks of the graph that owns the container
// (a decoded reply's lists are laid out in its blocks and freed with it, not one by one). A copy of
// a list is always on the heap; assigning or moving into a list keeps the list's own storage.
template <class T>
class ListAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::false_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    ListAllocator() noexcept = default;
    explicit ListAllocator(ValueGraph* graph) noexcept : graph_(graph) {}
    template <class U>
    ListAllocator(const ListAllocator<U>& other) noexcept : graph_(other.graph()) {}

    T* allocate(std::size_t n) {
        if (graph_) return static_cast<T*>(detail::allocateInGraphSpace(graph_, n * sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (!graph_) std::allocator<T>().deallocate(p, n);
    }
    ListAllocator select_on_container_copy_construction() const noexcept { return ListAllocator(); }
    ValueGraph* graph() const noexcept { return graph_; }
    friend bool operator==(const ListAllocator& a, const ListAllocator& b) noexcept { return a.graph_ == b.graph_; }

private:
    ValueGraph* graph_ = nullptr;
};

using ValueList = std::vector<Value, ListAllocator<Value>>;
using MemberList = std::vector<Member, ListAllocator<Member>>;

// An array: a dense part and, like the runtime's arrays, an optional associative part.
struct ArrayData : detail::ValueBox {
    ArrayData() noexcept : ValueBox(Value::Kind::Array) {}
    explicit ArrayData(ValueGraph* graph) noexcept
        : ValueBox(Value::Kind::Array), items(ListAllocator<Value>(graph)) {}
    ValueList items;
    ObjectRef assoc;   // null when the array has no named members
};

// An anonymous or typed object. Members keep their insertion order. A decoded typed object keeps
// its class name (empty for anonymous objects) and the count of its sealed members, which come
// first in the member list.
struct ObjectData : detail::ValueBox {
    ObjectData() noexcept : ValueBox(Value::Kind::Object) {}
    explicit ObjectData(ValueGraph* graph) noexcept
        : ValueBox(Value::Kind::Object), members_(ListAllocator<Member>(graph)) {}
    std::string className;
    std::size_t sealedCount = 0;

    const Value* find(std::string_view key) const noexcept;
    Value* find(std::string_view key) noexcept;
    // find(), looking first at the few members from `hint` on: a record read in the order it lists
    // its members is read with no search. `hint` becomes the place after the member found.
    const Value* findFrom(std::string_view key, std::size_t& hint) const noexcept;
    void set(std::string_view key, Value v);
    void set(const Key& key, Value v);              // keeps the name shared
    Value replace(std::string_view key, Value v);   // set, answering the value displaced (or undefined)
    bool remove(std::string_view key);
    void clear() noexcept;                          // no members, no class name
    std::size_t size() const noexcept { return members_.size(); }
    const MemberList& members() const noexcept { return members_; }
    void reserve(std::size_t n);

private:
    friend class net::BinaryObjectReader;
    friend class Value;
    // Appends a member whose name the caller knows to be absent (the decoder checks names itself),
    // undefined for the caller to read its value into. Nothing else may be appended to this object
    // meanwhile; the caller calls stored() once the value is there.
    // `key` counts nothing (held in place, or a link to the graph's string), so it is copied as it
    // stands; the object has no index (the caller drops one that a lookup made meanwhile).
    Value& appendAbsent(const Key& key) {
        Member& member = members_.emplace_back();
        std::memcpy(member.first.bytes_, key.bytes_, sizeof key.bytes_);
        return member.second;
    }
    void stored(const Value& v) noexcept {
        if (v.kind() == Value::Kind::Bytes) [[unlikely]] written();   // the one kind the decoder stores owning
    }
    // A decoded object's members are links into its graph, scalars and names held in place, so the
    // graph drops it without destroying it, until something may have stored more: every path that
    // writes (or lends a member to write) comes here first.
    void written() const noexcept {
        if (graph && !destroyedWithGraph) detail::destroyWithGraph(const_cast<ObjectData*>(this));
    }
    template <class K>
    Value replaceWith(std::string_view key, const K& name, Value v);

    MemberList members_;
    // Built lazily for large objects (configuration tables keyed by id), so lookups stay O(1)
    // (a first lookup builds it, so even reads of one object belong to one thread):
    // open addressing over member positions (position + 1, 0 marks a free slot). Empty when the
    // object is small or after a removal (rebuilt on the next lookup).
    mutable std::vector<std::uint32_t> index_;
    std::size_t findPos(std::string_view key) const noexcept;   // members_.size() when missing
    std::size_t findIndexed(std::string_view key) const noexcept;   // findPos through the index
    void rebuildIndex() const;
    void indexInsert(std::size_t pos) const;
};

// New, empty containers outside any graph.
ArrayRef makeArray();
ObjectRef makeObject();

// ---- The runtime's conversion rules -------------------------------------------------------------

double ToNumber(const Value& v);                 // undefined -> NaN, null -> 0, strings leniently
double StringToNumber(std::string_view s);       // "" and blanks -> 0, "0x1A" -> 26, junk -> NaN
std::int32_t ToInt32(double d) noexcept;         // truncate, wrap modulo 2^32; NaN/inf -> 0
std::uint32_t ToUint32(double d) noexcept;
bool ToBoolean(const Value& v);
std::string ToString(const Value& v);
std::string NumberToString(double d);            // shortest round trip: 0.1, 1e+21, 1e-7, NaN, 0
std::string NumberToFixed(double d, int digits); // toFixed; halves round away from zero
bool StrictEquals(const Value& a, const Value& b);
bool LooseEquals(const Value& a, const Value& b); // 5 == "5", undefined == null

// ---- Inline reads ------------------------------------------------------------------------------
// The common cases of the reads game rules make on every step (an array's element, an object's
// member, a number); the rest goes to Value.cpp.

namespace detail {
extern const Value kUndefinedValue;
extern const std::string kEmptyText;
extern const ArrayRef kNoArray;
extern const ObjectRef kNoObject;
// ToInt32 outside the 32-bit range.
std::int32_t wrapToInt32(double d) noexcept;
}  // namespace detail

inline std::int32_t ToInt32(double d) noexcept {
    if (d >= -2147483648.0 && d < 2147483648.0) return static_cast<std::int32_t>(d);   // truncates
    return detail::wrapToInt32(d);
}

inline const Value& Value::operator[](std::size_t index) const noexcept {
    if (kind_ == Kind::Array) {
        const ValueList& items = static_cast<const ArrayData*>(box_)->items;
        if (index < items.size()) return items[index];
    }
    return elementOf(index);
}

inline const Value* ObjectData::find(std::string_view key) const noexcept {
    const std::size_t pos = findPos(key);
    return pos < members_.size() ? &members_[pos].second : nullptr;
}

inline const Value& Value::operator[](std::string_view key) const noexcept {
    if (kind_ == Kind::Object) {
        const Value* v = static_cast<const ObjectData*>(box_)->find(key);
        return v ? *v : detail::kUndefinedValue;
    }
    return memberOf(key);
}

inline std::int32_t Value::asInt() const noexcept {
    if (kind_ == Kind::Int) return i_;
    if (kind_ == Kind::Double) return ToInt32(d_);
    return 0;
}

inline double Value::asDouble() const noexcept {
    if (kind_ == Kind::Int) return i_;
    if (kind_ == Kind::Double || kind_ == Kind::Date) return d_;
    return std::numeric_limits<double>::quiet_NaN();
}

inline const std::string& Value::asString() const noexcept {
    return kind_ == Kind::String && box_ ? static_cast<const detail::StringBox*>(box_)->s : detail::kEmptyText;
}

// An array's or object's box pointer is laid out as a BoxRef: the Value lends it as one.
inline const ArrayRef& Value::array() const noexcept {
    return kind_ == Kind::Array ? *reinterpret_cast<const ArrayRef*>(&box_) : detail::kNoArray;
}
inline const ObjectRef& Value::object() const noexcept {
    return kind_ == Kind::Object ? *reinterpret_cast<const ObjectRef*>(&box_) : detail::kNoObject;
}

inline double Value::toNumber() const {
    if (kind_ == Kind::Int) return i_;
    if (kind_ == Kind::Double) return d_;
    return ToNumber(*this);
}
inline std::int32_t Value::toInt32() const {
    if (kind_ == Kind::Int) return i_;
    return ToInt32(toNumber());
}

}  // namespace platform
