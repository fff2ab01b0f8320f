#include "platform/net/BinaryObjectWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/ValueGraph.h"
#include "platform/net/ByteArrayGlue.h"
#include "platform/net/ShortText.h"

namespace platform::net {

namespace {
constexpr std::uint32_t kU29Max = 0x1FFFFFFF;
constexpr std::size_t kLengthMax = 0x0FFFFFFF;   // 28 bits after the inline flag
constexpr std::int32_t kIntMin = -(1 << 28);
constexpr std::int32_t kIntMax = (1 << 28) - 1;
constexpr std::size_t kNameRoom = 4;   // a member name written as a reference
constexpr std::size_t kItemRoom = 9;   // a marker and a number
constexpr std::size_t kAskAllAtOnce = 16;   // members of an object whose heap parts are asked for ahead

using text::load;
using text::sameBytes;

// Writes u (at most 29 bits) at p, which has room for 4 bytes; answers the end of what was written.
inline std::uint8_t* putU29(std::uint8_t* p, std::uint32_t u) noexcept {
    if (u < 0x80) {
        p[0] = std::uint8_t(u);
        return p + 1;
    }
    if (u < 0x4000) {
        p[0] = std::uint8_t((u >> 7) | 0x80);
        p[1] = std::uint8_t(u & 0x7F);
        return p + 2;
    }
    if (u < 0x200000) {
        p[0] = std::uint8_t((u >> 14) | 0x80);
        p[1] = std::uint8_t(((u >> 7) & 0x7F) | 0x80);
        p[2] = std::uint8_t(u & 0x7F);
        return p + 3;
    }
    p[0] = std::uint8_t((u >> 22) | 0x80);
    p[1] = std::uint8_t(((u >> 15) & 0x7F) | 0x80);
    p[2] = std::uint8_t(((u >> 8) & 0x7F) | 0x80);
    p[3] = std::uint8_t(u & 0xFF);
    return p + 4;
}

// A length as the format writes it: (n << 1) | 1, checked against its 28-bit limit.
inline std::uint32_t lengthField(std::size_t n) {
    if (n > kLengthMax) throw EncodeError("binary object: length " + std::to_string(n) + " past the format's limit");
    return std::uint32_t(n << 1) | 1;
}

// Writes d as 8 big-endian bytes at p.
inline std::uint8_t* putDouble(std::uint8_t* p, double d) noexcept {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
    std::memcpy(p, &bits, 8);
    return p + 8;
}

// Copies a short string with overlapping loads and stores; room for n bytes was made.
inline void copyBytes(std::uint8_t* to, const char* from, std::size_t n) noexcept {
    if (n > 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        const auto head = load<std::uint64_t>(from), tail = load<std::uint64_t>(from + n - 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
        const auto head = load<std::uint32_t>(from), tail = load<std::uint32_t>(from + n - 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) to[i] = std::uint8_t(from[i]);
    }
}

struct WordHash {
    std::size_t operator()(const void* p) const noexcept {
        return (*this)(std::uint64_t(reinterpret_cast<std::uintptr_t>(p)));
    }
    std::size_t operator()(std::uint64_t h) const noexcept {
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        return std::size_t(h ^ (h >> 33));
    }
};

// The tables of one writing are kept for the next writing on the same thread, so a large value
// does not pay for growing (and first touching) them again every time. A slot belongs to the
// current writing only when it carries the current generation: starting over clears nothing.
class Generation {
public:
    std::uint32_t current() const noexcept { return current_; }
    // True when the counter wrapped and every slot must be cleared.
    bool advance() noexcept {
        if (++current_ != 0) return false;
        current_ = 1;
        return true;
    }

private:
    std::uint32_t current_ = 1;   // slots start at 0: free
};

// An open-addressing map from a key to its table index. The reference tables of a large value
// hold tens of thousands of entries; one allocation per entry would cost more than the writing.
template <class Key, class Hash>
class FlatIndex {
public:
    // The index already kept for `key`, or `next` after keeping it (then `added` is true).
    std::pair<std::uint32_t, bool> insert(const Key& key, std::uint32_t next) {
        if ((size_ + 1) * 4 > slots_.size() * 3) grow();
        const std::uint32_t gen = gen_.current();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash{}(key) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.gen != gen) {
                slot = {key, next, gen};
                ++size_;
                return {next, true};
            }
            if (slot.key == key) return {slot.value, false};
        }
    }
    std::size_t size() const noexcept { return size_; }
    std::size_t bytes() const noexcept { return slots_.capacity() * sizeof(Slot); }
    void restart() noexcept {
        size_ = 0;
        if (gen_.advance())
            for (Slot& s : slots_) s.gen = 0;
    }

private:
    struct Slot {
        Key key{};
        std::uint32_t value = 0;
        std::uint32_t gen = 0;
    };
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
        size_ = 0;
        for (const Slot& s : old)
            if (s.gen == gen_.current()) insert(s.key, s.value);
    }
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    Generation gen_;
};

