// The tutorial's canned records: what the device answers during the forced tutorial, the
// opponent chosen by the first hero, and the tutorial record built for each guide of "A".
#include "com/pelvan/game/module/guide/GuideFixture.h"

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/module/guide/GuideCall.h"
#include "com/pelvan/game/module/guide/GuideInit.h"

namespace {

using testing_guide::GuideTest;
using platform::Json;
using platform::Value;
using com::pelvan::game::module::guide::GuideData;
using com::pelvan::game::module::guide::GuideCall;

constexpr const char* kBattleGuide = R"({
  "battle001": {"M_000": {"name": "GlobalLanguageStr.getLanguageStr|41001", "combat": 1}},
  "combat001": {"M_000_1": {"name": "x", "team2": [["A_9001_1", 5, 1, 0, 0.3, 0]]}},
  "avatar001": {"aid": "A_1001_3|0", "lv": 1, "exp": 0, "slv": 1},
  "avatar002": {"aid": "A_2001_3|1", "lv": 1, "exp": 0, "slv": 1},
  "user001": {"name": "", "lv": 1, "exp": 0, "gold": 100, "coin": 10, "avatars": {}, "team": [[null, null, null, null, null]],
              "records": {"guide": {"A": 0}}},
  "re0004": {"friends": []},
  "re0013": {"online": []},
  "re0018": {"lv": 3, "exp": 40, "gold": 800, "coin": 50,
             "get_avatars": {"A_1001_3|0": {"lv": 20}}},
  "re0018_1": {"lv": 15, "exp": 0},
  "re0018_2": {"lv": 15, "exp": 1},
  "re0027": {"task": {}}
})";

class GuideDataTest : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        GlobalData::s_mConfig_guide_new = Json::parse(kBattleGuide);
        GuideData::MONSTER_PHYSICAL = "A_8001_1";
        GuideData::MONSTER_MAGIC = "A_8002_1";
    }
    void TearDown() override {
        com::pelvan::game::command::avatar::AvatarManager::clear();
        GuideTest::TearDown();
    }
    // The avatar table with one template of the damage type.
    // With `lowerStar`, also the template one star lower (A_1001_2) that the tutorial's first
    // fight shows the hero at.
    static void templates(int damageType, bool lowerStar = false) {
        com::pelvan::game::command::avatar::AvatarManager::clear();
        const std::string tl = std::to_string(damageType) + R"(, 3, 40, 1, 300, 500, []], "pl": [420, 42, 60, 6, 30, 3, 20, 2, 120, 300, "S_1000_1", "S_1001_1", "E_001"]})";
        GlobalData::s_mConfig_avatar = Json::parse(
            std::string(R"({"A_1001_3": {"id": "A_1001_3", "name": "k", "res": "A_1001", "tl": [1, 1, )") + tl +
            (lowerStar ? std::string(R"(, "A_1001_2": {"id": "A_1001_2", "name": "k", "res": "A_1001", "tl": [1, 1, )") + tl : "") +
            "}");
    }
};

TEST_F(GuideDataTest, OnlyTheTablesCommandsAreAnsweredAndOnlyWithTheirRecord) {
    GlobalData::s_currentGuide = "A";
    const struct {
        const char* method;
        bool answered;
    } cases[] = {
        {"user.get_friends", true},  {"user.online_user", true},   {"user.pk_combat", true},
        {"user.task_done", true},    {"user.task_info", true},     {"user.wager_avatar", true},
        {"user.swallow_avatar", false /* no re0015 */},            {"user.star_up", false /* no re0016 */},
        {"user.appstore_pay", false}, {"user.get_msg", false},     {"user.do_guide", false},
        {"user.fix_team", true},     {"user.equip_dress", true},
    };
    for (const auto& c : cases) EXPECT_EQ(!GuideData::getReData(c.method).isNullish(), c.answered) << c.method;
    // The team fix is the tutorial's only while "A" runs.
    GlobalData::s_currentGuide = "B";
    EXPECT_TRUE(GuideData::getReData("user.fix_team").isNullish());
    // Without a configuration nothing is answered.
    GlobalData::s_mConfig_guide_new = Value::null();
    GuideData::clear();
    EXPECT_TRUE(GuideData::getReData("user.get_friends").isNullish());
    EXPECT_TRUE(GuideData::getReData("user.wager_avatar").isNullish());
}

TEST_F(GuideDataTest, RepliesAreFreshCopiesWithTheirAdditions) {
    const Value a = GuideData::getReData("user.wager_avatar");
    const Value b = GuideData::getReData("user.wager_avatar");
    EXPECT_FALSE(a.identical(b));
    EXPECT_EQ(Json::stringify(a), Json::stringify(b));
    EXPECT_EQ(a["new_avatars"]["A_2001_3|1"]["lv"].toNumber(), 5);

    // The fight reply holds the two opponents under the opponent's id.
    templates(1);
    const Value fight = GuideData::getReData("user.pk_combat");
    EXPECT_EQ(fight["get_avatars"]["A_8001_1|4"]["exp"].toNumber(), 0);
    EXPECT_EQ(fight["get_avatars"]["A_8001_1|5"]["exp"].toNumber(), 1);
    Value changed = fight;
    changed.set("lv", 99);
    EXPECT_EQ(GuideData::getReData("user.pk_combat")["lv"].toNumber(), 3) << "handlers may change their copy";

    // Texts by id are formatted.
    EXPECT_TRUE(GuideData::battle001()["M_000"]["name"].isString());
    EXPECT_NE(GuideData::battle001()["M_000"]["name"].toString(), "GlobalLanguageStr.getLanguageStr|41001");
}

