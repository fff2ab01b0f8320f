/*
 * Converts a remote-call packet to and from its big-endian byte form. Encoding appends to one
 * growing buffer, and each header or message value is first built in a nested writer so that its
 * length can go in front. Decoding moves a bounds-checked cursor over the body and hands every
 * switched value to BinaryObjectReader, then advances by what that reader consumed. The packet
 * reader also records those values, so that decode can release their graphs when malformed input
 * cuts the parse short.
 */
#include "platform/net/RemoteCallPacket.h"

#include <bit>
#include <limits>
#include <memory>

#include "platform/net/BinaryObject.h"
#include "platform/net/BinaryObjectWriter.h"

namespace platform::net {

namespace {

// The writer emits only kStrictArray and kSwitch; the other value markers are handled for reading.
// kObjectEnd is no value: it is accepted only after an empty member name.
enum V0Marker : std::uint8_t {
    kNumber = 0x00, kBoolean = 0x01, kString = 0x02, kObject = 0x03, kNull = 0x05, kUndefined = 0x06,
    kObjectEnd = 0x09, kStrictArray = 0x0A, kSwitch = 0x11,
};

class PacketWriter {
public:
    // Taken from the default DecodeLimits, so that written values keep within the nesting a reader
    // with default limits accepts.
    static constexpr unsigned kWriterDepth = DecodeLimits{}.maxDepth;

    std::vector<std::uint8_t> out;

    void u8(std::uint8_t v) { out.push_back(v); }
    // Takes the full size_t so that the range check comes before narrowing: 65536 would otherwise
    // go out as 0. `what` names the field in the error.
    void u16(std::size_t v, const char* what) {
        if (v > 0xFFFF) throw EncodeError(std::string("remote-call packet: ") + what + " past 65535");
        out.push_back(std::uint8_t(v >> 8));
        out.push_back(std::uint8_t(v));
    }
    void u32(std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
    }
    void utf8(const std::string& s, const char* what) {
        u16(s.size(), what);
        out.insert(out.end(), s.begin(), s.end());
    }
    // A value with its U32 length in front.
    void sizedValue(const Value& v) {
        // The length is known only once the value is encoded, hence the separate buffer.
        PacketWriter inner;
        inner.value(v);
        u32(std::uint32_t(inner.out.size()));
        out.insert(out.end(), inner.out.begin(), inner.out.end());
    }
    // A plain list (a call's arguments) becomes a strict array of switched values; everything
    // else, and every element, is one switched value (so a cyclic list cannot recurse here).
    void value(const Value& v) {
        if (v.isArray() && !v.array()->assoc) {
            const auto& items = v.array()->items;
            if (items.size() > std::numeric_limits<std::uint32_t>::max())
                throw EncodeError("remote-call packet: list too long");
            u8(kStrictArray);
            u32(std::uint32_t(items.size()));
            // The list takes one level of the nesting that a reader allows.
            for (const Value& item : items) switched(item, kWriterDepth - 1);
            return;
        }
        switched(v, kWriterDepth);
    }
    void switched(const Value& v, unsigned maxDepth) {
        u8(kSwitch);
        // A new writer for each value matches the reader, which starts fresh reference tables at
        // every switch; references therefore cannot span two list elements.
        BinaryObjectWriter writer(maxDepth);
        writer.writeValue(v);
        const auto& bytes = writer.bytes();
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
};

class PacketReader {
public:
    PacketReader(std::span<const std::uint8_t> data, DecodeLimits limits) : data_(data), limits_(limits) {}

    bool atEnd() const { return pos_ == data_.size(); }

    // Every binary object value read so far, to be released when the packet turns out malformed.
    std::vector<Value> decoded;

