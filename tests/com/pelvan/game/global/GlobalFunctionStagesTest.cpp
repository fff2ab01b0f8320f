// Stage progress, stars and gifts, event battle schedules, stage modifiers and feature unlocks.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/net/SendAndSelect.h"

#include <gtest/gtest.h>

#include <string>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::net::SendAndSelect;
using platform::Value;

namespace {

// Checks the rules that read stage progress and configuration, each against small tables held in
// GlobalData. Tests change the user record or a table in place and call GlobalFunction again, so
// within a test the order of the steps matters: later checks build on earlier changes. Ids have
// the form battle plus combat, as in M_5_2, and are split into numbers for comparison. The
// schedule test also sets the server clock, which lives outside GlobalData.
class StagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalData::resetForTests();
        // M_4 has 9 combats, M_5 has 3, and M_6 has 4 but no name. In the event table P1 gives its
        // count as the text "3" and P2 has none, so text and zero counts are covered too.
        GlobalData::s_mConfig_battle_main = Value::newObject({{"M_4", Value::newObject({{"name", "Ford"}, {"combat", 9}})},
                                                              {"M_5", Value::newObject({{"name", "Fen"}, {"combat", 3}})},
                                                              {"M_6", Value::newObject({{"combat", 4}})}});
        GlobalData::s_mConfig_battle_ploy = Value::newObject({{"P1", Value::newObject({{"name", "Feast"}, {"combat", "3"}})},
                                                              {"P2", Value::newObject({{"combat", 0}})}});
        GlobalData::s_mUserData = Value::newObject({{"lv", 10}, {"cid", "M_5_2"}, {"hid", "M_1_1"}});
    }
    void TearDown() override {
        GlobalData::resetForTests();
        // The clock belongs to SendAndSelect, so it is put back separately from the GlobalData
        // reset.
        SendAndSelect::s_systemTimer_nowSecond = 0;
    }
    // Returns a copy of the handle, not of the record: set, remove and push on it change the
    // record that GlobalFunction reads.
    static Value user() { return GlobalData::s_mUserData; }
};

TEST_F(StagesTest, MainCampaignProgress) {
    struct Case {
        const char* id;
        int expected;
    };
    // With cid at M_5_2, 1 means passed, 2 the combat the player stands at, 0 still ahead and -1
    // an id of an unknown kind. M_10_1 gives 0 because battle numbers are compared as numbers;
    // compared as text, "10" would come before "5" and look passed.
    for (const Case& c : {Case{"M_4_9", 1}, Case{"M_5_1", 1}, Case{"M_5_2", 2}, Case{"M_5_3", 0}, Case{"M_6_1", 0},
                          Case{"M_10_1", 0}, Case{"X_1_1", -1}})
        EXPECT_EQ(GlobalFunction::check_pass_combat(c.id), c.expected) << c.id;
    EXPECT_EQ(GlobalFunction::check_pass_combat("M_1_1", 1), 2) << "hard campaign reads hid";
    EXPECT_EQ(GlobalFunction::check_pass_battle_main("M_4"), 1);
    EXPECT_EQ(GlobalFunction::check_pass_battle_main("M_6"), 0);
    EXPECT_EQ(GlobalFunction::check_pass_battle_main("M_5"), 2) << "two or more combats";
    Value(user()).set("cid", "M_5_2");
    // Shrinks M_5 to one combat while cid still names its second, so the battle counts as passed
    // (1) instead of current (2).
    GlobalData::s_mConfig_battle_main.set("M_5", Value::newObject({{"combat", 1}}));
    EXPECT_EQ(GlobalFunction::check_pass_battle_main("M_5"), 1) << "the pointer lies past the battle's only combat";

    for (const Value& empty : {Value(""), Value::undefined()}) {
        // The undefined entry stands for a missing member, so cid is removed for it; the other
        // round stores an empty text. Both must read as no progress.
        if (empty.isUndefined()) Value(user()).remove("cid");
        else Value(user()).set("cid", empty);
        EXPECT_EQ(GlobalFunction::check_pass_combat("M_1_1"), 0);
        EXPECT_EQ(GlobalFunction::check_pass_battle_main("M_1"), 0);
        EXPECT_TRUE(GlobalFunction::current_battle_main().isNullish() || GlobalFunction::current_battle_main().toString().empty());
    }
    // From here on there is no user record at all, so the guide checks below also run without one.
    GlobalData::s_mUserData = Value::null();
    EXPECT_EQ(GlobalFunction::check_pass_combat_main("M_9_9"), 1) << "no record: normal counts as passed";
    EXPECT_EQ(GlobalFunction::check_pass_combat_main("M_9_9", 1), 2);

    // While this guide step is set, check_pass_combat answers 2 for any of these ids, even an
    // empty one or a kind that otherwise gives -1.
    GlobalData::s_currentGuide = "B";
    for (const char* id : {"M_99_1", "P7_1", "X_1_1", ""}) EXPECT_EQ(GlobalFunction::check_pass_combat(id), 2) << id;
    GlobalData::s_currentGuide.clear();

    EXPECT_EQ(GlobalFunction::compareCid("M_10_1", "M_9_5"), 1);
    // The combat number plays no part: both ids lie in battle 9, so the result is 0 although 1 and
    // 5 differ.
    EXPECT_EQ(GlobalFunction::compareCid("M_9_1", "M_9_5"), 0);
    EXPECT_EQ(GlobalFunction::compareCid("M_2_1", "M_10_5"), -1);
}

