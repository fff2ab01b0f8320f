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

    std::size_t position() const noexcept { return pos_; }
    bool atEnd() const noexcept { return pos_ >= data_.size(); }

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);

    // A string read (never empty when `entry` is not kNone): its characters live in the graph.
    struct Name {
        std::string_view text;
        std::uint32_t entry = kNone;   // its place in the string table
    };
    struct StringEntry {
        Value value;             // a link into the graph
        std::string_view text;   // its characters
        std::uint32_t key;       // the entry's member-name identity (kNone until used as a name)
        Key name;                // as a member name, once used as one (refers to the graph's string)
    };
    struct Traits {
        std::string_view className;
        std::vector<Name> members;
        std::size_t nameBytes = 0;   // of the class and member names
        bool dynamic = false;
    };
    struct Pending {
        Key name;   // empty for an empty sealed name
        std::uint32_t key;
        Value value;
    };
    // Member names by content: equal names share one identity, whichever table entry they came
    // from, so an object's names are told apart without comparing characters.
    class KeyIndex {
    public:
        std::uint32_t identify(std::string_view name);
        std::uint32_t size() const noexcept { return count_; }

    private:
        struct Slot {
            const char* data = nullptr;
            std::uint64_t hash = 0;
            std::uint32_t size = 0;
            std::uint32_t id = 0;
        };
        void grow();
        std::vector<Slot> slots_;
        std::uint32_t count_ = 0;
    };
    // Per member-name identity, the object being assembled that last took the name, and where.
    struct Seen {
        std::uint64_t object = 0;
        std::uint32_t position = 0;
    };

    Value readAny(unsigned depth);
    Value readArray(unsigned depth);
    Value readObject(unsigned depth);
    Value readDate();
    Value readBytes();
    Name readString();               // member and class names (valid while the graph is)
    Value readStringValue();         // string values: share the table's characters
    std::uint32_t keyOf(const Name& name);
    void charge(std::size_t bytes);
    std::uint32_t readU29();
    double readDouble();
    std::uint8_t readByte();
    void need(std::size_t n) const;
    Value objectRef(std::uint32_t index, Value::Kind kind) const;
    [[noreturn]] void fail(const std::string& what) const;
    void dropFrom(std::size_t first) noexcept;
    void setMember(ObjectData& object, std::string_view key, Value v);
    void dropUnreachableFrom(std::size_t first, const Value& root) noexcept;

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    DecodeLimits limits_;
    std::size_t stringBytes_ = 0;
    std::size_t lastStart_ = 0;   // object table size when the last readValue began
    bool replacedContainer_ = false;   // a repeated member name displaced an array or object
    ValueGraph* graph_;                // owns what this reader makes
    std::vector<StringEntry> strings_;
    std::vector<Value> objects_;       // links into the graph (byte arrays own their own)
    std::vector<std::unique_ptr<const Traits>> traits_;
    std::vector<Pending> pending_;     // members of the objects being read
    KeyIndex keys_;
    std::vector<Seen> seen_;           // by member-name identity
    std::uint64_t objectsAssembled_ = 0;
};

}  // namespace platform::net
