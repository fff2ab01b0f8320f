/*
 * Pins down the dynamic Value: its kinds, how copies share data, how arrays and objects store
 * members, how it converts to numbers and text, and how it is freed. Direct access such as asInt
 * gives a default for a kind that does not fit, whereas ToNumber, ToString and the equality
 * functions convert. Copies of a container refer to one container, so many tests write through one
 * Value and read through another. Most conversion tests walk a table of inputs and results, and a
 * new edge case belongs there as a row.
 */
#include "platform/Value.h"

#include "platform/errors/RangeError.h"
#include "platform/utils/ByteArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ValueTest, StaysSmallAndMovesWithoutThrowing) {
    // The size is fixed so that a new field cannot quietly enlarge every array and object. Moves
    // that cannot throw let std::vector move its elements when it grows, where it would otherwise
    // copy them.
    EXPECT_EQ(sizeof(Value), 16u);
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<Value>);
    EXPECT_TRUE(std::is_nothrow_move_assignable_v<Value>);
}

TEST(ValueTest, ConstructorsGiveTheirKinds) {
    // Whole numbers are Int as long as they fit 32 signed bits: 2147483647 is an Int, 2147483648 a
    // Double, and likewise -2147483648 and -2147483649. Floating arguments stay Double even when
    // whole, as 1.0f does. Empty pointers and references of each sort become Null, whereas an
    // empty std::string is still a String.
    struct Case {
        Value v;
        Value::Kind kind;
    } cases[] = {
        {Value(), Value::Kind::Undefined},
        {Value(nullptr), Value::Kind::Null},
        {Value(true), Value::Kind::Bool},
        {Value(-7), Value::Kind::Int},
        {Value(2147483647u), Value::Kind::Int},
        {Value(2147483648u), Value::Kind::Double},
        {Value(-2147483648LL), Value::Kind::Int},
        {Value(-2147483649LL), Value::Kind::Double},
        {Value(4294967296ULL), Value::Kind::Double},
        {Value(1.5), Value::Kind::Double},
        {Value(1.0f), Value::Kind::Double},
        {Value("text"), Value::Kind::String},
        {Value(static_cast<const char*>(nullptr)), Value::Kind::Null},
        {Value(std::string()), Value::Kind::String},
        {Value(std::string_view("v")), Value::Kind::String},
        {Value::date(1.5), Value::Kind::Date},
        {Value::newArray(), Value::Kind::Array},
        {Value::newObject(), Value::Kind::Object},
        {Value(ArrayRef()), Value::Kind::Null},
        {Value(ObjectRef()), Value::Kind::Null},
        {Value(std::shared_ptr<Object>()), Value::Kind::Null},
        {Value(std::make_shared<Object>()), Value::Kind::Ref},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.kind(), c.kind) << c.v.toString();
}

TEST(ValueTest, DirectAccessGivesDefaultsForOtherKinds) {
    Value s("abc");
    // These accessors never convert: a string gives 0 as an int and NaN as a double, and the
    // number 3 gives an empty string, not "3".
    EXPECT_EQ(s.asString(), "abc");
    EXPECT_EQ(s.asInt(), 0);
    EXPECT_TRUE(std::isnan(s.asDouble()));
    EXPECT_FALSE(s.asBool());
    EXPECT_EQ(Value(3).asString(), "");
    EXPECT_EQ(Value(3).asDouble(), 3.0);
    // 4294967297 is 2^32 + 1, so the remainder modulo 2^32 is 1. A plain cast of a double outside
    // the int range is undefined behaviour.
    EXPECT_EQ(Value(4294967297.0).asInt(), 1);   // wrapped, not a plain cast
    EXPECT_EQ(Value::date(12.25).asDouble(), 12.25);
    EXPECT_EQ(Value::date(12.25).dateMs(), 12.25);
    EXPECT_TRUE(std::isnan(Value(1).dateMs()));
    // The container accessors answer null for another kind, so callers must test the pointer
    // before using it.
    EXPECT_EQ(s.array(), nullptr);
    EXPECT_EQ(s.object(), nullptr);
    EXPECT_EQ(s.bytes(), nullptr);
    EXPECT_EQ(s.xml(), nullptr);
    EXPECT_EQ(s.ref(), nullptr);
}

struct Native : Object {
    int id = 3;
};

TEST(ValueTest, CarriesNativeObjects) {
    auto n = std::make_shared<Native>();
    Value v(n);
    EXPECT_TRUE(v.isRef());
    EXPECT_EQ(v.refAs<Native>(), n);
    EXPECT_EQ(v.refAs<Native>()->id, 3);
    Value copy = v;
    // The count is 2 with three holders in sight: n is one, and v and copy together are the other.
    EXPECT_EQ(n.use_count(), 2);   // copies of a Value share one reference
    EXPECT_TRUE(copy.identical(v));
    EXPECT_FALSE(Value(std::make_shared<Native>()).identical(v));
}

