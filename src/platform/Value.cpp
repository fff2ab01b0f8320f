#include "platform/Value.h"

#include "platform/ValueBox.h"
#include "platform/ValueGraph.h"

#include "platform/errors/RangeError.h"
#include "platform/net/ShortText.h"
#include "platform/Xml.h"
#include "platform/utils/ByteArray.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace platform {

// ---- Boxes for strings and references -----------------------------------------------------------

using detail::BytesBox;
using detail::RefBox;
using detail::StringBox;
using detail::XmlBox;

namespace detail {
const Value kUndefinedValue;
const std::string kEmptyText;
const ArrayRef kNoArray;
const ObjectRef kNoObject;
}  // namespace detail

namespace {

const std::shared_ptr<utils::ByteArray> kNullBytes;
const std::shared_ptr<XmlNode> kNullXml;
const std::shared_ptr<Object> kNullRef;
const Value& kUndefined = detail::kUndefinedValue;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool fitsInt32(long long v) { return v >= INT32_MIN && v <= INT32_MAX; }

}  // namespace

// ---- Construction -------------------------------------------------------------------------------

Value::Value(unsigned i) noexcept : Value(static_cast<unsigned long long>(i)) {}
Value::Value(long i) noexcept : Value(static_cast<long long>(i)) {}
Value::Value(long long i) noexcept {
    if (fitsInt32(i)) {
        kind_ = Kind::Int;
        i_ = static_cast<std::int32_t>(i);
    } else {
        kind_ = Kind::Double;
        d_ = static_cast<double>(i);
    }
}
Value::Value(unsigned long i) noexcept : Value(static_cast<unsigned long long>(i)) {}
Value::Value(unsigned long long i) noexcept {
    if (i <= static_cast<unsigned long long>(INT32_MAX)) {
        kind_ = Kind::Int;
        i_ = static_cast<std::int32_t>(i);
    } else {
        kind_ = Kind::Double;
        d_ = static_cast<double>(i);
    }
}
Value::Value(const char* s) : Value(s ? std::string(s) : std::string()) {
    if (!s) {
        destroy();
        kind_ = Kind::Null;
        i_ = 0;
    }
}
Value::Value(std::string s) noexcept : kind_(Kind::String) {
    box_ = s.empty() ? nullptr : new StringBox(std::move(s));
}
Value::Value(std::string_view s) : Value(std::string(s)) {}

// The Value takes the reference's count over (a link, which counts nothing, gets one).
template <class T>
void Value::adoptBox(BoxRef<T>& r) noexcept {
    if (!r) {
        kind_ = Kind::Null;
        i_ = 0;
        return;
    }
    box_ = r.box();
    if (r.isLink()) detail::retain(box_);
    r.p_ = nullptr;
}
Value::Value(ArrayRef a) noexcept : kind_(Kind::Array) { adoptBox(a); }
Value::Value(ObjectRef o) noexcept : kind_(Kind::Object) { adoptBox(o); }
Value::Value(std::shared_ptr<utils::ByteArray> b) noexcept : kind_(b ? Kind::Bytes : Kind::Null) {
    if (b) box_ = new BytesBox(std::move(b));
    else i_ = 0;
}
Value::Value(std::shared_ptr<XmlNode> x) noexcept : kind_(x ? Kind::Xml : Kind::Null) {
    if (x) box_ = new XmlBox(std::move(x));
    else i_ = 0;
}
Value::Value(std::shared_ptr<Object> r) noexcept : kind_(r ? Kind::Ref : Kind::Null) {
    if (r) box_ = new RefBox(std::move(r));
    else i_ = 0;
}


Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Take the new reference first: `other` may be owned by what this Value releases.
        Value keep(other);
        destroy();
        moveFrom(std::move(keep));
    }
    return *this;
}

// Move-assigning into a Value that owns a box: `other` may be owned by what this Value releases.
Value& Value::moveAssignOwned(Value&& other) noexcept {
    if (this != &other) {
        Value keep(std::move(other));
        destroy();
        moveFrom(std::move(keep));
    }
    return *this;
}


void Value::destroy() noexcept {
    if (boxed(kind_) && box_ && !link_) {
        detail::ValueBox* box = box_;
        kind_ = Kind::Undefined;
        i_ = 0;
        detail::release(box);
        return;
    }
    kind_ = Kind::Undefined;
    link_ = false;
    i_ = 0;
}

