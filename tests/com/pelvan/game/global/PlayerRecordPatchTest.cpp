// The player-record update table: what each delta key writes, in which order the status-bar
// figures come back, and the hero count that follows the hero table.
#include "com/pelvan/game/global/PlayerRecordPatch.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/panel/PanelActivitySpendRank.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/Json.h"
#include "platform/ValueGraph.h"
#include "platform/net/BinaryObject.h"
#include "platform/utils/Trace.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::PlayerRecordPatch;
using platform::Value;
using Figure = PlayerRecordPatch::Figure;

namespace {

class PlayerRecordPatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalData::s_mUserData = Value::newObject(
            {{"coin", 100},
             {"avatars", Value::newObject({{"A_1001_3|1", Value::newObject({{"lv", 1}})}})},
             {"my_equips", Value::newObject()},
             {"equips", Value::newArray({"old"})},
             {"fragment", Value::newObject({{"equips", Value::newObject({{"f1", 1}})}})},
             {"attrs", Value::newObject({{"dust", Value::newArray({0, 0, 0, 0})}})},
             {"records", Value::newObject({{"exploration_times", Value::newObject()}})},
             {"exploration", Value::newObject()}});
        GlobalData::s_recountAvatars();
    }
    void TearDown() override { GlobalData::resetForTests(); }
    static const PlayerRecordPatch& patch() { return PlayerRecordPatch::updateUserData(); }
    const Value& user() { return GlobalData::s_userData(); }
};

TEST_F(PlayerRecordPatchTest, HeroCountFollowsTheTableThroughMergeAndReplace) {
    ASSERT_EQ(GlobalData::s_userData_avatarNum(), 1);
    // One new hero and one already present: the table has two keys, so the count is 2 (not 3).
    patch().apply(Value::newObject({{"new_avatars", Value::newObject({{"A_1001_3|1", Value::newObject({{"lv", 9}})},
                                                                      {"A_2002_2|2", Value::newObject()}})}}));
    EXPECT_EQ(user()["avatars"]["A_1001_3|1"]["lv"].toNumber(), 9) << "replaced, not merged";
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 2);
    // The whole table replaced: the count is recounted.
    patch().apply(Value::newObject({{"new_avatars", Value::newObject({{"A_3003_1|3", Value::newObject()}})},
                                    {"avatars", Value::newObject({{"A_5005_5|9", Value::newObject()}})}}));
    EXPECT_EQ(user()["avatars"].length(), 1u);
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 1);
    // The tutorial's record has its own count.
    GlobalData::s_currentGuide = "A";
    GlobalData::s_gUserData = Value::newObject({{"avatars", Value::newObject()}});
    patch().apply(Value::newObject({{"new_avatars", Value::newObject({{"a", Value::newObject()}, {"b", Value::newObject()}})}}));
    EXPECT_EQ(GlobalData::s_gUserData_avatarNum, 2);
    EXPECT_EQ(GlobalData::s_mUserData_avatarNum, 1);
}

TEST_F(PlayerRecordPatchTest, EachKeyLandsWhereTheTableSays) {
    const Value date = Value::date(1700000000000.0);
    const auto refresh = patch().apply(Value::newObject(
        {{"new_equips", Value::newObject({{"e1", Value::newObject({{"eid", "E_1001_2"}})}})},
         {"equips", Value::newArray({"new"})},
         {"new_fragments", Value::newObject({{"f2", 3}})},
         {"coin", 0},
         {"gold", Value::null()},
         {"vip_lv", 2},
         {"vip_exp", 150},
         {"dust", Value::newArray({0, 5, 0, 2})},
         {"energy", date},
         {"fragment_energy", date},
         {"mode_buy", 4},
         {"stage_mode", Value::newArray({"ap", "all", 1.1, 1})},
         {"unknown", 1}}));
    EXPECT_TRUE(user()["my_equips"].has("e1"));
    EXPECT_EQ(user()["equips"][0].toString(), "new");
    EXPECT_EQ(user()["fragment"]["equips"]["f1"].toNumber(), 1);
    EXPECT_EQ(user()["fragment"]["equips"]["f2"].toNumber(), 3);
    EXPECT_TRUE(user()["coin"].isNumber());
    EXPECT_EQ(user()["coin"].toNumber(), 0) << "0 is present";
    EXPECT_FALSE(user().has("gold")) << "null is skipped";
    EXPECT_EQ(user()["attrs"]["dust"][1].toNumber(), 5);
    EXPECT_TRUE(user()["energy"].identical(date));
    EXPECT_TRUE(user()["attrs"]["fragment_energy"].identical(date));
    EXPECT_EQ(user()["records"]["exploration_times"]["mode_buy"].toNumber(), 4);
    EXPECT_EQ(user()["exploration"]["stage_mode"][0].toString(), "ap") << "the stage's modifier entry, a list";
    EXPECT_FALSE(user().has("unknown"));
    EXPECT_EQ(refresh, (std::vector<Figure>{Figure::Coin, Figure::Vip, Figure::Vip, Figure::Energy,
                                            Figure::FragmentEnergy}));
    EXPECT_EQ(patch().steps().size(), 23u);
}

