#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "platform/net/BinaryObject.h"
#include "platform/net/RemoteCallPacket.h"
#include "platform/net/ValueText.h"

using platform::Value;
using platform::net::DecodeError;
using platform::net::RemoteCallPacket;
using testing_net::hexBytes;
using testing_net::toHex;
using testing_net::valueText;

namespace {

TEST(RemoteCallPacket, CallIsOneMessageWithTheArgumentsSwitchedToBinaryObjects) {
    const auto bytes = RemoteCallPacket::call("http_api", 1, {Value::newObject({{"method", "x"}})}).encode();
    EXPECT_EQ(toHex(bytes), toHex(hexBytes(
        "00 03"                                   // version 3
        "00 00"                                   // no headers
        "00 01"                                   // one message
        "00 08 68 74 74 70 5F 61 70 69"           // target "http_api"
        "00 02 2F 31"                             // response "/1"
        "00 00 00 14"                             // value length
        "0A 00 00 00 01"                          // strict array of one argument
        "11 0A 0B 01 0D 6D 65 74 68 6F 64 06 03 78 01")));  // switch, {method: "x"}
    const RemoteCallPacket back = RemoteCallPacket::decode(bytes);
    ASSERT_EQ(back.messages.size(), 1u);
    EXPECT_EQ(back.messages[0].target, "http_api");
    EXPECT_EQ(back.messages[0].response, "/1");
    EXPECT_EQ(valueText(back.messages[0].value), "[{method:\"x\"}]");
}

TEST(RemoteCallPacket, EachSwitchStartsFreshReferenceTables) {
    // Two arguments sharing a string: the second switch cannot refer to the first one's table.
    const auto bytes = RemoteCallPacket::call("m", 2, {Value("same"), Value("same")}).encode();
    const std::string hex = toHex(bytes);
    EXPECT_NE(hex.find("11 06 09 73 61 6D 65 11 06 09 73 61 6D 65"), std::string::npos) << hex;
    EXPECT_EQ(valueText(RemoteCallPacket::decode(bytes).messages[0].value), "[\"same\",\"same\"]");
}

TEST(RemoteCallPacket, CyclicListArgumentIsOneBinaryObjectValue) {
    Value list = Value::newArray({1});
    list.push(list);   // [1, <itself>]
    const auto bytes = RemoteCallPacket::call("m", 1, {list}).encode();
    const std::string hex = toHex(bytes);
    EXPECT_NE(hex.find("0A 00 00 00 01 11 09 05 01 04 01 09 00"), std::string::npos) << hex;
    Value back = RemoteCallPacket::decode(bytes).messages[0].value[0];
    EXPECT_TRUE(back[1].identical(back));
    platform::net::releaseGraph(back);
    platform::net::releaseGraph(list);
}

TEST(RemoteCallPacket, DecodesAnswersInEitherEncoding) {
    // An answer with one header and a version-0 object, then the same in binary objects.
    const auto v0 = hexBytes(
        "00 00"                                     // version 0
        "00 01 00 01 68 01 FF FF FF FF 02 00 01 7A"  // header "h", must understand, "z"
        "00 01"
        "00 0B 2F 31 2F 6F 6E 52 65 73 75 6C 74"     // "/1/onResult"
        "00 04 6E 75 6C 6C"                          // "null"
        "FF FF FF FF"
        "03 00 01 61 00 3F F8 00 00 00 00 00 00"     // {a: 1.5,
        "00 01 62 01 01 00 01 63 05 00 01 64 06"     //  b: true, c: null, d: undefined,
        "00 01 65 0A 00 00 00 01 02 00 00"           //  e: [""]}
        "00 00 09");
    RemoteCallPacket p = RemoteCallPacket::decode(v0);
    EXPECT_EQ(p.version, 0);
    ASSERT_EQ(p.headers.size(), 1u);
    EXPECT_EQ(p.headers[0].name, "h");
    EXPECT_TRUE(p.headers[0].mustUnderstand);
    EXPECT_EQ(valueText(p.headers[0].value), "\"z\"");
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].target, "/1/onResult");
    EXPECT_EQ(valueText(p.messages[0].value), "{a:1.5d,b:true,c:null,d:undefined,e:[\"\"]}");

    RemoteCallPacket answer;
    answer.messages.push_back({"/3/onStatus", "null", Value::newObject({{"code", "X"}, {"when", Value::date(2.5)}})});
    const RemoteCallPacket back = RemoteCallPacket::decode(answer.encode());
    EXPECT_EQ(back.messages[0].target, "/3/onStatus");
    EXPECT_EQ(valueText(back.messages[0].value), "{code:\"X\",when:date(2.5)}");
}