void Value::copyFrom(const Value& other) {
    kind_ = other.kind_;
    link_ = false;   // a copy owns, also of a link
    if (boxed(kind_)) {
        box_ = other.box_;
        if (box_) detail::retain(box_);
    } else {
        d_ = 0;
        std::memcpy(static_cast<void*>(&d_), static_cast<const void*>(&other.d_), sizeof(d_));
    }
}

void Value::moveFrom(Value&& other) noexcept {
    kind_ = other.kind_;
    link_ = other.link_;
    std::memcpy(static_cast<void*>(&d_), static_cast<const void*>(&other.d_), sizeof(d_));
    other.kind_ = Kind::Undefined;
    other.link_ = false;
    other.i_ = 0;
}

// ---- Freeing ------------------------------------------------------------------------------------

namespace detail {

void freeGraph(ValueGraph* graph) noexcept { delete graph; }

void retain(ValueBox* box) noexcept {
    if (box->graph) box->graph->retain();
    else ++box->refs;
}

void release(ValueBox* box) noexcept {
    if (box->graph) box->graph->release();
    else if (--box->refs == 0) reap(box);
}

namespace {

struct Doomed {
    ValueBox* box;
    ValueGraph* graph;
};

// Frees nest directly up to this depth; deeper ones wait in the outermost free's queue.
constexpr unsigned kMaxNestedFrees = 64;
thread_local unsigned t_freeDepth = 0;
thread_local std::vector<Doomed>* t_doomed = nullptr;

void freeNow(Doomed d) noexcept {
    if (d.graph) {
        freeGraph(d.graph);
        return;
    }
    switch (d.box->kind) {
        case Value::Kind::String: delete static_cast<StringBox*>(d.box); break;
        case Value::Kind::Array: delete static_cast<ArrayData*>(d.box); break;
        case Value::Kind::Object: delete static_cast<ObjectData*>(d.box); break;
        case Value::Kind::Bytes: delete static_cast<BytesBox*>(d.box); break;
        case Value::Kind::Xml: delete static_cast<XmlBox*>(d.box); break;
        case Value::Kind::Ref: delete static_cast<RefBox*>(d.box); break;
        default: break;
    }
}

void dispose(Doomed d) noexcept {
    if (t_doomed) {
        if (t_freeDepth >= kMaxNestedFrees) {
            try {
                t_doomed->push_back(d);
                return;
            } catch (...) {   // no memory for the queue: free it here
            }
        }
        ++t_freeDepth;
        freeNow(d);
        --t_freeDepth;
        return;
    }
    std::vector<Doomed> queue;
    t_doomed = &queue;
    t_freeDepth = 1;
    freeNow(d);
    while (!queue.empty()) {
        Doomed next = queue.back();
        queue.pop_back();
        freeNow(next);
    }
    t_freeDepth = 0;
    t_doomed = nullptr;
}

}  // namespace

void reap(ValueBox* box) noexcept { dispose({box, nullptr}); }
void reapGraph(ValueGraph* graph) noexcept { dispose({nullptr, graph}); }

}  // namespace detail

Value Value::date(double msSinceEpoch) noexcept {
    Value v;
    v.kind_ = Kind::Date;
    v.d_ = msSinceEpoch;
    return v;
}

ArrayRef makeArray() { return ArrayRef::adopt(new ArrayData()); }
ObjectRef makeObject() { return ObjectRef::adopt(new ObjectData()); }

Value Value::newArray() { return Value(makeArray()); }

Value Value::newArray(std::initializer_list<Value> items) {
    ArrayRef a = makeArray();
    a->items.assign(items.begin(), items.end());
    return Value(std::move(a));
}

Value Value::newObject() { return Value(makeObject()); }

Value Value::newObject(std::initializer_list<std::pair<std::string, Value>> members) {
    ObjectRef o = makeObject();
    o->reserve(members.size());
    for (const auto& [key, value] : members) o->set(key, value);
    return Value(std::move(o));
}

Value Value::newObject(const MemberNames& names, std::initializer_list<Value> values) {
    if (values.size() != names.size())
        throw std::invalid_argument("newObject: " + std::to_string(values.size()) + " values for " +
                                    std::to_string(names.size()) + " member names");
    ObjectRef o = makeObject();
    o->members_.reserve(names.size());
    const Value* value = values.begin();
    for (std::size_t i = 0; i < names.size(); ++i, ++value) {
        // A long name is copied, as set() makes it: the list's own name box is not shared between
        // objects, whose counts are kept by one thread at a time.
        const Key& name = names[i];
        if (name.shared()) o->members_.emplace_back(Key(name.view()), *value);
        else o->members_.emplace_back(name, *value);
    }
    return Value(std::move(o));
}