// The string table: member names repeat in every record, so a lookup compares a stored hash
// before any characters. A slot is 8 bytes (hash and position), so the table of a large value stays
// in cache; the strings themselves are listed in table order, each with its slot. A small writing
// clears the few slots it took; a large one clears the whole table when the next writing starts.
class StringIndex {
public:
    std::pair<std::uint32_t, bool> insert(std::string_view key, std::uint32_t next) {
        if ((entries_.size() + 1) * 4 > slots_.size() * 3) grow();
        const std::uint64_t h = hash(key);
        const std::uint32_t tag = std::uint32_t(h >> 32) | 1u;   // never 0: 0 marks a free slot
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = std::size_t(h) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.tag == 0) {
                slot = {tag, next};
                entries_.push_back({key.data(), std::uint32_t(key.size()), std::uint32_t(i)});
                return {next, true};
            }
            if (slot.tag == tag) {
                const Entry& e = entries_[slot.value];
                if (e.size == key.size() && sameBytes(e.data, key.data(), key.size())) return {slot.value, false};
            }
        }
    }
    std::size_t size() const noexcept { return entries_.size(); }
    std::size_t bytes() const noexcept {
        return slots_.capacity() * sizeof(Slot) + entries_.capacity() * sizeof(Entry);
    }
    void restart() noexcept {
        if (entries_.size() > kClearSlotBySlot) std::fill(slots_.begin(), slots_.end(), Slot{});
        else
            for (const Entry& e : entries_) slots_[e.slot] = Slot{};
        entries_.clear();
    }

private:
    // Values are written in table order, so an entry's position is its table index: `next` is
    // always the current size.
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t value = 0;
    };
    struct Entry {
        const char* data;
        std::uint32_t size;
        std::uint32_t slot;
    };
    static constexpr std::size_t kClearSlotBySlot = 256;   // strings up to which a writing clears its own slots
    static std::uint64_t hash(std::string_view s) noexcept { return text::hash(s); }
    void grow() {
        const std::size_t capacity = std::max<std::size_t>(256, slots_.size() * 2);
        slots_.assign(capacity, Slot{});
        const std::size_t mask = capacity - 1;
        for (std::uint32_t v = 0; v < entries_.size(); ++v) {
            Entry& e = entries_[v];
            const std::uint64_t h = hash({e.data, e.size});
            std::size_t i = std::size_t(h) & mask;
            while (slots_[i].tag != 0) i = (i + 1) & mask;
            slots_[i] = {std::uint32_t(h >> 32) | 1u, v};
            e.slot = std::uint32_t(i);
        }
    }
    std::vector<Slot> slots_;
    std::vector<Entry> entries_;
};

// Tables and output buffers above this size are not kept for the next writing.
constexpr std::size_t kMaxKeptBytes = std::size_t(8) << 20;

}  // namespace

// Keys are views of the strings inside the value being written, which outlives the writing.
struct BinaryObjectWriter::Tables {
    StringIndex strings;
    FlatIndex<const void*, WordHash> objects;
    std::uint32_t objectCount = 0;   // dates take a slot too, though they are never referred to
    std::uint32_t traitsCount = 0;
    std::uint32_t anonymousTraits = kNoTraits;   // the description of anonymous objects, once written
    static constexpr std::uint32_t kNoTraits = ~std::uint32_t(0);

