// A decoded value is freed when its last holder drops it, whatever its shape: members that refer
// back to their containers, chains of containers through references far deeper than the nesting
// limit, or a part kept after the whole is dropped. Run under the asan preset, LeakSanitizer checks
// that nothing is left over; the byte arrays inside show it in every build.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/ValueGraph.h"
#include "platform/errors/RangeError.h"
#include "platform/net/BinaryObject.h"
#include "platform/net/RemoteCallPacket.h"
#include "platform/utils/ByteArray.h"

using platform::Value;
using platform::net::DecodeError;
using platform::net::DecodeLimits;
using platform::net::decodeValue;
using platform::net::encodeValue;

namespace {

void u29(std::vector<std::uint8_t>& out, std::uint32_t v) {
    if (v < 0x80) {
        out.push_back(std::uint8_t(v));
    } else if (v < 0x4000) {
        out.push_back(std::uint8_t(0x80 | (v >> 7)));
        out.push_back(std::uint8_t(v & 0x7F));
    } else if (v < 0x200000) {
        out.push_back(std::uint8_t(0x80 | (v >> 14)));
        out.push_back(std::uint8_t(0x80 | ((v >> 7) & 0x7F)));
        out.push_back(std::uint8_t(v & 0x7F));
    } else {
        out.push_back(std::uint8_t(0x80 | (v >> 22)));
        out.push_back(std::uint8_t(0x80 | ((v >> 15) & 0x7F)));
        out.push_back(std::uint8_t(0x80 | ((v >> 8) & 0x7F)));
        out.push_back(std::uint8_t(v & 0xFF));
    }
}

void text(std::vector<std::uint8_t>& out, const std::string& s) {
    u29(out, std::uint32_t(s.size() << 1 | 1));
    out.insert(out.end(), s.begin(), s.end());
}

// {bytes: <1 2 3>, self: <the object>, list: [<the object>]}
std::vector<std::uint8_t> selfReferencingReply() {
    std::vector<std::uint8_t> out{0x0A, 0x0B, 0x01};   // anonymous dynamic object
    text(out, "bytes");
    out.insert(out.end(), {0x0C, 0x07, 1, 2, 3});
    text(out, "self");
    out.insert(out.end(), {0x0A, 0x00});                 // object reference 0: itself
    text(out, "list");
    out.insert(out.end(), {0x09, 0x03, 0x01, 0x0A, 0x00});
    out.push_back(0x01);                                 // end of the dynamic members
    return out;
}

// An array of `chains` chains of `depth` nested one-element arrays; the innermost element of
// each chain refers to the head of the chain before it, so the value reaches chains * depth
// levels through references while no chain passes the decoder's nesting limit.
std::vector<std::uint8_t> chainedReply(std::uint32_t chains, std::uint32_t depth) {
    std::vector<std::uint8_t> out{0x09};
    u29(out, chains << 1 | 1);
    out.push_back(0x01);
    for (std::uint32_t k = 0; k < chains; ++k) {
        for (std::uint32_t d = 0; d < depth; ++d) out.insert(out.end(), {0x09, 0x03, 0x01});
        if (k == 0) {
            out.push_back(0x01);
        } else {
            out.push_back(0x09);
            u29(out, (1 + (k - 1) * depth) << 1);   // reference to the previous chain's head
        }
    }
    return out;
}

TEST(DecodedValueLifetime, ReplyPatchedWithItsOwnPartsIsFreedWhenDropped) {
    const auto input = selfReferencingReply();
    std::weak_ptr<platform::utils::ByteArray> watch;
    {
        Value reply = decodeValue(input);
        watch = reply["bytes"].bytes();
        Value part = reply["self"];            // an owning copy of the reply itself
        reply.set("again", part);              // written back into the reply
        reply.set("list", Value::newArray());
        reply["list"].isArray();
        Value copy = reply;
        copy.setAt(0, reply["bytes"]);
        ASSERT_TRUE(reply["again"].identical(reply));
    }
    EXPECT_TRUE(watch.expired());
}

TEST(DecodedValueLifetime, SelfReferencingReplyIsFreedWhenDropped) {
    const auto input = selfReferencingReply();
    std::weak_ptr<platform::utils::ByteArray> watch;
    {
        Value reply = decodeValue(input);
        ASSERT_TRUE(reply["self"].identical(reply));
        watch = reply["bytes"].bytes();
        ASSERT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());

    // A part kept alone keeps the whole reply, and dropping it frees everything.
    Value list;
    {
        Value reply = decodeValue(input);
        list = reply["list"];
        watch = reply["bytes"].bytes();
    }
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(list[0]["self"]["bytes"].bytes()->length(), 3u);
    list = Value();
    EXPECT_TRUE(watch.expired());

    // The same reply inside a remote-call packet, as the server link receives it.
    Value cyclic = decodeValue(input);
    const auto packet = platform::net::RemoteCallPacket::call("m", 1, {cyclic}).encode();
    cyclic = Value();
    {
        auto decoded = platform::net::RemoteCallPacket::decode(packet);
        watch = decoded.messages.at(0).value[0]["bytes"].bytes();
        ASSERT_FALSE(watch.expired());
        EXPECT_TRUE(decoded.messages.at(0).value[0]["list"][0]["self"]["list"].isArray());
    }
    EXPECT_TRUE(watch.expired());
}

TEST(DecodedValueLifetime, ChainsThroughReferencesDeeperThanTheLimitAreDroppedWithoutRecursion) {
    const auto input = chainedReply(600, 250);
    Value reply = decodeValue(input);
    ASSERT_EQ(reply.length(), 600u);

    // Every walker of values stops within its bound instead of following 150,000 levels.
    EXPECT_THROW(platform::Json::stringify(reply), platform::JsonError);
    EXPECT_THROW(reply.toString(), platform::errors::RangeError);
    EXPECT_TRUE(platform::LooseEquals(reply, reply));
    EXPECT_EQ(encodeValue(reply), input);   // the writer meets each chain head again as a reference

    // The last chain alone holds the reply; dropping it frees all of it.
    Value last = reply[599];
    reply = Value();
    EXPECT_TRUE(last[0].isArray());
    last = Value();

    // Dropping it whole, and dropping a decoded copy of it, does not recurse either.
    Value again = decodeValue(input);
    platform::net::releaseGraph(again);
    again = decodeValue(input);
}

// A decoded value built from JSON text, as a reply would arrive.
Value decoded(std::string_view json) { return decodeValue(encodeValue(platform::Json::parse(json))); }

// A record kept for the session and patched from the replies. Parts of two graphs written into
// each other would hold both graphs for good, and so would a plain table inside a graph that is
// given a part of that graph: a record that keeps copies out of the graphs holds none of them.
TEST(DecodedValueLifetime, ARecordThatKeepsCopiesOutOfTheRepliesHoldsNoGraph) {
    using platform::ValueGraph;
    const std::size_t before = ValueGraph::liveCount();
    {
        Value record = ValueGraph::copyOut(decoded(R"({"team": [["A_3001_4|3"]], "avatars": {}, "attrs": {}})"));
        EXPECT_EQ(ValueGraph::liveCount(), before) << "the login reply is gone";
        Value reply = decoded(R"({"avatars": {"A_3001_4|3": {"lv": 60}}})");
        record.set("avatars", ValueGraph::copyOut(reply["avatars"]));
        Value hero = record["avatars"]["A_3001_4|3"];
        hero.set("id", record["team"][0][0]);   // the record's text into what came from the reply
        Value table = Value::newObject();
        Value attrs = record["attrs"];
        attrs.set("spend_rank", table);
        table.set("team", record["team"]);      // the record's list into a table the record holds
        EXPECT_EQ(ValueGraph::liveCount(), before + 1) << "only the reply is a graph";
        reply = Value();
        EXPECT_EQ(ValueGraph::liveCount(), before);
        EXPECT_EQ(record["avatars"]["A_3001_4|3"]["lv"].toNumber(), 60);
        EXPECT_EQ(record["avatars"]["A_3001_4|3"]["id"].asString(), "A_3001_4|3");
    }
    EXPECT_EQ(ValueGraph::liveCount(), before);
}

// A copy out of a graph is the same value: typed objects keep their class and sealed members,
// arrays their named part, long member names and texts their characters, a part reached twice is
// one part of the copy; a part that contains itself is cut (plain values cannot hold a cycle), and
// depth far past the nesting limit costs no recursion. Everything stays readable after the graph
// is gone, and nothing of it is shared with the graph.
TEST(DecodedValueLifetime, ACopyOutOfAGraphIsTheSameValueWithoutIt) {
    using platform::ValueGraph;
    const std::size_t before = ValueGraph::liveCount();
    const std::string longName = "a member name longer than fifteen bytes";
    const std::string longText(100, 'x');
    Value copy;
    {
        Value shared = Value::newObject({{longName, longText}});
        Value list = Value::newArray({1, shared, shared});
        list.set("named", "yes");
        platform::ObjectRef hero = platform::makeObject();
        hero->className = "Hero";
        hero->set("hp", 7);
        hero->set("shared", shared);
        hero->sealedCount = 2;
        Value typed(hero);
        Value source = Value::newObject({{"list", list}, {"typed", typed}, {"at", Value::date(1000)}});
        Value reply = decodeValue(encodeValue(source));
        ASSERT_EQ(ValueGraph::liveCount(), before + 1);
        copy = ValueGraph::copyOut(reply);
        ASSERT_TRUE(ValueGraph::boxOf(copy)->graph == nullptr);
        EXPECT_FALSE(copy.identical(reply));
    }
    EXPECT_EQ(ValueGraph::liveCount(), before) << "the copy holds nothing of the graph";
    EXPECT_EQ(copy["list"][1][longName].asString(), longText);
    EXPECT_TRUE(copy["list"][1].identical(copy["list"][2]));
    EXPECT_TRUE(copy["list"][1].identical(copy["typed"]["shared"]));
    EXPECT_EQ(copy["list"]["named"].asString(), "yes");
    EXPECT_EQ(copy["list"].length(), 3u);
    EXPECT_EQ(copy["typed"]["hp"].toNumber(), 7);
    EXPECT_EQ(copy["typed"].object()->className, "Hero");
    EXPECT_EQ(copy["typed"].object()->sealedCount, 2u);
    EXPECT_EQ(copy["at"].dateMs(), 1000);

    // A reply whose members refer back to it.
    {
        Value reply = decodeValue(selfReferencingReply());
        Value out = ValueGraph::copyOut(reply);
        EXPECT_TRUE(out["self"].isNull()) << "the cycle is cut";
        EXPECT_TRUE(out["list"][0].isNull());
        EXPECT_EQ(out["bytes"].bytes(), reply["bytes"].bytes()) << "byte arrays are shared";
        EXPECT_EQ(out.length(), 3u);
    }
    EXPECT_EQ(ValueGraph::liveCount(), before);

    // 150,000 levels through references: copied and dropped without recursion.
    Value deep = ValueGraph::copyOut(decodeValue(chainedReply(600, 250)));
    EXPECT_EQ(ValueGraph::liveCount(), before);
    EXPECT_TRUE(deep[599][0].isArray());
    deep = Value();

    // Values outside any graph come back as they are.
    Value plain = Value::newObject({{"a", 1}});
    EXPECT_EQ(ValueGraph::copyOut(Value(5)).toNumber(), 5);
    EXPECT_EQ(ValueGraph::copyOut(Value("text")).asString(), "text");
    EXPECT_TRUE(ValueGraph::copyOut(plain).identical(plain));
}

TEST(DecodedValueLifetime, NamesCopiedFromAReusedClassDescriptionAreCharged) {
    // A 1,000-byte class name with a 100-byte member name, then 99 objects that reuse that class
    // description by reference: 1.4 kB of input that copies 110 kB of names.
    std::vector<std::uint8_t> input{0x09};
    u29(input, 100 << 1 | 1);
    input.push_back(0x01);
    input.push_back(0x0A);
    u29(input, 1 << 4 | 3);   // one sealed member, not dynamic
    text(input, std::string(1000, 'C'));
    text(input, std::string(100, 'm'));
    input.push_back(0x01);
    for (int i = 1; i < 100; ++i) input.insert(input.end(), {0x0A, 0x01, 0x01});
    ASSERT_LT(input.size(), 1500u);

    Value fine = decodeValue(input);
    EXPECT_EQ(fine[99].object()->className.size(), 1000u);
    DecodeLimits limits;
    limits.maxStringBytes = 50'000;
    EXPECT_THROW(decodeValue(input, limits), DecodeError);
    limits.maxStringBytes = 110'000;
    EXPECT_NO_THROW(decodeValue(input, limits));
}

TEST(DecodedValueLifetime, ExternalizableClassNameIsCutAndEscapedInTheError) {
    const std::string name = "evil\n\x1b[2J" + std::string(1000, 'A');
    std::vector<std::uint8_t> input{0x0A, 0x07};
    text(input, name);
    try {
        decodeValue(input);
        FAIL() << "decoded";
    } catch (const DecodeError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("externalizable class 'evil\\x0a\\x1b[2J" + std::string(55, 'A') + "...'"),
                  std::string::npos)
            << what;
        EXPECT_LT(what.size(), 160u) << what;
        for (char c : what) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << what;
    }
}

}  // namespace