TEST(ValueTest, CopiesShareStringsAndContainers) {
    Value a("a long enough string to live on the heap");
    Value b = a;
    // Equal addresses, not just equal text: copying a string Value does not copy its characters.
    EXPECT_EQ(&a.asString(), &b.asString());
    Value moved = std::move(a);
    EXPECT_TRUE(a.isUndefined());   // NOLINT: a moved-from Value is undefined
    EXPECT_EQ(moved.asString(), b.asString());

    Value arr = Value::newArray({1, 2});
    Value alias = arr;
    // A push through one copy is seen through the other. Code that needs an independent array has
    // to build a new one.
    alias.push(3);
    EXPECT_EQ(arr.length(), 3u);
    EXPECT_TRUE(alias.identical(arr));
    EXPECT_FALSE(Value::newArray({1, 2, 3}).identical(arr));   // same contents, another array
}

TEST(ValueTest, SelfAssignmentAndAssigningFromOwnMember) {
    Value v = Value::newObject({{"child", Value::newObject({{"x", 1}})}});
    Value& self = v;
    // Source and target are the same Value here. Releasing the old content before taking hold of
    // the new would free the object that is being assigned.
    v = self;
    EXPECT_EQ(v["child"]["x"].asInt(), 1);
    // Replace a value by a part of itself: the part must stay alive through the assignment.
    v = v["child"];
    EXPECT_EQ(v["x"].asInt(), 1);
    Value w = Value::newArray({Value::newArray({5})});
    // operator[] gives a const reference, and the cast makes a real move out of the element
    // possible. The source then lies inside the very array that the assignment releases, so it
    // must be taken out before the array goes.
    w = std::move(const_cast<Value&>(w[0]));
    EXPECT_EQ(w[0].asInt(), 5);
}

TEST(ValueTest, ObjectsKeepInsertionOrderAndRemovalKeepsTheRest) {
    Value o = Value::newObject({{"b", 1}, {"a", 2}, {"c", 3}});
    o.set("a", 20);   // replacing keeps the place
    o.set("d", 4);
    EXPECT_TRUE(o.remove("b"));
    EXPECT_FALSE(o.remove("b"));
    std::string order;
    // Walks the members in stored order: a keeps its place with the new value 20, c follows, and d
    // comes last.
    for (const auto& [k, v] : o.object()->members()) order += k + "=" + v.toString() + ";";
    EXPECT_EQ(order, "a=20;c=3;d=4;");
    EXPECT_TRUE(o.has("c"));
    EXPECT_FALSE(o.has("b"));
    EXPECT_TRUE(o["missing"].isUndefined());
    // A missing member reads as undefined, and so does each further step from it, so nested reads
    // need no checks in between.
    EXPECT_TRUE(o["a"]["deeper"]["still"].isUndefined());
    EXPECT_EQ(o.length(), 3u);
}

TEST(ValueTest, LargeObjectsFindEveryMemberAcrossGrowthAndRemoval) {
    Value o = Value::newObject();
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        o.set("id" + std::to_string(i), i);
        // Looks up an older member now and then while the object is still growing; i / 2 has been
        // set already for each i, 0 included.
        if (i % 97 == 0) {
            ASSERT_EQ(o["id" + std::to_string(i / 2)].asInt(), i / 2);   // the index grows
        }
    }
    // Takes out 0, 3, 6 and so on up to 1998, which leaves gaps all over the stored order that
    // later look-ups must still get right.
    for (int i = 0; i < n; i += 3) ASSERT_TRUE(o.remove("id" + std::to_string(i)));
    for (int i = 0; i < n; ++i) {
        const Value& v = o["id" + std::to_string(i)];
        if (i % 3 == 0) ASSERT_TRUE(v.isUndefined()) << i;
        else ASSERT_EQ(v.asInt(), i) << i;
    }
    o.set("id0", -1);   // re-added at the end
    EXPECT_EQ(o.object()->members().back().first, "id0");
    // id0 lost its place at the front when it was removed, so id1 is now first.
    EXPECT_EQ(o.object()->members().front().first, "id1");
    EXPECT_EQ(o["id0"].asInt(), -1);
    // (2000 + 2) / 3 = 667 members were removed and one came back: 2000 - 667 + 1 = 1334.
    EXPECT_EQ(o.length(), static_cast<std::size_t>(n - (n + 2) / 3 + 1));
}