    // The class descriptions of typed objects written so far: the class name and the sealed member
    // names (views into the value), whether dynamic, and their index. Looked up by a hash of the
    // names; `nextSameHash` chains descriptions whose hashes collide.
    struct Traits {
        const ObjectData* example;   // an object with this description (its names are the key)
        std::size_t sealed;
        bool dynamic;
        std::uint32_t index;
        std::uint32_t nextSameHash;
    };
    std::vector<Traits> typed;
    FlatIndex<std::uint64_t, WordHash> typedByHash;   // hash -> position in `typed` + 1
    // Per nesting depth, the description last written there: records of one table are alike.
    std::vector<std::uint32_t> recentTyped;   // position in `typed` + 1, 0 for none

    // Records of one table share their member names, in the same order. Per nesting depth and
    // member position the last name written there and its string-table index are remembered, so
    // a record's names are compared with its predecessor's instead of hashed and looked up.
    struct RecentName {
        const Key* name = nullptr;   // in the value being written
        std::uint32_t index = 0;
    };
    static constexpr std::size_t kRecentNamesPerDepth = 32;
    std::vector<std::unique_ptr<RecentName[]>> recentNames;   // per depth, kRecentNamesPerDepth each
    RecentName* recentNamesAt(unsigned depth) {
        if (depth >= recentNames.size()) recentNames.resize(depth + 1);
        auto& names = recentNames[depth];
        if (!names) names = std::make_unique<RecentName[]>(kRecentNamesPerDepth);
        return names.get();
    }

    // Ready for the next writing: nothing of the last value is referred to any more.
    void restart() noexcept {
        strings.restart();
        objects.restart();
        objectCount = 0;
        traitsCount = 0;
        anonymousTraits = kNoTraits;
        typed.clear();
        typedByHash.restart();
        recentTyped.clear();
        for (auto& names : recentNames)
            if (names) std::fill_n(names.get(), kRecentNamesPerDepth, RecentName{});
    }
    std::size_t bytes() const noexcept { return strings.bytes() + objects.bytes() + typedByHash.bytes(); }
};

// What the last writer on this thread left for the next one.
struct BinaryObjectWriter::Spare {
    std::unique_ptr<Tables> tables;
    std::vector<std::uint8_t> buffer;
};

BinaryObjectWriter::Spare& BinaryObjectWriter::spare() noexcept {
    thread_local Spare spare;
    return spare;
}

namespace {

// Asks for the heap part of the next value to write while this one is written: the walk through a
// value built piece by piece is bound by memory, not by work.
// Each heap part the writer reads next may lie on two lines: ask for both.
inline void prefetch(const Value& v) noexcept {
    switch (v.kind()) {
    case Value::Kind::String:
        if (const auto* box = static_cast<const detail::StringBox*>(ValueGraph::boxOf(v))) {
            const auto* text = reinterpret_cast<const char*>(&box->s);   // its bounds and short text
            __builtin_prefetch(text);
            __builtin_prefetch(text + sizeof(std::string) - 1);
        }
        break;
    case Value::Kind::Object: {
        const ObjectData* object = v.object().get();   // its head and its member list's bounds
        __builtin_prefetch(object);
        __builtin_prefetch(&object->members());
        break;
    }
    case Value::Kind::Array: {
        const auto* array = reinterpret_cast<const char*>(v.array().get());
        __builtin_prefetch(array);
        __builtin_prefetch(array + sizeof(ArrayData) - 1);
        break;
    }
    default: break;
    }
}

// Once the head of a container asked for ahead has come, asks for the start of its list.
inline void prefetchList(const Value& v) noexcept {
    const char* list;
    switch (v.kind()) {
    case Value::Kind::Object: list = reinterpret_cast<const char*>(v.object()->members().data()); break;
    case Value::Kind::Array: list = reinterpret_cast<const char*>(v.array()->items.data()); break;
    default: return;
    }
    if (!list) return;   // an empty list has no storage
    __builtin_prefetch(list);
    __builtin_prefetch(list + 64);
}

inline bool sameName(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() && (a.data() == b.data() || sameBytes(a.data(), b.data(), a.size()));
}

[[gnu::always_inline]] inline bool sameName(const Key& a, const Key& b) noexcept {
    return a.sameAs(b) || sameName(a.view(), b.view());
}

// Whether two typed objects have the same class description.
bool sameTraits(const ObjectData& a, std::size_t sealedA, bool dynamicA, const ObjectData& b, std::size_t sealedB,
                bool dynamicB) noexcept {
    if (sealedA != sealedB || dynamicA != dynamicB || !sameName(a.className, b.className)) return false;
    const auto& ma = a.members();
    const auto& mb = b.members();
    for (std::size_t i = 0; i < sealedA; ++i)
        if (!sameName(ma[i].first, mb[i].first)) return false;
    return true;
}

std::uint64_t traitsHash(const ObjectData& object, std::size_t sealed, bool dynamic) noexcept {
    const auto mix = [](std::uint64_t h, std::string_view s) {
        h = (h ^ s.size()) * 0x9E3779B97F4A7C15ull;
        for (unsigned char c : s) h = (h ^ c) * 0x100000001B3ull;
        return h ^ (h >> 29);
    };
    std::uint64_t h = mix(dynamic ? 0xD1B54A32D192ED03ull : 0x8CB92BA72F3D8DD7ull, object.className);
    for (std::size_t i = 0; i < sealed; ++i) h = mix(h, object.members()[i].first.view());
    return h;
}

}  // namespace

