#include "platform/net/BinaryObjectReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "platform/ValueGraph.h"
#include "platform/net/ByteArrayGlue.h"
#include "platform/net/ShortText.h"

namespace platform::net {

namespace {

enum Marker : std::uint8_t {
    kUndefined = 0x00, kNull = 0x01, kFalse = 0x02, kTrue = 0x03, kInteger = 0x04, kDouble = 0x05,
    kString = 0x06, kXmlDoc = 0x07, kDate = 0x08, kArray = 0x09, kObject = 0x0A, kXml = 0x0B,
    kByteArray = 0x0C, kVectorInt = 0x0D, kVectorUint = 0x0E, kVectorDouble = 0x0F,
    kVectorObject = 0x10, kDictionary = 0x11,
};

// Externalizable class names come from the input: quote at most 64 characters of one, with
// control characters escaped.
std::string quotedClassName(std::string_view name) {
    constexpr std::size_t kMaxShown = 64;
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    std::size_t i = 0;
    for (std::size_t shown = 0; i < name.size() && shown < kMaxShown; ++shown) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
            continue;
        }
        std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;   // a character stays whole
        len = std::min(len, name.size() - i);
        out.append(name.substr(i, len));
        i += len;
    }
    if (i < name.size()) out += "...";
    return out;
}

// A guess of the decoded graph's size from the input's: a configuration reply takes about this many
// bytes of containers and strings per byte read.
constexpr std::size_t kGraphBytesPerInputByte = 12;

// The members a dynamic object is given room for when no object before it began with the same name:
// most of a reply's small objects fit, and a larger one grows from there.
constexpr std::uint32_t kFirstGuess = 4;

// Tables above this size are not kept for the next reader.
constexpr std::size_t kMaxKeptBytes = std::size_t(8) << 20;
// Nor a name index above this size: the few names of a small reply would be scattered over it, a
// cache miss each.
constexpr std::size_t kMaxKeptIndexBytes = std::size_t(64) << 10;

}  // namespace

// What the last reader on this thread left for the next one: empty tables with their storage.
struct BinaryObjectReader::Spare {
    bool present = false;
    std::vector<StringEntry> strings;
    std::vector<ValueGraph::Words> objects;
    std::vector<std::unique_ptr<Traits>> traits;
    KeyIndex keys;
    std::vector<Seen> seen;
    std::vector<std::uint64_t> open;
    std::vector<SetAside> setAside;
    std::vector<std::uint32_t> expected;
};

BinaryObjectReader::Spare& BinaryObjectReader::spare() noexcept {
    thread_local Spare spare;
    return spare;
}

BinaryObjectReader::BinaryObjectReader(std::span<const std::uint8_t> data, DecodeLimits limits)
    : data_(data), cur_(data.data()), end_(data.data() + data.size()), limits_(limits), graph_(ValueGraph::create(data.size() * kGraphBytesPerInputByte)) {
    Spare& kept = spare();
    if (!kept.present) return;   // none, or a reader of this thread is still reading
    kept.present = false;
    strings_ = std::move(kept.strings);
    objects_ = std::move(kept.objects);
    traits_ = std::move(kept.traits);
    keys_ = std::move(kept.keys);
    seen_ = std::move(kept.seen);
    open_ = std::move(kept.open);
    setAside_ = std::move(kept.setAside);
    expected_ = std::move(kept.expected);
}

BinaryObjectReader::~BinaryObjectReader() {
    // The tables hold links only (the byte arrays read are their own list's): the graph lives on
    // while a value read from it is held. The string table's entries are plain words, left as they
    // are: a reading uses it only up to its own count of strings.
    objects_.clear();
    heldBytes_.clear();
    graph_->release();
    Spare& kept = spare();
    const std::size_t bytes = strings_.capacity() * sizeof(StringEntry) + objects_.capacity() * sizeof(ValueGraph::Words) +
                              keys_.bytes() + seen_.capacity() * sizeof(Seen) +
                              expected_.capacity() * sizeof(std::uint32_t) + traits_.size() * sizeof(Traits);
    if (kept.present || bytes > kMaxKeptBytes) return;
    open_.clear();
    setAside_.clear();
    if (keys_.bytes() > kMaxKeptIndexBytes) keys_ = KeyIndex();
    keys_.restart();
    kept.strings = std::move(strings_);
    kept.objects = std::move(objects_);
    kept.traits = std::move(traits_);
    kept.keys = std::move(keys_);
    kept.seen = std::move(seen_);
    kept.open = std::move(open_);
    kept.setAside = std::move(setAside_);
    kept.expected = std::move(expected_);
    kept.present = true;
}

