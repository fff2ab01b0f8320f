// The DN slot bonus rules: one slot's bonus by level, the totals over a slot data object (the
// player's own, kept until the slots or a slot hero change; another player's valued from the
// values its entries carry), the names of the bonus types, and the installed source that puts the
// totals into a hero's stats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/AvatarFixture.h"
#include "com/pelvan/game/ui/panel/PanelDetailDN.h"

namespace {

using avatartest::Avatar;
using avatartest::GlobalData;
using avatartest::Value;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::panel::PanelDetailDN;

// The shared setting of the DN tests: one hero with known stats, three slot rows and the texts of
// the type names. The kept totals outlive a fixture object, so they are dropped before and after
// each test; otherwise the totals of one test could answer a call in the next.
class DNRules : public avatartest::AvatarFixture {
protected:
    void SetUp() override {
        AvatarFixture::SetUp();
        PanelDetailDN::forgetDNTotals();
        // A hero of 1234 HP (10 more per level), 567 attack, 89 and 45 defence at level 1.
        GlobalData::s_mConfig_avatar.set(
            "A_1009_3", avatartest::heroEntry(Value::newArray({1, 1, 1, 5, 40, 1, 300, 500, Value::newArray(), 7, 0}),
                                              Value::newArray({1234, 10, 567, 0, 89, 0, 45, 0, 100, 300, "", "", ""})));
        Value simple = GlobalData::s_mConfig_simple;
        // In a row, element 5 is the bonus type, element 6 the bonus at level 1 and element 7 the
        // step for each further level. Slot 2 at level 2 therefore lends 0.05 + 0.01 = 0.06.
        simple.set("dn", Value::newObject({
                             {"1", Value::newArray({25101, "0", 20, 0, 2, "all", 0.1, 0.01})},
                             {"2", Value::newArray({25102, "1", 22, 20, 3, "hp", 0.05, 0.01})},
                             {"3", Value::newArray({25103, "1", 24, 30, 2, "speed", 0.05, 0.01})},
                         }));
        GlobalData::s_mConfig_simple = simple;
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"90448", "All"}, {"20283", "HP"}, {"20284", "Attack"}, {"20285", "Defence"}, {"20286", "Magic defence"},
                 {"30021", "Hit"}, {"30022", "Flee"}, {"30023", "Crit"}, {"30024", "Tough"},
                 {"20105", "Leader skill"}, {"20091", "Skill"}})
            GlobalLanguageStr::setText(id, text);
    }
    void TearDown() override {
        PanelDetailDN::forgetDNTotals();
        GlobalLanguageStr::resetForTests();
        AvatarFixture::TearDown();
    }
    // Replaces the whole player record, so no change made to an earlier record reaches the next
    // case. The hero is filed under the same instance id that the slot entries name, which is how
    // a slot finds its hero.
    static void player(Value dn) {
        GlobalData::s_userData(Value::newObject(
            {{"team", Value::newArray({Value::newArray()})},
             {"avatars", Value::newObject({{"A_1009_3|7", Value::newObject({{"id", "A_1009_3|7"}, {"aid", "A_1009_3|7"},
                                                                            {"lv", 1}, {"slv", 0}})}})},
             {"attrs", Value::newObject({{"dn", std::move(dn)}})}}));
    }
    // The order is fixed, because the expected lists are compared with it by position.
    static std::vector<double> totals(const Value& t) {
        return {t["p"].toNumber(), t["hp"].toNumber(), t["ap"].toNumber(), t["de_ph"].toNumber(), t["de_ma"].toNumber()};
    }
};