TEST_F(GuideDataTest, TheOpponentFollowsTheFirstHerosDamageType) {
    templates(1);
    EXPECT_EQ(GuideData::monsterId(), "A_8001_1") << "avatar001 when the player has no hero";
    templates(2);
    EXPECT_EQ(GuideData::monsterId(), "A_8002_1");
    GlobalData::s_mUserData = Json::parse(R"({"avatars": {"A_7777_1|0": {"lv": 1}}})");
    EXPECT_EQ(GuideData::monsterId(), "A_8002_1") << "an unknown template fights the magic opponent";
    GlobalData::s_mConfig_guide_new = Value::null();
    GlobalData::s_mUserData = Value::null();
    GuideData::clear();
    EXPECT_EQ(GuideData::monsterId(), "");
}

TEST_F(GuideDataTest, TheFirstBattleGetsItsTwoOpponentsOnce) {
    templates(1);
    const Value team = GuideData::combat001()["M_000_1"]["team2"];
    ASSERT_EQ(team.length(), 3u);
    EXPECT_EQ(team[0][4].toNumber(), 0.22);
    EXPECT_EQ(team[1][4].toNumber(), 0.25);
    EXPECT_EQ(team[0][0].toString(), "A_8001_1");
    EXPECT_EQ(team[0][8].toString(), "A_8001_1");
    EXPECT_EQ(GuideData::combat001()["M_000_1"]["team2"].length(), 3u) << "not added again";
}

// A magic first hero fights the magic opponent whenever the controller was made: at a first start
// it is made during the intro, before the hero is picked (the default hero, a physical one, would
// choose the other), and after a restart it is made with the hero already picked.
TEST_F(GuideDataTest, TheTutorialsFightIsAgainstThePickedHerosOpponentAtAFirstStartAndAfterARestart) {
    // The default first hero is physical; the hero picked is magic.
    com::pelvan::game::command::avatar::AvatarManager::clear();
    GlobalData::s_mConfig_avatar = Json::parse(R"({
      "A_1001_3": {"id": "A_1001_3", "name": "k", "res": "A_1001", "tl": [1, 1, 1, 3, 40, 1, 300, 500, []],
                   "pl": [420, 42, 60, 6, 30, 3, 20, 2, 120, 300, "S_1000_1", "S_1001_1", "E_001"]},
      "A_1401_4": {"id": "A_1401_4", "name": "m", "res": "A_3001", "tl": [1, 1, 2, 3, 40, 1, 300, 500, []],
                   "pl": [420, 42, 60, 6, 30, 3, 20, 2, 120, 300, "S_1000_1", "S_1001_1", "E_001"]}})");
    const auto opponents = [] {
        const Value team = GlobalData::s_gConfig_combat_main["M_000_1"]["team2"];
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < team.length(); ++i) ids.push_back(team[i][std::size_t{0}].toString());
        return ids;
    };
    const std::vector<std::string> magic{"A_8002_1", "A_8002_1", "A_9001_1"};
    const char* picked = R"({"name": "Ann", "avatars": {"A_1401_4|0": {"lv": 1}}, "records": {"guide": {"A": 2}}})";

    // A first start: the controller is made in the intro, the hero is picked, the tutorial begins.
    GlobalData::s_mUserData = Json::parse(R"({"name": "Ann", "avatars": {}, "records": {"guide": {"A": 2}}})");
    master();
    EXPECT_EQ(opponents()[0], "A_8001_1") << "made before the pick";
    GlobalData::s_mUserData = Json::parse(picked);
    master().checkGuide("A");
    EXPECT_EQ(opponents(), magic);

    // A restart: the controller is made anew with the hero picked.
    restart();
    GuideData::MONSTER_PHYSICAL = "A_8001_1";
    GuideData::MONSTER_MAGIC = "A_8002_1";
    GlobalData::s_mUserData = Json::parse(picked);
    master();
    EXPECT_EQ(opponents(), magic);
    master().checkGuide("A");
    EXPECT_EQ(opponents(), magic);
}