MemberNames::MemberNames(std::initializer_list<std::string_view> names) {
    keys_.reserve(names.size());
    for (std::string_view name : names) {
        for (const Key& k : keys_)
            if (k == name) throw std::invalid_argument("MemberNames: the name \"" + std::string(name) + "\" is repeated");
        keys_.emplace_back(name);
    }
}

// ---- Conversions and direct access --------------------------------------------------------------

std::uint32_t Value::toUint32() const { return ToUint32(ToNumber(*this)); }
bool Value::toBoolean() const { return ToBoolean(*this); }
std::string Value::toString() const { return ToString(*this); }

bool Value::asBool() const noexcept { return kind_ == Kind::Bool && b_; }

double Value::dateMs() const noexcept { return kind_ == Kind::Date ? d_ : kNaN; }

// An array's or object's box pointer is laid out as a BoxRef: the Value lends it as one.
static_assert(sizeof(ArrayRef) == sizeof(detail::ValueBox*) && sizeof(ObjectRef) == sizeof(detail::ValueBox*));
const std::shared_ptr<utils::ByteArray>& Value::bytes() const noexcept {
    return kind_ == Kind::Bytes ? static_cast<BytesBox*>(box_)->p : kNullBytes;
}
const std::shared_ptr<XmlNode>& Value::xml() const noexcept {
    return kind_ == Kind::Xml ? static_cast<XmlBox*>(box_)->p : kNullXml;
}
const std::shared_ptr<Object>& Value::ref() const noexcept {
    return kind_ == Kind::Ref ? static_cast<RefBox*>(box_)->p : kNullRef;
}

// ---- Members and elements -----------------------------------------------------------------------

namespace {

// "0", "17" ... : a key that names an array element (no sign, no leading zero, below 2^32 - 1).
bool arrayIndexKey(std::string_view key, std::size_t& index) {
    if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) return false;
    std::uint64_t n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    if (n >= 4294967295ull) return false;
    index = static_cast<std::size_t>(n);
    return true;
}

// Writes through an index key grow the dense part by at most this much; an element further out
// (a sparse array from outside input) is kept with the named members instead of allocating the gap.
constexpr std::size_t kMaxDenseGap = 1u << 16;

// Whether the key addresses the dense part: an index key within the elements (or, for a write,
// close enough past them).
bool denseKey(const ArrayData& a, std::string_view key, std::size_t& index, bool write) {
    return arrayIndexKey(key, index) && index < a.items.size() + (write ? kMaxDenseGap : 0);
}

}  // namespace

const Value& Value::memberOf(std::string_view key) const noexcept {
    if (kind_ == Kind::Object) {
        const Value* v = static_cast<ObjectData*>(box_)->find(key);
        return v ? *v : kUndefined;
    }
    if (kind_ == Kind::Array) {
        const ArrayData& a = *static_cast<ArrayData*>(box_);
        std::size_t index;
        if (denseKey(a, key, index, false)) return a.items[index];
        if (!a.assoc) return kUndefined;
        const Value* v = a.assoc->find(key);
        return v ? *v : kUndefined;
    }
    return kUndefined;
}

bool Value::has(std::string_view key) const noexcept {
    if (kind_ == Kind::Object) return static_cast<ObjectData*>(box_)->find(key) != nullptr;
    if (kind_ == Kind::Array) {
        const ArrayData& a = *static_cast<ArrayData*>(box_);
        std::size_t index;
        if (denseKey(a, key, index, false)) return true;
        return a.assoc && a.assoc->find(key) != nullptr;
    }
    return false;
}

namespace {
// A value stored into a container of a decoded graph that is itself part of that graph becomes a
// link, so that game code writing a reply's own parts back into it (patching a record from its own
// members) does not make the graph hold itself alive. Only through an owning container Value: the
// caller's hold on it keeps the graph alive while the stored owner is dropped.
inline void linkIfSameGraph(detail::ValueBox* containerBox, bool containerIsLink, Value& v) noexcept {
    if (containerIsLink || !containerBox || !containerBox->graph) return;
    if (v.kind() != Value::Kind::String && v.kind() < Value::Kind::Array) return;
    if (ValueGraph::sameGraphOwner(v, containerBox->graph)) v = ValueGraph::link(v);
}
}  // namespace