// An entry holds the level first, then the hero id. The bonus is element 6 + element 7 x (level -
// 1), so level 3 gives 0.05 + 2 x 0.01 = 0.07. At level 0 the current and the next bonus are both
// the 0.05 of level 1, and the stone value is 0.
TEST_F(DNRules, ASlotsBonusFollowsItsLevel) {
    Value simple = GlobalData::s_mConfig_simple;
    // SetUp has no ap row, so this test adds one. A copied Value refers to the same object, which
    // is why setting through this temporary reaches the configuration that the rules read.
    Value(simple["dn"]).set("4", Value::newArray({25104, "1", 24, 30, 2, "ap", 0.05, 0.01}));
    struct Case {
        Value entry;
        double currP, nextP, stone;
    };
    // A fractional level is cut, so 3.9 counts as 3, and an entry without a level counts as level
    // 0. The stone value grows faster than the level: 2 at level 1, but 18 at level 3.
    const std::vector<Case> cases = {
        {Value::newArray({0}), 0.05, 0.05, 0},
        {Value::newArray({1, Value::null()}), 0.05, 0.06, 2},
        {Value::newArray({3, "A_1009_3|7"}), 0.07, 0.08, 18},
        {Value::newArray({3.9}), 0.07, 0.08, 18},
        {Value::newArray(), 0.05, 0.05, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::ToString(c.entry[0]));
        const Value v = PanelDetailDN::getDNaddValue("4", c.entry);
        EXPECT_NEAR(v["currP"].toNumber(), c.currP, 1e-12);
        EXPECT_NEAR(v["nextP"].toNumber(), c.nextP, 1e-12);
        EXPECT_EQ(v["stone"].toNumber(), c.stone);
        EXPECT_EQ(v["attrStr"].toString(), "Attack");
        EXPECT_EQ(v["type"].toString(), "ap");
    }
    const Value none = PanelDetailDN::getDNaddValue("99", Value::newArray({2}));
    EXPECT_EQ(none["currP"].toNumber(), 0) << "a key without a row gives no bonus";
    EXPECT_EQ(none["stone"].toNumber(), 0);
    EXPECT_TRUE(none["type"].isNull());
}

