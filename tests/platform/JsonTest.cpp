/*
 * Checks the JSON reader and writer mostly as a pair: text is parsed into a Value, inspected or
 * changed, and written back for an exact comparison of the text. JsonOptions passes through both
 * directions, so a date written as a marked object comes back as a date when the reader gets the
 * same option. The failure cases expect JsonError, which for malformed text also carries the
 * position. Reading and writing share one nesting limit, so what the writer accepts for depth the
 * reader can take back.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

TEST(JsonTest, ParsesKindsAndKeepsKeyOrder) {
    // A whole number is an int while it fits 32 signed bits: 2147483647 is one, 2147483648 and
    // -2147483649 become doubles. A fraction in the text decides too, so 1.0 stays a double.
    Value v = Json::parse(R"( {"z": 1, "a": [true, null, 2147483647, 2147483648, -2147483649, 1.5, 1.0, "s\u00e9\n"],
                             "m": {"y": {}, "x": []}, "z": 3} )");
    ASSERT_TRUE(v.isObject());
    std::vector<std::string> keys;
    for (const auto& m : v.object()->members()) keys.push_back(m.first.str());
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(v["z"].asInt(), 3);   // a repeated key keeps its first place and its last value
    const Value& a = v["a"];
    EXPECT_TRUE(a[0].asBool());
    EXPECT_TRUE(a[1].isNull());
    EXPECT_TRUE(a[2].isInt());
    EXPECT_TRUE(a[3].isDouble());
    EXPECT_EQ(a[3].asDouble(), 2147483648.0);
    EXPECT_TRUE(a[4].isDouble());
    EXPECT_TRUE(a[5].isDouble());
    EXPECT_TRUE(a[6].isDouble());
    EXPECT_EQ(a[7].asString(), "s\xC3\xA9\n");
    EXPECT_TRUE(v["m"]["y"].isObject());
    EXPECT_TRUE(v["m"]["x"].isArray());
    EXPECT_TRUE(Json::parse("42").isInt());
    EXPECT_EQ(Json::parse("\"x\"").asString(), "x");
}

TEST(JsonTest, RoundTripsText) {
    // These texts must already be in the writer's own form, without spaces and with its spelling
    // of numbers such as 1e+21, because the result is compared byte for byte. The last one holds
    // the largest finite double and the smallest positive one.
    const char* texts[] = {
        R"({"b":1,"a":{"d":[1,2.5,"x",null,true,false],"c":{}},"e":[]})",
        R"([0.1,1e+21,-5,"q\"uote\\back\u0001"])",
        R"("plain")",
        R"({"big":1.7976931348623157e+308,"small":5e-324})",
    };
    for (const char* t : texts) EXPECT_EQ(Json::stringify(Json::parse(t)), t);
}

TEST(JsonTest, WritesSpecialValues) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    double inf = std::numeric_limits<double>::infinity();
    // An empty Value drops its key from an object but becomes null inside an array, where leaving
    // it out would shift the later items. NaN, infinity and the bare Object become null, and -0.0
    // loses its sign.
    Value v = Value::newObject({{"u", Value()}, {"nan", nan}, {"inf", -inf}, {"d", Value::date(1.5)},
                                {"arr", Value::newArray({Value(), -0.0})}, {"ref", Value(std::make_shared<Object>())}});
    EXPECT_EQ(Json::stringify(v), R"({"nan":null,"inf":null,"d":1.5,"arr":[null,0],"ref":null})");
    JsonOptions dates;
    dates.datesAsObjects = true;
    std::string text = Json::stringify(v, dates);
    EXPECT_EQ(text, R"({"nan":null,"inf":null,"d":{"$date":1.5},"arr":[null,0],"ref":null})");
    Value back = Json::parse(text, dates);
    EXPECT_TRUE(back["d"].isDate());
    EXPECT_EQ(back["d"].dateMs(), 1.5);
    EXPECT_TRUE(Json::parse(text)["d"].isObject());   // without the option it stays an object
}

TEST(JsonTest, Indents) {
    JsonOptions pretty;
    pretty.indent = 2;
    Value v = Json::parse(R"({"a":[1,{}],"b":{"c":null}})");
    EXPECT_EQ(Json::stringify(v, pretty), "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": {\n    \"c\": null\n  }\n}");
    EXPECT_EQ(Json::stringify(Json::parse(Json::stringify(v, pretty))), Json::stringify(v));
    pretty.datesAsObjects = true;
    // A marked date stays on one line even when indenting, alone or as an array item.
    EXPECT_EQ(Json::stringify(Value::date(2), pretty), "{\"$date\": 2}");
    EXPECT_EQ(Json::stringify(Value::newArray({Value::date(2)}), pretty), "[\n  {\"$date\": 2}\n]");
}

TEST(JsonTest, CyclesRaiseInsteadOfRecursing) {
    Value o = Value::newObject();
    Value inner = Value::newArray({1});
    o.set("inner", inner);
    o.set("again", inner);   // shared but not cyclic: fine
    EXPECT_EQ(Json::stringify(o), R"({"inner":[1],"again":[1]})");
    // The object already holds this same array, so pushing the object into it closes the cycle.
    inner.push(o);
    EXPECT_THROW(Json::stringify(o), JsonError);
    inner.array()->items.clear();   // break the cycle so nothing leaks
}

// Offsets count bytes from 1 and name the one that stopped the parser: in "[1,]" it is the bracket
// at 4. Text that ends too early reports one past its end, so "tru" gives 4 and the empty text 1.
// The number too large for a double, "1e400", reports its last byte, 5.
TEST(JsonTest, MalformedTextRaisesWithOffset) {
    struct Case {
        const char* text;
        std::size_t offset;
    } cases[] = {
        {"", 1}, {"{", 2}, {"[1,]", 4}, {"{\"a\" 1}", 6}, {"tru", 4}, {"{} x", 4}, {"1e400", 5}, {"'a'", 1},
    };
    for (const auto& c : cases) {
        try {
            Json::parse(c.text);
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const JsonError& e) {
            EXPECT_EQ(e.offset(), c.offset) << c.text << ": " << e.what();
            EXPECT_EQ(std::string(e.what()).find("json.exception"), std::string::npos) << e.what();
        }
    }
}

TEST(JsonTest, NulBytesAreMalformedWhereverTheyStand) {
    struct Case {
        // Built with an explicit length, since a plain C string would end at the first zero byte.
        // The last case is a complete object followed by a zero as byte 8, which must be refused
        // and not taken for the end of the text.
        std::string text;
        std::size_t offset;
    } cases[] = {
        {std::string("[1]\0[2]", 7), 4},
        {std::string("\0", 1), 1},
        {std::string("[1,\0 2]", 7), 4},
        {std::string("\"a\0b\"", 5), 3},
        {std::string("{\"k\":1}\0", 8), 8},
    };
    for (const auto& c : cases) {
        try {
            Json::parse(c.text);
            ADD_FAILURE() << "parsed a text of " << c.text.size() << " bytes";
        } catch (const JsonError& e) {
            EXPECT_EQ(e.offset(), c.offset) << e.what();
        }
    }
    EXPECT_EQ(Json::parse("\"a\\u0000b\"").asString(), std::string("a\0b", 3));   // escaped is fine
}

TEST(JsonTest, RejectsExcessiveNesting) {
    std::string deep(100000, '[');
    EXPECT_THROW(Json::parse(deep), JsonError);
    // Exactly kMaxDepth levels are still accepted, so the limit is inclusive.
    std::string ok(Json::kMaxDepth, '[');
    ok += std::string(Json::kMaxDepth, ']');
    EXPECT_NO_THROW(Json::parse(ok));

    // Writing refuses what it could not read back, without recursing through the whole depth.
    Value root = Value::newArray();
    // Copies of a Value share one array, so pushing through leaf lengthens the chain that hangs
    // from root.
    Value leaf = root;
    for (int i = 0; i < 1'000'000; ++i) {
        Value next = Value::newArray();
        leaf.push(next);
        leaf = next;
    }
    EXPECT_THROW(Json::stringify(root), JsonError);
    Value shallow = Json::parse(ok);
    EXPECT_EQ(Json::stringify(shallow), ok);
}

}  // namespace
}  // namespace platform
