#pragma once
// Decoder of the binary object format (version 3). One reader decodes one value sequence (one
// stored value, or the value after one switch marker of a remote-call packet) and keeps the three
// reference tables of that sequence: strings, objects and traits.
//
// Malformed input raises DecodeError and nothing else: truncated data, references past their table,
// lengths and counts past the end of the input, nesting past the depth limit and the kinds the
// client never reads (XML, vectors, dictionaries, externalizable classes).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Value.h"
#include "platform/ValueGraph.h"
#include "platform/net/DecodeError.h"

namespace platform::net {

struct DecodeLimits {
    // Arrays and objects nested deeper than this are refused (the decoder recurses per level).
    unsigned maxDepth = 256;
    // Total bytes of string data the decoder may produce. String values share their characters,
    // but class and member names are copied wherever they are used (also through a reused class
    // description), so a small input that names one long member in many objects would otherwise
    // exhaust memory.
    std::size_t maxStringBytes = std::size_t(256) << 20;
};

class BinaryObjectReader {
public:
    explicit BinaryObjectReader(std::span<const std::uint8_t> data, DecodeLimits limits = {});
    ~BinaryObjectReader();
    BinaryObjectReader(const BinaryObjectReader&) = delete;
    BinaryObjectReader& operator=(const BinaryObjectReader&) = delete;

    // Reads one value at the current position. On DecodeError the containers made so far are
    // emptied (so a cyclic half-built graph does not outlive the reader) and the tables cleared.
    Value readValue();

    // Raises DecodeError when input is left after the last value read, emptying that value's
    // containers first (the caller drops it).
    void expectEnd();

    std::size_t position() const noexcept { return std::size_t(cur_ - data_.data()); }
    bool atEnd() const noexcept { return cur_ >= end_; }

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);

    // A string read: its length and its place in the string table (kNone for the empty string,
    // which the table never holds). Its characters live in the graph.
    struct Name {
        std::uint32_t size = 0;
        std::uint32_t entry = kNone;
    };
    struct StringEntry {   // 32 bytes, indexed by a shift; plain words, nothing to destroy
        detail::StringBox* box;   // the graph's string (never empty)
        std::uint32_t size;       // its length, without reading the box
        std::uint32_t key;        // the entry's member-name identity (kNone until used as a name)
        // As a member name, once used as one (`key` set): held in place, or referring to the graph's
        // string without counting, so it is left without being destroyed.
        alignas(Key) unsigned char nameBytes[sizeof(Key)];
        const Key& name() const noexcept { return *std::launder(reinterpret_cast<const Key*>(nameBytes)); }
    };
    std::string_view textOf(const Name& name) const noexcept {
        return name.size ? std::string_view(strings_[name.entry].box->s) : std::string_view();
    }
    struct Traits {
        std::string_view className;
        std::vector<Name> members;
        std::size_t nameBytes = 0;   // of the class and member names
        bool dynamic = false;
        bool emptyName = false;      // among the members it names (looked up the plain way)
    };
    // Member names by content: equal names share one identity, whichever table entry they came
    // from, so an object's names are told apart without comparing characters. Identities are
    // numbered from 0 in the order names are first met. Kept from one reading to the next: a slot
    // is the current reading's only when it carries the current generation, so starting over
    // clears nothing.
    class KeyIndex {
    public:
        // A name as its member name holds it: a short name's two words (its characters and its
        // length in the last byte), or a long one's characters (which outlive the reading).
        std::uint32_t identify(std::uint64_t first, std::uint64_t second, std::string_view longText);
        std::uint32_t size() const noexcept { return count_; }
        std::size_t bytes() const noexcept { return slots_.capacity() * sizeof(Slot); }
        void restart() noexcept;

    private:
        struct Slot {
            // A short name's words; a long name's characters and its length (with the top bit set).
            std::uint64_t first = 0, second = 0;
            std::uint32_t hash = 0;   // the low half of the name's hash (its place)
            std::uint32_t id = 0;
            std::uint32_t gen = 0;    // 0: free in every generation
        };
        static constexpr std::uint64_t kLong = std::uint64_t(1) << 63;
        void grow();
        std::vector<Slot> slots_;
        std::uint32_t count_ = 0;
        std::uint32_t gen_ = 1;
    };
    // Per member-name identity, the object being read that last took the name, and where. An object
    // read inside another may take a name its container holds too: the container's entry is put
    // aside while the inner object is read, and restored when it is done.
    struct Seen {
        std::uint64_t object = 0;   // the object's serial
        std::uint32_t position = 0;
        std::uint32_t level = 0;    // its place among the objects being read
    };
    // The object being read: its serial and its place among the objects being read.
    struct OpenObject {
        std::uint64_t serial;
        std::uint32_t level;
    };
    struct SetAside {
        std::uint32_t key;
        Seen seen;
    };
    // The names an object being read has taken. While it has few members, their identities in the
    // order of its list and a mask of their low bits: a name whose bit is clear is new, and one whose
    // bit is set is looked for among the few. Past that, the entries of `seen_` (the object's names
    // are entered there when it takes one more).
    static constexpr std::uint32_t kFewMembers = 32;
    struct TakenNames {
        std::uint64_t mask = 0;
        std::uint32_t count = 0;
        bool many = false;
        std::uint32_t keys[kFewMembers];
    };

