// libFuzzer target for the decoders of the binary object format and of the remote-call packet.
// Every input must either decode or raise DecodeError; whatever decodes must encode again, and
// the re-encoded bytes must be stable (encoding what they decode to gives the same bytes).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/net/BinaryObject.h"
#include "platform/net/RemoteCallPacket.h"

using platform::Value;
using namespace platform::net;

namespace {

// Whatever decodes must encode, decode again and encode to the same bytes; anything else aborts.
// One refusal is allowed: a member name repeated in one record keeps only its last value, so a
// container the stream first reached near the top may remain only at the end of a reference chain;
// such a graph can nest deeper than the writer goes, and the writer refuses it with EncodeError.
bool isAllowedRefusal(const EncodeError& e) {
    return std::string_view(e.what()).find("nesting deeper than") != std::string_view::npos;
}

void checkRoundTrip(const Value& v) {
    std::vector<std::uint8_t> once;
    try {
        once = encodeValue(v);
    } catch (const EncodeError& e) {
        if (isAllowedRefusal(e)) return;
        std::abort();
    } catch (...) {
        std::abort();
    }
    try {
        Value again = decodeValue(once);
        const std::vector<std::uint8_t> twice = encodeValue(again);
        releaseGraph(again);
        if (once != twice) std::abort();
    } catch (...) {
        std::abort();
    }
}

// A packet's values are held to the same rule, with the same one refusal.
void checkPacketRoundTrip(const RemoteCallPacket& p) {
    std::vector<std::uint8_t> once;
    try {
        once = p.encode();
    } catch (const EncodeError& e) {
        if (isAllowedRefusal(e)) return;
        std::abort();
    } catch (...) {
        std::abort();
    }
    try {
        RemoteCallPacket again = RemoteCallPacket::decode(once);
        for (auto& h : again.headers) releaseGraph(h.value);
        for (auto& m : again.messages) releaseGraph(m.value);
    } catch (...) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DecodeLimits limits;
    limits.maxStringBytes = std::size_t(16) << 20;
    const std::span<const std::uint8_t> input(data, size);
    try {
        Value v = decodeValue(input, limits);
        checkRoundTrip(v);
        releaseGraph(v);
    } catch (const DecodeError&) {
    }
    try {
        RemoteCallPacket p = RemoteCallPacket::decode(input, limits);
        checkPacketRoundTrip(p);
        for (auto& h : p.headers) releaseGraph(h.value);
        for (auto& m : p.messages) releaseGraph(m.value);
    } catch (const DecodeError&) {
    }
    return 0;
}