TEST_F(StagesTest, EventBattleProgress) {
    // Event progress is a list of the combats won, not a pointer, so P1_3 may be in it while P1_2
    // is not. A listed combat gives 1, an unlisted one 2.
    Value(user()).set("ploy_cids", Value::newObject({{"P1", Value::newArray({"P1_1", "P1_3"})}}));
    EXPECT_EQ(GlobalFunction::check_pass_combat("P1_3"), 1);
    EXPECT_EQ(GlobalFunction::check_pass_combat("P1_2"), 2);
    EXPECT_EQ(GlobalFunction::check_pass_combat("P9_1"), 2) << "no entry for the battle";
    EXPECT_FALSE(GlobalFunction::check_pass_activeity_battle("P1"));
    // Adds the third win to the same array. P1 asks for 3 combats, so two entries were not enough
    // and three are.
    Value(user()["ploy_cids"]["P1"]).push("P1_2");
    EXPECT_TRUE(GlobalFunction::check_pass_activeity_battle("P1"));
    EXPECT_TRUE(GlobalFunction::check_pass_activeity_battle("P2")) << "no combats";
    EXPECT_TRUE(GlobalFunction::check_pass_activeity_battle("P8")) << "not listed";
}

TEST_F(StagesTest, StarsAndGifts) {
    GlobalData::s_tempPVE_type = "status_pve_normal";
    // Each entry is a gift state followed by the stars per combat. State 1 reads as gift taken,
    // "0" as not taken, and 2 as undefined.
    Value(user()).set("combat_score", Value::newObject({{"normal", Value::newObject({
                                                             {"M_4", Value::newArray({1, Value::newArray({3, 3, 3, 3, 3, 3, 3, 3, 3})})},
                                                             {"M_5", Value::newArray({"0", Value::newArray({3, nullptr, 2})})},
                                                             {"M_6", Value::newArray({2, Value::newArray({})})}})}}));
    struct Case {
        const char* battle;
        const char* expected;  // isPass isAll getGift
    };
    auto describe = [](const Value& v) {
        return v["isPass"].toString() + " " + v["isAll"].toString() + " " + v["getGift"].toString();
    };
    // M_5 has a null between two results, so it is neither passed nor complete. M_7 has no entry,
    // yet isAll is true for it, so isAll must not be read without isPass.
    for (const Case& c : {Case{"M_4", "true true true"}, Case{"M_5", "false false false"},
                          Case{"M_6", "false false undefined"}, Case{"M_7", "false true false"}})
        EXPECT_EQ(describe(GlobalFunction::passBattleInfo(c.battle)), c.expected) << c.battle;
    // The combat number counts from 1: M_5_1 reads the first entry of the list. The result is
    // text, also for the "0" of a combat without a result.
    EXPECT_EQ(GlobalFunction::getCombatStarById("M_5_1"), "3");
    EXPECT_EQ(GlobalFunction::getCombatStarById("M_5_2"), "0") << "null entry";
    EXPECT_EQ(GlobalFunction::getCombatStarById("M_5_9"), "0") << "past the list";
    EXPECT_EQ(GlobalFunction::getCombatStarById("M_8_1"), "0") << "no battle entry";

    GlobalData::s_mConfig_msg = Value::newObject({{"90525", "@0/@1"}});
    // M_5 has 3 + 0 + 2 = 5 stars out of 3 combats x 3 = 9, with the null counted as 0; M_4 has 9
    // x 3 = 27 out of 27. Searching inside the result leaves the text around the numbers open.
    EXPECT_NE(GlobalFunction::getBattleStarById("M_5", "status_pve_normal").find("5/9"), std::string::npos);
    EXPECT_NE(GlobalFunction::getBattleStarById("M_4", "status_pve_normal").find("27/27"), std::string::npos);

    Value(user()).set("records", Value::newObject({{"combat_main", Value::newObject({{"M_5_1", "2"}})},
                                                   {"combat_ploy", Value::newObject({{"P1_1", 4}})}}));
    EXPECT_EQ(GlobalFunction::getUserCombat("status_pve_normal", "M_5_1"), 2);
    // The normal record for M_5_1 must not show up under the hard type, which has no records here.
    EXPECT_EQ(GlobalFunction::getUserCombat("status_pve_hard", "M_5_1"), 0);
    EXPECT_EQ(GlobalFunction::getUserCombat("status_pve_activities", "P1_1"), 4);

    EXPECT_EQ(GlobalFunction::getBattleNameById("M_4").toString(), "Ford");
    // A row without a name gives null, while an id that is not in the chosen table gives an empty
    // text, so a caller has to expect both.
    EXPECT_TRUE(GlobalFunction::getBattleNameById("M_6").isNull()) << "row without a name";
    EXPECT_EQ(GlobalFunction::getBattleNameById("P1", true).toString(), "Feast");
    EXPECT_EQ(GlobalFunction::getBattleNameById("P1").toString(), "") << "not in the main table";
    EXPECT_EQ(GlobalFunction::getPveTypeById(1), "status_pve_hard");
    EXPECT_EQ(GlobalFunction::getPveTypeById(0), "status_pve_normal");
    EXPECT_EQ(GlobalFunction::getPveTypeById(2), "status_pve_activities");
}

