#include "platform/net/BinaryObjectWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/net/ByteArrayGlue.h"

namespace platform::net {

namespace {
constexpr std::uint32_t kU29Max = 0x1FFFFFFF;
constexpr std::size_t kLengthMax = 0x0FFFFFFF;   // 28 bits after the inline flag
constexpr std::int32_t kIntMin = -(1 << 28);
constexpr std::int32_t kIntMax = (1 << 28) - 1;

// Member names are short: comparing them in place is cheaper than calling memcmp.
inline bool sameBytes(const char* a, const char* b, std::size_t n) noexcept {
    if (n > 16) return std::memcmp(a, b, n) == 0;
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

struct PointerHash {
    std::size_t operator()(const void* p) const noexcept {
        auto h = std::uint64_t(reinterpret_cast<std::uintptr_t>(p));
        h ^= h >> 17;
        h *= 0x9E3779B97F4A7C15ull;
        return std::size_t(h ^ (h >> 29));
    }
};

// An open-addressing map from a key to its table index. The reference tables of a large value
// hold tens of thousands of entries; one allocation per entry would cost more than the writing.
template <class Key, class Hash>
class FlatIndex {
public:
    // The index already kept for `key`, or `next` after keeping it (then `added` is true).
    std::pair<std::uint32_t, bool> insert(const Key& key, std::uint32_t next) {
        if ((size_ + 1) * 4 > slots_.size() * 3) grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash{}(key) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (!slot.used) {
                slot = {key, next, true};
                ++size_;
                return {next, true};
            }
            if (slot.key == key) return {slot.value, false};
        }
    }
    std::size_t size() const noexcept { return size_; }

private:
    struct Slot {
        Key key{};
        std::uint32_t value = 0;
        bool used = false;
    };
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
        size_ = 0;
        for (const Slot& s : old)
            if (s.used) insert(s.key, s.value);
    }
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

// The string table: member names repeat in every record, so a lookup compares a stored hash
// before any characters.
class StringIndex {
public:
    std::pair<std::uint32_t, bool> insert(std::string_view key, std::uint32_t next) {
        if ((size_ + 1) * 4 > slots_.size() * 3) grow();
        const std::uint64_t h = hash(key);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = std::size_t(h) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (!slot.data) {
                slot = {key.data(), h, std::uint32_t(key.size()), next};
                ++size_;
                return {next, true};
            }
            if (slot.hash == h && slot.size == key.size() && sameBytes(slot.data, key.data(), key.size()))
                return {slot.value, false};
        }
    }
    std::size_t size() const noexcept { return size_; }

private:
    struct Slot {
        const char* data = nullptr;   // never null for a kept string: empty ones are not kept
        std::uint64_t hash = 0;
        std::uint32_t size = 0;
        std::uint32_t value = 0;
    };
    static std::uint64_t hash(std::string_view s) noexcept {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
        const char* p = s.data();
        std::size_t n = s.size();
        for (; n >= 8; p += 8, n -= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        }
        if (n) {
            std::uint64_t w = 0;
            std::memcpy(&w, p, n);
            h = (h ^ w) * 0x94D049BB133111EBull;
            h ^= h >> 29;
        }
        return h ^ (h >> 32);
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(256, old.size() * 2), Slot{});
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (!s.data) continue;
            std::size_t i = std::size_t(s.hash) & mask;
            while (slots_[i].data) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace

// Keys are views of the strings inside the value being written, which outlives the writing.
struct BinaryObjectWriter::Tables {
    StringIndex strings;
    FlatIndex<const void*, PointerHash> objects;
    std::uint32_t objectCount = 0;   // dates take a slot too, though they are never referred to
    std::unordered_map<std::string, std::uint32_t> traits;
    std::uint32_t anonymousTraits = kNoTraits;   // the description of anonymous objects, once written
    static constexpr std::uint32_t kNoTraits = ~std::uint32_t(0);

