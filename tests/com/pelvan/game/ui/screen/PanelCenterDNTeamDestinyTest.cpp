// The destiny engine over a small destiny table: which rows a team completes, what the totals
// and lines say, the equipment and DN-slot lines, and the DN-slot test on the player's own slots.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalTextStyle;
using com::pelvan::game::ui::screen::PanelCenterDNTeam;
using com::pelvan::utils::Tools;
using platform::Value;

Value list(std::initializer_list<Value> items) { return Value::newArray(items); }
Value named(const char* name) { return Value::newObject({{"name", name}}); }
Value row(int nameId, std::initializer_list<Value> members, Value effect) {
    return list({nameId, Value::newArray(members), std::move(effect)});
}

const std::string kSep = "\xE3\x80\x81";  // "、"

class DestinyEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalData::resetForTests();
        // Texts with visible placeholders, so each line shows which text and arguments it took.
        GlobalData::s_mConfig_msg = Value::newObject({
            {"20283", "HP"}, {"20284", "AP"}, {"20285", "PD"}, {"20091", "Skill"}, {"20105", "Leader"},
            {"20205", "@0*@1"}, {"25045", "None"}, {"90432", "(@0)|@1|[@2]"}, {"90433", "E(@0)|@1|[@2]"},
            {"90434", "(@0)|@1|[@2]|{@3}"}, {"90435", "E(@0)|@1|[@2]|{@3}"}, {"90446", "Q@0|@1|@2|@3"},
            {"90447", "Q@0|@1|@2|@3|@4"}, {"90512", "N@0"}, {"1001", "Alpha"}, {"1002", "Beta"},
            {"1003", "Gamma"}, {"1004", "Delta"},
        });
        GlobalData::s_mConfig_avatar = Value::newObject({
            {"A_1_5", named("One")}, {"A_12_5", named("Twelve")}, {"A_2_6", named("Two")},
            {"A_3_5", named("Three")}, {"A_7_5", named("Seven")},
        });
        GlobalData::s_mConfig_equip = Value::newObject({{"E_1", named("Blade")}, {"E_12", named("Greatblade")}});
        GlobalData::s_mConfig_skill = Value::newObject({{"90454", named("Storm")}, {"S_9", named("Nine")}});
        GlobalData::s_mConfig_destiny = Value::newObject({
            {"A_1", list({row(1001, {"A_2"}, list({"ap", 0.125, 0})),
                          row(1002, {"A_3_5", "A_2"}, list({"hp", 100, 1})),
                          row(1003, {"E_1"}, list({"skill", "S_9", 0})),
                          row(1004, {"A_3"}, list({"skill", 90454, 1}))})},
            {"A_2", list({row(1001, {"A_1"}, list({"ap", 10, 1})), row(1002, {"A_1"}, list({"ap", 0.1, 0}))})},
            {"A_3", list({row(1001, {"A_1"}, list({"skill", "S_9", 1})), row(1002, {"A_2"}, list({"skill", "90454", 1}))})},
            {"A_5", list({row(1001, {""}, list({"hp", 50, 1}))})},
            {"A_7", list({row(1001, {"A_7"}, list({"hp", 1, 1}))})},
            {"A_12", list({row(1001, {"E_12"}, list({"de_ph", 5, 1}))})},
        });
    }
    void TearDown() override {
        GlobalData::resetForTests();
    }

    // The totals of a prepared hero: its team, its own worn items and their records.
    static Value totals(const std::string& id, Value team, Value worn = list({}), Value items = Value::newObject(),
                        Value dn = Value::null(), bool isNo = false) {
        return PanelCenterDNTeam::getDestinyMyAll(id, team, worn, items, dn, isNo);
    }
    static std::vector<bool> oks(const Value& t) {
        std::vector<bool> out;
        for (std::size_t i = 0; i < t["arr"].length(); ++i) out.push_back(t["arr"][i]["isOK"].asBool());
        return out;
    }
    static std::string trueLine(const std::string& s, int lineMax) {
        return Tools::formatLineX(s, GlobalTextStyle::COLOR_destiny_true, lineMax);
    }
    static std::string falseLine(const std::string& s, int lineMax) {
        return Tools::formatLineX(s, GlobalTextStyle::COLOR_destiny_false, lineMax);
    }
};