BinaryObjectWriter::BinaryObjectWriter(unsigned maxDepth) : maxDepth_(maxDepth) {
    Spare& kept = spare();
    if (kept.tables) {
        tables_ = std::move(kept.tables);
        tables_->restart();
    } else {
        tables_ = std::make_unique<Tables>();
    }
    out_ = std::move(kept.buffer);
    cur_ = out_.data();
    end_ = cur_ + out_.size();
}

BinaryObjectWriter::~BinaryObjectWriter() {
    Spare& kept = spare();
    if (!kept.tables && tables_ && tables_->bytes() <= kMaxKeptBytes) kept.tables = std::move(tables_);
    if (kept.buffer.empty() && out_.size() <= kMaxKeptBytes) kept.buffer = std::move(out_);
}

std::vector<std::uint8_t> BinaryObjectWriter::take() {
    std::vector<std::uint8_t> result(out_.data(), out_.data() + used());
    cur_ = out_.data();
    return result;
}

void BinaryObjectWriter::grow(std::size_t n) {
    // Doubling keeps the copying linear; the new room is not read before it is written.
    const std::size_t used = this->used();
    out_.resize(std::max(used + n, std::max<std::size_t>(256, out_.size() * 2)));
    cur_ = out_.data() + used;
    end_ = out_.data() + out_.size();
}

void BinaryObjectWriter::append(const void* data, std::size_t n) {
    reserve(n);
    if (n) std::memcpy(cur_, data, n);
    cur_ += n;
}

void BinaryObjectWriter::writeValue(const Value& value) { writeAny(value, 0); }

void BinaryObjectWriter::writeU29Long(std::uint32_t u) {
    if (u > kU29Max) throw EncodeError("binary object: " + std::to_string(u) + " does not fit 29 bits");
    reserve(4);
    cur_ = putU29(cur_, u);
}

void BinaryObjectWriter::writeLength(std::size_t n) { writeU29(lengthField(n)); }

void BinaryObjectWriter::writeDouble(double d) {
    reserve(8);
    cur_ = putDouble(cur_, d);
}

void BinaryObjectWriter::writeString(std::string_view s) {
    if (s.empty()) {
        putByte(0x01);
        return;
    }
    writeKeptString(s);
}

std::uint32_t BinaryObjectWriter::writeKeptString(std::string_view s) {
    const std::uint32_t next = std::uint32_t(tables_->strings.size());
    const auto [index, added] = tables_->strings.insert(s, next);
    reserve(4);
    if (!added) {
        cur_ = putU29(cur_, index << 1);   // every kept index fits: checked when it was added
        return index;
    }
    if (next > (kU29Max >> 1)) throw EncodeError("binary object: too many strings");
    cur_ = putU29(cur_, lengthField(s.size()));
    reserve(s.size());
    copyBytes(cur_, s.data(), s.size());
    cur_ += s.size();
    return index;
}

std::uint32_t BinaryObjectWriter::writeMemberName(const Key& name) {
    if (name.empty()) throw EncodeError("binary object: an empty member name cannot be written");
    return writeKeptString(name.view());
}

bool BinaryObjectWriter::writeReference(const void* identity) {
    const auto [index, added] = tables_->objects.insert(identity, tables_->objectCount);
    if (!added) {
        writeU29(index << 1);
        return true;
    }
    ++tables_->objectCount;
    return false;
}