// A decoded reply's lists live in its graph's blocks; a copy of one is the copier's own (of scalars
// only, it holds nothing of the reply), and a decoded list grown past its size after the decode stays
// readable while the reply is held and is freed with it.
TEST(DecodedValueLifetime, ListsCopiedOutOfAReplyOutliveItAndItsListsGrow) {
    const auto input = encodeValue(
        Value::newObject({{"list", Value::newArray({1, 2.5})}, {"table", Value::newObject({{"a", 3}})}}));
    std::weak_ptr<platform::utils::ByteArray> watch;
    platform::ValueList items;
    platform::MemberList members;
    {
        Value reply = decodeValue(input);
        ASSERT_EQ(reply["list"].length(), 2u);
        items = reply["list"].array()->items;
        members = reply["table"].object()->members();
        const platform::ValueList copied = reply["list"].array()->items;
        EXPECT_EQ(copied.get_allocator().graph(), nullptr);
        auto bytes = std::make_shared<platform::utils::ByteArray>();
        watch = bytes;
        Value list = reply["list"], table = reply["table"];
        for (int i = 0; i < 1000; ++i) list.push(i == 500 ? Value(bytes) : Value(i));
        for (int i = 0; i < 100; ++i) table.set("member number " + std::to_string(i), Value(i));
        EXPECT_EQ(reply["list"][1].asDouble(), 2.5);
        EXPECT_EQ(reply["list"][1001].asInt(), 999);
        EXPECT_TRUE(reply["list"][502].isBytes());
        EXPECT_EQ(reply["table"]["member number 99"].asInt(), 99);
        EXPECT_EQ(reply["table"]["a"].asInt(), 3);
    }
    EXPECT_TRUE(watch.expired());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].asDouble(), 2.5);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].first.view(), "a");
    EXPECT_EQ(members[0].second.asInt(), 3);
}

