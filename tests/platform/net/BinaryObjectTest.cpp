#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>

#include "platform/net/BinaryObject.h"
#include "platform/net/BinaryObjectReader.h"
#include "platform/net/RemoteCallPacket.h"
#include "platform/utils/ByteArray.h"
#include "platform/net/ValueText.h"
#include "support/SourcePaths.h"

using platform::ArrayData;
using platform::ObjectData;
using platform::Value;
using platform::net::DecodeError;
using platform::net::DecodeLimits;
using platform::net::EncodeError;
using platform::net::decodeValue;
using platform::net::encodeValue;
using testing_net::hexBytes;
using testing_net::toHex;
using testing_net::valueText;

namespace {

Value typed(const std::string& className, std::initializer_list<std::pair<std::string, Value>> sealed,
            std::initializer_list<std::pair<std::string, Value>> dynamic = {}) {
    auto o = platform::makeObject();
    o->className = className;
    for (const auto& [k, v] : sealed) o->set(k, v);
    o->sealedCount = o->size();
    for (const auto& [k, v] : dynamic) o->set(k, v);
    return Value(o);
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

Value bytes(std::vector<std::uint8_t> b) {
    return Value(std::make_shared<platform::utils::ByteArray>(std::move(b)));
}

Value arrayWithAssoc(std::initializer_list<std::pair<std::string, Value>> assoc, std::initializer_list<Value> items) {
    Value a = Value::newArray(items);
    a.array()->assoc = Value::newObject(assoc).object();
    return a;
}

struct Golden {
    const char* name;
    std::function<Value()> make;
    const char* hex;
};

// Every case is checked both ways: the value encodes to exactly these bytes, and these bytes
// decode to a value of the same kinds and contents.
const Golden kGolden[] = {
    {"undefined", [] { return Value(); }, "00"},
    {"null", [] { return Value(nullptr); }, "01"},
    {"false", [] { return Value(false); }, "02"},
    {"true", [] { return Value(true); }, "03"},
    {"int 0", [] { return Value(0); }, "04 00"},
    {"int 127", [] { return Value(127); }, "04 7F"},
    {"int 128", [] { return Value(128); }, "04 81 00"},
    {"int 0x3FFF", [] { return Value(0x3FFF); }, "04 FF 7F"},
    {"int 0x4000", [] { return Value(0x4000); }, "04 81 80 00"},
    {"int 0x1FFFFF", [] { return Value(0x1FFFFF); }, "04 FF FF 7F"},
    {"int 0x200000", [] { return Value(0x200000); }, "04 80 C0 80 00"},
    {"int max 2^28-1", [] { return Value((1 << 28) - 1); }, "04 BF FF FF FF"},
    {"int minus 1", [] { return Value(-1); }, "04 FF FF FF FF"},
    {"int min", [] { return Value(-(1 << 28)); }, "04 C0 80 80 00"},
    {"double 1.5", [] { return Value(1.5); }, "05 3F F8 00 00 00 00 00 00"},
    {"double minus 0", [] { return Value(-0.0); }, "05 80 00 00 00 00 00 00 00"},
    {"double NaN", [] { return Value(std::numeric_limits<double>::quiet_NaN()); }, "05 7F F8 00 00 00 00 00 00"},
    {"double plus Inf", [] { return Value(std::numeric_limits<double>::infinity()); }, "05 7F F0 00 00 00 00 00 00"},
    {"double minus Inf", [] { return Value(-std::numeric_limits<double>::infinity()); }, "05 FF F0 00 00 00 00 00 00"},
    {"string empty", [] { return Value(""); }, "06 01"},
    {"string ascii", [] { return Value("hello"); }, "06 0B 68 65 6C 6C 6F"},
    {"string CJK", [] { return Value("中文"); }, "06 0D E4 B8 AD E6 96 87"},
    {"date with fractional ms", [] { return Value::date(1.5); }, "08 01 3F F8 00 00 00 00 00 00"},
    {"dense array", [] { return Value::newArray({1, 2}); }, "09 05 01 04 01 04 02"},
    {"empty array", [] { return Value::newArray(); }, "09 01 01"},
    {"array with associative part", [] { return arrayWithAssoc({{"a", 1}}, {true}); }, "09 03 03 61 04 01 01 03"},
    {"anonymous object", [] { return Value::newObject({{"a", 1}, {"b", "x"}}); },
     "0A 0B 01 03 61 04 01 03 62 06 03 78 01"},
    {"empty anonymous object", [] { return Value::newObject(); }, "0A 0B 01 01"},
    {"typed sealed object", [] { return typed("Point", {{"x", 1}, {"y", 2}}); },
     "0A 23 0B 50 6F 69 6E 74 03 78 03 79 04 01 04 02"},
    {"typed dynamic object", [] { return typed("P", {{"x", 1}}, {{"z", true}}); },
     "0A 1B 03 50 03 78 04 01 03 7A 03 01"},
    {"byte array", [] { return bytes({1, 2, 3}); }, "0C 07 01 02 03"},
    {"string reference", [] { return Value::newArray({"ab", "ab"}); }, "09 05 01 06 05 61 62 06 00"},
    {"numbers as items at every length", [] { return Value::newArray({127, 128, 0x3FFF, 0x4000, 0x1FFFFF, 0x200000, -1, 1.5}); },
     "09 11 01 04 7F 04 81 00 04 FF 7F 04 81 80 00 04 FF FF 7F 04 80 C0 80 00 04 FF FF FF FF 05 3F F8 00 00 00 00 00 00"},
    {"numbers and the empty string as members", [] { return Value::newObject({{"a", 0x4000}, {"b", -1}, {"c", 1.5}, {"d", ""}}); },
     "0A 0B 01 03 61 04 81 80 00 03 62 04 FF FF FF FF 03 63 05 3F F8 00 00 00 00 00 00 03 64 06 01 01"},
    {"string reference from a key", [] { return Value::newObject({{"k", "k"}}); }, "0A 0B 01 03 6B 06 00 01"},
    {"object reference", [] {
         Value o = Value::newObject();
         return Value::newArray({o, o});
     }, "09 05 01 0A 0B 01 01 0A 02"},
    {"byte array reference", [] {
         Value b = bytes({7});
         return Value::newArray({b, b});
     }, "09 05 01 0C 03 07 0C 02"},
    {"traits reference", [] { return Value::newArray({Value::newObject({{"a", 1}}), Value::newObject({{"a", 2}})}); },
     "09 05 01 0A 0B 01 03 61 04 01 01 0A 01 00 04 02 01"},
    {"typed traits reference", [] { return Value::newArray({typed("P", {{"x", 1}}), typed("P", {{"x", 2}})}); },
     "09 05 01 0A 13 03 50 03 78 04 01 0A 01 04 02"},
    {"records whose member names move, lengthen or change", [] {
         return Value::newArray({Value::newObject({{"a", 1}, {"b", 2}}), Value::newObject({{"b", 3}, {"a", 4}}),
                                 Value::newObject({{"a", 5}, {"bb", 6}}), Value::newObject({{"a", 7}, {"ba", 8}}),
                                 Value::newObject({{"a", 9}, {"b", 10}})});
     }, "09 0B 01 0A 0B 01 03 61 04 01 03 62 04 02 01 0A 01 02 04 03 00 04 04 01 0A 01 00 04 05 05 62 62 04 06 01"
        " 0A 01 00 04 07 05 62 61 04 08 01 0A 01 00 04 09 02 04 0A 01"},
    {"typed descriptions taking turns", [] {
         return Value::newArray({typed("P", {{"x", 1}}), typed("Q", {{"x", 2}}), typed("P", {{"x", 3}})});
     }, "09 07 01 0A 13 03 50 03 78 04 01 0A 13 03 51 02 04 02 0A 01 04 03"},
    {"object held through a second reference", [] {
         const auto data = platform::makeObject();
         return Value::newArray({Value(data), Value(data)});
     }, "09 05 01 0A 0B 01 01 0A 02"},
    {"date takes an object slot", [] {
         Value o = Value::newObject();
         return Value::newArray({Value::date(0), o, o});
     }, "09 07 01 08 01 00 00 00 00 00 00 00 00 0A 0B 01 01 0A 04"},
};

class GoldenTest : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenTest, EncodesToTheBytes) {
    EXPECT_EQ(toHex(encodeValue(GetParam().make())), toHex(hexBytes(GetParam().hex)));
}

TEST_P(GoldenTest, DecodesFromTheBytes) {
    EXPECT_EQ(valueText(decodeValue(hexBytes(GetParam().hex))), valueText(GetParam().make()));
}

INSTANTIATE_TEST_SUITE_P(BinaryObject, GoldenTest, ::testing::ValuesIn(kGolden),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(BinaryObject, IntsOutsideTwentyNineBitsAreWrittenAsDoubles) {
    // 2^28 is the first int past the range: written as the double 268435456, alone, as an item
    // and as a member.
    EXPECT_EQ(toHex(encodeValue(Value(1 << 28))), "05 41 B0 00 00 00 00 00 00");
    EXPECT_EQ(toHex(encodeValue(Value::newArray({1 << 28}))), "09 03 01 05 41 B0 00 00 00 00 00 00");
    EXPECT_EQ(toHex(encodeValue(Value::newObject({{"a", -(1 << 28) - 1}}))),
              "0A 0B 01 03 61 05 C1 B0 00 00 01 00 00 00 01");
    for (int i : {(1 << 28), -(1 << 28) - 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        Value back = decodeValue(encodeValue(Value(i)));
        ASSERT_TRUE(back.isDouble()) << i;
        EXPECT_EQ(back.asDouble(), double(i));
        EXPECT_EQ(back.toInt32(), i);   // integer readers accept the double
    }
}

TEST(BinaryObject, DecodesReferencesBack) {
    // [o, o] with o = {} decodes to one shared object, not two copies.
    Value shared = decodeValue(hexBytes("09 05 01 0A 0B 01 01 0A 02"));
    EXPECT_TRUE(shared[0].identical(shared[1]));
    // A date referred to again is the same instant.
    Value dates = decodeValue(hexBytes("09 05 01 08 01 3F F8 00 00 00 00 00 00 08 02"));
    EXPECT_EQ(valueText(dates), "[date(1.5),date(1.5)]");
}

TEST(BinaryObject, DateKeepsFractionalMilliseconds) {
    const double ms = 1766000000123.625;
    Value back = decodeValue(encodeValue(Value::date(ms)));
    ASSERT_TRUE(back.isDate());
    EXPECT_EQ(back.dateMs(), ms);
}

TEST(BinaryObject, CyclicObjectRoundTrips) {
    // o = {name: "root", self: o, list: [o]}
    Value o = Value::newObject({{"name", "root"}});
    o.set("self", o);
    o.set("list", Value::newArray({o}));
    const auto encoded = encodeValue(o);
    EXPECT_EQ(toHex(encoded), toHex(hexBytes("0A 0B 01 09 6E 61 6D 65 06 09 72 6F 6F 74 09 73 65 6C 66 0A 00"
                                             " 09 6C 69 73 74 09 03 01 0A 00 01")));
    Value back = decodeValue(encoded);
    EXPECT_EQ(valueText(back), "{name:\"root\",self:@0,list:[@0]}");
    EXPECT_TRUE(back["self"].identical(back));
    EXPECT_TRUE(back["list"][0].identical(back));
    // Break both cycles so that the test leaks nothing.
    o.object()->set("self", nullptr);
    o.object()->set("list", nullptr);
    back.object()->set("self", nullptr);
    back.object()->set("list", nullptr);
}

TEST(BinaryObject, SharedMembersStayShared) {
    Value leaf = Value::newObject({{"v", 1}});
    Value tree = Value::newObject({{"a", leaf}, {"b", Value::newArray({leaf, leaf})}});
    Value back = decodeValue(encodeValue(tree));
    EXPECT_EQ(valueText(back), "{a:{v:1},b:[@1,@1]}");
    EXPECT_TRUE(back["a"].identical(back["b"][1]));
}

TEST(BinaryObject, RichValueRoundTrips) {
    Value v = Value::newObject({
        {"u", Value()}, {"n", nullptr}, {"t", true}, {"i", -12345}, {"d", 0.1}, {"s", "中文 text"},
        {"when", Value::date(-1.25)}, {"list", arrayWithAssoc({{"k", "v"}}, {1, "two", 3.5})},
        {"typed", typed("Hero", {{"id", 7}, {"name", "x"}}, {{"extra", false}})}, {"raw", bytes({0, 255})},
        {"nested", Value::newObject({{"deeper", Value::newObject({{"deepest", Value::newArray()}})}})},
    });
    const std::string text = valueText(v);
    const auto first = encodeValue(v);
    Value back = decodeValue(first);
    EXPECT_EQ(valueText(back), text);
    EXPECT_EQ(back["typed"].object()->className, "Hero");
    EXPECT_EQ(back["typed"].object()->sealedCount, 2u);
    EXPECT_EQ(toHex(encodeValue(back)), toHex(first));   // stable: decoding loses nothing
}

TEST(BinaryObject, ClassDescriptionsDifferingOnlyWherePartsMeetStayApart) {
    // Names may hold any byte, NUL included, so class "P\0x" without members is not class "P"
    // with member "x", and class "\0" with member "a" is not an anonymous class with members ""
    // and "a". Each must get its own class description, not a reference to the other's.
    const struct {
        const char* name;
        std::function<Value()> make;
        const char* hex;
    } cases[] = {
        {"class name holding NUL", [] { return Value::newArray({typed("P", {{"x", 1}}), typed(std::string("P\0x", 3), {})}); },
         "09 05 01 0A 13 03 50 03 78 04 01 0A 03 07 50 00 78"},
        {"empty member name", [] {
             return Value::newArray({typed(std::string(1, '\0'), {{"a", 1}}), typed("", {{"", 2}, {"a", 3}})});
         }, "09 05 01 0A 13 03 00 03 61 04 01 0A 23 01 01 02 04 02 04 03"},
    };
    for (const auto& c : cases) {
        const Value v = c.make();
        EXPECT_EQ(toHex(encodeValue(v)), toHex(hexBytes(c.hex))) << c.name;
        EXPECT_EQ(valueText(decodeValue(hexBytes(c.hex))), valueText(v)) << c.name;
    }
}

// The members "n<from>" .. "n<to - 1>", each name inline, with the values base + i (below 128): as
// an object's dynamic members, and as the decoded object shows them (without its braces).
std::string numberedMembers(int from, int to, int base = 0) {
    std::string hex;
    char byte[8];
    for (int i = from; i < to; ++i) {
        const std::string name = "n" + std::to_string(i);
        std::snprintf(byte, sizeof byte, "%02X ", unsigned(name.size() * 2 + 1));
        hex += byte;
        for (char ch : name) {
            std::snprintf(byte, sizeof byte, "%02X ", unsigned(ch));
            hex += byte;
        }
        std::snprintf(byte, sizeof byte, "04 %02X ", unsigned(base + i));
        hex += byte;
    }
    return hex;
}
std::string numberedText(int from, int to, int base = 0) {
    std::string text;
    for (int i = from; i < to; ++i) text += (i > from ? ",n" : "n") + std::to_string(i) + ":" + std::to_string(base + i);
    return text;
}

TEST(BinaryObject, RepeatedMemberNamesKeepTheirFirstPlaceAndTheLastValue) {
    // A name may come again inline (its own string-table entry), through a reference, after a
    // nested object that used the same name, or in a class description; among an object's first
    // 32 names or past them, and in an object whose names' identities share their low bits.
    const std::string manyNames = numberedMembers(0, 20), manyText = numberedText(0, 20);
    const std::string forty = numberedMembers(0, 40);   // past the first 32
    const struct {
        const char* name;
        std::string hex;
        std::string text;
    } cases[] = {
        {"inline twice", "0A 0B 01 03 61 04 01 03 62 04 02 03 61 04 03 01", "{a:3,b:2}"},
        {"inline, then by reference", "0A 0B 01 03 61 04 01 03 62 04 02 00 04 03 01", "{a:3,b:2}"},
        {"first met as a string value", "09 05 01 06 03 61 0A 0B 01 00 04 01 03 61 04 02 01", "[\"a\",{a:2}]"},
        {"a nested object uses the name between the two",
         "0A 0B 01 03 61 04 01 03 6F 0A 01 00 04 05 01 00 04 02 01", "{a:2,o:{a:5}}"},
        {"objects two levels down use the name, the middle one twice",
         "0A 0B 01 03 61 04 01 03 6F 0A 01 00 04 05 03 67 0A 01 00 04 07 01 00 04 06 01 00 04 02 01",
         "{a:2,o:{a:6,g:{a:7}}}"},
        {"in a large object", "0A 0B 01 " + manyNames + "05 6E 30 04 63 01",
         "{n0:99" + manyText.substr(manyText.find(',')) + "}"},
        {"twice in a class description", "0A 23 03 50 03 78 02 04 01 04 02", "P{x:2}"},
        {"a long name inline twice",
         "0A 0B 01 23 " + repeat("6C ", 17) + "04 01 03 62 04 02 23 " + repeat("6C ", 17) + "04 03 01",
         "{" + std::string(17, 'l') + ":3,b:2}"},
        {"past the first 32 names, the first again", "0A 0B 01 " + forty + "05 6E 30 04 63 01",
         "{n0:99," + numberedText(1, 40) + "}"},
        {"past the first 32 names, the 32nd and the 33rd again",
         "0A 0B 01 " + forty + "07 6E 33 31 04 62 07 6E 33 32 04 61 01",
         "{" + numberedText(0, 31) + ",n31:98,n32:97," + numberedText(33, 40) + "}"},
        {"names whose identities share their low bits (the 1st and the 65th met)",
         "09 05 01 0A 0B 01 " + numberedMembers(0, 70) + "01 0A 01 " + numberedMembers(0, 1, 1) +
             numberedMembers(64, 65, -62) + numberedMembers(0, 1, 3) + "01",
         "[{" + numberedText(0, 70) + "},{n0:3,n64:2}]"},
        {"a nested object of more than 32 names uses the name between the two",
         "0A 0B 01 03 61 04 01 03 6F 0A 01 " + forty + "03 61 04 05 01 03 61 04 02 01",
         "{a:2,o:{" + numberedText(0, 40) + ",a:5}}"},
        {"an object of more than 32 names, a nested object uses one between the two",
         "0A 0B 01 " + forty + "03 6F 0A 01 " + numberedMembers(0, 1, 5) + "01 05 6E 30 04 02 01",
         "{n0:2," + numberedText(1, 40) + ",o:{n0:5}}"},
        {"both of more than 32 names, the nested one using the container's between the two",
         "0A 0B 01 " + forty + "03 6F 0A 01 " + numberedMembers(0, 40, 50) + "01 05 6E 30 04 02 01",
         "{n0:2," + numberedText(1, 40) + ",o:{" + numberedText(0, 40, 50) + "}}"},
    };
    for (const auto& c : cases) {
        Value v;
        ASSERT_NO_THROW(v = decodeValue(hexBytes(c.hex))) << c.name;
        EXPECT_EQ(valueText(v), c.text) << c.name;
    }
}

TEST(BinaryObject, ShortStringsNearTheEndOfTheInputAreReadWhole) {
    // A string of up to 15 bytes is read differently where 15 bytes of the input are left: as a
    // value alone (nothing after it), an array's last item, a member name (3 bytes after it).
    for (std::size_t n = 1; n <= 16; ++n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) text += char('a' + i);
        const Value alone = decodeValue(encodeValue(Value(text)));
        EXPECT_EQ(alone.asString(), text) << "length " << n;
        const Value last = decodeValue(encodeValue(Value::newArray({1, text})));
        EXPECT_EQ(last[1].asString(), text) << "length " << n;
        const Value named = decodeValue(encodeValue(Value::newObject({{text, 1}})));
        EXPECT_EQ(valueText(named), "{" + text + ":1}") << "length " << n;
        EXPECT_EQ(named[text].asInt(), 1) << "length " << n;
    }
}

TEST(BinaryObject, StringsOfEveryLengthAreReferredToOnlyWhenEqual) {
    // [a, b, c, a] where b differs from a in its last byte and c in its first: only the second a
    // is a reference. Lengths cover each way short strings and names are compared and copied.
    for (std::size_t n : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 40}) {
        std::string a;
        for (std::size_t i = 0; i < n; ++i) a += char('a' + i % 26);
        std::string b = a, c = a;
        b.back() = '#';
        c.front() = '%';
        std::vector<std::uint8_t> expected{0x09, 0x09, 0x01};
        for (const std::string* s : {&a, &b, &c}) {
            expected.push_back(0x06);
            expected.push_back(std::uint8_t(n << 1 | 1));
            expected.insert(expected.end(), s->begin(), s->end());
        }
        expected.insert(expected.end(), {0x06, 0x00});
        const Value v = Value::newArray({a, b, c, a});
        EXPECT_EQ(toHex(encodeValue(v)), toHex(expected)) << "length " << n;
        EXPECT_EQ(valueText(decodeValue(encodeValue(v))), valueText(v)) << "length " << n;

        // The same as member names of records one after the other: [{a: 1}, {b: 1}, {c: 1}, {a: 1}].
        std::vector<std::uint8_t> records{0x09, 0x09, 0x01};
        for (const std::string* s : {&a, &b, &c}) {
            records.insert(records.end(), {0x0A, std::uint8_t(s == &a ? 0x0B : 0x01)});
            if (s == &a) records.push_back(0x01);   // the anonymous description, once
            records.push_back(std::uint8_t(n << 1 | 1));
            records.insert(records.end(), s->begin(), s->end());
            records.insert(records.end(), {0x04, 0x01, 0x01});
        }
        records.insert(records.end(), {0x0A, 0x01, 0x00, 0x04, 0x01, 0x01});
        const auto record = [](const std::string& name) { return Value::newObject({{name, 1}}); };
        const Value r = Value::newArray({record(a), record(b), record(c), record(a)});
        EXPECT_EQ(toHex(encodeValue(r)), toHex(records)) << "names of length " << n;
        EXPECT_EQ(valueText(decodeValue(encodeValue(r))), valueText(r)) << "names of length " << n;
    }
}

TEST(BinaryObject, WritingsOnOneThreadDoNotSeeEachOthersStrings) {
    // The string table is kept from one writing to the next: after a large writing it is cleared
    // whole, after a small one slot by slot. Either way the next writing starts with no strings.
    Value large = Value::newArray();
    for (int i = 0; i < 300; ++i) large.push("s" + std::to_string(i));
    const auto twoStrings = [](const char* first, const char* second) {
        return toHex(encodeValue(Value::newArray({first, second})));
    };
    for (int round = 0; round < 2; ++round) {
        encodeValue(large);
        EXPECT_EQ(twoStrings("s1", "s1"), "09 05 01 06 05 73 31 06 00");
        EXPECT_EQ(twoStrings("s2", "s1"), "09 05 01 06 05 73 32 06 05 73 31");
        EXPECT_EQ(twoStrings("s1", "s2"), "09 05 01 06 05 73 31 06 05 73 32");
    }
}

TEST(BinaryObject, AReadingOnOneThreadSeesNoneOfTheTablesOfTheOneBefore) {
    // The reader's tables are kept for the next reading on the thread: whatever the reading before
    // left in them (strings, objects, a class description, member names), or where it failed, the
    // next one starts with none of them.
    const std::string before = toHex(encodeValue(Value::newArray(
        {"a", "b", Value::newObject({{"x", 1}, {"y", 2}}), typed("P", {{"x", 1}}), Value::newArray({1})})));
    const struct {
        const char* name;
        std::string earlier;   // decoded first (it may fail)
        std::string later;
        const char* text;      // the later value, or null when it must fail
    } cases[] = {
        {"a string reference", before, "09 03 01 06 02", nullptr},
        {"an object reference", before, "09 03 01 0A 02", nullptr},
        {"a class description", before, "0A 01", nullptr},
        {"names met again in another order", before, "0A 0B 01 03 79 04 01 03 7A 04 02 03 78 04 03 01",
         "{y:1,z:2,x:3}"},
        {"a name twice after the reading that had it", before, "0A 0B 01 03 79 04 01 03 79 04 02 01", "{y:2}"},
        {"after a reading cut short inside an object", "09 05 01 0A 0B 01 03 61 04 01 03 62",
         "0A 0B 01 03 62 04 01 03 61 04 02 01", "{b:1,a:2}"},
        {"after a reading cut short, a string reference", "09 05 01 06 03 61 06 03 62 0A", "09 03 01 06 00",
         nullptr},
    };
    for (const auto& c : cases) {
        try {
            decodeValue(hexBytes(c.earlier));
        } catch (const DecodeError&) {
        }
        if (!c.text) {
            EXPECT_THROW(decodeValue(hexBytes(c.later)), DecodeError) << c.name;
            continue;
        }
        Value v;
        ASSERT_NO_THROW(v = decodeValue(hexBytes(c.later))) << c.name;
        EXPECT_EQ(valueText(v), c.text) << c.name;
    }
}

TEST(BinaryObject, AWriterAfterARefusedValueStartsClean) {
    // The refused writing leaves strings and a class description in its tables; the next writing
    // on the thread must not refer to them.
    Value bad = Value::newObject(
        {{"a", "x"}, {"p", typed("P", {{"x", 1}})}, {"r", Value(std::make_shared<platform::Object>())}});
    EXPECT_THROW(encodeValue(bad), EncodeError);
    EXPECT_EQ(toHex(encodeValue(Value::newObject({{"a", "x"}}))), toHex(hexBytes("0A 0B 01 03 61 06 03 78 01")));
    EXPECT_EQ(toHex(encodeValue(typed("P", {{"x", 1}}))), toHex(hexBytes("0A 13 03 50 03 78 04 01")));
}

TEST(BinaryObject, RefusesWhatTheFormatCannotCarry) {
    EXPECT_THROW(encodeValue(Value::newObject({{"", 1}})), EncodeError);
    EXPECT_THROW(encodeValue(arrayWithAssoc({{"", 1}}, {})), EncodeError);
    EXPECT_THROW(encodeValue(Value(std::make_shared<platform::Object>())), EncodeError);
    // Nesting past the limit is refused instead of running out of stack.
    Value deep = Value::newArray();
    for (int i = 0; i < 300; ++i) deep = Value::newArray({deep});
    EXPECT_THROW(encodeValue(deep), EncodeError);
}

struct Malformed {
    const char* name;
    std::string hex;
};

const Malformed kMalformed[] = {
    {"empty input", ""},
    {"truncated integer", "04 80"},
    {"truncated double", "05 3F F8 00"},
    {"truncated date", "08 01 00 00"},
    {"string length past the end", "06 07 61"},
    {"string reference past its table", "06 02"},
    {"object reference past its table", "09 02"},
    {"date reference past its table", "08 00"},
    {"traits reference past its table", "0A 05"},
    {"array count past the end", "09 FF FF FF FF"},
    {"member count past the end", "0A FF FF FF F3 01"},
    {"byte array length past the end", "0C 09 01"},
    {"unterminated object", "0A 0B 01 03 61 04 01"},
    {"unterminated associative part", "09 01 03 61 04 01"},
    {"xml document", "07 03 61"},
    {"xml", "0B 03 61"},
    {"vector of int", "0D 03 00 00 00 00 01"},
    {"vector of objects", "10 01 00 01"},
    {"dictionary", "11 01 00"},
    {"externalizable class", "0A 07 07 46 6F 6F"},
    {"unknown marker", "12"},
    {"bytes after the value", "01 01"},
    {"nesting deeper than the limit", repeat("09 03 01 ", 300) + "01"},
    // A cycle whose input ends early: the half-built graph is dropped without leaking.
    {"truncated cyclic object", "0A 0B 01 03 61 0A 00 03 62"},
    // Found by the fuzzer: a date marker referring to the array that holds it.
    {"reference to a value of another kind", "09 07 01 08 00 01 00"},
    {"cyclic object followed by stray bytes", "0A 0B 01 03 61 0A 00 01 01"},
};

class MalformedTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedTest, RaisesDecodeError) {
    const auto bytes = hexBytes(GetParam().hex);
    EXPECT_THROW(decodeValue(bytes), DecodeError);
}

