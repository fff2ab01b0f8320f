#include "platform/net/BinaryObjectWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "platform/net/ByteArrayGlue.h"

namespace platform::net {

namespace {
constexpr std::uint32_t kU29Max = 0x1FFFFFFF;
constexpr std::size_t kLengthMax = 0x0FFFFFFF;   // 28 bits after the inline flag
constexpr std::int32_t kIntMin = -(1 << 28);
constexpr std::int32_t kIntMax = (1 << 28) - 1;
}  // namespace

struct BinaryObjectWriter::Tables {
    std::unordered_map<std::string, std::uint32_t> strings;
    std::unordered_map<const void*, std::uint32_t> objects;
    std::uint32_t objectCount = 0;   // dates take a slot too, though they are never referred to
    std::unordered_map<std::string, std::uint32_t> traits;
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
    const auto bits = std::bit_cast<std::uint64_t>(d);
    for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(std::uint8_t(bits >> shift));
}

void BinaryObjectWriter::writeString(const std::string& s) {
    if (s.empty()) {
        out_.push_back(0x01);
        return;
    }
    auto [it, added] = tables_->strings.try_emplace(s, std::uint32_t(tables_->strings.size()));
    if (!added) {
        writeU29(it->second << 1);
        return;
    }
    writeLength(s.size());
    out_.insert(out_.end(), s.begin(), s.end());
}

bool BinaryObjectWriter::writeReference(const void* identity) {
    auto [it, added] = tables_->objects.try_emplace(identity, tables_->objectCount);
    if (!added) {
        writeU29(it->second << 1);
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
        for (const auto& [key, member] : array.assoc->members()) {
            if (key.empty()) throw EncodeError("binary object: an empty member name cannot be written");
            writeString(key);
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

    std::string key;
    key.reserve(object.className.size() + 8 * sealed + 2);
    key += dynamic ? 'd' : 's';
    key += object.className;
    for (std::size_t i = 0; i < sealed; ++i) {
        key += '\0';
        key += members[i].first;
    }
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
    if (dynamic) {
        for (std::size_t i = sealed; i < members.size(); ++i) {
            if (members[i].first.empty()) throw EncodeError("binary object: an empty member name cannot be written");
            writeString(members[i].first);
            writeAny(members[i].second, depth + 1);
        }
        out_.push_back(0x01);
    }
}

void BinaryObjectWriter::writeBytes(const Value& value) {
    out_.push_back(0x0C);
    if (writeReference(value.bytes().get())) return;
    const std::span<const std::uint8_t> data = byteArrayBytes(*value.bytes());
    writeLength(data.size());
    out_.insert(out_.end(), data.begin(), data.end());
}

}  // namespace platform::net