// Member names are held by the string table, which grows while the members' values are read (a
// name read from the table's old storage shows under the asan preset, if not as a wrong name).
TEST(DecodedValueLifetime, NamesStayWholeWhileTheirValuesAddToTheStringTable) {
    Value rows = Value::newArray();
    for (int r = 0; r < 3; ++r) {
        Value row = Value::newObject();
        for (int i = 0; i < 70; ++i)
            row.set("a member name of some length " + std::to_string(i), "value " + std::to_string(r * 100 + i));
        rows.push(row);
    }
    const Value decoded = decodeValue(encodeValue(rows));
    for (int r = 0; r < 3; ++r) {
        const auto& members = decoded[std::size_t(r)].object()->members();
        ASSERT_EQ(members.size(), 70u);
        for (int i = 0; i < 70; ++i) {
            EXPECT_EQ(members[std::size_t(i)].first.view(), "a member name of some length " + std::to_string(i));
            EXPECT_EQ(members[std::size_t(i)].second.asString(), "value " + std::to_string(r * 100 + i));
        }
    }
}

// A graph drops the containers that hold only its own parts without visiting them; whatever the
// program writes into a decoded container, on every path it can write by, is still freed with it.
TEST(DecodedValueLifetime, WhatTheProgramWritesIntoADecodedContainerIsFreedWithIt) {
    Value table = Value::newObject();
    for (int i = 0; i < 20; ++i) table.set("m" + std::to_string(i), i);   // large enough for an index
    const auto input = encodeValue(Value::newObject(
        {{"list", Value::newArray({1, 2})}, {"small", Value::newObject({{"a", 1}})}, {"table", table}}));
    using Write = void (*)(Value& reply, const Value& owned);
    const std::pair<const char*, Write> cases[] = {
        {"set through the value", [](Value& r, const Value& o) { Value(r["small"]).set("b", o); }},
        {"set on the object", [](Value& r, const Value& o) { r["small"].object()->set("b", o); }},
        {"set under a long name",
         [](Value& r, const Value& o) { r["small"].object()->set(platform::Key("a name too long to hold in place"), o); }},
        {"replace a member", [](Value& r, const Value& o) { r["small"].object()->replace("a", o); }},
        {"write through find", [](Value& r, const Value& o) { *r["small"].object()->find("a") = o; }},
        {"write through find in an indexed table",
         [](Value& r, const Value& o) {
             ASSERT_EQ(r["table"]["m7"].asInt(), 7);
             *r["table"].object()->find("m3") = o;
         }},
        {"an item in place", [](Value& r, const Value& o) { r["list"].array()->items[0] = o; }},
        {"an item pushed", [](Value& r, const Value& o) { r["list"].array()->items.push_back(o); }},
        {"setAt", [](Value& r, const Value& o) { Value(r["list"]).setAt(1, o); }},
        {"a named member of an array", [](Value& r, const Value& o) { Value(r["list"]).set("named", o); }},
    };
    for (const auto& [name, write] : cases) {
        SCOPED_TRACE(name);
        std::weak_ptr<platform::utils::ByteArray> watch;
        {
            Value reply = decodeValue(input);
            auto bytes = std::make_shared<platform::utils::ByteArray>();
            watch = bytes;
            write(reply, Value(std::move(bytes)));
            ASSERT_FALSE(watch.expired());
        }
        EXPECT_TRUE(watch.expired());
    }
}