TEST_F(StagesTest, FeatureUnlocks) {
    EXPECT_EQ(GlobalFunction::checkGameFunIsOpenByType("center_pvp"), -1) << "no start_lv: every feature is open";
    EXPECT_EQ(GlobalFunction::checkGameFunIsOpenByType("center_avatar_foster"), -1);
    // A level is returned while the feature is locked, and -1 once it is open. With the user at
    // level 10, center_pvp reads entry 1 (12) and center_boss entry 9 (the text "11");
    // center_avatar_foster takes its level from culture_lv instead.
    GlobalData::s_mConfig_simple = Value::newObject(
        {{"start_lv", Value::newArray({5, 12, 0, 0, 0, 0, 20, 0, 0, "11"})},
         {"culture", Value::newObject({{"culture_lv", 30}})}});
    EXPECT_EQ(GlobalFunction::checkGameFunIsOpenByType("center_pvp"), 12);
    EXPECT_EQ(GlobalFunction::checkGameFunIsOpenByType("center_boss"), 11);
    EXPECT_EQ(GlobalFunction::checkGameFunIsOpenByType("center_avatar_foster"), 30);
    EXPECT_EQ(GlobalFunction::checkGameFunIsOpenByType("center_nofun"), -1) << "entry 17 missing";
    EXPECT_EQ(GlobalFunction::checkGameFunIsOpenByType("status_pve_activities"), -1);
    EXPECT_EQ(GlobalFunction::checkGameFunIsOpenByType("anything_else"), -1);
    // Exactly the level that center_pvp asks for: reaching it is enough.
    Value(user()).set("lv", 12);
    EXPECT_EQ(GlobalFunction::checkGameFunIsOpenByType("center_pvp"), -1);
    EXPECT_EQ(GlobalFunction::getActivityFun("f7")["data"]["id"].toString(), "f7");
}