void Value::set(std::string_view key, Value v) {
    if (kind_ == Kind::Object || kind_ == Kind::Array) linkIfSameGraph(box_, link_, v);
    if (kind_ == Kind::Object) {
        static_cast<ObjectData*>(box_)->set(key, std::move(v));
        return;
    }
    if (kind_ == Kind::Array) {
        ArrayData& a = *static_cast<ArrayData*>(box_);
        std::size_t index;
        if (denseKey(a, key, index, true)) {
            if (index >= a.items.size()) a.items.resize(index + 1);
            a.items[index] = std::move(v);
            return;
        }
        if (!a.assoc) a.assoc = makeObject();
        a.assoc->set(key, std::move(v));
        return;
    }
    throw std::logic_error("Cannot create property " + std::string(key) + " on " + ToString(*this));
}

bool Value::remove(std::string_view key) {
    if (kind_ == Kind::Object) return static_cast<ObjectData*>(box_)->remove(key);
    if (kind_ == Kind::Array) {
        ArrayData& a = *static_cast<ArrayData*>(box_);
        std::size_t index;
        if (denseKey(a, key, index, false)) {
            // Deleting an element leaves a hole; the length stays.
            a.items[index] = Value();
            return true;
        }
        return a.assoc && a.assoc->remove(key);
    }
    return false;
}

const Value& Value::elementOf(std::size_t index) const noexcept {
    if (kind_ == Kind::Array) {
        const ArrayData& a = *static_cast<ArrayData*>(box_);
        return index < a.items.size() ? a.items[index] : kUndefined;
    }
    if (kind_ == Kind::Object) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, index);
        const Value* v = static_cast<ObjectData*>(box_)->find(std::string_view(buf, r.ptr - buf));
        return v ? *v : kUndefined;
    }
    return kUndefined;
}

void Value::setAt(std::size_t index, Value v) {
    if (kind_ == Kind::Object || kind_ == Kind::Array) linkIfSameGraph(box_, link_, v);
    if (kind_ == Kind::Array) {
        auto& items = static_cast<ArrayData*>(box_)->items;
        if (index >= items.size()) items.resize(index + 1);
        items[index] = std::move(v);
        return;
    }
    if (kind_ == Kind::Object) {
        static_cast<ObjectData*>(box_)->set(std::to_string(index), std::move(v));
        return;
    }
    throw std::logic_error("Cannot set element " + std::to_string(index) + " on " + ToString(*this));
}

void Value::push(Value v) {
    if (kind_ != Kind::Array) throw std::logic_error("push on a value that is not an array");
    linkIfSameGraph(box_, link_, v);
    static_cast<ArrayData*>(box_)->items.push_back(std::move(v));
}

std::size_t Value::length() const noexcept {
    if (kind_ == Kind::Array) return static_cast<ArrayData*>(box_)->items.size();
    if (kind_ == Kind::Object) return static_cast<ObjectData*>(box_)->size();
    return 0;
}

bool Value::identical(const Value& other) const noexcept { return StrictEquals(*this, other); }

// ---- ObjectData ---------------------------------------------------------------------------------

namespace {
constexpr std::size_t kLinearLimit = 16;   // objects up to this size are searched linearly
}  // namespace

namespace {

static_assert(std::endian::native == std::endian::little, "the key images are little-endian words");
using net::text::keyImage;   // a short name as a Key holds it in place

// The index's hash of a name: a short name's from its image, a long one's from its text.
std::size_t hashOfImage(const std::uint64_t (&words)[2]) noexcept {
    std::uint64_t h = words[0] * 0x9E3779B97F4A7C15ull ^ words[1] * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<std::size_t>(h);
}
std::size_t hashKey(std::string_view key) noexcept {
    constexpr std::size_t kHeldInPlace = 15;   // the longest name a Key holds in place
    if (key.size() > kHeldInPlace) return std::hash<std::string_view>{}(key);
    std::uint64_t words[2];
    keyImage(key, words);
    return hashOfImage(words);
}

// The rest of a search member by member, from `from` on, comparing the names as text.
[[gnu::noinline]] std::size_t findAsText(const MemberList& members, std::string_view key, std::size_t from) noexcept {
    for (std::size_t i = from; i < members.size(); ++i)
        if (members[i].first == key) return i;
    return members.size();
}

}  // namespace

std::size_t ObjectData::findPos(std::string_view key) const noexcept {
    const std::size_t n = members_.size();
    if (n > kLinearLimit) return findIndexed(key);
    if (key.size() > Key::kSmallMax) return findAsText(members_, key, 0);
    // A name held in place compares with the image of the name looked for in two words; from a
    // name held in a box on (its tag is no length), the names are compared as text.
    std::uint64_t probe[2];
    keyImage(key, probe);
    for (std::size_t i = 0; i < n; ++i) {
        const Key& name = members_[i].first;
        std::uint64_t words[2];
        std::memcpy(words, name.bytes_, sizeof words);
        if (words[0] == probe[0] && words[1] == probe[1]) return i;
        if (name.shared()) [[unlikely]] return findAsText(members_, key, i);
    }
    return n;
}

