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
    struct Traits {
        std::string className;
        std::vector<std::string> members;
        std::size_t nameBytes = 0;   // of the class and member names
        bool dynamic = false;
    };

    Value readAny(unsigned depth);
    Value readArray(unsigned depth);
    Value readObject(unsigned depth);
    Value readDate();
    Value readBytes();
    std::string_view readString();   // member and class names (valid while the reader is)
    Value readStringValue();         // string values: share the table's characters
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
    std::vector<Value> strings_;       // links into the graph
    std::vector<Value> objects_;       // likewise (byte arrays own their own)
    std::vector<std::unique_ptr<const Traits>> traits_;
    std::vector<std::pair<std::string_view, Value>> pending_;   // members of the objects being read
};

}  // namespace platform::net