// Objects searched member by member (up to 16 members) and through their index find every name of
// every length (held in place up to 15 bytes, in a box beyond), and nothing for a name one byte
// off, one byte short or one byte longer.
TEST(ValueTest, ObjectsFindNamesOfEveryLengthAndNoNameOneByteOff) {
    // Lengths run from first up to but not including end.
    struct Lengths {
        std::size_t first, end;
    };
    // The first two ranges make 9 names each and stay within the member-by-member search; the
    // other two make 18 and 40 names and go through the index.
    for (Lengths lengths : {Lengths{0, 9}, Lengths{9, 18}, Lengths{0, 18}, Lengths{0, 40}}) {
        SCOPED_TRACE("names of " + std::to_string(lengths.first) + " to " + std::to_string(lengths.end - 1) + " bytes");
        Value o = Value::newObject();
        std::vector<std::string> names;
        for (std::size_t length = lengths.first; length < lengths.end; ++length) {
            std::string name;
            // The letters depend on the length and the position: length 2 gives "cf", length 3
            // gives "dgj". So a name is not simply the one before it with a letter added.
            for (std::size_t i = 0; i < length; ++i) name += char('a' + (length + 3 * i) % 26);
            // A zero byte in the middle shows that names are compared over their full length and
            // do not end at the first zero.
            if (length == 6) name[2] = '\0';
            names.push_back(name);
            o.set(name, static_cast<int>(length));
        }
        // Guards the two checks below, because a shortened or lengthened name may itself be a
        // member: "b" without its last byte is the empty name, which is in the object when first
        // is 0.
        const auto isName = [&names](const std::string& n) {
            return std::find(names.begin(), names.end(), n) != names.end();
        };
        for (const std::string& name : names) {
            SCOPED_TRACE("a name of " + std::to_string(name.size()) + " bytes");
            EXPECT_EQ(o[name].asInt(), static_cast<int>(name.size()));
            EXPECT_TRUE(o.has(name));
            for (std::size_t i = 0; i < name.size(); ++i) {
                std::string off = name;
                // Flipping the lowest bit always gives another byte. The length stays, and there
                // is one name per length, so the result cannot be a member.
                off[i] = char(off[i] ^ 1);
                EXPECT_TRUE(o[off].isUndefined()) << "byte " << i;
            }
            if (!name.empty() && !isName(name.substr(0, name.size() - 1))) {
                EXPECT_TRUE(o[name.substr(0, name.size() - 1)].isUndefined());
            }
            if (!isName(name + "a")) {
                EXPECT_TRUE(o[name + "a"].isUndefined());
            }
        }
    }
}

TEST(ValueTest, AnObjectFromANameListIsTheObjectOfTheSameMembersSetOneByOne) {
    // Past the size searched member by member, and with a name too long to be held in place.
    const std::vector<std::string> names{"a",  "b",  "c",  "d",  "e",  "f",  "g",  "h",  "i",  "j", "k",
                                         "l",  "m",  "n",  "o",  "p",  "q",  "r",  "a_name_longer_than_sixteen"};
    // The names are held once in the list, and objects made from it supply only values, matched by
    // position.
    static const MemberNames list{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k",
                                  "l", "m", "n", "o", "p", "q", "r", "a_name_longer_than_sixteen"};
    ASSERT_EQ(list.size(), names.size());
    const Value nested = Value::newArray({1, 2});
    // There are 19 names: positions 0 to 16 take their own number, 17 ("r") the nested array and
    // 18 the text.
    Value built = Value::newObject(list, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, nested, "last"});
    Value set = Value::newObject();
    // i + 2 < 19 stops after 16, leaving the last two names for the calls below.
    for (std::size_t i = 0; i + 2 < names.size(); ++i) set.set(names[i], static_cast<int>(i));
    set.set(names[17], nested);
    set.set(names[18], "last");
    ASSERT_EQ(built.length(), set.length());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& [name, value] = built.object()->members()[i];
        EXPECT_EQ(name, set.object()->members()[i].first) << i;
        // nested has to be the same array on both sides, since arrays are identical only to
        // themselves. The two "last" strings are made separately and still count as identical, by
        // their text.
        EXPECT_TRUE(value.identical(set.object()->members()[i].second)) << i;
        EXPECT_TRUE(built[names[i]].identical(set[names[i]])) << names[i];
    }
    EXPECT_TRUE(built.object()->className.empty());
    // Written afterwards, a member of the list keeps its place; a new one goes last.
    built.set("q", -1);
    built.set("s", -2);
    EXPECT_EQ(built.length(), names.size() + 1);
    EXPECT_EQ(built.object()->members()[16].second.asInt(), -1);
    EXPECT_EQ(built.object()->members().back().first, "s");
    EXPECT_EQ(built["s"].asInt(), -2);
    // Each object has its own members: writing one leaves the next made from the list alone.
    const Value again = Value::newObject(list, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
    EXPECT_EQ(again.length(), names.size());
    EXPECT_EQ(again["q"].asInt(), 16);
    EXPECT_EQ(again["a_name_longer_than_sixteen"].asInt(), 18);
}