INSTANTIATE_TEST_SUITE_P(BinaryObject, MalformedTest, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(BinaryObject, StringReferencesCannotMultiplyMemory) {
    DecodeLimits limits;
    limits.maxStringBytes = 50000;
    // One 1000-byte string value referred to 100 times: the values share one copy.
    const std::string values = "09 81 4B 01 06 8F 51 " + repeat("61 ", 1000) + repeat("06 00 ", 100);
    Value shared = decodeValue(hexBytes(values), limits);
    EXPECT_EQ(shared[100].asString().size(), 1000u);
    // One 1000-byte member name used by 100 objects is copied into each: 100 kB, past the limit.
    const std::string names =
        "09 81 49 01 0A 0B 01 8F 51 " + repeat("61 ", 1000) + "04 01 01 " + repeat("0A 01 00 04 01 01 ", 99);
    EXPECT_NO_THROW(decodeValue(hexBytes(names)));
    EXPECT_THROW(decodeValue(hexBytes(names), limits), DecodeError);
}

TEST(BinaryObject, ErrorNamesTheProblem) {
    try {
        decodeValue(hexBytes("11 01 00"));
        FAIL();
    } catch (const DecodeError& e) {
        EXPECT_NE(std::string(e.what()).find("dictionary"), std::string::npos) << e.what();
    }
}

TEST(BinaryObject, ByteArrayReadAndWriteObjectMoveThePosition) {
    platform::utils::ByteArray bytes;
    platform::net::writeObject(bytes, Value::newObject({{"a", 1}}));
    platform::net::writeObject(bytes, Value("x"));
    EXPECT_EQ(toHex(bytes.bytes()), "0A 0B 01 03 61 04 01 01 06 03 78");
    bytes.setPosition(0);
    EXPECT_EQ(valueText(platform::net::readObject(bytes)), "{a:1}");
    EXPECT_EQ(bytes.position(), 8u);
    EXPECT_EQ(valueText(platform::net::readObject(bytes)), "\"x\"");
    EXPECT_THROW(platform::net::readObject(bytes), DecodeError);
    EXPECT_EQ(bytes.position(), 11u);
}

}  // namespace