// Each share is cut to a whole number: 0.1 of 1234, 567, 89 and 45 is 123.4, 56.7, 8.9 and 4.5,
// which gives 123, 56, 8 and 4. The bonus itself goes into p for an all slot only, so the hp slot
// leaves p at 0.
TEST_F(DNRules, TheTotalsAddTheFlooredShareOfEachSlotsHero) {
    struct Case {
        const char* what;
        Value dn;
        std::vector<double> expected;  // p, hp, ap, de_ph, de_ma
    };
    // The hp slot gives 1234 x 0.06 = 74.04, cut to 74; together with the all slot that makes 123
    // + 74 = 197.
    const std::vector<Case> cases = {
        {"no slots", Value::newObject(), {0, 0, 0, 0, 0}},
        {"an all slot at 0.1", Value::newObject({{"1", Value::newArray({1, "A_1009_3|7"})}}), {0.1, 123, 56, 8, 4}},
        {"an open slot without hero", Value::newObject({{"1", Value::newArray({2, Value::null()})}}), {0, 0, 0, 0, 0}},
        {"an hp slot at level 2 (0.06)", Value::newObject({{"2", Value::newArray({2, "A_1009_3|7"})}}), {0, 74, 0, 0, 0}},
        {"a type that adds nothing", Value::newObject({{"3", Value::newArray({1, "A_1009_3|7"})}}), {0, 0, 0, 0, 0}},
        {"a key that is no positive number", Value::newObject({{"0", Value::newArray({1, "A_1009_3|7"})},
                                                               {"x", Value::newArray({1, "A_1009_3|7"})}}),
         {0, 0, 0, 0, 0}},
        {"a key without a configuration row", Value::newObject({{"9", Value::newArray({1, "A_1009_3|7"})}}), {0, 0, 0, 0, 0}},
        {"two slots summed", Value::newObject({{"1", Value::newArray({1, "A_1009_3|7"})}, {"2", Value::newArray({2, "A_1009_3|7"})}}),
         {0.1, 197, 56, 8, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player(c.dn);
        const std::vector<double> own = totals(PanelDetailDN::getDNAttrsAllValue());
        for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(own[i], c.expected[i], 1e-9) << i;
        // These entries carry no values of their own, yet the result must match the own totals
        // exactly, since the doubles are compared without a tolerance.
        const std::vector<double> given = totals(PanelDetailDN::getDNAttrsAllValue(c.dn));
        EXPECT_EQ(given, own) << "the same data given explicitly";
    }
}

TEST_F(DNRules, AnotherPlayersSlotsAreValuedFromTheValuesTheyCarry) {
    // With no own slots, an answer taken from the own totals by mistake would be 0.
    player(Value::newObject());
    // Our own hero of the same instance id is level 1 (1234 HP); theirs is level 11 (1334 HP).
    const Value theirs = Value::newObject({{"1", Value::newArray({1, "A_1009_3|7", Value::newArray({11, 0, 0, 0, 0, 0})})}});
    // The carried list starts with the level: 0.1 x 1334 = 133.4 gives 133, where the own record
    // would give 123. Attack has no growth per level, so it stays at 56.
    const Value t = PanelDetailDN::getDNAttrsAllValue(theirs);
    EXPECT_EQ(t["hp"].toNumber(), 133);
    EXPECT_EQ(t["ap"].toNumber(), 56);
}

TEST_F(DNRules, TheOwnTotalsAreKeptUntilTheSlotsOrASlotHeroChange) {
    player(Value::newObject({{"1", Value::newArray({1, "A_1009_3|7"})}}));
    // The counter is read first and compared by difference, so computations made before this test
    // do not matter.
    const long before = PanelDetailDN::dnTotalsComputed();
    EXPECT_EQ(PanelDetailDN::getDNAttrsAllValue()["hp"].toNumber(), 123);
    for (int i = 0; i < 5; ++i) PanelDetailDN::getDNAttrsAllValue();
    EXPECT_EQ(PanelDetailDN::dnTotalsComputed(), before + 1) << "kept while nothing changed";

    // The hero levels up in the player record: 1234 + 10 x 10 HP.
    Value(GlobalData::s_userData()["avatars"]["A_1009_3|7"]).set("lv", 11);
    // The record was changed in place, so the kept totals must notice the hero's new level and not
    // just a replaced record.
    EXPECT_EQ(PanelDetailDN::getDNAttrsAllValue()["hp"].toNumber(), 133);
    // The slot is raised (0.11).
    Value(GlobalData::s_userData()["attrs"]["dn"]).set("1", Value::newArray({2, "A_1009_3|7"}));
    // 0.11 x 1334 = 146.74, cut to 146.
    EXPECT_EQ(PanelDetailDN::getDNAttrsAllValue()["hp"].toNumber(), 146);
    // One computation each for the first call, the hero's new level and the raised slot.
    EXPECT_EQ(PanelDetailDN::dnTotalsComputed(), before + 3);
    // The slot's DN row lends more (0.2 + 0.01 at level 2).
    Value(GlobalData::s_mConfig_simple["dn"]["1"]).setAt(6, 0.2);
    // A changed configuration row also makes the kept totals stale, though the player's data
    // stayed as it was: 0.21 x 1334 = 280.14, cut to 280.
    EXPECT_EQ(PanelDetailDN::getDNAttrsAllValue()["hp"].toNumber(), 280);
    PanelDetailDN::getDNAttrsAllValue();
    EXPECT_EQ(PanelDetailDN::dnTotalsComputed(), before + 4);
    // An answer handed out is a copy: marking it up changes nothing kept.
    Value answer = PanelDetailDN::getDNAttrsAllValue();
    answer.set("hp", 1);
    EXPECT_EQ(PanelDetailDN::getDNAttrsAllValue()["hp"].toNumber(), 280);
}

// The second value tells the two skill names apart: 1 gives the leader skill, 0 the plain one. A
// type without a name, such as speed, gives an empty text.
TEST_F(DNRules, TheTypesNames) {
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"all", 0, "All"},        {"hp", 0, "HP"},     {"ap", 0, "Attack"},  {"de_ph", 0, "Defence"},
        {"de_ma", 0, "Magic defence"}, {"hit", 0, "Hit"}, {"flee", 0, "Flee"}, {"crit", 0, "Crit"},
        {"tough", 0, "Tough"},    {"skill", 1, "Leader skill"}, {"skill", 0, "Skill"}, {"speed", 0, ""},
        {"", 1, ""},
    };
    for (const auto& [type, status, name] : cases) EXPECT_EQ(PanelDetailDN::getDNattrName(type, status), name) << type;
}

TEST_F(DNRules, AHerosStatsThroughTheRulesIncludeItsDNTotals) {
    player(Value::newObject({{"1", Value::newArray({1, "A_1009_3|7"})}}));
    GlobalData::s_mConfig_destiny = Value::newObject();
    Avatar hero("A_1009_3|7", withAid(Value::newObject({{"lv", 1}, {"slv", 0}}), "A_1009_3|7"), true);
    // Read before setDestinyAndDN, because that call brings in the slot totals; afterwards there
    // would be no plain value to compare with.
    const std::int32_t plain = hero.getHpMax();
    hero.setDestinyAndDN();
    EXPECT_EQ(hero.mDNdata["hp"].toNumber(), 123);
    EXPECT_GT(hero.getHpMax(), plain);
}

}  // namespace