Value BinaryObjectReader::readValue() {
    lastStart_ = objects_.size();
    replacedContainer_ = false;
    try {
        Value v = readAny(0);
        if (replacedContainer_) dropUnreachableFrom(lastStart_, v);
        return ValueGraph::own(v);
    } catch (const DecodeError&) {
        open_.clear();
        setAside_.clear();
        dropFrom(lastStart_);
        throw;
    }
}

void BinaryObjectReader::setMember(ObjectData& object, std::string_view key, Value v) {
    const Value old = object.replace(key, std::move(v));
    if (old.isArray() || old.isObject()) replacedContainer_ = true;
}

void BinaryObjectReader::dropUnreachableFrom(std::size_t first, const Value& root) noexcept {
    // A member name that comes twice replaces the first value. If that value was a container that
    // refers to itself, nothing outside the graph can reach it any more and its own cycle would keep
    // it alive: empty every container of this value that the result no longer reaches.
    std::unordered_set<const void*> reached;
    std::vector<Value> stack{root};
    while (!stack.empty()) {
        Value v = std::move(stack.back());
        stack.pop_back();
        if (const auto& a = v.array()) {
            if (!reached.insert(a.get()).second) continue;
            for (const Value& item : a->items) stack.push_back(item);
            if (a->assoc)
                for (const auto& member : a->assoc->members()) stack.push_back(member.second);
        } else if (const auto& o = v.object()) {
            if (!reached.insert(o.get()).second) continue;
            for (const auto& member : o->members()) stack.push_back(member.second);
        }
    }
    for (std::size_t i = first; i < objects_.size(); ++i) {
        const Value entry = ValueGraph::fromWords(objects_[i]);
        if (const auto& a = entry.array(); a && !reached.count(a.get())) {
            a->items.clear();
            a->assoc.reset();
        } else if (const auto& o = entry.object(); o && !reached.count(o.get())) {
            o->clear();
        }
    }
}

void BinaryObjectReader::expectEnd() {
    if (atEnd()) return;
    dropFrom(lastStart_);
    fail(std::to_string(left()) + " bytes left after the value");
}

void BinaryObjectReader::dropFrom(std::size_t first) noexcept {
    // The containers made may refer to each other (a member pointing back at its container);
    // empty them so that nothing is kept alive by its own cycle.
    for (std::size_t i = first; i < objects_.size(); ++i) {
        const Value entry = ValueGraph::fromWords(objects_[i]);
        if (const auto& a = entry.array()) {
            a->items.clear();
            a->assoc.reset();
        } else if (const auto& o = entry.object()) {
            o->clear();
        }
    }
    objects_.resize(first);
}

void BinaryObjectReader::fail(const std::string& what) const {
    throw DecodeError("binary object: " + what + " at byte " + std::to_string(position()));
}

void BinaryObjectReader::failReference(const char* table, std::uint32_t index) const {
    fail(std::string(table) + " reference " + std::to_string(index) + " past its table");
}

void BinaryObjectReader::failDepth() const { fail("nesting deeper than " + std::to_string(limits_.maxDepth)); }

void BinaryObjectReader::failTruncated(std::size_t n) const {
    fail("truncated input (" + std::to_string(n) + " bytes needed)");
}

std::uint32_t BinaryObjectReader::readU29Long() {
    std::uint32_t result = 0;
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t b = readByte();
        if (!(b & 0x80)) return (result << 7) | b;
        result = (result << 7) | (b & 0x7F);
    }
    return (result << 8) | readByte();
}

double BinaryObjectReader::readDouble() {
    need(8);
    std::uint64_t bits;
    std::memcpy(&bits, cur_, 8);
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);   // big-endian on the wire
    cur_ += 8;
    return std::bit_cast<double>(bits);
}