TEST(ValueTest, ANameListRefusesARepeatedNameAndAnObjectTheWrongCountOfValues) {
    // A repeated name is refused when the list is made, before any object can be built from it.
    EXPECT_THROW(MemberNames({"hp", "ap", "hp"}), std::invalid_argument);
    const MemberNames list{"hp", "ap"};
    // The number of values must match exactly: one too few and one too many both throw, and
    // nothing is filled in or dropped. An empty list with no values gives an empty object.
    EXPECT_THROW(Value::newObject(list, {1}), std::invalid_argument);
    EXPECT_THROW(Value::newObject(list, {1, 2, 3}), std::invalid_argument);
    EXPECT_EQ(Value::newObject(MemberNames{}, {}).length(), 0u);
}

TEST(ValueTest, ReadingFromAHintFindsWhatFindFindsInAnyOrder) {
    // Small and large objects (the large one searched through its index), read in their own order,
    // backwards, with names absent, past the end and from a hint beyond it.
    for (const int size : {6, 40}) {
        Value o = Value::newObject();
        std::vector<std::string> names;
        for (int i = 0; i < size; ++i) {
            names.push_back("m" + std::to_string(i));
            o.set(names.back(), i);
        }
        // Refers to the object held by o. The object is not changed from here on, so the member
        // pointers compared below stay valid.
        const ObjectData& data = *o.object();
        std::vector<std::vector<std::string>> orders{names, {names.rbegin(), names.rend()}};
        // Asking for the last member leaves the hint at the end, and the searches after it must
        // come round to the start. "m" and "m0x" are near misses, one byte short of and one byte
        // beyond real names.
        orders.push_back({names[2], "absent", names[3], names[0], names[static_cast<std::size_t>(size - 1)], "m",
                          names[1], "m0x", names[4]});
        for (const auto& order : orders) {
            // findFrom takes the hint by reference and moves it on, so reading members in their
            // stored order finds each one right where the hint points.
            std::size_t hint = 0;
            for (const auto& name : order) {
                const Value* found = data.findFrom(name, hint);
                // Compares addresses, so both searches must reach the same stored member and not
                // merely an equal value; for an absent name both give null.
                EXPECT_EQ(found, data.find(name)) << size << " " << name;
                if (found) {
                    EXPECT_EQ(data.members()[hint - 1].first, name) << "the hint stands after the member";
                }
            }
        }
        // 1000 lies past both sizes and must not be used as a position. m1 sits at index 1, so the
        // hint ends at 2.
        std::size_t beyond = 1000;
        EXPECT_EQ(data.findFrom(names[1], beyond), data.find(names[1]));
        EXPECT_EQ(beyond, 2u);
    }
}

TEST(ValueTest, RemovingSealedMemberKeepsSealedPrefix) {
    Value o = Value::newObject({{"a", 1}, {"b", 2}, {"dyn", 3}});
    o.object()->className = "Hero";
    // The first sealedCount members are the sealed ones, here a and b. After a is removed the
    // count must drop to 1, or dyn would slide into the sealed part.
    o.object()->sealedCount = 2;
    o.remove("a");
    EXPECT_EQ(o.object()->sealedCount, 1u);
    EXPECT_EQ(o.toString(), "[object Hero]");
}

TEST(ValueTest, ArraysGrowAndHaveAnAssociativePart) {
    Value a = Value::newArray();
    // Writing at 3 in an empty array makes the length 4, with positions 0 to 2 undefined.
    a.setAt(3, "x");
    EXPECT_EQ(a.length(), 4u);
    EXPECT_TRUE(a[0].isUndefined());
    EXPECT_TRUE(a[10].isUndefined());
    EXPECT_EQ(a[3].asString(), "x");
    EXPECT_EQ(a["3"].asString(), "x");   // index keys reach the elements
    a.set("1", 7);
    EXPECT_EQ(a[1].asInt(), 7);
    // A name that is no index goes to the associative part and does not count towards the length.
    a.set("name", "n");
    EXPECT_EQ(a.length(), 4u);
    EXPECT_EQ(a["name"].asString(), "n");
    EXPECT_TRUE(a.has("name"));
    EXPECT_TRUE(a.remove("3"));   // leaves a hole
    EXPECT_EQ(a.length(), 4u);
    EXPECT_TRUE(a[3].isUndefined());
    EXPECT_EQ(a["01"].asString(), "");   // not an index key
    for (int i = 0; i < 1000; ++i) a.push(i);
    // The 4 places from before, the hole included, plus 1000 pushes; the last value, 999,
    // therefore lands at index 1003.
    EXPECT_EQ(a.length(), 1004u);
    EXPECT_EQ(a[1003].asInt(), 999);
}