[[gnu::noinline]] std::size_t ObjectData::findIndexed(std::string_view key) const noexcept {
    const std::size_t n = members_.size();
    if (index_.empty()) {
        try {
            rebuildIndex();
        } catch (...) {   // out of memory: fall back to a scan
            for (std::size_t i = 0; i < n; ++i)
                if (members_[i].first == key) return i;
            return n;
        }
    }
    const std::size_t mask = index_.size() - 1;
    if (key.size() > Key::kSmallMax) {
        for (std::size_t slot = hashKey(key) & mask;; slot = (slot + 1) & mask) {
            std::uint32_t entry = index_[slot];
            if (entry == 0) return n;
            if (members_[entry - 1].first == key) return entry - 1;
        }
    }
    std::uint64_t probe[2];
    keyImage(key, probe);
    for (std::size_t slot = hashOfImage(probe) & mask;; slot = (slot + 1) & mask) {
        std::uint32_t entry = index_[slot];
        if (entry == 0) return n;
        const Key& name = members_[entry - 1].first;
        std::uint64_t words[2];
        std::memcpy(words, name.bytes_, sizeof words);
        if (words[0] == probe[0] && words[1] == probe[1]) return entry - 1;
        if (name.shared() && name.view() == key) [[unlikely]] return entry - 1;
    }
}

void ObjectData::rebuildIndex() const {
    written();   // the index is on the heap
    std::size_t capacity = 64;
    while (capacity < members_.size() * 2 + 2) capacity *= 2;
    index_.assign(capacity, 0);
    for (std::size_t i = 0; i < members_.size(); ++i) indexInsert(i);
}

void ObjectData::indexInsert(std::size_t pos) const {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = hashKey(members_[pos].first.view()) & mask;
    while (index_[slot] != 0) slot = (slot + 1) & mask;
    index_[slot] = static_cast<std::uint32_t>(pos + 1);
}

const Value* ObjectData::findFrom(std::string_view key, std::size_t& hint) const noexcept {
    // Names are distinct, so the first member of the name from the hint on is the one find() gives.
    constexpr std::size_t kLookAhead = 4;
    const std::size_t n = members_.size();
    for (std::size_t i = hint, end = std::min(n, hint + kLookAhead); i < end; ++i) {
        if (members_[i].first == key) {
            hint = i + 1;
            return &members_[i].second;
        }
    }
    const std::size_t pos = findPos(key);
    if (pos >= n) return nullptr;
    hint = pos + 1;
    return &members_[pos].second;
}

Value* ObjectData::find(std::string_view key) noexcept {
    written();   // the member found may be written through the pointer
    std::size_t pos = findPos(key);
    return pos < members_.size() ? &members_[pos].second : nullptr;
}

void ObjectData::set(std::string_view key, Value v) { replace(key, std::move(v)); }
void ObjectData::set(const Key& key, Value v) { replaceWith(key.view(), key, std::move(v)); }
std::ostream& operator<<(std::ostream& os, const Key& k) { return os << k.view(); }

Key::Key(std::string_view text) {
    if (text.size() <= kSmallMax) {
        std::uint64_t words[2];
        keyImage(text, words);
        std::memcpy(bytes_, words, sizeof bytes_);
        return;
    }
    clear();
    detail::StringBox* b = new detail::StringBox(std::string(text));
    std::memcpy(bytes_, &b, sizeof b);
    bytes_[kTag] = char(kShared);
}

Value ObjectData::replace(std::string_view key, Value v) { return replaceWith(key, key, std::move(v)); }

void ObjectData::clear() noexcept {
    written();
    members_.clear();
    index_.clear();
    className.clear();
    sealedCount = 0;
}

template <class K>
Value ObjectData::replaceWith(std::string_view key, const K& name, Value v) {
    written();
    std::size_t pos = findPos(key);
    if (pos < members_.size()) {
        Value old = std::move(members_[pos].second);
        members_[pos].second = std::move(v);
        return old;
    }
    if constexpr (std::is_same_v<K, Key>) {
        // A name of this object's own graph stays a link, so the graph does not hold itself.
        if (graph && name.shared() && name.box()->graph == graph)
            members_.emplace_back(Key::linkTo(name.box()), std::move(v));
        else
            members_.emplace_back(name, std::move(v));
    } else {
        members_.emplace_back(Key(name), std::move(v));
    }
    if (!index_.empty()) {
        if (members_.size() * 2 + 2 > index_.size()) index_.clear();   // rebuilt bigger on demand
        else indexInsert(members_.size() - 1);
    }
    return Value();
}