// A value: numbers and strings here, inline, everything else in writeOther. Room for kItemRoom bytes
// was made.
[[gnu::always_inline]] inline void BinaryObjectWriter::writeItem(const Value& value, unsigned depth) {
    switch (value.kind()) {
    case Value::Kind::Int: {
        const std::int32_t i = ValueGraph::intOf(value);
        if (i < kIntMin || i > kIntMax) break;
        std::uint8_t* p = cur_;
        p[0] = 0x04;
        cur_ = putU29(p + 1, std::uint32_t(i) & kU29Max);
        return;
    }
    case Value::Kind::Double: {
        std::uint8_t* p = cur_;
        p[0] = 0x05;
        cur_ = putDouble(p + 1, ValueGraph::doubleOf(value));
        return;
    }
    case Value::Kind::String: put(0x06); writeString(ValueGraph::textOf(value)); return;
    default: break;
    }
    writeOther(value, depth);
}

void BinaryObjectWriter::writeAny(const Value& value, unsigned depth) {
    reserve(kItemRoom);
    writeItem(value, depth);
}

// What writeItem leaves: ints past 29 bits, the constants, dates, containers, byte arrays and the
// kinds the format cannot carry.
void BinaryObjectWriter::writeOther(const Value& value, unsigned depth) {
    switch (value.kind()) {
    case Value::Kind::Undefined: putByte(0x00); return;
    case Value::Kind::Null: putByte(0x01); return;
    case Value::Kind::Bool: putByte(value.asBool() ? 0x03 : 0x02); return;
    case Value::Kind::Int:   // outside the format's integers: a double
        putByte(0x05);
        writeDouble(double(ValueGraph::intOf(value)));
        return;
    case Value::Kind::Date:
        // Dates are plain values here, so each one is written inline; it still takes its slot in
        // the object table, which the reader counts.
        reserve(2);
        put(0x08);
        put(0x01);
        ++tables_->objectCount;
        writeDouble(value.dateMs());
        return;
    case Value::Kind::Array:
    case Value::Kind::Object:
        if (depth >= maxDepth_) throw EncodeError("binary object: nesting deeper than " + std::to_string(maxDepth_));
        if (value.isArray()) writeArray(value, depth); else writeObject(value, depth);
        return;
    case Value::Kind::Bytes: writeBytes(value); return;
    case Value::Kind::Xml: throw EncodeError("binary object: xml values are not written");
    case Value::Kind::Ref: throw EncodeError("binary object: a native object cannot be written");
    default: break;   // numbers and strings are writeItem's
    }
    throw EncodeError("binary object: unknown value kind");
}

void BinaryObjectWriter::writeArray(const Value& value, unsigned depth) {
    const auto& array = *static_cast<const ArrayData*>(ValueGraph::boxOf(value));
    putByte(0x09);
    // A container held once is met once: it takes its slot in the object table, but nothing will
    // look its identity up.
    if (ValueGraph::heldOnce(value)) ++tables_->objectCount;
    else if (writeReference(&array)) return;
    writeLength(array.items.size());
    if (array.assoc) writeDynamic(array.assoc->members(), 0, depth);
    else putByte(0x01);
    const std::size_t n = array.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 1 < n) prefetch(array.items[i + 1]);
        reserve(kItemRoom);
        writeItem(array.items[i], depth + 1);
        if (i + 1 < n) prefetchList(array.items[i + 1]);
    }
}

void BinaryObjectWriter::writeObject(const Value& value, unsigned depth) {
    const auto& object = *static_cast<const ObjectData*>(ValueGraph::boxOf(value));
    putByte(0x0A);
    if (ValueGraph::heldOnce(value)) ++tables_->objectCount;
    else if (writeReference(&object)) return;

    const auto& members = object.members();
    const std::size_t sealed = std::min(object.sealedCount, members.size());

    // Most objects are anonymous: their one description is written once, then referred to.
    if (object.className.empty() && sealed == 0) {
        if (tables_->anonymousTraits != Tables::kNoTraits) {
            writeU29((tables_->anonymousTraits << 2) | 1);
        } else {
            tables_->anonymousTraits = tables_->traitsCount++;
            reserve(2);
            put(0x0B);   // no sealed members, dynamic, inline
            put(0x01);   // the empty class name
        }
        writeDynamic(members, 0, depth);
        return;
    }

    // A typed object is dynamic only when it has members beyond its sealed ones.
    const bool dynamic = members.size() > sealed;
    writeTraits(object, sealed, dynamic, depth);
    for (std::size_t i = 0; i < sealed; ++i) writeAny(members[i].second, depth + 1);
    if (dynamic) writeDynamic(members, sealed, depth);
}