// {a: <bytes>, a: 1, b: <the same bytes, by reference>}: the byte array the repeated name displaced
// is still the reader's while it reads, so the reference gives it whole, and it goes with the reply.
TEST(DecodedValueLifetime, AByteArrayDisplacedByARepeatedNameCanStillBeReferredTo) {
    std::vector<std::uint8_t> input{0x0A, 0x0B, 0x01};
    text(input, "a");
    input.insert(input.end(), {0x0C, 0x05, 7, 8});
    input.insert(input.end(), {0x00, 0x04, 0x01});   // the name again, by reference: a = 1
    text(input, "b");
    input.insert(input.end(), {0x0C, 0x02});   // the object table's second entry: the byte array
    input.push_back(0x01);
    std::weak_ptr<platform::utils::ByteArray> watch;
    {
        const Value reply = decodeValue(input);
        ASSERT_EQ(reply.length(), 2u);
        EXPECT_EQ(reply["a"].asInt(), 1);
        ASSERT_TRUE(reply["b"].isBytes());
        watch = reply["b"].bytes();
        EXPECT_EQ(reply["b"].bytes()->bytes(), (std::vector<std::uint8_t>{7, 8}));
        EXPECT_EQ(watch.use_count(), 1);   // the reply's alone: the reader let it go
    }
    EXPECT_TRUE(watch.expired());
}

// {a: 1, a: <bytes>}: a byte array the decoder stores over a repeated name is freed with the reply.
TEST(DecodedValueLifetime, AByteArrayReadOverARepeatedNameIsFreedWithTheReply) {
    std::vector<std::uint8_t> input{0x0A, 0x0B, 0x01};
    text(input, "a");
    input.insert(input.end(), {0x04, 0x01});
    input.insert(input.end(), {0x00});   // the name again, by reference
    input.insert(input.end(), {0x0C, 0x05, 7, 8});
    input.push_back(0x01);
    std::weak_ptr<platform::utils::ByteArray> watch;
    {
        const Value reply = decodeValue(input);
        ASSERT_EQ(reply.length(), 1u);
        ASSERT_TRUE(reply["a"].isBytes());
        watch = reply["a"].bytes();
    }
    EXPECT_TRUE(watch.expired());
}