    [[noreturn]] void fail(const std::string& what) const {
        throw DecodeError("remote-call packet: " + what + " at byte " + std::to_string(pos_));
    }
    void need(std::size_t n) const {
        // Compares with the bytes left because pos_ + n could overflow; this relies on pos_ never
        // passing the end.
        if (n > data_.size() - pos_) fail("truncated input (" + std::to_string(n) + " bytes needed)");
    }
    std::uint8_t u8() {
        need(1);
        return data_[pos_++];
    }
    std::uint16_t u16() {
        need(2);
        const std::uint16_t v = std::uint16_t((data_[pos_] << 8) | data_[pos_ + 1]);
        pos_ += 2;
        return v;
    }
    std::uint32_t u32() {
        need(4);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | data_[pos_ + i];
        pos_ += 4;
        return v;
    }
    std::string utf8() {
        const std::size_t n = u16();
        need(n);
        std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    Value value(unsigned depth = 0) {
        const std::uint8_t marker = u8();
        switch (marker) {
        case kNumber: {
            need(8);
            std::uint64_t bits = 0;
            for (int i = 0; i < 8; ++i) bits = (bits << 8) | data_[pos_ + i];
            pos_ += 8;
            // The bytes arrive most significant first, so 3F F0 followed by six zero bytes gives
            // 1.0.
            return Value(std::bit_cast<double>(bits));
        }
        case kBoolean: return Value(u8() != 0);
        case kString: return Value(utf8());
        case kNull: return Value(nullptr);
        case kUndefined: return Value();
        case kObject: {
            checkDepth(depth);
            Value object = Value::newObject();
            for (;;) {
                std::string key = utf8();
                // An empty name can only introduce the end marker. On any other byte the cursor
                // steps back so that the error gives that byte's position.
                if (key.empty()) {
                    if (u8() != kObjectEnd) { --pos_; fail("object not closed by its end marker"); }
                    return object;
                }
                Value member = value(depth + 1);
                // Values at this level are never shared (each switch has its own reference
                // tables), so a value displaced by a repeated name can be released whole: a
                // cycle inside it would otherwise keep it alive.
                if (const Value* old = object.object()->find(key)) releaseGraph(*old);
                object.set(key, std::move(member));
            }
        }
        case kStrictArray: {
            checkDepth(depth);
            const std::uint32_t count = u32();
            // Every element takes at least its marker byte, so a count above the bytes left cannot
            // be met. Checking before the reserve keeps a short body from demanding a huge
            // allocation.
            if (count > data_.size() - pos_) fail("list count " + std::to_string(count) + " past the end");
            Value array = Value::newArray();
            array.array()->items.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) array.array()->items.push_back(value(depth + 1));
            return array;
        }
        case kSwitch: {
            // Each switch starts fresh reference tables, but nesting goes on counting from the
            // containers around it: a value read here must stay writable as one value.
            DecodeLimits inner = limits_;
            // Cannot wrap: each enclosing container passed checkDepth before reading its children
            // at depth + 1, so depth is at most maxDepth. With a limit of 10, a value directly
            // inside a list gets 9, the same share the writer gives list elements.
            inner.maxDepth -= depth;
            BinaryObjectReader reader(data_.subspan(pos_), inner);
            Value v = reader.readValue();
            pos_ += reader.position();
            // Recorded before returning, so the graph can still be reached if a later failure
            // discards the containers around it.
            decoded.push_back(v);
            return v;
        }
        default: --pos_; fail("unsupported marker " + std::to_string(marker));
        }
    }

private:
    void checkDepth(unsigned depth) const {
        // Depth counts the containers already open, so a limit of 2 admits containers at depths 0
        // and 1 and refuses one at 2.
        if (depth >= limits_.maxDepth) fail("nesting deeper than " + std::to_string(limits_.maxDepth));
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    DecodeLimits limits_;
};

}  // namespace

std::vector<std::uint8_t> RemoteCallPacket::encode() const {
    PacketWriter w;
    w.u16(version, "version");
    w.u16(headers.size(), "header count");
    for (const Header& h : headers) {
        w.utf8(h.name, "header name");
        w.u8(h.mustUnderstand ? 1 : 0);
        w.sizedValue(h.value);
    }
    w.u16(messages.size(), "message count");
    for (const Message& m : messages) {
        w.utf8(m.target, "message target");
        w.utf8(m.response, "message response");
        w.sizedValue(m.value);
    }
    // `out` is a member of a local, which a plain return would copy.
    return std::move(w.out);
}

namespace {

// Works on the caller's reader, so its `decoded` list survives an exception thrown from here.
RemoteCallPacket decodeWith(PacketReader& r) {
    using Header = RemoteCallPacket::Header;
    using Message = RemoteCallPacket::Message;
    RemoteCallPacket packet;
    packet.version = r.u16();
    if (packet.version != 0 && packet.version != 3) r.fail("unknown version " + std::to_string(packet.version));
    const std::uint16_t headerCount = r.u16();
    for (std::uint16_t i = 0; i < headerCount; ++i) {
        Header h;
        h.name = r.utf8();
        h.mustUnderstand = r.u8() != 0;
        r.u32();   // length, often unknown: the value delimits itself
        h.value = r.value();
        packet.headers.push_back(std::move(h));
    }
    const std::uint16_t messageCount = r.u16();
    for (std::uint16_t i = 0; i < messageCount; ++i) {
        Message m;
        m.target = r.utf8();
        m.response = r.utf8();
        r.u32();
        m.value = r.value();
        packet.messages.push_back(std::move(m));
    }
    if (!r.atEnd()) r.fail("bytes left after the last message");
    return packet;
}

}  // namespace

RemoteCallPacket RemoteCallPacket::decode(std::span<const std::uint8_t> body, DecodeLimits limits) {
    PacketReader r(body, limits);
    try {
        return decodeWith(r);
    } catch (const DecodeError&) {
        // Only the failure path releases graphs; after a successful parse the returned packet's
        // values must stay intact.
        for (const Value& v : r.decoded) releaseGraph(v);
        throw;
    }
}

// The arguments always travel as one list, even when there are none or just one. A callIndex of 7
// gives the response name "/7", the prefix of the answer's target "/7/onResult".
RemoteCallPacket RemoteCallPacket::call(const std::string& method, unsigned callIndex, std::vector<Value> arguments) {
    RemoteCallPacket packet;
    Value args = Value::newArray();
    args.array()->items.assign(std::make_move_iterator(arguments.begin()), std::make_move_iterator(arguments.end()));
    packet.messages.push_back({method, "/" + std::to_string(callIndex), std::move(args)});
    return packet;
}

}  // namespace platform::net