void BinaryObjectWriter::writeTraits(const ObjectData& object, std::size_t sealed, bool dynamic, unsigned depth) {
    Tables& t = *tables_;
    const auto reference = [this](std::uint32_t index) {
        if (index > (kU29Max >> 2)) throw EncodeError("binary object: too many class descriptions");
        writeU29((index << 2) | 1);
    };
    // Records of one table come one after the other at the same depth: compare with the last one.
    if (depth >= t.recentTyped.size()) t.recentTyped.resize(depth + 1, 0);
    if (const std::uint32_t recent = t.recentTyped[depth]) {
        const Tables::Traits& last = t.typed[recent - 1];
        if (sameTraits(*last.example, last.sealed, last.dynamic, object, sealed, dynamic)) {
            reference(last.index);
            return;
        }
    }
    const std::uint64_t hash = traitsHash(object, sealed, dynamic);
    const auto [first, added] = t.typedByHash.insert(hash, std::uint32_t(t.typed.size() + 1));
    if (!added) {
        for (std::uint32_t at = first; at; at = t.typed[at - 1].nextSameHash) {
            const Tables::Traits& known = t.typed[at - 1];
            if (sameTraits(*known.example, known.sealed, known.dynamic, object, sealed, dynamic)) {
                t.recentTyped[depth] = at;
                reference(known.index);
                return;
            }
        }
    }
    if (sealed > (kU29Max >> 4)) throw EncodeError("binary object: too many sealed members");
    // A new description: chained after the first one of its hash (none when just added).
    Tables::Traits entry{&object, sealed, dynamic, t.traitsCount++, 0};
    if (!added) {
        entry.nextSameHash = t.typed[first - 1].nextSameHash;
        t.typed[first - 1].nextSameHash = std::uint32_t(t.typed.size() + 1);
    }
    t.typed.push_back(entry);
    t.recentTyped[depth] = std::uint32_t(t.typed.size());
    writeU29(std::uint32_t(sealed << 4) | (dynamic ? 8u : 0u) | 3u);
    writeString(object.className);
    for (std::size_t i = 0; i < sealed; ++i) writeString(object.members()[i].first.view());
}

// Records of one table share their member names, in the same order: each name is first compared
// with the one written at the same place of the last object at this depth.
void BinaryObjectWriter::writeDynamic(const MemberList& members, std::size_t from,
                                      unsigned depth) {
    Tables::RecentName* recent = tables_->recentNamesAt(depth);
    // The heap parts of a record's members are asked for all at once, so they come together; a
    // table's members one ahead of the one written.
    if (members.size() <= kAskAllAtOnce)
        for (std::size_t i = from + 1; i < members.size(); ++i) prefetch(members[i].second);
    for (std::size_t i = from; i < members.size(); ++i) {
        if (members.size() > kAskAllAtOnce && i + 1 < members.size()) prefetch(members[i + 1].second);
        const Key& name = members[i].first;
        const std::size_t position = i - from;
        reserve(kNameRoom + kItemRoom);
        if (position < Tables::kRecentNamesPerDepth) [[likely]] {
            Tables::RecentName& last = recent[position];
            if (last.name && sameName(*last.name, name)) {
                cur_ = putU29(cur_, last.index << 1);
            } else {
                last = {&name, writeMemberName(name)};
                reserve(kItemRoom);
            }
        } else {
            writeMemberName(name);
            reserve(kItemRoom);
        }
        writeItem(members[i].second, depth + 1);
        if (i + 1 < members.size()) prefetchList(members[i + 1].second);
    }
    putByte(0x01);
}

void BinaryObjectWriter::writeBytes(const Value& value) {
    putByte(0x0C);
    if (writeReference(value.bytes().get())) return;
    const std::span<const std::uint8_t> data = byteArrayBytes(*value.bytes());
    writeLength(data.size());
    append(data.data(), data.size());
}

}  // namespace platform::net