TEST_F(StagesTest, StageModifiers) {
    // The parts are joined by a space: their words hold none of their own.
    GlobalData::s_mConfig_msg = Value::newObject({{"90626", "all"}, {"90627", "type 1"}, {"90629", "type 3"},
                                                  {"90637", "hp"}, {"20284", "ap"}, {"30021", "hit"}});
    struct Case {
        Value m;
        const char* expected;
    };
    // A modifier is attribute, hero type, value and a percent flag. With the flag set the value is
    // a factor: 1.2 becomes +20% and 0.9 becomes -10%. Without it the value is a plain amount, so
    // 50 stays +50. Words without a known text are left out, which reduces the last case to
    // "+100%".
    const Case cases[] = {{Value::newArray({"hp", "all", 1.2, 1}), "true all hp +20%"},
                          {Value::newArray({"ap", "3", 0.9, 1}), "false type 3 ap -10%"},
                          {Value::newArray({"hit", 1, 50, 0}), "true type 1 hit +50"},
                          {Value::newArray({"hit", "1", -50, "0"}), "false type 1 hit -50"},
                          {Value::newArray({"none", "other", 2, 1}), "true +100%"}};
    for (const Case& c : cases) {
        const Value r = GlobalFunction::getStage_Mode(c.m);
        EXPECT_EQ(r["add"].toString() + " " + r["info"].toString(), c.expected);
        // The result must hand back the same array it was given, not an equal copy.
        EXPECT_TRUE(r["data"].identical(c.m));
    }
}

TEST_F(StagesTest, EventBattleSchedule) {
    const double start = 1700000000;
    // Dates are built from milliseconds, hence the factor 1000, while the server clock and the
    // results are in seconds. cycle and duration are in minutes: a window of 20 minutes opens
    // every 60.
    GlobalData::s_mConfig_battle_ploy.set("P1", Value::newObject({{"start_time", Value::date(start * 1000)},
                                                                  {"end_time", Value::date((start + 86400) * 1000)},
                                                                  {"cycle", 60},
                                                                  {"duration", 20}}));
    GlobalData::s_mConfig_simple = Value::newObject({{"activity_show", 5}});
    SendAndSelect::s_systemTimer_nowSecond = start - 90;
    Value s = GlobalFunction::check_battle_ploy("P1");
    // Before the first start moreS is negative and startS counts down to it. rulerS is
    // activity_show in seconds, 5 x 60 = 300.
    EXPECT_EQ(s["moreS"].toNumber(), -90) << "before the first start";
    EXPECT_EQ(s["startS"].toNumber(), 90);
    EXPECT_EQ(s["rulerS"].toNumber(), 300);
    EXPECT_EQ(s["s"].toNumber(), start);
    EXPECT_EQ(s["e"].toNumber(), start + 86400);
    // 7800 s after the start: two full cycles of 3600 s leave moreS at 600. The window lasts 1200
    // s, so endS is 1200 - 600 = 600, and the next one opens in 3600 - 600 = 3000 s.
    SendAndSelect::s_systemTimer_nowSecond = start + 2 * 3600 + 600;
    s = GlobalFunction::check_battle_ploy("P1");
    EXPECT_EQ(s["moreS"].toNumber(), 600);
    EXPECT_EQ(s["endS"].toNumber(), 600) << "ten minutes of the window left";
    EXPECT_EQ(s["startS"].toNumber(), 3000);
    EXPECT_EQ(s["now"].toNumber(), start + 7800);
}

}  // namespace