TEST(ValueTest, FarOutIndexKeysDoNotAllocateTheGap) {
    Value a = Value::newArray({1});
    a.set("4000000000", "far");   // from outside input: must not allocate 64 GB of holes
    // The key is a valid index but far beyond the elements, so it is kept by name, and the length
    // does not follow it.
    EXPECT_EQ(a.length(), 1u);
    EXPECT_EQ(a["4000000000"].asString(), "far");
    EXPECT_TRUE(a.has("4000000000"));
    EXPECT_TRUE(a.remove("4000000000"));
    EXPECT_FALSE(a.has("4000000000"));
    a.set("100", "near");   // close enough: grows the elements
    EXPECT_EQ(a.length(), 101u);
    EXPECT_EQ(a[100].asString(), "near");
}

TEST(ValueTest, WritingThroughScalarsThrowsAndReadingNeverDoes) {
    Value s("str");
    EXPECT_THROW(s.set("k", 1), std::logic_error);
    EXPECT_THROW(s.setAt(0, 1), std::logic_error);
    EXPECT_THROW(s.push(1), std::logic_error);
    // Undefined throws as well: writing a member does not turn an empty Value into an object.
    EXPECT_THROW(Value().set("k", 1), std::logic_error);
    EXPECT_TRUE(s["k"].isUndefined());
    EXPECT_TRUE(s[0].isUndefined());
    EXPECT_FALSE(s.remove("k"));
    EXPECT_EQ(s.length(), 0u);
    Value o = Value::newObject();
    // On an object a number is just the name "2"; no places before it come into being.
    o.setAt(2, "two");
    EXPECT_EQ(o["2"].asString(), "two");
    EXPECT_EQ(o[2].asString(), "two");
}

TEST(ValueTest, CyclesDoNotBreakToString) {
    // The array meets itself while it is being joined. The inner occurrence gives empty text,
    // which leaves "1", the comma and nothing after it.
    Value a = Value::newArray({1});
    a.push(a);
    EXPECT_EQ(a.toString(), "1,");
    a.array()->items.clear();   // break the cycle so the test does not leak
}

// ---- Conversions --------------------------------------------------------------------------------

TEST(ValueConversionTest, StringToNumber) {
    // The whole text has to be a number, apart from white space around it: "12px" and "1 2" are
    // NaN, while blank text is 0. A leading zero does not mean octal, so "010" is 10. Only the
    // exact word "Infinity" is known, and too large or too small exponents give infinity or 0. One
    // literal is split before its 7 because a hex escape takes in all hex digits that follow.
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},          {"   ", 0},        {"12", 12},        {"  12  ", 12},     {"\t\n12\r", 12},
        {"-12.5", -12.5}, {"+3", 3},         {".5", 0.5},        {"5.", 5},          {"0x1A", 26},
        {"0X1a", 26},     {"-0x10", -16},    {"1e3", 1000},      {"1E-2", 0.01},     {"010", 10},
        {"Infinity", kInf}, {"-Infinity", -kInf}, {"+Infinity", kInf}, {"1e400", kInf}, {"-1e400", -kInf},
        {"1e-400", 0},    {"0.000e999", 0},  {"\xC2\xA0" "7\xE3\x80\x80", 7},
        {"12px", kNaN},   {"abc", kNaN},     {"0x", kNaN},       {"0xG", kNaN},      {"1e", kNaN},
        {"1e+", kNaN},    {".", kNaN},       {"+", kNaN},        {"-", kNaN},        {"infinity", kNaN},
        {"inf", kNaN},    {"nan", kNaN},     {"NaN", kNaN},      {"1 2", kNaN},      {"--1", kNaN},
        {"1,5", kNaN},
    };
    for (const auto& c : cases) {
        double got = StringToNumber(c.text);
        // NaN is unequal to everything, itself included, so EXPECT_EQ could never pass for it.
        if (std::isnan(c.expected)) EXPECT_TRUE(std::isnan(got)) << '"' << c.text << "\" gave " << got;
        else EXPECT_EQ(got, c.expected) << '"' << c.text << '"';
    }
}