bool ObjectData::remove(std::string_view key) {
    written();
    std::size_t pos = findPos(key);
    if (pos >= members_.size()) return false;
    // Move the member out first: its value may own this very object through a cycle.
    Value removed = std::move(members_[pos].second);
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(pos));
    if (pos < sealedCount) --sealedCount;
    index_.clear();
    return true;
}

void ObjectData::reserve(std::size_t n) { members_.reserve(n); }

// ---- Conversion rules ---------------------------------------------------------------------------

namespace {

// Length of the white space (as the runtime counts it) at the start of s, or 0.
std::size_t whiteSpaceAt(std::string_view s) {
    if (s.empty()) return 0;
    unsigned char c = static_cast<unsigned char>(s[0]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (c == 0xC2 && s.size() >= 2 && static_cast<unsigned char>(s[1]) == 0xA0) return 2;   // U+00A0
    if (s.size() >= 3 && (c == 0xE1 || c == 0xE2 || c == 0xE3 || c == 0xEF)) {
        unsigned char c1 = static_cast<unsigned char>(s[1]), c2 = static_cast<unsigned char>(s[2]);
        if (c == 0xE1 && c1 == 0x9A && c2 == 0x80) return 3;                          // U+1680
        if (c == 0xE2 && c1 == 0x80 && (c2 <= 0x8A || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF))
            return 3;                                                                    // U+2000..
        if (c == 0xE2 && c1 == 0x81 && c2 == 0x9F) return 3;                          // U+205F
        if (c == 0xE3 && c1 == 0x80 && c2 == 0x80) return 3;                          // U+3000
        if (c == 0xEF && c1 == 0xBB && c2 == 0xBF) return 3;                          // U+FEFF
    }
    return 0;
}

std::size_t whiteSpaceBefore(std::string_view s) {
    if (s.empty()) return 0;
    for (std::size_t len : {std::size_t(1), std::size_t(2), std::size_t(3)}) {
        if (s.size() >= len && whiteSpaceAt(s.substr(s.size() - len)) == len) return len;
    }
    return 0;
}

std::string_view trimWhiteSpace(std::string_view s) {
    for (std::size_t n; (n = whiteSpaceAt(s)) != 0;) s.remove_prefix(n);
    for (std::size_t n; (n = whiteSpaceBefore(s)) != 0;) s.remove_suffix(n);
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hex digits spanning all of s, rounded once to the nearest double (ties to even): the first 15
// significant digits (57 to 60 bits) and a sticky bit for any non-zero digit after them go through
// one correctly rounded integer conversion; the rest only scales by powers of two.
double parseHex(std::string_view s) {
    std::uint64_t mantissa = 0;
    int significant = 0, dropped = 0;
    bool sticky = false;
    for (char c : s) {
        int d = hexDigit(c);
        if (d < 0) return kNaN;
        if (significant == 0 && d == 0) continue;
        if (significant < 15) {
            mantissa = mantissa * 16 + static_cast<unsigned>(d);
            ++significant;
        } else {
            sticky |= d != 0;
            ++dropped;
        }
    }
    if (dropped == 0) return static_cast<double>(mantissa);
    mantissa = (mantissa << 1) | (sticky ? 1 : 0);
    return std::ldexp(static_cast<double>(mantissa), 4 * std::min(dropped, 1 << 20) - 1);
}

// Parses an unsigned decimal literal (digits, optional fraction, optional exponent) spanning all of s.
double parseDecimal(std::string_view s) {
    std::size_t i = 0, digits = 0;
    long long firstSignificant = 0;   // decimal exponent of the first non-zero digit, for overflow
    bool seenNonZero = false;
    long long intDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
        if (s[i] != '0' && !seenNonZero) seenNonZero = true;
        if (seenNonZero) ++intDigits;
        ++i, ++digits;
    }
    long long leadingFractionZeros = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            if (!seenNonZero) {
                if (s[i] != '0') seenNonZero = true;
                else ++leadingFractionZeros;
            }
            ++i, ++digits;
        }
    }
    if (digits == 0) return kNaN;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        if (i == s.size()) return kNaN;
        while (i < s.size() && isDigit(s[i])) {
            if (exponent < 100000000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (negative) exponent = -exponent;
    }
    if (i != s.size()) return kNaN;
    if (!seenNonZero) return 0.0;

    double value = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        firstSignificant = (intDigits > 0 ? intDigits - 1 : -(leadingFractionZeros + 1)) + exponent;
        return firstSignificant > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return kNaN;
    return value;
}

}  // namespace