void BinaryObjectReader::charge(std::size_t bytes) {
    stringBytes_ += bytes;
    if (stringBytes_ > limits_.maxStringBytes) fail("string data past the decoder's limit");
}

// Reads the characters of a new string of `length` bytes into the graph and the string table.
[[gnu::always_inline]] inline detail::StringBox* BinaryObjectReader::addString(std::size_t length) {
    need(length);
    charge(length);
    const char* text = reinterpret_cast<const char*>(cur_);
    // Most strings are short: copied at once, where 15 bytes of the input are left to read.
    detail::StringBox* box = length <= Key::kSmallMax && left() >= Key::kSmallMax
                                 ? graph_->newShortStringBox(text, length)
                                 : graph_->newStringBox(std::string_view(text, length));
    cur_ += length;
    if (stringCount_ == strings_.size()) [[unlikely]] growStrings();
    StringEntry& entry = strings_[stringCount_++];   // its name is made when it is first used as one
    entry.box = box;
    entry.size = std::uint32_t(length);
    entry.key = kNone;
    return box;
}

// The string table is used up to the count of strings read; it grows by doubling, out of line.
[[gnu::noinline]] void BinaryObjectReader::growStrings() {
    strings_.resize(std::max<std::size_t>(256, strings_.size() * 2));
}

// A string value read before stays inline where the value is read; a new one is read out of line.
[[gnu::always_inline]] inline void BinaryObjectReader::readStringValue(Value& out) {
    const std::uint32_t u = readU29();
    if (!(u & 1)) {
        const std::uint32_t index = u >> 1;
        if (index >= stringCount_) [[unlikely]] failReference("string", index);
        ValueGraph::fillString(out, strings_[index].box);   // shares the characters
        return;
    }
    readNewStringValue(out, u >> 1);
}

void BinaryObjectReader::readNewStringValue(Value& out, std::size_t length) {
    if (length == 0) return ValueGraph::fillLink(out, Value(std::string()));
    ValueGraph::fillString(out, addString(length));
}

// Names are read once per member: the reference to a name read before stays inline.
[[gnu::always_inline]] inline BinaryObjectReader::Name BinaryObjectReader::readString() {
    const std::uint32_t u = readU29();
    if (u & 1) {
        if (u == 1) return {};   // the empty name that ends every list of names
        return readNewString(u >> 1);
    }
    const std::uint32_t index = u >> 1;
    if (index >= stringCount_) [[unlikely]] failReference("string", index);
    const std::uint32_t size = strings_[index].size;
    charge(size);   // a name is copied each time it is used
    return {size, index};
}

BinaryObjectReader::Name BinaryObjectReader::readNewString(std::size_t length) {
    if (length == 0) return {};
    addString(length);
    return {std::uint32_t(length), stringCount_ - 1};
}

// A dynamic member's name: its string table entry, or null for the empty name that ends the list.
[[gnu::always_inline]] inline BinaryObjectReader::StringEntry* BinaryObjectReader::readMemberName() {
    const Name name = readString();
    return name.size == 0 ? nullptr : &strings_[name.entry];
}

[[gnu::always_inline]] inline std::uint32_t BinaryObjectReader::KeyIndex::identify(std::uint64_t first,
                                                                                    std::uint64_t second,
                                                                                    std::string_view longText) {
    if ((std::size_t(count_) + 1) * 4 > slots_.size() * 3) grow();
    std::uint32_t h;
    if (longText.empty()) {
        std::uint64_t x = first * 0x9E3779B97F4A7C15ull ^ second * 0xC2B2AE3D27D4EB4Full;
        h = std::uint32_t(x ^ (x >> 29) ^ (x >> 47));
    } else {
        h = std::uint32_t(text::hash(longText));
        first = reinterpret_cast<std::uintptr_t>(longText.data());
        second = longText.size() | kLong;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.gen != gen_) {
            slot = {first, second, h, count_, gen_};
            return count_++;
        }
        if (slot.hash != h || slot.second != second) continue;
        if (slot.first == first) return slot.id;
        if ((second & kLong) &&
            text::sameBytes(reinterpret_cast<const char*>(slot.first), longText.data(), longText.size()))
            return slot.id;
    }
}