// Hex literals wider than a double's 53 bits round once, to nearest with ties to even, however
// many digits follow.
TEST(ValueConversionTest, LongHexStringsRoundOnce) {
    // At 2^60 neighbouring doubles lie 256 (0x100) apart, so a tail of 0x80 is exactly half a
    // step. 0x81 is more than half and goes up; 0x80 goes down to the even neighbour; 0x180 lies
    // between one and two steps and goes up to two, the even one. Rounding after the first digits
    // and again at the end would lose a last digit that breaks a tie.
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"0x1000000000000081", 0x1.0000000000001p+60},   // just above half an ulp: up
        {"0x1000000000000080", 0x1.0p+60},               // a tie, even below
        {"0x1000000000000180", 0x1.0000000000002p+60},   // a tie, even above
        {"0x20000000000001", 0x1.0p+53},
        {"0x20000000000003", 0x1.0000000000002p+53},
        {"0x00001000000000000081", 0x1.0000000000001p+60},
        {"0x2000000000000100000001", 0x1.0000000000001p+85},   // a tie broken by the last digit
        {"0x20000000000001000000000", 0x1.0p+89},
        {"0x1000000000000080000000000000000000000000000001", 0x1.0000000000001p+180},
        {"0xFFFFFFFFFFFFFC00", 0x1.0p+64},
        {"0xfffffffffffffbff", 0x1.fffffffffffffp+63},
        {"-0x1000000000000081", -0x1.0000000000001p+60},
    };
    for (const auto& c : cases) EXPECT_EQ(StringToNumber(c.text), c.expected) << c.text;
    // 300 hex digits are 1200 bits, beyond the largest double.
    EXPECT_EQ(StringToNumber("0x" + std::string(300, 'f')), kInf);
    // A bad digit counts even when it comes after more digits than a double can hold.
    EXPECT_TRUE(std::isnan(StringToNumber("0x10000000000000000000g")));
}

TEST(ValueConversionTest, ToNumberOfEveryKind) {
    // Undefined is NaN but null is 0. Arrays go through their text: an empty one gives "" and so
    // 0, {5} gives "5" and so 5, and {1, 2} gives "1,2", which is no number.
    struct Case {
        Value v;
        double expected;
    } cases[] = {
        {Value(), kNaN},        {Value(nullptr), 0},       {Value(true), 1},         {Value(false), 0},
        {Value(42), 42},        {Value(0.25), 0.25},       {Value(" 0x1A "), 26},    {Value("x"), kNaN},
        {Value::date(1234.5), 1234.5}, {Value::newArray(), 0}, {Value::newArray({5}), 5},
        {Value::newArray({1, 2}), kNaN}, {Value::newObject(), kNaN},
    };
    for (const auto& c : cases) {
        double got = ToNumber(c.v);
        if (std::isnan(c.expected)) EXPECT_TRUE(std::isnan(got)) << c.v.toString();
        else EXPECT_EQ(got, c.expected) << c.v.toString();
    }
}

TEST(ValueConversionTest, ToInt32AndToUint32) {
    // The fraction is cut off towards zero, then the value is taken modulo 2^32: -1.9 becomes -1,
    // which is 4294967295 unsigned. 2147483648 wraps to the lowest int, written as -2147483647 - 1
    // because 2147483648 by itself does not fit an int. 1.7e308 is a multiple of 2^32 and gives 0,
    // as do NaN and the infinities.
    struct Case {
        double d;
        std::int32_t i32;
        std::uint32_t u32;
    } cases[] = {
        {0, 0, 0},
        {-0.0, 0, 0},
        {1.9, 1, 1},
        {-1.9, -1, 4294967295u},
        {2147483647.0, 2147483647, 2147483647u},
        {2147483648.0, -2147483647 - 1, 2147483648u},
        {4294967295.0, -1, 4294967295u},
        {4294967296.0, 0, 0},
        {4294967297.5, 1, 1},
        {-2147483649.0, 2147483647, 2147483647u},
        {-4294967297.0, -1, 4294967295u},
        {1e20, 1661992960, 1661992960u},
        {-1e20, -1661992960, 2632974336u},
        {1.7e308, 0, 0},
        {kNaN, 0, 0},
        {kInf, 0, 0},
        {-kInf, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToInt32(c.d), c.i32) << c.d;
        EXPECT_EQ(ToUint32(c.d), c.u32) << c.d;
    }
    // Unlike asInt, the toInt32 member converts first: the text becomes a number and is then
    // wrapped to 1.
    EXPECT_EQ(Value("4294967297").toInt32(), 1);
    EXPECT_EQ(Value(-1).toUint32(), 4294967295u);
}

