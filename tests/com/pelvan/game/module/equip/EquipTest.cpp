/*
 * Checks what an item works out from its template, its record and the game constants: defaults,
 * stats, halo experience, prices, dust, sort keys, texts and destiny. Tests build an item from a
 * template id or an owned id, with or without a record, and compare its getters with literal
 * values. The constants come from EquipFixture, which fills the global tables before each test and
 * clears them afterwards, so a number changed there shifts expectations here. Many tests share the
 * one sword record.
 */
#include "com/pelvan/game/module/equip/Equip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/DestinyAndDN.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/game/module/equip/EquipFixture.h"

using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::equip::Equip;

namespace {

class EquipTest : public zav_test::EquipFixture {
protected:
    // A level-5 sword with points in every attribute, halo level 2, sympathy 1 and magic.
    Value swordRecord() {
        // Expectations in several tests rest on these numbers: the points add up to 4 + 1 + 2 + 3
        // = 10, halo level 2 gives a factor of 1 + 2 x 0.1 = 1.2, and the four magic values differ
        // so that a mixed-up index shows.
        return Value::newObject({
            {"eid", "E_1001_3"},
            {"lv", 5},
            {"slv", 0},
            {"new_4attrs", Value::newObject({{"hit", 4}, {"flee", 1}, {"crit", 2}, {"tough", 3}})},
            {"halo", Value::newObject({{"lv", 2}, {"exp", 7}})},
            {"symp", 1},
            {"magic", L({10, 20, 30, 40})},
        });
    }
};

TEST_F(EquipTest, ATemplateIdGivesTheDefaultsOfANewItem) {
    Equip e("E_1001_3");
    // A template id is not an owned item, so the optional id stays empty.
    EXPECT_FALSE(e.id.has_value());
    ASSERT_NE(e.equipData(), nullptr);
    EXPECT_EQ(e.equipData()->id, "E_1001_3");
    EXPECT_EQ(e.lv, 1);
    EXPECT_EQ(e.slv, 1);
    EXPECT_EQ(e.sexp, 0);
    EXPECT_EQ(e.symp, -1);
    EXPECT_EQ(e.haloLv, 0);
    EXPECT_EQ(e.hit + e.flee + e.crit + e.tough, 0);
    ASSERT_EQ(e.magic.length(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(e.magic[i].toNumber(), 0);
    EXPECT_EQ(e.getStar(), 3);
    EXPECT_EQ(e.getType(), 1);
    EXPECT_DOUBLE_EQ(e.getIdValue(), 1.001);
}

// The record is present but holds zeros and a null, so this covers the correction of bad values as
// well as the filling in of absent ones.
TEST_F(EquipTest, InitClampsTheLevelAndDefaultsTheSkillLevelSympathyAndMagic) {
    Equip e("E_1001_3", Value::newObject({{"lv", 0}, {"slv", 0}, {"symp", Value::null()}}));
    EXPECT_EQ(e.lv, 1);
    EXPECT_EQ(e.slv, 1);
    EXPECT_EQ(e.symp, -1);
    EXPECT_EQ(e.magic.length(), 4u);
    // A record without new_4attrs or halo leaves them at 0.
    EXPECT_EQ(e.hit, 0);
    EXPECT_EQ(e.haloLv, 0);
    EXPECT_EQ(e.haloExp, 0);
}

TEST_F(EquipTest, TheRecordsMagicListIsSharedNotCopied) {
    Value record = swordRecord();
    Equip e("E_1001_3", record);
    // The item holds the record's own array, so a change made through either one is seen by the
    // other.
    EXPECT_TRUE(e.magic.identical(record["magic"]));
    EXPECT_EQ(e.symp, 1);
    EXPECT_EQ(e.haloLv, 2);
    EXPECT_EQ(e.haloExp, 7);
}

TEST_F(EquipTest, AnOwnedIdWithoutARecordReadsThePlayersItem) {
    // "501" is a key of the fixture's my_equips; its entry supplies both the template id and level
    // 5.
    Equip e("501");
    ASSERT_TRUE(e.id.has_value());
    EXPECT_EQ(*e.id, "501");
    ASSERT_NE(e.equipData(), nullptr);
    EXPECT_EQ(e.equipData()->id, "E_1001_3");
    EXPECT_EQ(e.lv, 5);
}

TEST_F(EquipTest, AnIdTheTableLacksAnswersAsABlankTemplate) {
    Equip e("E_1999_3");
    // With no template the getters must answer 0 or null instead of dereferencing the missing
    // data.
    EXPECT_EQ(e.equipData(), nullptr);
    EXPECT_EQ(e.getHpMax(), 0);
    EXPECT_EQ(e.getStar(), 0);
    EXPECT_EQ(e.getRiseGold(), 0);
    EXPECT_EQ(e.getSellGold(), 0);
    EXPECT_EQ(e.getBookSkill(), nullptr);
    Equip unknown("999");   // neither in the record nor in the player's items
    EXPECT_EQ(unknown.equipData(), nullptr);
}

TEST_F(EquipTest, StatBonusesScaleWithLevelAndHalo) {
    Equip e("E_1001_3", swordRecord());
    // (0.1 x 4 + 1) x base x 1.2
    EXPECT_EQ(e.getHpMax(), 168);
    // Level -1 means the item's own level, and the flag adds magic: the values at 0 and 2 go to
    // hit points, those at 1 and 3 to damage.
    EXPECT_EQ(e.getHpMax(-1, true), 168 + 10 + 30);
    EXPECT_EQ(e.getHpMax(1), 120);
    EXPECT_EQ(e.getDamage(), 84);
    EXPECT_EQ(e.getDamage(-1, true), 84 + 20 + 40);
    EXPECT_EQ(e.getDePh(), 33);   // 33.6
    EXPECT_EQ(e.getDeMa(), 16);   // 16.8
    // Range and speed grow with the halo only: 3 x 1.2 = 3.6 truncates to 3, while the level
    // factor 1.4 would have made it 5.
    EXPECT_EQ(e.getRange(), 3);   // 3.5999999999999996
    EXPECT_EQ(e.getSpeed(), 6);
    EXPECT_DOUBLE_EQ(e.getHaloUpAttrs(), 1.2);
}

TEST_F(EquipTest, StatBonusesRoundAtTheFifthDecimalBeforeTruncating) {
    // 1.4 x 45 x 1 is 62.99999999999999 in doubles.
    Equip e("E_1002_3", Value::newObject({{"lv", 5}}));
    EXPECT_EQ(e.getHpMax(), 63);
}

TEST_F(EquipTest, ExtraAttributesAndPotential) {
    Equip e("E_1001_3", swordRecord());
    EXPECT_EQ(e.getPoint(), 30);      // 5 x (3 x 2)
    EXPECT_EQ(e.getPoint(2), 12);
    EXPECT_EQ(e.getPoteMax(), 165);   // 5 x ((2 x 4 + 3) x 3)
    EXPECT_EQ(e.getPoteNow(), 35);    // 165 - (4 + 1 + 2 + 3 + 4 x 30)
    EXPECT_TRUE(e.hasHit());
    EXPECT_TRUE(e.hasCrit());
    EXPECT_FALSE(e.hasFlee());
    EXPECT_FALSE(e.hasTough());
    // Each attribute is its own points plus the 30 that the level gives, here 4 + 30. With the
    // flag set, an attribute the template does not name answers 0, which is why flee gives 0 here
    // and 1 + 30 = 31 without it.
    EXPECT_EQ(e.getHit(-1, true), 34);
    EXPECT_EQ(e.getFlee(-1, true), 0);
    EXPECT_EQ(e.getFlee(-1, false), 31);
    EXPECT_EQ(e.getCrit(-1, true), 32);
    EXPECT_EQ(e.getTough(-1, true), 0);
    EXPECT_EQ(e.getTough(), 33);
    // Only the two attributes named by the template count, hit and crit.
    EXPECT_EQ(e.getfalseNum(), 34 + 32);
}

// One row of the halo table: the starting level and experience, the amount added, and the state
// expected afterwards.
struct HaloCase {
    const char* name;
    int haloLv;
    int haloExp;
    int add;
    int wantLv;
    int wantExp;
};

class EquipHalo : public EquipTest, public ::testing::WithParamInterface<HaloCase> {};

// Requirements of a three-star item: 300 at halo level 0, 450 at 1, 675 at 2, 1012 at 3; the top is 4.
TEST_P(EquipHalo, AddHaloExp) {
    const HaloCase& c = GetParam();
    Equip e("E_1001_3", Value::newObject({{"halo", Value::newObject({{"lv", c.haloLv}, {"exp", c.haloExp}})}}));
    e.addHaloExp(c.add);
    EXPECT_EQ(e.haloLv, c.wantLv);
    EXPECT_EQ(e.haloExp, c.wantExp);
}

// AcrossTwoLevels: 1000 - 300 - 450 leaves 250, short of the 675 needed next. All four levels take
// 300 + 450 + 675 + 1012 = 2437, so 10000 reaches the top and the rest is lost. The last row adds
// nothing, yet the level still comes down to 4 and the experience to 0. The row names become test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, EquipHalo,
    ::testing::Values(HaloCase{"BelowTheRequirement", 0, 10, 100, 0, 110},
                      HaloCase{"ExactlyTheRequirement", 0, 0, 300, 1, 0},
                      HaloCase{"AcrossTwoLevels", 0, 0, 1000, 2, 250},
                      HaloCase{"PastTheTopDropsTheRest", 0, 0, 10000, 4, 0},
                      HaloCase{"AtTheTop", 4, 0, 5, 4, 0},
                      HaloCase{"AboveTheTopIsSetToIt", 6, 30, 0, 4, 0}),
    [](const ::testing::TestParamInfo<HaloCase>& info) { return std::string(info.param.name); });

TEST_F(EquipTest, HaloRequirementAndWashing) {
    Equip e("E_1001_3", swordRecord());
    // 100 x 1.5^2 x 3 stars = 675. The washes below start from the record's 7 experience and stay
    // under it, so no level is gained.
    EXPECT_EQ(e.getHaloExpMax(), 675);
    e.wash(3, false);   // 3 x 10
    EXPECT_EQ(e.haloExp, 37);
    e.wash(3, true);    // 3 x 30
    EXPECT_EQ(e.haloExp, 127);
    Equip top("E_1001_3", Value::newObject({{"halo", Value::newObject({{"lv", 4}, {"exp", 1}})}}));
    // At the top level there is no next requirement, and -1 says so.
    EXPECT_EQ(top.getHaloExpMax(), -1);
}

TEST_F(EquipTest, RisingWashingAndSellingPrices) {
    Equip e("E_1001_3", swordRecord());
    // (100 + 5 L^3) x star gold 3 x space gold 1
    EXPECT_EQ(e.getRiseGold(), 2175);
    EXPECT_EQ(e.getRiseGold(1), 315);
    EXPECT_EQ(e.getWashMark(), 30);
    EXPECT_EQ(e.getWashMark(-1, 4), 120);
    // 50 + 20 x 3 stars = 110 for one wash; the second argument is the number of washes.
    EXPECT_EQ(e.getWashCoin(), 110);
    EXPECT_EQ(e.getWashCoin(-1, 2), 220);
    EXPECT_EQ(e.getSellMark(), 3);     // 10 points / 100 x 30
    // Half of 315 + 420 + 705 + 1260, plus the template's 300.
    EXPECT_EQ(e.getSellGold(), 1650);
    // A level-1 item has no rises to pay back, so only the template's gold is left.
    EXPECT_EQ(Equip("E_1001_3").getSellGold(), 300);
}

TEST_F(EquipTest, ASkillBookHasNoRiseGoldAndSellsForItsSkillExperience) {
    Equip book("E_6001_4", Value::newObject({{"slv", 3}, {"sexp", 12.5}}));
    EXPECT_EQ(book.getRiseGold(), 0);
    // Experience 2 x ((10 + 20 + 30) + (40 + 40 + 30)) + 12.5 = 352.5, half of it back.
    EXPECT_EQ(book.getSellGold(), 1176);
    EXPECT_EQ(book.getBookUpGold(), 2400);   // 3 x 4 x 200
    EXPECT_DOUBLE_EQ(book.getBookValue(), -19993.999);
    EXPECT_DOUBLE_EQ(Equip("E_1001_3").getBookValue(), -1);
}

TEST_F(EquipTest, SellDust) {
    Equip sword("E_1001_3", swordRecord());
    // Four fifths of each magic value comes back: 8, 16, 24, 32. The sword's first kind also gets
    // 5 from the tear table, whose columns start at three stars.
    EXPECT_EQ(sword.getSellDust(), (std::vector<double>{5 + 8, 16, 24, 32}));
    Equip helm("E_4002_5");
    // Five stars read the third column: 28 in the third row, with no magic to add.
    EXPECT_EQ(helm.getSellDust(), (std::vector<double>{0, 0, 28, 0}));
    Equip shield("E_2003_2", Value::newObject({{"magic", L({1, 2, 3, 0.1})}}));
    // Two stars are below the tear table, so only magic counts, and fractions round up: 0.8, 1.6,
    // 2.4 and 0.08 become 1, 2, 3 and 1.
    EXPECT_EQ(shield.getSellDust(), (std::vector<double>{1, 2, 3, 1}));
    EXPECT_EQ(Equip("E_2003_2").getSellDust(), (std::vector<double>{0, 0, 0, 0}));
}

TEST_F(EquipTest, SellValueSortKeys) {
    // The keys are compared to within a few units in the last place, so even a small change of a
    // weight shows here.
    EXPECT_DOUBLE_EQ(Equip("E_1001_3", swordRecord()).getSellValue(), -41998.378807976835);
    EXPECT_DOUBLE_EQ(Equip("E_6001_4", Value::newObject({{"slv", 3}, {"sexp", 12.5}})).getSellValue(),
                     -3950019.706143601);
    EXPECT_DOUBLE_EQ(Equip("E_4002_5", Value::newObject({{"lv", 2}, {"slv", 2}})).getSellValue(),
                     -13060503.982378813);
}

TEST_F(EquipTest, AWornItemSortsFarBehind) {
    Equip spare("501");
    Equip worn("502");   // position 1, slot 2 of the first team
    // Both items have the same template and level, so the other terms cancel and the difference is
    // the worn term alone.
    EXPECT_DOUBLE_EQ(spare.getSellValue() - worn.getSellValue(), 40000000);
}

TEST_F(EquipTest, SympathyTextsAndColours) {
    GlobalLanguageStr::setText("0", "nothing");
    GlobalLanguageStr::setText("31020", "none");
    GlobalLanguageStr::setText("31022", "second");
    GlobalLanguageStr::setText("20284", "attack");
    Equip none("E_1001_3");
    EXPECT_EQ(none.getSympColor(), 0xAAAAAAu);
    EXPECT_EQ(none.getSympTypeStr(), "nothing");
    EXPECT_EQ(none.getSympStr(), "none");
    Equip sword("E_1001_3", swordRecord());
    EXPECT_EQ(sword.getSympColor(), 0xFF4000u);
    EXPECT_EQ(sword.getSympStr(), "second");
    EXPECT_EQ(sword.getSympTypeStr(), "attack");
    // A symbol the lists do not have reads as none.
    for (int symp : {4, 99, -2}) {
        // Values on both sides are tried: 4 and 99 above, and -2 below the -1 that marks no
        // symbol.
        Equip odd("E_1001_3", Value::newObject({{"symp", symp}}));
        EXPECT_EQ(odd.getSympColor(), 0xAAAAAAu) << symp;
        EXPECT_EQ(odd.getSympStr(), "none") << symp;
    }
}

TEST_F(EquipTest, HaloColourPastTheListIsTheLast) {
    EXPECT_EQ(Equip::getHaloColor(0), 0xE2E2E2u);
    EXPECT_EQ(Equip::getHaloColor(4), 0xE9E904u);
    EXPECT_EQ(Equip::getHaloColor(5), 0xE9E904u);
    // A negative level also gets the last colour, not the first.
    EXPECT_EQ(Equip::getHaloColor(-1), 0xE9E904u);
}

TEST_F(EquipTest, TheBookSkillIsMadeOnce) {
    Equip book("E_6001_4", Value::newObject({{"slv", 3}}));
    auto skill = book.getBookSkill();
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->lv, 3);
    // The same pointer comes back, so callers share one skill object.
    EXPECT_EQ(book.getBookSkill(), skill);
    EXPECT_EQ(Equip("E_6002_3").getBookSkill(), nullptr);   // the template names no skill
}

// A destiny source that names the template it was asked about.
class DestinyByTemplate : public com::pelvan::game::module::avatar::DestinyAndDN {
public:
    // The other two queries give the base class's empty answers, so only the lookup by item can
    // leave a mark.
    platform::Value getDestinyMyAll(const std::string&, const platform::Value&, const platform::Value&,
                                    const platform::Value&, const platform::Value&, bool) override {
        return noDestiny();
    }
    platform::Value getDNAttrsAllValue(const platform::Value&) override { return noDN(); }
    platform::Value getDestinyByEquip(const std::string& _eid) override {
        return platform::Value::newObject({{"of", _eid}});
    }
};

TEST_F(EquipTest, DestinyComesFromTheHeroesSourceByTemplate) {
    using com::pelvan::game::module::avatar::Avatar;
    Equip e("501");
    EXPECT_TRUE(e.mDestiny.isNullish());
    e.setDestinyAndDN();
    ASSERT_TRUE(e.mDestiny["lines"].isArray());   // the rules: no destiny names the template
    EXPECT_EQ(e.mDestiny["lines"].length(), 0u);
    DestinyByTemplate source;
    // The source is a local object, so it is unregistered right after the call and before any
    // check; left registered, it would dangle in later tests.
    Avatar::setDestinyAndDNSource(&source);
    e.setDestinyAndDN();
    Avatar::setDestinyAndDNSource(nullptr);
    // The item was made from "501", yet the source is asked with the template id.
    EXPECT_EQ(e.mDestiny["of"].toString(), "E_1001_3");
}

}  // namespace