// The tables by member-name identity, grown by half again (not name by name) to hold `key`.
[[gnu::noinline]] void BinaryObjectReader::growNameTables(std::uint32_t key) {
    seen_.resize(std::max<std::size_t>(std::size_t(key) + 1, seen_.size() + seen_.size() / 2));
    expected_.resize(seen_.size());
}

// Inline: a reply's every name comes here once.
[[gnu::always_inline]] inline std::uint32_t BinaryObjectReader::identifyName(StringEntry& entry) {
    const std::string_view name = entry.box->s;
    const std::uint32_t fresh = keys_.size();
    if (name.size() <= Key::kSmallMax) {
        std::uint64_t words[2];
        text::keyImage(name, words);
        std::memcpy((new (entry.nameBytes) Key())->bytes_, words, sizeof words);   // held in place, as Key(name) holds it
        entry.key = keys_.identify(words[0], words[1], {});
    } else {
        new (entry.nameBytes) Key(ValueGraph::nameOf(entry.box));   // refers to the graph's string
        entry.key = keys_.identify(0, 0, name);
    }
    if (entry.key == fresh) {   // a name not met before in this reading
        if (entry.key >= seen_.size()) [[unlikely]] growNameTables(entry.key);
        seen_[entry.key] = Seen();   // the tables may come from an earlier reading
        expected_[entry.key] = 0;
    }
    return entry.key;
}

void BinaryObjectReader::KeyIndex::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(256, old.size() * 2), Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.gen != gen_) continue;
        std::size_t i = s.hash & mask;
        while (slots_[i].gen == gen_) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

void BinaryObjectReader::KeyIndex::restart() noexcept {
    count_ = 0;
    if (++gen_ == 0) {   // wrapped: every slot is cleared once
        gen_ = 1;
        for (Slot& s : slots_) s.gen = 0;
    }
}

Value BinaryObjectReader::objectRef(std::uint32_t index, Value::Kind kind) const {
    if (index >= objects_.size()) [[unlikely]] failReference("object", index);
    // A reference names an entry of its own kind: a date marker never stands for an array.
    const Value entry = ValueGraph::fromWords(objects_[index]);   // a link (or a date)
    if (entry.kind() != kind) fail("reference " + std::to_string(index) + " to a value of another kind");
    return ValueGraph::link(entry);   // a byte array's is a copy, which owns
}

Value BinaryObjectReader::readDate() {
    const std::uint32_t u = readU29();
    if (!(u & 1)) return objectRef(u >> 1, Value::Kind::Date);
    Value date = Value::date(readDouble());
    objects_.push_back(ValueGraph::wordsOf(date));
    return date;
}

Value BinaryObjectReader::readBytes() {
    const std::uint32_t u = readU29();
    if (!(u & 1)) return objectRef(u >> 1, Value::Kind::Bytes);
    const std::size_t length = u >> 1;
    need(length);
    Value bytes = makeByteArrayValue(data_.subspan(position(), length));
    cur_ += length;
    heldBytes_.push_back(bytes);
    objects_.push_back(ValueGraph::wordsOf(bytes));
    return bytes;
}

// Reads a value into its place. Scalars and strings, most of a reply, are read here, inline.
[[gnu::always_inline]] inline void BinaryObjectReader::readInto(Value& out, unsigned depth) {
    if (cur_ < end_) [[likely]] {
        switch (*cur_) {
        case kInteger: {
            ++cur_;
            const std::uint32_t u = readU29();
            ValueGraph::fillInt(out, u & 0x10000000 ? std::int32_t(u) - 0x20000000 : std::int32_t(u));
            return;
        }
        case kDouble: ++cur_; ValueGraph::fillDouble(out, readDouble()); return;
        case kString: ++cur_; readStringValue(out); return;
        case kTrue: ++cur_; ValueGraph::fillBool(out, true); return;
        case kFalse: ++cur_; ValueGraph::fillBool(out, false); return;
        case kNull: ++cur_; ValueGraph::fillNull(out); return;
        case kArray:
        case kObject: {
            const bool array = *cur_++ == kArray;
            if (depth >= limits_.maxDepth) [[unlikely]] failDepth();
            return array ? readArray(out, depth) : readObject(out, depth);
        }
        default: break;
        }
    }
    readOther(out, depth);
}

