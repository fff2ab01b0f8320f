// The exploration fight's reply writes the campaign into the player record field by field: a field
// the reply lacks, or holds with another kind, keeps the record's value, so a reply without "army"
// keeps the army and the next team screen has its heroes.
#include "com/pelvan/game/module/map/FightFlowFixture.h"

#include "platform/Json.h"

using namespace fight_flow;

namespace {

// Ends exploration fights with replies that are full, partial or of the wrong kind, and reads the
// player record afterwards. Each test starts from the same known record in GlobalData, lets
// fight() hand over the reply, and compares the record's fields with the values it held before. As
// that record is global, it is set before and emptied after each test.
class GameMapExplorationReply : public FightFlowTest {
protected:
    void SetUp() override {
        FightFlowTest::SetUp();
        resetRecord();
    }
    // Calling s_userData with a value replaces the record, and calling it without one reads it.
    // The starting values, such as 500 hit points and a mode_buy of 2, differ from what the
    // replies bring, so a kept field can be told from a written one.
    static void resetRecord() {
        GlobalData::backFromExploration = false;
        GlobalData::s_userData(platform::Json::parse(R"({"exploration": {"stage": 3, "current_stage_finish": 0,
            "combat_army": ["A_1001_3|1"], "army": {"A_1001_3|1": {"lv": 12, "current_hp": 500}}},
            "records": {"exploration_times": {"mode_buy": 2}}})"));
    }
    void TearDown() override {
        GlobalData::backFromExploration = false;
        GlobalData::s_userData(Value::null());
        FightFlowTest::TearDown();
    }
    static const Value& ex() { return GlobalData::s_userData()["exploration"]; }
};

TEST_F(GameMapExplorationReply, AReplyWithoutArmyKeepsTheArmy) {
    struct Case {
        const char* what;
        const char* fields;
    } cases[] = {
        {"no army", R"({"seed": 5, "stage": 3, "current_stage_finish": 1, "combat_army": ["A_1001_3|1", null, null]})"},
        {"an army that is no table", R"({"seed": 5, "stage": 3, "current_stage_finish": 1, "army": "none",
                                        "combat_army": ["A_1001_3|1", null, null]})"},
    };
    for (const auto& c : cases) {
        // The previous case has already written a finished stage and a longer combat_army. Without
        // a fresh record the second case could pass on those leftovers.
        resetRecord();
        fight(1, L({-1}), reply(platform::Json::parse(c.fields)), 4);
        EXPECT_TRUE(GlobalData::backFromExploration) << c.what;
        EXPECT_EQ(ex()["army"]["A_1001_3|1"]["current_hp"].toNumber(), 500) << c.what;
        EXPECT_EQ(ex()["current_stage_finish"].toNumber(), 1) << c.what;
        // The empty places count: one hero and two nulls make a length of 3, against 1 in the
        // starting record.
        EXPECT_EQ(ex()["combat_army"].length(), 3u) << c.what;
        EXPECT_EQ(GlobalData::s_userData()["records"]["exploration_times"]["mode_buy"].toNumber(), 2)
            << c.what << ": no mode_buy, the count stays";
    }
}

TEST_F(GameMapExplorationReply, AFullReplyWritesItsFiveFields) {
    fight(1, L({-1}), reply(platform::Json::parse(R"({"seed": 5, "stage": 4, "current_stage_finish": 0, "mode_buy": 0,
        "combat_army": ["A_1001_3|1"], "army": {"A_1001_3|1": {"lv": 12, "current_hp": 120}}})")), 4);
    EXPECT_EQ(ex()["stage"].toNumber(), 4);
    EXPECT_EQ(ex()["current_stage_finish"].toNumber(), 0);
    EXPECT_EQ(ex()["army"]["A_1001_3|1"]["current_hp"].toNumber(), 120);
    // A zero is a value like any other: mode_buy 0 replaces the 2, while a reply without the field
    // leaves it.
    EXPECT_EQ(GlobalData::s_userData()["records"]["exploration_times"]["mode_buy"].toNumber(), 0);
}

}  // namespace