TEST_F(PlayerRecordPatchTest, MissingContainersAreMadeAndEmptyDeltasChangeNothing) {
    GlobalData::s_mUserData = Value::newObject();
    EXPECT_TRUE(patch().apply(Value::newObject()).empty());
    EXPECT_TRUE(patch().apply(Value::null()).empty());
    EXPECT_EQ(GlobalData::s_mUserData.length(), 0u);
    patch().apply(Value::newObject({{"new_fragments", Value::newObject({{"f", 1}})},
                                    {"box_key", 3},
                                    {"mode_buy", 1}}));
    EXPECT_EQ(user()["fragment"]["equips"]["f"].toNumber(), 1);
    EXPECT_EQ(user()["attrs"]["box_key"].toNumber(), 3);
    EXPECT_EQ(user()["records"]["exploration_times"]["mode_buy"].toNumber(), 1);
    GlobalData::s_mUserData = Value::null();
    EXPECT_TRUE(patch().apply(Value::newObject({{"coin", 1}})).empty()) << "no record, no crash";
}

// The boxes and keys come as a total or as the record every reader takes ({box: {num}, key: {num}});
// either is taken as it comes, a record only whole.
TEST_F(PlayerRecordPatchTest, TheBoxesAndKeysAreTakenAsATotalOrAsTheirWholeRecord) {
    const Value whole = Value::newObject({{"box", Value::newObject({{"num", 2}})},
                                          {"key", Value::newObject({{"num", 1}, {"last_time", 1700000000000.0}})}});
    const Value broken = Value::newObject({{"box", Value::newObject({{"num", "2"}})}});
    const struct {
        const char* label;
        Value delta;
        Value expected;   // undefined: the record keeps what it had
    } kCases[] = {{"a total", Value(4), Value(4)},
                  {"the whole record", whole, whole},
                  {"a record without its keys", broken, Value::undefined()},
                  {"a text", Value("4"), Value::undefined()}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        Value(user()["attrs"]).set("box_key", 7);
        patch().apply(Value::newObject({{"box_key", c.delta}}));
        const Value& after = user()["attrs"]["box_key"];
        if (c.expected.isUndefined()) {
            EXPECT_EQ(after.toNumber(), 7);
        } else {
            EXPECT_EQ(platform::Json::stringify(after), platform::Json::stringify(c.expected));
        }
    }
}

TEST_F(PlayerRecordPatchTest, RosterChangesKeepTheCountEqualToTheTable) {
    GlobalFunction::changeUserDataAvatars("A_2002_2|2", Value::newObject(), true);
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 2);
    GlobalFunction::changeUserDataAvatars("A_2002_2|2", Value::newObject({{"lv", 3}}), false);
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 2);
    GlobalFunction::changeUserDataAvatars("A_2002_2|2");
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 1);
    GlobalFunction::changeUserDataAvatars("A_9999_1|99");   // not in the table
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 1);
    EXPECT_EQ(static_cast<std::size_t>(GlobalData::s_userData_avatarNum()), user()["avatars"].length());
}

}  // namespace

namespace {

TEST_F(PlayerRecordPatchTest, ANewRecordIsCounted) {
    GlobalData::s_userData(Value::newObject({{"avatars", Value::newObject({{"a", 1}, {"b", 2}, {"c", 3}})}}));
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 3);
    GlobalData::s_userData(Value::null());
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 0);
}

}  // namespace