Value BinaryObjectReader::readAny(unsigned depth) {
    Value v;
    readInto(v, depth);
    return v;
}

// What readInto leaves: containers, dates, byte arrays, undefined, the kinds refused, and the end of
// the input.
void BinaryObjectReader::readOther(Value& out, unsigned depth) {
    const std::uint8_t marker = readByte();
    switch (marker) {
    case kUndefined: out = Value(); return;
    case kDate: out = readDate(); return;
    case kArray:
    case kObject:
        if (depth >= limits_.maxDepth) failDepth();
        return marker == kArray ? readArray(out, depth) : readObject(out, depth);
    case kByteArray: out = readBytes(); return;
    case kXmlDoc:
    case kXml: --cur_; fail("xml values are not supported");
    case kVectorInt:
    case kVectorUint:
    case kVectorDouble:
    case kVectorObject: --cur_; fail("vector values are not supported");
    case kDictionary: --cur_; fail("dictionary values are not supported");
    default: --cur_; fail("unknown marker " + std::to_string(marker));
    }
}

// A name that comes twice keeps its first place and takes the later value.
void BinaryObjectReader::readRepeated(ObjectData& object, std::uint32_t position, unsigned depth) {
    Value v;
    readInto(v, depth);
    Value& slot = object.members_[position].second;
    if (slot.isArray() || slot.isObject()) replacedContainer_ = true;
    if (v.isBytes()) object.written();
    slot = std::move(v);
}

// An object that takes more names than a few enters those it has in the table by identity.
[[gnu::noinline]] void BinaryObjectReader::takeMany(const OpenObject& open, TakenNames& taken) {
    for (std::uint32_t position = 0; position < taken.count; ++position) {
        const std::uint32_t key = taken.keys[position];
        Seen& seen = seen_[key];
        if (seen.level < open.level && open_[seen.level] == seen.object) setAside_.push_back({key, seen});
        seen = {open.serial, position, open.level};
    }
    taken.many = true;
}

[[gnu::always_inline]] inline void BinaryObjectReader::readMember(ObjectData& object, const OpenObject& open,
                                                                   TakenNames& taken, std::uint32_t key,
                                                                   const StringEntry& entry, unsigned depth) {
    if (!taken.many) [[likely]] {
        // Few names so far: each member's identity is kept in the order of the list.
        const std::uint64_t bit = std::uint64_t(1) << (key & 63);
        if (taken.mask & bit) [[unlikely]] {
            for (std::uint32_t position = 0; position < taken.count; ++position)
                if (taken.keys[position] == key) return readRepeated(object, position, depth);
        }
        if (taken.count < kFewMembers) [[likely]] {
            taken.mask |= bit;
            taken.keys[taken.count++] = key;
            Value& slot = object.appendAbsent(entry.name());
            readInto(slot, depth);   // into its place, as below
            object.stored(slot);
            return;
        }
        takeMany(open, taken);
    }
    // Each name's identity remembers the object that last took it, so no name is searched for.
    Seen& seen = seen_[key];
    if (seen.object == open.serial) [[unlikely]] return readRepeated(object, seen.position, depth);
    if (seen.level < open.level && open_[seen.level] == seen.object) setAside_.push_back({key, seen});
    seen = {open.serial, std::uint32_t(object.members_.size()), open.level};
    // The value is read into its place: what is read inside never writes to this object's list
    // (though it may add to the string table, whose entry is not used past this line).
    Value& slot = object.appendAbsent(entry.name());
    readInto(slot, depth);
    object.stored(slot);
}

// The names an object took are free again for the objects that contain it.
void BinaryObjectReader::restoreSetAside(std::size_t from) noexcept {
    for (std::size_t i = setAside_.size(); i-- > from;) seen_[setAside_[i].key] = setAside_[i].seen;
    setAside_.resize(from);
}