    Value readAny(unsigned depth);
    void readArray(Value& out, unsigned depth);    // into an undefined Value
    void readObject(Value& out, unsigned depth);
    Value readDate();
    Value readBytes();
    Name readString();               // member and class names (valid while the graph is)
    Name readNewString(std::size_t length);
    detail::StringBox* addString(std::size_t length);   // a new, non-empty string of the table
    void growStrings();
    void readStringValue(Value& out);   // string values: share the table's characters
    void readNewStringValue(Value& out, std::size_t length);
    std::uint32_t identifyName(StringEntry& entry);
    void growNameTables(std::uint32_t key);
    void charge(std::size_t bytes);
    // Most integers and lengths take one byte, and every value starts with one: those paths stay
    // inline, the rest (and every failure) out of line.
    std::uint32_t readU29() {
        const std::uint8_t* p = cur_;
        const std::size_t left = std::size_t(end_ - p);
        if (left > 0 && p[0] < 0x80) [[likely]] {
            cur_ = p + 1;
            return p[0];
        }
        if (left > 1 && p[1] < 0x80) {   // ids and references past 63 take two bytes
            cur_ = p + 2;
            return (std::uint32_t(p[0] & 0x7F) << 7) | p[1];
        }
        return readU29Long();
    }
    std::uint32_t readU29Long();
    double readDouble();
    std::uint8_t readByte() {
        if (cur_ >= end_) [[unlikely]] failTruncated(1);
        return *cur_++;
    }
    void need(std::size_t n) const {
        if (n > left()) [[unlikely]] failTruncated(n);
    }
    [[noreturn]] void failTruncated(std::size_t n) const;
    [[noreturn]] void failDepth() const;
    [[noreturn]] void failReference(const char* table, std::uint32_t index) const;
    Value objectRef(std::uint32_t index, Value::Kind kind) const;
    [[noreturn]] void fail(const std::string& what) const;
    void dropFrom(std::size_t first) noexcept;
    void setMember(ObjectData& object, std::string_view key, Value v);
    void dropUnreachableFrom(std::size_t first, const Value& root) noexcept;
    void restoreSetAside(std::size_t from) noexcept;
    void readMember(ObjectData& object, const OpenObject& open, TakenNames& taken, std::uint32_t key,
                    const StringEntry& entry, unsigned depth);
    void takeMany(const OpenObject& open, TakenNames& taken);
    void readRepeated(ObjectData& object, std::uint32_t position, unsigned depth);
    StringEntry* readMemberName();
    void readInto(Value& out, unsigned depth);   // into an undefined Value
    void readOther(Value& out, unsigned depth);

    std::span<const std::uint8_t> data_;
    // The next byte to read and the end of the input.
    const std::uint8_t* cur_;
    const std::uint8_t* end_;
    std::size_t left() const noexcept { return std::size_t(end_ - cur_); }
    DecodeLimits limits_;
    std::size_t stringBytes_ = 0;
    std::size_t lastStart_ = 0;   // object table size when the last readValue began
    bool replacedContainer_ = false;   // a repeated member name displaced an array or object
    ValueGraph* graph_;                // owns what this reader makes
    // The tables below are kept for the next reader on the same thread (emptied, with their
    // storage), so a small reply does not pay for growing them again every time.
    struct Spare;
    static Spare& spare() noexcept;
    std::vector<StringEntry> strings_;
    std::uint32_t stringCount_ = 0;    // the strings of this reading: the first entries of strings_
    std::vector<ValueGraph::Words> objects_;   // containers of the graph, dates and byte arrays read
    std::vector<Value> heldBytes_;     // owns the byte arrays of `objects_`
    std::vector<std::unique_ptr<Traits>> traits_;   // the first traitsCount_ are this reading's
    std::size_t traitsCount_ = 0;
    KeyIndex keys_;
    std::vector<Seen> seen_;           // by member-name identity
    std::vector<std::uint64_t> open_;  // serials of the objects being read, outermost first
    std::vector<SetAside> setAside_;   // entries of `seen_` that objects being read hold
    // By member-name identity: how many dynamic members the last object whose dynamic part began
    // with that name had. Records of one table are alike, so the next one takes its list at once.
    std::vector<std::uint32_t> expected_;
    std::uint64_t objectsAssembled_ = 0;
};

}  // namespace platform::net