double StringToNumber(std::string_view text) {
    std::string_view s = trimWhiteSpace(text);
    if (s.empty()) return 0.0;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    double value;
    if (s == "Infinity") {
        value = std::numeric_limits<double>::infinity();
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        value = parseHex(s.substr(2));
        if (std::isnan(value)) return kNaN;
    } else {
        value = parseDecimal(s);
    }
    return negative ? -value : value;
}

double ToNumber(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Undefined: return kNaN;
        case Value::Kind::Null: return 0.0;
        case Value::Kind::Bool: return v.asBool() ? 1.0 : 0.0;
        case Value::Kind::Int: return v.asInt();
        case Value::Kind::Double: return v.asDouble();
        case Value::Kind::Date: return v.dateMs();
        case Value::Kind::String: return StringToNumber(v.asString());
        case Value::Kind::Array:
        case Value::Kind::Bytes:
        case Value::Kind::Xml: return StringToNumber(ToString(v));
        default: return kNaN;
    }
}

std::int32_t detail::wrapToInt32(double d) noexcept {
    if (!std::isfinite(d)) return 0;
    double m = std::fmod(std::trunc(d), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m));   // modular since C++20
}

std::uint32_t ToUint32(double d) noexcept { return static_cast<std::uint32_t>(ToInt32(d)); }

bool ToBoolean(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Undefined:
        case Value::Kind::Null: return false;
        case Value::Kind::Bool: return v.asBool();
        case Value::Kind::Int: return v.asInt() != 0;
        case Value::Kind::Double: {
            double d = v.asDouble();
            return !(d == 0 || std::isnan(d));
        }
        case Value::Kind::String: return !v.asString().empty();
        default: return true;
    }
}

std::string NumberToString(double d) {
    if (std::isnan(d)) return "NaN";
    if (d == 0) return "0";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    std::string out;
    if (d < 0) {
        out += '-';
        d = -d;
    }
    if (d < 1e15 && d == std::trunc(d)) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d));
        out.append(buf, r.ptr);
        return out;
    }
    // Shortest round-trip digits, then the runtime's layout of them.
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exp = 0;
    std::string_view expText = sci.substr(e + 1);
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exp);

    const int k = static_cast<int>(digits.size());
    const int n = exp + 1;   // position of the decimal point relative to the digits
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits, static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'e';
        out += (n - 1) < 0 ? '-' : '+';
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

std::string NumberToFixed(double d, int digits) {
    if (digits < 0 || digits > 20)
        throw platform::errors::RangeError("Error #1002: The precision argument must be between 0 and 20.", 1002);
    if (std::isnan(d)) return "NaN";
    if (std::fabs(d) >= 1e21) return NumberToString(d);
    std::string sign;
    if (d == 0) d = 0;   // -0 prints without a sign
    if (d < 0) {
        sign = "-";
        d = -d;
    }
    // The exact decimal expansion of the binary value (a double below 1e21 has at most 1074
    // fraction digits), rounded by hand: a next digit of 5 or more rounds away from zero, which
    // also sends exact halves away from zero.
    static thread_local std::string exact(1200, '\0');
    auto r = std::to_chars(exact.data(), exact.data() + exact.size(), d, std::chars_format::fixed, 1074);
    std::string_view text(exact.data(), static_cast<std::size_t>(r.ptr - exact.data()));
    std::size_t point = text.find('.');
    std::string result(text.substr(0, point + (digits > 0 ? 1 + static_cast<std::size_t>(digits) : 0)));
    if (text[point + 1 + static_cast<std::size_t>(digits)] >= '5') {
        bool carry = true;
        for (std::size_t i = result.size(); carry && i > 0;) {
            --i;
            if (result[i] == '.') continue;
            if (result[i] == '9') {
                result[i] = '0';
            } else {
                ++result[i];
                carry = false;
            }
        }
        if (carry) result.insert(result.begin(), '1');
    }
    return sign + result;
}

namespace {

void appendString(const Value& v, std::string& out, std::vector<const ArrayData*>& path);

// Joining arrays nested deeper than this fails as the runtime's call stack would.
constexpr std::size_t kMaxJoinDepth = 512;

void appendArray(const ArrayData& a, std::string& out, std::vector<const ArrayData*>& path) {
    for (const ArrayData* p : path)
        if (p == &a) return;   // a cycle joins as the empty string
    if (path.size() >= kMaxJoinDepth) throw platform::errors::RangeError("Error #1023: Stack overflow occurred.", 1023);
    path.push_back(&a);
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        if (i) out += ',';
        if (!a.items[i].isNullish()) appendString(a.items[i], out, path);
    }
    path.pop_back();
}