TEST(ValueConversionTest, NumberToString) {
    // Prints the shortest digits that read back as the same double, so 0.1 stays "0.1" while 0.1 +
    // 0.2 shows its error. Plain notation reaches up to, but not including, 1e21 and down to 1e-6;
    // beyond that an exponent is used. Negative zero loses its sign.
    struct Case {
        double d;
        const char* expected;
    } cases[] = {
        {100, "100"},
        {0.1, "0.1"},
        {-0.1, "-0.1"},
        {1e21, "1e+21"},
        {1.5e21, "1.5e+21"},
        {1e20, "100000000000000000000"},
        {123456789012345680000.0, "123456789012345680000"},
        {1e-7, "1e-7"},
        {1.25e-7, "1.25e-7"},
        {1e-6, "0.000001"},
        {0.000123, "0.000123"},
        {kNaN, "NaN"},
        {-0.0, "0"},
        {0.0, "0"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.7 * 22, "15.399999999999999"},
        {0.7 * 20, "14"},
        {1.0 / 3, "0.3333333333333333"},
        {123.456, "123.456"},
        {-42, "-42"},
        {1e15, "1000000000000000"},
        {123456789012345.6, "123456789012345.6"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {4294967296.5, "4294967296.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberToString(c.d), c.expected);
}

TEST(ValueConversionTest, NumberToFixed) {
    // Rounds the exact binary value, not the decimal text in the source, so 1.005 goes down. True
    // ties go away from zero: 2.5 gives "3" and -2.5 gives "-3". A small negative number keeps its
    // sign as "-0.00", but negative zero does not. From 1e21 on the digits are ignored and the
    // NumberToString form is used.
    struct Case {
        double d;
        int digits;
        const char* expected;
    } cases[] = {
        {1.005, 2, "1.00"},   // really 1.00499999999999989...
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {1.45, 1, "1.4"},     // really 1.4499999...
        {1.55, 1, "1.6"},     // really 1.5500000000000000444...
        {0.5, 0, "1"},
        {1.5, 0, "2"},
        {0, 2, "0.00"},
        {-0.0, 2, "0.00"},
        {-0.0001, 2, "-0.00"},
        {9.995, 2, "9.99"},   // really 9.9949999...
        {9.9951, 2, "10.00"},
        {99.5, 0, "100"},
        {123.456, 0, "123"},
        {0.000001, 7, "0.0000010"},
        {1e20, 2, "100000000000000000000.00"},
        {1e21, 2, "1e+21"},
        {kNaN, 2, "NaN"},
        {kInf, 2, "Infinity"},
        {-kInf, 0, "-Infinity"},
        {0.1, 20, "0.10000000000000000555"},
        {42, 0, "42"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberToFixed(c.d, c.digits), c.expected) << c.d << " " << c.digits;
    // 0 to 20 digits are accepted; one step outside on either side throws.
    EXPECT_THROW(NumberToFixed(1, 21), platform::errors::RangeError);
    EXPECT_THROW(NumberToFixed(1, -1), platform::errors::RangeError);
}

TEST(ValueConversionTest, ToStringOfValues) {
    // Undefined and null elements join as empty text, which gives the three commas in a row, and
    // the inner array is joined in place without brackets.
    Value nested = Value::newArray({1, Value(), Value(nullptr), "s", Value::newArray({2, 3}), 0.5, true});
    Value typed = Value::newObject();
    typed.object()->className = "HeroInfo";
    // Dates are written in GMT whatever the time zone of the machine, with no leading zero on the
    // day. A byte array is read as UTF-8 text, and a byte order mark at its start is dropped.
    struct Case {
        Value v;
        const char* expected;
    } cases[] = {
        {Value(), "undefined"},
        {Value(nullptr), "null"},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value(-5), "-5"},
        {Value(2.5), "2.5"},
        {Value("str"), "str"},
        {nested, "1,,,s,2,3,0.5,true"},
        {Value::newArray(), ""},
        {Value::newObject({{"a", 1}}), "[object Object]"},
        {typed, "[object HeroInfo]"},
        {Value::date(0), "Thu Jan 1 00:00:00 GMT+0000 1970"},
        {Value::date(1797409762000.0), "Wed Dec 16 08:29:22 GMT+0000 2026"},
        {Value::date(-86400000.0), "Wed Dec 31 00:00:00 GMT+0000 1969"},
        {Value::date(kNaN), "Invalid Date"},
        {Value(std::make_shared<Object>()), "[object Object]"},
        {Value(std::make_shared<utils::ByteArray>("\xEF\xBB\xBFh\xC3\xA9", 6)), "h\xC3\xA9"},
        {Value(std::make_shared<utils::ByteArray>()), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ToString(c.v), c.expected);
}

TEST(ValueConversionTest, Truthiness) {
    // Of the strings only the empty one is false, so "0", "false" and a single space are all true.
    // Containers are true even when empty, and so is a date at 0.
    struct Case {
        Value v;
        bool expected;
    } cases[] = {
        {Value(), false},        {Value(nullptr), false}, {Value(false), false}, {Value(0), false},
        {Value(0.0), false},     {Value(-0.0), false},    {Value(kNaN), false},  {Value(""), false},
        {Value(true), true},     {Value(-1), true},       {Value(0.1), true},    {Value("0"), true},
        {Value("false"), true},  {Value(" "), true},      {Value::newArray(), true},
        {Value::newObject(), true}, {Value::date(0), true}, {Value(kInf), true},
    };
    for (const auto& c : cases) EXPECT_EQ(ToBoolean(c.v), c.expected) << c.v.toString();
}

TEST(ValueConversionTest, StrictAndLooseEquality) {
    // Kept in variables so that a row can hold the very same object on both sides; a new one with
    // equal contents is not equal.
    Value obj = Value::newObject();
    Value arr = Value::newArray({5});
    // Undefined and null loosely equal each other but not 0 or false. Booleans compare as numbers,
    // so true equals "1" but not 2. A container against a number or string goes through its text:
    // {5} equals both 5 and "5". Dates are the exception to identity: two separate dates with the
    // same time are equal even strictly.
    struct Case {
        Value a, b;
        bool strict, loose;
    } cases[] = {
        {Value(5), Value("5"), false, true},
        {Value(5), Value(5.0), true, true},
        {Value(), Value(nullptr), false, true},
        {Value(), Value(), true, true},
        {Value(nullptr), Value(0), false, false},
        {Value(), Value(0), false, false},
        {Value(nullptr), Value(false), false, false},
        {Value(kNaN), Value(kNaN), false, false},
        {Value(true), Value(1), false, true},
        {Value(true), Value("1"), false, true},
        {Value(false), Value(""), false, true},
        {Value(false), Value("0"), false, true},
        {Value(true), Value(2), false, false},
        {Value(""), Value(0), false, true},
        {Value(" 12 "), Value(12), false, true},
        {Value("a"), Value("a"), true, true},
        {Value("a"), Value("b"), false, false},
        {Value(0.0), Value(-0.0), true, true},
        {obj, obj, true, true},
        {obj, Value::newObject(), false, false},
        {obj, Value("[object Object]"), false, true},
        {arr, Value(5), false, true},
        {arr, Value("5"), false, true},
        {arr, Value::newArray({5}), false, false},
        {Value::date(10), Value::date(10), true, true},
        {Value::date(10), Value(10), false, true},
        {obj, Value(nullptr), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrictEquals(c.a, c.b), c.strict) << c.a.toString() << " === " << c.b.toString();
        EXPECT_EQ(LooseEquals(c.a, c.b), c.loose) << c.a.toString() << " == " << c.b.toString();
        // Loose equality has to hold in both directions, so each mixed pair is tried from either
        // side.
        EXPECT_EQ(LooseEquals(c.b, c.a), c.loose) << c.b.toString() << " == " << c.a.toString();
    }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Values nested far deeper than any parser allows, built by code: dropping them does not recurse
// through their depth, whichever kind of container nests and whoever holds the last reference.
TEST(ValueLifetimeTest, MillionDeepValuesAreFreedWithoutRecursion) {
    constexpr int kLevels = 1'000'000;
    // Shape 0 nests arrays, shape 1 objects, and shape 2 alternates the two, so that freeing must
    // also pass from one kind of container to the other.
    for (int shape = 0; shape < 3; ++shape) {
        Value root = shape == 1 ? Value::newObject() : Value::newArray();
        Value leaf = root;
        for (int i = 0; i < kLevels; ++i) {
            Value next = (shape == 1 || (shape == 2 && i % 2)) ? Value::newObject() : Value::newArray();
            if (leaf.isArray()) leaf.push(next);
            else leaf.set("next", next);
            leaf = next;
        }
        // leaf still holds the innermost container. Letting it go leaves root as the one holder,
        // so the whole chain falls at once when root is dropped.
        leaf = Value();
        if (shape == 2) {
            // The last holder is a bare container reference, not a Value.
            ArrayRef held = root.array();
            // held keeps the chain alive here, so the release happens at the reset below, outside
            // any Value.
            root = Value();
            held.reset();
        }
    }
    // Joining such an array fails like the runtime's stack instead of overflowing ours.
    Value deep = Value::newArray();
    Value leaf = deep;
    // Built in a loop from the outside in, so making the nesting needs no deep call stack; only
    // joining it would.
    for (int i = 0; i < 100'000; ++i) {
        Value next = Value::newArray({1});
        leaf.push(next);
        leaf = next;
    }
    EXPECT_THROW(deep.toString(), errors::RangeError);
    // An ordinary join right after the failed one still works, so no depth reached there may be
    // left behind.
    EXPECT_EQ(Value::newArray({1, Value::newArray({2, 3})}).toString(), "1,2,3");
}

}  // namespace
}  // namespace platform