TEST(RemoteCallPacket, NestingCountsAcrossTheSwitch) {
    // A version-0 object holding a switched binary object value: the object is one level of the
    // value's nesting, so the switched part gets one level less. What decodes must encode again.
    auto nested = [](int levels) {
        std::string hex;
        for (int i = 0; i < levels; ++i) hex += "09 03 01 ";
        return hex + "01";
    };
    auto packet = [&](int levels) {
        return hexBytes("00 03 00 00 00 01 00 00 00 00 FF FF FF FF 03 00 01 61 11 " + nested(levels) + " 00 00 09");
    };
    EXPECT_THROW(RemoteCallPacket::decode(packet(256)), DecodeError);
    RemoteCallPacket p = RemoteCallPacket::decode(packet(255));
    EXPECT_NO_THROW(RemoteCallPacket::decode(p.encode()));

    // A call's argument list is a level too: an argument the reader would refuse is not written.
    Value deep = Value::newArray();
    for (int i = 1; i < 255; ++i) deep = Value::newArray({deep});
    EXPECT_NO_THROW(RemoteCallPacket::decode(RemoteCallPacket::call("m", 1, {deep}).encode()));
    deep = Value::newArray({deep});
    EXPECT_THROW(RemoteCallPacket::call("m", 1, {deep}).encode(), platform::net::EncodeError);
}

// Nesting far past the limit, in each of the packet's encodings and across the switch, in an
// answer's value and in a header's: refused at the limit, not followed until the stack runs out.
TEST(RemoteCallPacket, NestingAHundredThousandDeepIsRefusedAtTheLimit) {
    constexpr std::size_t kDepth = 100000;
    const auto repeat = [](std::string_view unit, std::size_t n) {
        std::string out;
        out.reserve(unit.size() * n);
        for (std::size_t i = 0; i < n; ++i) out += unit;
        return out;
    };
    const std::string v0Lists = repeat(std::string("\x0A\x00\x00\x00\x01", 5), kDepth) + std::string("\x0A\x00\x00\x00\x00", 5);
    const std::string v0Objects = repeat(std::string("\x03\x00\x01\x61", 4), kDepth) + std::string("\x05", 1);
    const std::string binaryLists = "\x11" + repeat("\x09\x03\x01", kDepth) + "\x09\x01\x01";
    const std::string binaryObjects = "\x11" + repeat("\x0A\x0B\x01\x03\x61", kDepth) + std::string("\x01", 1);
    const std::string listsThenBinary = repeat(std::string("\x0A\x00\x00\x00\x01", 5), 200) + binaryLists;
    const std::string message = std::string("\x00\x03\x00\x00\x00\x01\x00\x00\x00\x00\xFF\xFF\xFF\xFF", 14);
    const std::string header = std::string("\x00\x03\x00\x01\x00\x01\x68\x00\xFF\xFF\xFF\xFF", 12);
    const struct {
        const char* name;
        std::string packet;
    } cases[] = {
        {"version-0 lists", message + v0Lists},
        {"version-0 objects", message + v0Objects},
        {"binary object lists", message + binaryLists},
        {"binary object objects", message + binaryObjects},
        {"version-0 lists around binary object lists", message + listsThenBinary},
        {"a header's value", header + binaryLists},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(c.packet.data()), c.packet.size());
        try {
            RemoteCallPacket::decode(bytes);
            ADD_FAILURE() << "decoded";
        } catch (const DecodeError& e) {
            EXPECT_NE(std::string(e.what()).find("nesting deeper than"), std::string::npos) << e.what();
        }
    }
}

TEST(RemoteCallPacket, MalformedPacketsRaiseDecodeError) {
    const char* cases[] = {
        "",                                   // nothing
        "00 03 00",                           // truncated header count
        "00 07 00 00 00 00",                  // unknown version
        "00 03 00 00 00 01 00 05 61",         // target longer than the input
        "00 03 00 00 00 01 00 00 00 00 00 00 00 00",          // message without a value
        "00 03 00 00 00 01 00 00 00 00 00 00 00 00 0A FF FF FF FF",  // list count past the end
        "00 03 00 00 00 01 00 00 00 00 00 00 00 00 03 00 01 61 05 00 00 05",  // object end marker wrong
        "00 03 00 00 00 01 00 00 00 00 00 00 00 00 11 12",   // bad binary object after the switch
        "00 03 00 00 00 01 00 00 00 00 00 00 00 00 0B",      // unsupported version-0 kind
        "00 03 00 00 00 00 01",               // bytes after the last message
        // A cyclic value, then a broken second message: the first one is released, not leaked.
        "00 03 00 00 00 02 00 00 00 00 00 00 00 00 11 0A 0B 01 03 61 0A 00 01 00 00",
    };
    for (const char* hex : cases) EXPECT_THROW(RemoteCallPacket::decode(hexBytes(hex)), DecodeError) << hex;
}

}  // namespace