TEST_F(DestinyEngineTest, AHeroOutsideTheTeamCompletesNothingAndIsDrawnGrey) {
    const Value t = totals("A_1_5|9", list({"A_2_5|1", "A_3_5|1"}));
    EXPECT_EQ(oks(t), (std::vector<bool>{false, false, false, false}));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t["arr"][i]["apP"].asDouble(), 0) << i;
        EXPECT_EQ(t["arr"][i]["hp"].asDouble(), 0) << i;
        EXPECT_EQ(t["arr"][i]["skill1"].asString(), "") << i;
        EXPECT_EQ(t["htmlArr"][i].asString(), falseLine(t["arr"][i]["str"].asString(), 35)) << i;
    }
    EXPECT_EQ(t["apP"].asDouble(), 0);
    EXPECT_EQ(t["skill0"].asString(), "");
}

// Which team (and DN slots) completes the row of a hero; the hero's own position never counts.
TEST_F(DestinyEngineTest, MembersMatchTeammatesAndDnHeroesExactly) {
    struct Case {
        const char* what;
        const char* hero;
        Value team;
        Value dn;
        bool ok;
    };
    const Value none = Value::null();
    const std::vector<Case> cases = {
        {"hero 1 beside hero 2", "A_2_5|1", list({"A_2_5|1", "A_1_5|2"}), none, true},
        {"hero 12 is not hero 1", "A_2_5|1", list({"A_2_5|1", "A_12_5|2"}), none, false},
        {"any star of the hero key", "A_2_5|1", list({"A_1_6|4", "A_2_5|1"}), none, true},
        {"an empty position", "A_2_5|1", list({"A_2_5|1", Value::null()}), none, false},
        {"alone: its own position", "A_7_5|1", list({"A_7_5|1"}), none, false},
        {"a second of its key", "A_7_5|1", list({"A_7_5|1", "A_7_6|2"}), none, true},
        {"its key in a DN slot", "A_7_5|1", list({"A_7_5|1"}), Value::newObject({{"1", list({1, "A_7_5|3"})}}), true},
        {"a DN hero counts", "A_2_5|1", list({"A_2_5|1"}), Value::newObject({{"1", list({2, "A_1_5|3"})}}), true},
        {"a DN slot without hero", "A_2_5|1", list({"A_2_5|1"}), Value::newObject({{"1", list({2, Value::null()})}}), false},
        {"hero 12 in a DN slot", "A_2_5|1", list({"A_2_5|1"}), Value::newObject({{"1", list({2, "A_12_5|3"})}}), false},
    };
    for (const Case& c : cases) {
        const Value t = totals(c.hero, c.team, list({}), Value::newObject(), c.dn);
        EXPECT_EQ(t["arr"][0]["isOK"].asBool(), c.ok) << c.what;
    }
    // A three-part code names one star level only.
    const Value team = list({"A_1_5|1", "A_2_5|1", "A_3_6|1"});
    EXPECT_EQ(oks(totals("A_1_5|1", team)), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(oks(totals("A_1_5|1", list({"A_1_5|1", "A_2_5|1", "A_3_5|1"}))), (std::vector<bool>{true, true, false, true}));
}

TEST_F(DestinyEngineTest, EquipmentMatchesTheItemsTemplateExactly) {
    const Value items = Value::newObject({{"m1", Value::newObject({{"eid", "E_12"}})},
                                          {"m2", Value::newObject({{"eid", "E_1"}})}});
    // Without the prepared lists the player's worn lists count by team position: hero 1 stands at 1.
    const Value team = list({"A_2_5|1", "A_1_5|1"});
    auto wearing = [&](Value worn) {
        GlobalData::s_userData(Value::newObject({{"as_equips", std::move(worn)}, {"my_equips", items}}));
        return PanelCenterDNTeam::getDestinyMyAll("A_1_5|1", team);
    };
    EXPECT_FALSE(wearing(list({list({"m2"}), list({"m1"})}))["arr"][2]["isOK"].asBool());
    const Value worn = wearing(list({list({}), list({Value::null(), "m2"})}));
    EXPECT_TRUE(worn["arr"][2]["isOK"].asBool());
    EXPECT_EQ(worn["skill0"].asString(), "S_9");
    // Item "E_12" is the destiny of hero 12, and not completed by "E_1".
    EXPECT_FALSE(totals("A_12_5|1", list({"A_12_5|1"}), list({"m2"}), items)["arr"][0]["isOK"].asBool());
    EXPECT_EQ(totals("A_12_5|1", list({"A_12_5|1"}), list({"m1"}), items)["de_ph"].asDouble(), 5);
}

TEST_F(DestinyEngineTest, TotalsAddCompleteRowsOnlyAndTheLaterSkillWins) {
    // Hero 2 present: Alpha complete; Beta lacks the 5-star hero 3; Delta lacks hero 3.
    const Value t = totals("A_1_5|1", list({"A_1_5|1", "A_2_5|1"}));
    EXPECT_EQ(oks(t), (std::vector<bool>{true, false, false, false}));
    EXPECT_DOUBLE_EQ(t["apP"].asDouble(), 0.125);
    EXPECT_EQ(t["arr"][1]["hp"].asDouble(), 100);   // kept in the row ...
    EXPECT_EQ(t["hp"].asDouble(), 0);               // ... and not added
    EXPECT_EQ(t["arr"][3]["skill1"].asString(), "90454");
    EXPECT_EQ(t["skill1"].asString(), "");
    EXPECT_EQ(t["htmlArr"][0].asString(), trueLine(t["arr"][0]["str"].asString(), 35));
    EXPECT_EQ(t["htmlArr"][1].asString(), falseLine(t["arr"][1]["str"].asString(), 35));

    // Two complete rows granting the leader skill: the later one's.
    const Value three = totals("A_3_5|1", list({"A_3_5|1", "A_1_5|1", "A_2_5|1"}));
    EXPECT_EQ(three["skill1"].asString(), "90454");
    EXPECT_EQ(totals("A_3_5|1", list({"A_3_5|1", "A_1_5|1"}))["skill1"].asString(), "S_9");

    // A flat and a percentage bonus of one attribute stay apart.
    const Value two = totals("A_2_5|1", list({"A_2_5|1", "A_1_5|1"}));
    EXPECT_EQ(two["ap"].asDouble(), 10);
    EXPECT_DOUBLE_EQ(two["apP"].asDouble(), 0.1);

    // A row whose first code is empty is never complete; its value is still written.
    const Value five = totals("A_5_5|1", list({"A_5_5|1", "A_1_5|1"}));
    EXPECT_FALSE(five["arr"][0]["isOK"].asBool());
    EXPECT_EQ(five["arr"][0]["hp"].asDouble(), 50);
    EXPECT_EQ(five["hp"].asDouble(), 0);

    // "No" lines: every line grey, the numbers unchanged.
    const Value no = totals("A_1_5|1", list({"A_1_5|1", "A_2_5|1"}), list({}), Value::newObject(), Value::null(), true);
    EXPECT_EQ(no["htmlArr"][0].asString(), falseLine(no["arr"][0]["str"].asString(), 35));
    EXPECT_DOUBLE_EQ(no["apP"].asDouble(), 0.125);
}

TEST_F(DestinyEngineTest, LineTextsNamesAndPercentages) {
    const Value t = totals("A_1_5|1", list({"A_1_5|1", "A_2_5|1", "A_3_5|1"}));
    // 0.125 shows 13%, set apart from its attribute; hero 2 has only a 6-star entry; a 5-star code is
    // named with its star and followed by the list's separator like any other name.
    EXPECT_EQ(t["arr"][0]["str"].asString(), "(Alpha)|Two|[AP 13%]");
    EXPECT_EQ(t["arr"][1]["str"].asString(), "(Beta)|5*Three" + kSep + "Two|[HP 100]");
    EXPECT_EQ(t["arr"][2]["str"].asString(), "E(Gamma)|Blade|[Skill]|{Nine}");
    EXPECT_EQ(t["arr"][3]["str"].asString(), "(Delta)|Three|[Leader]|{Storm}");
    EXPECT_EQ(t["arr"][0]["info"].asString(), "Alpha");
    // Complete names plain, the incomplete one and its separator in brackets.
    EXPECT_EQ(t["nameStr"].asString(), Tools::formatLineX("Alpha" + kSep + "Beta" + kSep + "[Gamma][" + kSep + "]Delta",
                                                          GlobalTextStyle::COLOR_destiny_name, 20));
    ASSERT_EQ(t["nameArr"].length(), 4u);
    EXPECT_FALSE(t["nameArr"][2]["isOK"].asBool());
    EXPECT_EQ(t["nameArr"][2]["txt"].asString(), "Gamma");

    // A hero without rows.
    const Value none = totals("A_9_5|1", list({"A_9_5|1"}));
    EXPECT_EQ(none["arr"].length(), 0u);
    EXPECT_TRUE(none["nameArr"].isNull());
    ASSERT_EQ(none["htmlArr"].length(), 1u);
    EXPECT_EQ(none["htmlArr"][0].asString(), trueLine("None", 20));
    EXPECT_EQ(none["nameStr"].asString(), trueLine("None", 20));
}

TEST_F(DestinyEngineTest, NullArgumentsTakeThePlayersTeamItemsAndSlots) {
    GlobalData::s_userData(Value::newObject({
        {"team", list({list({"A_1_5|1", "A_3_5|1"})})},
        {"as_equips", list({list({"m2"}), list({})})},
        {"my_equips", Value::newObject({{"m2", Value::newObject({{"eid", "E_1"}})}})},
        {"attrs", Value::newObject({{"dn", Value::newObject({{"1", list({1, "A_2_5|4"})}})}})},
    }));
    const Value t = PanelCenterDNTeam::getDestinyMyAll("A_1_5|1");
    // Hero 2 stands in a DN slot, the item on position 0 is "E_1".
    EXPECT_EQ(oks(t), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(t["skill0"].asString(), "S_9");
}

TEST_F(DestinyEngineTest, EquipmentLines) {
    ASSERT_EQ(PanelCenterDNTeam::getDestinyByEquip("1")["htmlArr"].length(), 1u);
    EXPECT_EQ(PanelCenterDNTeam::getDestinyByEquip("1")["htmlArr"][0].asString(), trueLine("None", 16));
    EXPECT_EQ(PanelCenterDNTeam::getDestinyByEquip("E_2")["htmlArr"][0].asString(), trueLine("None", 16));
    const Value blade = PanelCenterDNTeam::getDestinyByEquip("E_1")["htmlArr"];
    ASSERT_EQ(blade.length(), 1u);
    EXPECT_EQ(blade[0].asString(), trueLine("QGamma|One|Blade|Skill|Nine", 30));
    const Value great = PanelCenterDNTeam::getDestinyByEquip("E_12")["htmlArr"];
    ASSERT_EQ(great.length(), 1u);
    EXPECT_EQ(great[0].asString(), trueLine("QAlpha|Twelve|Greatblade|PD 5", 30));
}

TEST_F(DestinyEngineTest, DnLinesOnePerTeamHeroItServes) {
    GlobalData::s_userData(Value::newObject({{"team", list({list({"A_1_5|1", Value::null(), "A_3_5|1", "A_1_6|2"})})}}));
    const Value two = PanelCenterDNTeam::getDestinyByDN("A_2_5|7")["htmlArr"];
    ASSERT_EQ(two.length(), 2u);   // hero 1 once (its second copy shares the key), hero 3 once
    EXPECT_EQ(two[0].asString(), trueLine("(One)|Two|[AP 13%]", 30));
    EXPECT_EQ(two[1].asString(), trueLine("(Three)|Two|[Leader]|{Storm}", 30));
    // Hero 12 serves no destiny of hero 1.
    const Value twelve = PanelCenterDNTeam::getDestinyByDN("A_12_5|7")["htmlArr"];
    ASSERT_EQ(twelve.length(), 1u);
    EXPECT_EQ(twelve[0].asString(), falseLine("NTwelve", 30));
}

TEST_F(DestinyEngineTest, CheckIsInDnReadsThePlayersOwnSlots) {
    GlobalData::s_userData(Value::newObject(
        {{"attrs", Value::newObject({{"dn", Value::newObject({{"1", list({1, Value::null()})}, {"2", list({3, "A_2_5|7"})}})}})}}));
    const Value entry = PanelCenterDNTeam::checkIsInDn("A_2_5|7");
    ASSERT_TRUE(entry.isArray());
    EXPECT_EQ(entry[0].asInt(), 3);
    EXPECT_TRUE(PanelCenterDNTeam::checkIsInDn("A_2_5|8").isNull());
    EXPECT_TRUE(PanelCenterDNTeam::checkIsInDn("A_2_5").isNull());
    EXPECT_TRUE(PanelCenterDNTeam::checkIsInDn("").isNull());
    // Another player's slots given to the engine are not the player's.
    totals("A_1_5|1", list({"A_1_5|1"}), list({}), Value::newObject(), Value::newObject({{"1", list({1, "A_1_5|9"})}}));
    EXPECT_TRUE(PanelCenterDNTeam::checkIsInDn("A_1_5|9").isNull());
}

TEST_F(DestinyEngineTest, MalformedRowsAreSkipped) {
    GlobalData::s_mConfig_destiny.set("A_8", list({Value("junk"), list({1001}), list({1001, list({"A_1"}), list({"hp", 5, 1})})}));
    const Value t = totals("A_8_5|1", list({"A_8_5|1", "A_1_5|1"}));
    ASSERT_EQ(t["arr"].length(), 1u);
    EXPECT_EQ(t["hp"].asDouble(), 5);
    // A row without members asked for directly is not complete.
    const Value bare = PanelCenterDNTeam::getDestinyMyEvery("A_8_5|1", "A_8", list({1001, list({}), list({"hp", 5, 1})}),
                                                            list({"A_8_5|1"}), list({}), Value::newObject(), Value::null(), true);
    EXPECT_FALSE(bare["isOK"].asBool());
    EXPECT_EQ(PanelCenterDNTeam::heroKeyOf("A_8_5|1"), "A_8");
    EXPECT_EQ(PanelCenterDNTeam::heroKeyOf("A"), "A");
}

// The default scenario's destiny table: its first hero completes one row with its team and not the other.
// The default scenario's fight replies are made by the battle tools, which compute heroes without
// destiny bonuses; so the scenario's team completes none of its leader's rows, and its fights replay
// the same in the client.
TEST_F(DestinyEngineTest, TheDefaultScenariosTeamCompletesNoneOfItsLeadersRows) {
    auto read = [](const std::string& method) {
        std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/" + method + ".json");
        return platform::Json::parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()))["data"];
    };
    const Value cfg = read("sys.get_config")["cfg"];
    GlobalData::s_mConfig_avatar = cfg["avatar"];
    GlobalData::s_mConfig_equip = cfg["equip"];
    GlobalData::s_mConfig_msg = cfg["return_msg_config"];
    GlobalData::s_mConfig_destiny = cfg["destiny"];
    GlobalData::s_userData(read("user.login"));
    const Value team = GlobalData::s_userData()["team"][0];
    ASSERT_TRUE(team[0].isString());
    const Value t = PanelCenterDNTeam::getDestinyMyAll(team[0].asString());
    EXPECT_EQ(oks(t), (std::vector<bool>{false, false}));
    EXPECT_EQ(t["apP"].asDouble(), 0);
    EXPECT_EQ(t["arr"][0]["info"].asString(), "Fire and Tide");
}

}  // namespace