namespace {

// A field of the wrong kind changes nothing (the record keeps its value) and the rest of the
// reply is still written.
TEST_F(PlayerRecordPatchTest, FieldsOfTheWrongKindAreSkipped) {
    com::pelvan::utils::ReplyFields::resetForTests();
    std::vector<std::string> lines;
    auto previous = platform::utils::setTraceHandler([&](std::string_view line) { lines.emplace_back(line); });
    const auto refresh = patch().apply(Value::newObject({{"coin", "999"},
                                                         {"gold", Value::newArray({1})},
                                                         {"new_avatars", Value::newArray({1})},
                                                         {"vip_lv", 3}}));
    platform::utils::setTraceHandler(previous);
    EXPECT_EQ(user()["coin"].toNumber(), 100);
    EXPECT_FALSE(user().has("gold"));
    EXPECT_EQ(user()["avatars"].length(), 1u);
    EXPECT_EQ(user()["vip_lv"].toNumber(), 3);
    EXPECT_EQ(refresh, (std::vector<Figure>{Figure::Vip}));
    EXPECT_EQ(lines.size(), 3u);
}

// A coin or gold total that is no count of coins (negative, huge, a fraction) is not written, and
// the reply is unreadable, so the player is told; a whole total within the record's range is.
TEST_F(PlayerRecordPatchTest, ATotalThatIsNoCountLeavesTheRecordAndMakesTheReplyUnreadable) {
    using com::pelvan::utils::ReplyFields;
    for (const double bad : {1e15, -5.0, 2.5, 2147483648.0}) {
        SetUp();
        ReplyFields::resetForTests();
        {
            ReplyFields::Scope scope;
            const auto refresh = patch().apply(Value::newObject({{"coin", bad}, {"gold", bad}, {"vip_lv", 3}}));
            EXPECT_TRUE(ReplyFields::unreadableSoFar()) << bad;
            EXPECT_EQ(refresh, (std::vector<Figure>{Figure::Vip})) << bad;
        }
        EXPECT_EQ(user()["coin"].toNumber(), 100) << bad;
        EXPECT_FALSE(user().has("gold")) << bad;
        EXPECT_EQ(user()["vip_lv"].toNumber(), 3) << bad;
    }
    // The dust by kind: a list of counts, each whole and from 0 up.
    for (const char* bad : {"[10, 1e15, 0, 5]", "[10, -1, 0, 5]", "[10, \"3\", 0, 5]"}) {
        SetUp();
        ReplyFields::resetForTests();
        {
            ReplyFields::Scope scope;
            patch().apply(Value::newObject({{"dust", platform::Json::parse(bad)}}));
            EXPECT_TRUE(ReplyFields::unreadableSoFar()) << bad;
        }
        EXPECT_EQ(platform::Json::stringify(user()["attrs"]["dust"]), "[0,0,0,0]") << bad;
    }
    SetUp();
    ReplyFields::resetForTests();
    ReplyFields::Scope scope;
    patch().apply(Value::newObject({{"coin", 0}, {"gold", 2147483647.0}, {"dust", Value::newArray({10, 0, 3, 5})}}));
    EXPECT_FALSE(ReplyFields::unreadableSoFar());
    EXPECT_EQ(user()["coin"].toNumber(), 0);
    EXPECT_EQ(user()["gold"].toNumber(), 2147483647.0);
    EXPECT_EQ(platform::Json::stringify(user()["attrs"]["dust"]), "[10,0,3,5]");
}

}  // namespace

namespace {

Value decoded(std::string_view json) {
    return platform::net::decodeValue(platform::net::encodeValue(platform::Json::parse(json)));
}

// The record of a whole session: taken from the login reply, patched from later replies (a table
// replaced, entries merged, a list written by a page of its own), and then written into by the
// screens, which give the record's own texts and lists to what came from the replies (the boss
// page writes a team member's id into its hero). Dropping the record frees every reply.
TEST_F(PlayerRecordPatchTest, TheRecordAndTheRepliesItWasPatchedFromAreFreedWithIt) {
    using platform::ValueGraph;
    GlobalData::resetForTests();
    const std::size_t before = ValueGraph::liveCount();
    GlobalData::s_userData(decoded(R"({"uid": "10001", "team": [["A_3001_4|3", "A_1001_3|1"]],
        "avatars": {"A_1001_3|1": {"lv": 1}}, "attrs": {}, "fragment": {"equips": {}}})"));
    patch().apply(decoded(R"({"avatars": {"A_3001_4|3": {"lv": 60}}, "coin": 5})"));
    patch().apply(decoded(R"({"new_avatars": {"A_1001_3|1": {"lv": 2}}, "new_fragments": {"E_1101_3": [1, 1]}})"));
    com::pelvan::game::ui::panel::PanelActivitySpendRank::applyConsumeRanks(
        decoded(R"({"fixed_gift": [1000], "my_coin_num": 6200, "rank_list": []})"));
    com::pelvan::game::ui::panel::PanelActivitySpendRank::resetForTests();   // the page keeps the rows
    EXPECT_EQ(ValueGraph::liveCount(), before) << "the record keeps no reply";

    const Value& record = user();
    for (std::size_t i = 0; i < 2; ++i) {
        const Value& id = record["team"][0][i];
        Value hero = record["avatars"][id.asString()];
        hero.set("id", id);
    }
    Value spend = record["attrs"]["spend_rank"];
    spend.set("team", record["team"]);
    EXPECT_EQ(record["avatars"]["A_3001_4|3"]["lv"].toNumber(), 60);
    EXPECT_EQ(record["avatars"]["A_1001_3|1"]["id"].asString(), "A_1001_3|1");
    EXPECT_EQ(platform::Json::stringify(record["fragment"]["equips"]), R"({"E_1101_3":[1,1]})");
    EXPECT_EQ(platform::Json::stringify(spend["fixed_gift"]), "[1000]");
    EXPECT_EQ(record["coin"].toNumber(), 5);
    spend = Value();

    GlobalData::s_userData(Value::null());
    EXPECT_EQ(ValueGraph::liveCount(), before);
}

}  // namespace