void BinaryObjectReader::readArray(Value& out, unsigned depth) {
    const std::uint32_t u = readU29();
    if (!(u & 1)) return ValueGraph::fillLink(out, objectRef(u >> 1, Value::Kind::Array));
    const std::size_t count = u >> 1;
    ArrayData& array = *graph_->newArrayBox();
    ValueGraph::fillLink(out, &array);
    objects_.push_back(ValueGraph::wordsOf(&array));
    for (;;) {
        const Name key = readString();
        if (key.size == 0) break;
        if (!array.assoc) array.assoc = graph_->newMemberTable();
        Value v = readAny(depth + 1);
        setMember(*array.assoc, textOf(key), std::move(v));
    }
    // Every value takes at least one byte, so a count past the remaining input is malformed (and
    // must not be trusted for the reservation).
    if (count > left()) fail("array count " + std::to_string(count) + " past the end");
    // Made at its size in the graph and moved in (the allocators are the same graph's): no growing.
    if (count) array.items = ValueList(count, array.items.get_allocator());
    for (std::size_t i = 0; i < count; ++i) readInto(array.items[i], depth + 1);
}

void BinaryObjectReader::readObject(Value& out, unsigned depth) {
    const std::uint32_t u = readU29();
    if (!(u & 1)) return ValueGraph::fillLink(out, objectRef(u >> 1, Value::Kind::Object));
    const Traits* traits;
    if ((u & 3) == 1) {
        const std::uint32_t index = u >> 2;
        if (index >= traitsCount_) [[unlikely]] failReference("traits", index);
        traits = traits_[index].get();
        charge(traits->nameBytes);   // the class and member names are copied into this object
    } else if ((u & 7) == 7) {
        const std::string_view className = textOf(readString());
        fail("externalizable class '" + quotedClassName(className) + "' is not supported");
    } else {
        if (traitsCount_ == traits_.size()) traits_.push_back(std::make_unique<Traits>());
        Traits* t = traits_[traitsCount_].get();   // perhaps one an earlier reading left
        t->dynamic = (u & 8) != 0;
        const std::size_t count = u >> 4;
        t->className = textOf(readString());
        t->nameBytes = t->className.size();
        if (count > left()) fail("member count " + std::to_string(count) + " past the end");
        t->members.clear();
        t->members.reserve(count);
        t->emptyName = false;
        for (std::size_t i = 0; i < count; ++i) {
            t->members.push_back(readString());
            t->nameBytes += t->members.back().size;
            if (t->members.back().size == 0) t->emptyName = true;
        }
        traits = t;
        ++traitsCount_;
    }
    ObjectData& object = *graph_->newObjectBox(traits->className);
    ValueGraph::fillLink(out, &object);
    objects_.push_back(ValueGraph::wordsOf(&object));
    const OpenObject open{++objectsAssembled_, std::uint32_t(open_.size())};
    open_.push_back(open.serial);
    const std::size_t setAsideFrom = setAside_.size();
    if (!traits->members.empty()) object.members_.reserve(traits->members.size());
    // A member with the empty name is set the plain way, past the few names kept in list order.
    TakenNames taken;
    taken.many = traits->emptyName;
    for (const Name& name : traits->members) {
        if (name.size == 0) {
            setMember(object, {}, readAny(depth + 1));   // rare: looked up the plain way
            object.index_.clear();   // which the lookup may have made: members are appended past it
            continue;
        }
        StringEntry& entry = strings_[name.entry];
        readMember(object, open, taken, entry.key != kNone ? entry.key : identifyName(entry), entry, depth + 1);
    }
    object.sealedCount = object.size();
    if (traits->dynamic) {
        std::uint32_t first = kNone;
        while (StringEntry* entry = readMemberName()) {
            const std::uint32_t id = entry->key != kNone ? entry->key : identifyName(*entry);
            if (first == kNone) {
                first = id;
                // Every member takes at least two bytes: a guess never reserves past the input.
                const std::size_t guess = std::min<std::size_t>(expected_[id] ? expected_[id] : kFirstGuess, left() / 2 + 1);
                object.members_.reserve(object.members_.size() + guess);
            }
            readMember(object, open, taken, id, *entry, depth + 1);
        }
        if (first != kNone) expected_[first] = std::uint32_t(object.size() - object.sealedCount);
    }
    if (setAside_.size() != setAsideFrom) [[unlikely]] restoreSetAside(setAsideFrom);
    open_.pop_back();
}

}  // namespace platform::net