namespace {

// Every input the fuzzer ever tripped on, and its seed corpus, decodes or fails cleanly; whatever
// decodes encodes again.
TEST(BinaryObject, FuzzCorpusAndRegressionsDecodeOrFailCleanly) {
    int files = 0;
    for (const char* dir : {"/tools/fuzz/regressions", "/tools/fuzz/corpus/binary_object"}) {
        for (const auto& entry : std::filesystem::directory_iterator(zavtest::sourceDir() + dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ++files;
            try {
                platform::net::RemoteCallPacket packet = platform::net::RemoteCallPacket::decode(bytes);
                // A decoded packet encodes and decodes again, or meets the writer's nesting bound
                // for the reason told below.
                try {
                    platform::net::RemoteCallPacket again = platform::net::RemoteCallPacket::decode(packet.encode());
                    for (auto& h : again.headers) platform::net::releaseGraph(h.value);
                    for (auto& m : again.messages) platform::net::releaseGraph(m.value);
                } catch (const platform::net::EncodeError& e) {
                    EXPECT_NE(std::string(e.what()).find("nesting deeper than"), std::string::npos) << entry.path();
                } catch (const std::exception& e) {
                    ADD_FAILURE() << entry.path() << ": packet: " << e.what();
                }
                for (auto& h : packet.headers) platform::net::releaseGraph(h.value);
                for (auto& m : packet.messages) platform::net::releaseGraph(m.value);
            } catch (const DecodeError&) {
            }
            Value v;
            try {
                v = decodeValue(bytes);
            } catch (const DecodeError&) {
                continue;
            }
            std::vector<std::uint8_t> once;
            try {
                once = encodeValue(v);
            } catch (const platform::net::EncodeError& e) {
                // A repeated member name keeps only its last value, which can leave a container
                // reachable only through a reference chain deeper than the writer goes.
                EXPECT_NE(std::string(e.what()).find("nesting deeper than"), std::string::npos) << entry.path();
                platform::net::releaseGraph(v);
                continue;
            }
            try {
                // Stable: encoding what the encoding decodes to gives the same bytes.
                Value again = decodeValue(once);
                EXPECT_EQ(toHex(encodeValue(again)), toHex(once)) << entry.path();
                platform::net::releaseGraph(again);
            } catch (const std::exception& e) {
                ADD_FAILURE() << entry.path() << ": " << e.what();
            }
            platform::net::releaseGraph(v);
        }
    }
    EXPECT_GT(files, 10);
}

}  // namespace
