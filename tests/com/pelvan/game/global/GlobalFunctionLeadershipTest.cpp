// Leadership cost and limit, team power with the leader factor and an assisting hero, unlock
// levels and the assisting players' lists.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/FakeCalculators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::RuleCalculators;
using platform::Value;

namespace {

class LeadershipTest : public testing_rules::RulesFixture {
protected:
    // The base class sets up first, and the configuration of these tests is laid on top of it.
    void SetUp() override {
        RulesFixture::SetUp();
        // The limit is 2 * level + 30, which is 50 at level 10. The unlock lists hold the level
        // needed for each place, counted from 0.
        GlobalData::s_mConfig_simple = Value::newObject({{"leadership", Value::newArray({2, 30})},
                                                         {"unlock_avatar", Value::newArray({1, 1, 5, 10, 20})},
                                                         {"unlock_team", Value::newArray({1, 15})}});
        // VIP 0 has a row worth 100 on purpose: if it were added, the limit would be 150. The text
        // "7" in row 3 must count as a number, giving 57.
        GlobalData::s_mConfig_vip = Value::newObject({{"0", Value::newObject({{"leadership_up", 100}})},
                                                      {"3", Value::newObject({{"leadership_up", "7"}})}});
        GlobalData::s_mUserData = Value::newObject({{"lv", 10}, {"vip_lv", 0}});
    }
};

TEST_F(LeadershipTest, CostAndLimit) {
    EXPECT_EQ(GlobalFunction::getLeaderShip(), 50) << "VIP 0 adds nothing, even with a row";
    // user is the same object as s_mUserData, so setting a field here changes what the rules read.
    Value user = GlobalData::s_mUserData;
    user.set("vip_lv", 3);
    EXPECT_EQ(GlobalFunction::getLeaderShip(), 57);
    user.set("vip_lv", 0);

    fake->heroes["a"].leadership = 30;
    fake->heroes["b"].leadership = 20;
    // Null and the empty text both mark a free place; neither costs anything.
    const Value empty = Value::newArray({nullptr, "", nullptr, nullptr, nullptr});
    EXPECT_EQ(GlobalFunction::getTeamLeaderShip(empty), 0);
    EXPECT_TRUE(GlobalFunction::checkTeamLeaderShipIsOK(empty));
    EXPECT_EQ(GlobalFunction::getTeamLeaderShip(Value::newArray({"a", nullptr, "b"})), 50);
    EXPECT_TRUE(GlobalFunction::checkTeamLeaderShipIsOK(Value::newArray({"a", nullptr, "b"}))) << "equal passes";
    // One point more makes 30 + 21 = 51 against a limit of 50.
    fake->heroes["b"].leadership = 21;
    EXPECT_FALSE(GlobalFunction::checkTeamLeaderShipIsOK(Value::newArray({"a", nullptr, "b"})));
    EXPECT_EQ(fake->liveHeroes, 0);
}

TEST_F(LeadershipTest, TeamPower) {
    Value user = GlobalData::s_mUserData;
    // Equipment rows belong to places in the team and not to heroes in order. With the middle
    // place free, b stands at place 2 and gets e2, and e1 goes unused.
    user.set("as_equips", Value::newArray({Value::newArray({"e0"}), Value::newArray({"e1"}), Value::newArray({"e2"})}));
    fake->heroes["a"] = {.power = 100, .leaderPower = 150};
    fake->heroes["b"] = {.power = 10, .leaderPower = 15};
    fake->heroes["f"] = {.power = 7, .leaderPower = 9};
    // The first place leads and counts with its leader power: 150 + 10 = 160.
    EXPECT_EQ(GlobalFunction::getTeamPower(Value::newArray({"a", nullptr, "b"})), 160);
    // Equipment and the two steps after it must come before the power is read, and a hero is
    // cleared before the next one is built.
    EXPECT_EQ(fake->log, (std::vector<std::string>{"build a", "equips a e0", "dn a", "fight a", "power a leader equip",
                                                   "clear a", "build b", "equips b e2", "dn b", "fight b",
                                                   "power b equip", "clear b"}));
    // A free first place isn't filled by the next hero: a counts 100 and not 150.
    EXPECT_EQ(GlobalFunction::getTeamPower(Value::newArray({nullptr, "a", "b"})), 110) << "no leader";

    const Value friendEntry = Value::newObject({{"isF", "1"}, {"avatar", Value::newObject({{"id", "f"}})}});
    const Value stranger = Value::newObject({{"avatar", Value::newObject({{"id", "f"}})}});
    // A friend's hero counts with its leader power, 9, and a stranger's with the plain 7. The flag
    // isF comes as the text "1". Hero b leads its own team with 15.
    EXPECT_EQ(GlobalFunction::getTeamPower(Value::newArray({"b"}), friendEntry), 15 + 9);
    EXPECT_EQ(GlobalFunction::getTeamPower(Value::newArray({"b"}), stranger), 15 + 7);
    // 0 and an empty text both mean that nobody assists.
    EXPECT_EQ(GlobalFunction::getTeamPower(Value::newArray({"b"}), Value(0)), 15);
    EXPECT_EQ(GlobalFunction::getTeamPower(Value::newArray({"b"}), Value("")), 15);
    // The last hero handled is b, so no assisting hero was built for the empty text.
    EXPECT_EQ(fake->log.back(), "clear b");
}

TEST_F(LeadershipTest, UnlockLevels) {
    EXPECT_TRUE(GlobalFunction::isTeamItemUnlock(2));
    // Place 3 needs level 10 and place 4 needs 20, so reaching the level exactly is enough.
    EXPECT_TRUE(GlobalFunction::isTeamItemUnlock(3)) << "level 10 reaches 10";
    EXPECT_FALSE(GlobalFunction::isTeamItemUnlock(4));
    EXPECT_TRUE(GlobalFunction::isTeamItemUnlock(7)) << "a missing entry counts as level 0";
    // The second team needs level 15.
    EXPECT_FALSE(GlobalFunction::isTeamUnlock(1));
    // A player without a level can't open even a place that needs level 1; a missing level fails
    // the comparison.
    GlobalData::s_mUserData = Value::newObject();
    EXPECT_FALSE(GlobalFunction::isTeamItemUnlock(0)) << "no level";
}

TEST_F(LeadershipTest, AssistingHeroPrefersTheOnlineList) {
    // Uid 6 is in both lists, to show which one is searched first.
    GlobalData::s_tempOnline = Value::newArray({Value::newObject({{"uid", 5}}), Value::newObject({{"uid", "6"}})});
    GlobalData::s_tempFriend = Value::newArray({Value::newObject({{"uid", "6"}}), Value::newObject({{"uid", "8"}})});
    const Value hero = Value::newObject({{"id", "A_1"}});
    GlobalFunction::changePVEHelpAvatar("6", hero);
    // The hero object itself is stored, so later changes to it show in the list.
    EXPECT_TRUE(GlobalData::s_tempOnline[1]["avatar"].identical(hero));
    EXPECT_FALSE(GlobalData::s_tempFriend[0].has("avatar"));
    // Uid 8 is missing from the online list, so the search goes on to the friends.
    GlobalFunction::changePVEHelpAvatar("8", hero);
    EXPECT_TRUE(GlobalData::s_tempFriend[1]["avatar"].identical(hero));
    // An unknown uid is ignored, and no entry is added for it or changed in its place.
    GlobalFunction::changePVEHelpAvatar("9", hero);
    EXPECT_FALSE(GlobalData::s_tempOnline[0].has("avatar"));
}

}  // namespace