    // Records of one table share their member names, in the same order. Per nesting depth and
    // member position the last name written there and its string-table index are remembered, so
    // a record's names are compared with its predecessor's instead of hashed and looked up.
    struct RecentName {
        const char* data = nullptr;
        std::uint32_t size = 0;
        std::uint32_t index = 0;
    };
    static constexpr std::size_t kRecentNamesPerDepth = 32;
    std::vector<std::vector<RecentName>> recentNames;
};

BinaryObjectWriter::BinaryObjectWriter(unsigned maxDepth)
    : maxDepth_(maxDepth), tables_(std::make_unique<Tables>()) {}

BinaryObjectWriter::~BinaryObjectWriter() = default;

void BinaryObjectWriter::writeValue(const Value& value) { writeAny(value, 0); }

void BinaryObjectWriter::writeU29(std::uint32_t u) {
    if (u > kU29Max) throw EncodeError("binary object: " + std::to_string(u) + " does not fit 29 bits");
    if (u < 0x80) {
        out_.push_back(std::uint8_t(u));
    } else if (u < 0x4000) {
        out_.push_back(std::uint8_t((u >> 7) | 0x80));
        out_.push_back(std::uint8_t(u & 0x7F));
    } else if (u < 0x200000) {
        out_.push_back(std::uint8_t((u >> 14) | 0x80));
        out_.push_back(std::uint8_t(((u >> 7) & 0x7F) | 0x80));
        out_.push_back(std::uint8_t(u & 0x7F));
    } else {
        out_.push_back(std::uint8_t((u >> 22) | 0x80));
        out_.push_back(std::uint8_t(((u >> 15) & 0x7F) | 0x80));
        out_.push_back(std::uint8_t(((u >> 8) & 0x7F) | 0x80));
        out_.push_back(std::uint8_t(u & 0xFF));
    }
}

void BinaryObjectWriter::writeLength(std::size_t n) {
    if (n > kLengthMax) throw EncodeError("binary object: length " + std::to_string(n) + " past the format's limit");
    writeU29(std::uint32_t(n << 1) | 1);
}

void BinaryObjectWriter::writeDouble(double d) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
    const std::size_t at = out_.size();
    out_.resize(at + 8);
    std::memcpy(out_.data() + at, &bits, 8);
}

void BinaryObjectWriter::writeString(const std::string& s) {
    if (s.empty()) {
        out_.push_back(0x01);
        return;
    }
    writeKeptString(s);
}

std::uint32_t BinaryObjectWriter::writeKeptString(const std::string& s) {
    const auto [index, added] = tables_->strings.insert(s, std::uint32_t(tables_->strings.size()));
    if (!added) {
        writeU29(index << 1);
        return index;
    }
    writeLength(s.size());
    out_.insert(out_.end(), s.begin(), s.end());
    return index;
}

void BinaryObjectWriter::writeMemberName(const std::string& name, unsigned depth, std::size_t position) {
    if (name.empty()) throw EncodeError("binary object: an empty member name cannot be written");
    if (position >= Tables::kRecentNamesPerDepth) {
        writeKeptString(name);
        return;
    }
    auto& byDepth = tables_->recentNames;
    if (depth >= byDepth.size()) byDepth.resize(depth + 1);
    auto& recent = byDepth[depth];
    if (position >= recent.size()) recent.resize(position + 1);
    Tables::RecentName& last = recent[position];
    if (last.size == name.size() && last.data && sameBytes(last.data, name.data(), name.size())) {
        writeU29(last.index << 1);
        return;
    }
    last = {name.data(), std::uint32_t(name.size()), writeKeptString(name)};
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

void BinaryObjectWriter::writeAny(const Value& value, unsigned depth) {
    switch (value.kind()) {
    case Value::Kind::Undefined: out_.push_back(0x00); return;
    case Value::Kind::Null: out_.push_back(0x01); return;
    case Value::Kind::Bool: out_.push_back(value.asBool() ? 0x03 : 0x02); return;
    case Value::Kind::Int: {
        const std::int32_t i = value.asInt();
        if (i < kIntMin || i > kIntMax) {
            out_.push_back(0x05);
            writeDouble(double(i));
        } else {
            out_.push_back(0x04);
            writeU29(std::uint32_t(i) & kU29Max);
        }
        return;
    }
    case Value::Kind::Double: out_.push_back(0x05); writeDouble(value.asDouble()); return;
    case Value::Kind::String: out_.push_back(0x06); writeString(value.asString()); return;
    case Value::Kind::Date:
        // Dates are plain values here, so each one is written inline; it still takes its slot in
        // the object table, which the reader counts.
        out_.push_back(0x08);
        out_.push_back(0x01);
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
    }
    throw EncodeError("binary object: unknown value kind");
}

void BinaryObjectWriter::writeArray(const Value& value, unsigned depth) {
    const ArrayData& array = *value.array();
    out_.push_back(0x09);
    if (writeReference(&array)) return;
    writeLength(array.items.size());
    if (array.assoc) {
        std::size_t position = 0;
        for (const auto& [key, member] : array.assoc->members()) {
            writeMemberName(key, depth, position++);
            writeAny(member, depth + 1);
        }
    }
    out_.push_back(0x01);
    for (const Value& item : array.items) writeAny(item, depth + 1);
}

void BinaryObjectWriter::writeObject(const Value& value, unsigned depth) {
    const ObjectData& object = *value.object();
    out_.push_back(0x0A);
    if (writeReference(&object)) return;

    const auto& members = object.members();
    const std::size_t sealed = std::min(object.sealedCount, members.size());
    // Anonymous objects are dynamic; a typed object is dynamic only when it has members beyond its
    // sealed ones.
    const bool dynamic = (object.className.empty() && sealed == 0) || members.size() > sealed;

    // Most objects are anonymous: their one description needs no key.
    if (object.className.empty() && sealed == 0) {
        if (tables_->anonymousTraits != Tables::kNoTraits) {
            writeU29((tables_->anonymousTraits << 2) | 1);
        } else {
            tables_->anonymousTraits = std::uint32_t(tables_->traits.size());
            tables_->traits.try_emplace(std::string(1, 'd') + std::string(sizeof(std::uint64_t), '\0'),
                                        tables_->anonymousTraits);
            writeU29(0x0B);   // no sealed members, dynamic, inline
            writeString(object.className);
        }
        writeDynamic(members, 0, depth);
        return;
    }

    // The class description's key: every name goes in with its length in front, since names may
    // hold any byte (a separator character would let class "\0" with member "a" and an anonymous
    // class with members "" and "a" share one description).
    std::string key;
    key.reserve(object.className.size() + 16 * sealed + 12);
    key += dynamic ? 'd' : 's';
    const auto addName = [&key](const std::string& name) {
        const std::uint64_t length = name.size();
        key.append(reinterpret_cast<const char*>(&length), sizeof length);
        key += name;
    };
    addName(object.className);
    for (std::size_t i = 0; i < sealed; ++i) addName(members[i].first);
    auto [it, added] = tables_->traits.try_emplace(key, std::uint32_t(tables_->traits.size()));
    if (!added) {
        if (it->second > (kU29Max >> 2)) throw EncodeError("binary object: too many class descriptions");
        writeU29((it->second << 2) | 1);
    } else {
        if (sealed > (kU29Max >> 4)) throw EncodeError("binary object: too many sealed members");
        writeU29(std::uint32_t(sealed << 4) | (dynamic ? 8u : 0u) | 3u);
        writeString(object.className);
        for (std::size_t i = 0; i < sealed; ++i) writeString(members[i].first);
    }
    for (std::size_t i = 0; i < sealed; ++i) writeAny(members[i].second, depth + 1);
    if (dynamic) writeDynamic(members, sealed, depth);
}

void BinaryObjectWriter::writeDynamic(const std::vector<std::pair<std::string, Value>>& members, std::size_t from,
                                      unsigned depth) {
    for (std::size_t i = from; i < members.size(); ++i) {
        writeMemberName(members[i].first, depth, i - from);
        writeAny(members[i].second, depth + 1);
    }
    out_.push_back(0x01);
}

void BinaryObjectWriter::writeBytes(const Value& value) {
    out_.push_back(0x0C);
    if (writeReference(value.bytes().get())) return;
    const std::span<const std::uint8_t> data = byteArrayBytes(*value.bytes());
    writeLength(data.size());
    out_.insert(out_.end(), data.begin(), data.end());
}

}  // namespace platform::net