void appendString(const Value& v, std::string& out, std::vector<const ArrayData*>& path) {
    if (v.isArray()) appendArray(*v.array(), out, path);
    else out += ToString(v);
}

std::string dateToString(double ms) {
    if (!std::isfinite(ms)) return "Invalid Date";
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    double dayNumber = std::floor(ms / 86400000.0);
    auto msInDay = static_cast<long long>(ms - dayNumber * 86400000.0);
    auto days = static_cast<long long>(dayNumber);
    int weekday = static_cast<int>(((days % 7) + 11) % 7);   // 1970-01-01 was a Thursday
    // Civil date from days since the epoch.
    long long z = days + 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    long long day = doy - (153 * mp + 2) / 5 + 1;
    long long month = mp < 10 ? mp + 3 : mp - 9;
    if (month <= 2) ++y;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s %s %lld %02lld:%02lld:%02lld GMT+0000 %lld", kDays[weekday],
                  kMonths[month - 1], day, msInDay / 3600000, msInDay / 60000 % 60, msInDay / 1000 % 60, y);
    return buf;
}

}  // namespace

std::string ToString(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Undefined: return "undefined";
        case Value::Kind::Null: return "null";
        case Value::Kind::Bool: return v.asBool() ? "true" : "false";
        case Value::Kind::Int: return std::to_string(v.asInt());
        case Value::Kind::Double: return NumberToString(v.asDouble());
        case Value::Kind::String: return v.asString();
        case Value::Kind::Date: return dateToString(v.dateMs());
        case Value::Kind::Array: {
            std::string out;
            std::vector<const ArrayData*> path;
            appendArray(*v.array(), out, path);
            return out;
        }
        case Value::Kind::Object: {
            const std::string& cls = v.object()->className;
            return "[object " + (cls.empty() ? std::string("Object") : cls) + "]";
        }
        case Value::Kind::Bytes: {
            // The bytes read as UTF-8 text, without a byte order mark.
            const utils::ByteArray& b = *v.bytes();
            std::string_view text(reinterpret_cast<const char*>(b.data()), b.length());
            if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
            return std::string(text);
        }
        case Value::Kind::Xml: return v.xml()->toString();
        case Value::Kind::Ref: return "[object Object]";
    }
    return "undefined";
}

bool StrictEquals(const Value& a, const Value& b) {
    using K = Value::Kind;
    if (a.isNumber() && b.isNumber()) {
        if (a.isInt() && b.isInt()) return a.asInt() == b.asInt();
        return a.asDouble() == b.asDouble();
    }
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case K::Undefined:
        case K::Null: return true;
        case K::Bool: return a.asBool() == b.asBool();
        case K::String: return a.asString() == b.asString();
        case K::Date: return a.dateMs() == b.dateMs();
        case K::Array: return a.array() == b.array();
        case K::Object: return a.object() == b.object();
        case K::Bytes: return a.bytes() == b.bytes();
        case K::Xml: return a.xml() == b.xml() || a.xml()->sameNode(*b.xml());
        case K::Ref: return a.ref() == b.ref();
        default: return false;
    }
}

namespace {

bool isReference(const Value& v) {
    return v.isArray() || v.isObject() || v.isBytes() || v.isXml() || v.isRef() || v.isDate();
}

// The primitive a reference turns into when compared with a primitive.
Value toPrimitive(const Value& v) {
    if (v.isDate()) return Value(v.dateMs());
    return Value(ToString(v));
}

}  // namespace

bool LooseEquals(const Value& a, const Value& b) {
    if (a.isNullish() || b.isNullish()) return a.isNullish() && b.isNullish();
    if (a.isXml() && b.isXml()) return a.xml()->equals(*b.xml());   // XML compares by content
    if (a.kind() == b.kind() || (a.isNumber() && b.isNumber())) return StrictEquals(a, b);
    if (isReference(a) && isReference(b)) {
        if (a.isDate() && b.isDate()) return a.dateMs() == b.dateMs();
        if (a.isXml() || b.isXml()) return ToString(a) == ToString(b);
        return false;   // different kinds of reference are never the same object
    }
    if (isReference(a)) return LooseEquals(toPrimitive(a), b);
    if (isReference(b)) return LooseEquals(a, toPrimitive(b));
    // Both primitives of different kinds: compare as numbers (bool and string convert).
    return ToNumber(a) == ToNumber(b);
}

}  // namespace platform