TEST_F(GuideDataTest, TheTutorialRecordOfGuidesThreeAndSix) {
    GlobalData::s_mUserData = Json::parse(R"({"name": "Ann", "uid": "7", "zone": "1",
        "avatars": {"A_1001_3|0": {"lv": 30, "exp": 9, "slv": 4}, "A_2001_3|1": {"lv": 30, "exp": 9, "slv": 4}}})");
    templates(1, true);
    master().startGuide("A", 3);
    const Value& g3 = GlobalData::s_gUserData;
    EXPECT_EQ(g3["name"].toString(), "Ann");
    // Guide 3 leads to the first fight: its totals are those before it (the tutorial record's own).
    EXPECT_EQ(g3["lv"].toNumber(), 1);
    EXPECT_EQ(g3["gold"].toNumber(), 100);
    EXPECT_EQ(g3["coin"].toNumber(), 10);
    EXPECT_TRUE(g3["avatars"].has("A_1001_3|0")) << "the fight's heroes";
    const Value& lower = g3["avatars"]["A_1001_2|0"];
    EXPECT_EQ(lower["lv"].toNumber(), 22);
    EXPECT_EQ(lower["exp"].toNumber(), 2225);
    EXPECT_EQ(lower["aid"].toString(), "A_1001_3|0");
    EXPECT_EQ(g3["team"][0][0].toString(), "A_1001_2|0");
    EXPECT_TRUE(GlobalData::s_userData().identical(g3));
    EXPECT_EQ(GlobalData::s_gUserData_avatarNum, 4) << "the fight's hero, its two opponents and the first hero";

    master().startGuide("A", 6);
    const Value& g6 = GlobalData::s_gUserData;
    // From guide 4 on, the totals the first fight brought.
    EXPECT_EQ(g6["lv"].toNumber(), 3);
    EXPECT_EQ(g6["gold"].toNumber(), 800);
    EXPECT_EQ(g6["coin"].toNumber(), 50);
    EXPECT_EQ(g6["avatars"]["A_1001_3|0"]["lv"].toNumber(), 1);
    EXPECT_EQ(g6["avatars"]["A_2001_3|1"]["lv"].toNumber(), 5);
    EXPECT_EQ(g6["team"][0][0].toString(), "A_1001_3|0");
    EXPECT_EQ(g6["team"][0][1].toString(), "A_2001_3|1");
    EXPECT_FALSE(g6["avatars"].has("A_1001_2|0"));

    // Another group plays on the real record.
    master().startGuide("C", 1);
    EXPECT_TRUE(GlobalData::s_gUserData.identical(GlobalData::s_mUserData));
}

// A first hero whose lower star the hero table lacks leads at its own star: a key without a
// template would stand as an empty hero that cannot fight.
TEST_F(GuideDataTest, AFirstHeroWithoutItsLowerStarLeadsAtItsOwn) {
    templates(1);   // A_1001_3 only
    GlobalData::s_mUserData = Json::parse(R"({"name": "Ann", "avatars": {"A_1001_3|0": {"aid": "A_1001_3|0", "lv": 30}}})");
    for (const int guide : {2, 3}) {
        SCOPED_TRACE(guide);
        master().startGuide("A", guide);
        const Value& record = GlobalData::s_gUserData;
        EXPECT_EQ(record["team"][0][0].toString(), "A_1001_3|0");
        EXPECT_EQ(record["avatars"]["A_1001_3|0"]["lv"].toNumber(), 22) << "at the tutorial's level all the same";
        EXPECT_FALSE(record["avatars"].has("A_1001_2|0"));
    }
}

TEST_F(GuideDataTest, AFieldOfTheWrongKindIsNotCopied) {
    Value fight = GlobalData::s_mConfig_guide_new["re0018"];
    fight.set("gold", "lots");
    fight.set("get_avatars", Value::newArray());
    templates(1, true);
    master().startGuide("A", 4);
    EXPECT_EQ(GlobalData::s_gUserData["gold"].toNumber(), 100) << "the tutorial record's own";
    master().startGuide("A", 3);
    EXPECT_TRUE(GlobalData::s_gUserData["avatars"].has("A_1001_2|0"));
}

TEST_F(GuideDataTest, GuideCallKeepsMethodAndParams) {
    const Value wrapped = GuideCall::getReturnData(Json::parse(R"({"method": "m", "params": {"a": 1}, "data": 5})"));
    EXPECT_EQ(wrapped["method"].toString(), "m");
    EXPECT_EQ(wrapped["params"]["a"].toNumber(), 1);
    EXPECT_FALSE(wrapped.has("data"));
}

TEST_F(GuideDataTest, LoggingOutClearsTheCachesAndEndsTheTutorial) {
    using com::pelvan::game::global::LogoutResets;
    EXPECT_EQ(GuideData::re0004()["friends"].length(), 0u);
    master().startGuide("A", 3);
    GlobalData::s_mConfig_guide_new = Json::parse(R"({"re0004": {"friends": [1]}})");
    EXPECT_EQ(GuideData::re0004()["friends"].length(), 0u) << "cached";
    com::pelvan::game::GameHooks::get().skipGuide(true);
    LogoutResets::runAll();
    EXPECT_TRUE(GlobalData::s_currentGuide.empty());
    EXPECT_EQ(GuideData::re0004()["friends"].length(), 1u);
}

}  // namespace
