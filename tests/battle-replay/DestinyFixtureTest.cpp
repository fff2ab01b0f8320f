// A fight of the player's own team made from its record, with destiny and DN bonuses: the tool
// starts the heroes as the client's battle set-up does, with the bonuses the rules give (worked out
// here from the same heroes without them), and the fixture is what the tool makes of it now.
#include "BattleReplay.h"
#include "FixtureMaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/DestinyAndDNRules.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "support/BattleData.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::DestinyAndDNRules;
using platform::Value;
using zav::tools::BattleReplay;
using zav::tools::FixtureMaker;

class DestinyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        BattleReplay::loadConfiguration(zavtest::battleData("config.json"));
        DestinyAndDNRules::forgetDNTotals();
    }
    void TearDown() override {
        GlobalData::s_mConfig_destiny = GlobalData::s_mConfig["destiny"];
        DestinyAndDNRules::forgetDNTotals();
    }
    static Value ownTeam(const Value& _start) { return FixtureMaker::startEnvelope(_start)["data"]["orgin_team_a"]; }
    // A hero's snapshot at the level the record gives it, without a record.
    static Value plain(const char* _aid, int _lv) {
        return FixtureMaker::snapshot(Value::newObject({{"aid", _aid}, {"lv", _lv}, {"slv", 1}, {"line", 0}, {"pos", 0},
                                                        {"leader", 0}}),
                                      1);
    }
    static std::int32_t stat(const Value& _hero, const char* _key) { return _hero[_key].toInt32(); }
};

TEST_F(DestinyFixture, TheOwnTeamStartsWithItsDestinyAndDnBonuses) {
    const Value start = zavtest::battleData("starts/dn-destiny.json");
    const Value with = ownTeam(start);
    // The same record without DN slots and without destinies.
    Value bare = zavtest::battleData("starts/dn-destiny.json");
    Value attrs = bare["record"]["attrs"];
    attrs.set("dn", Value::newObject());
    GlobalData::s_mConfig_destiny = Value::null();
    const Value without = ownTeam(bare);
    GlobalData::s_mConfig_destiny = GlobalData::s_mConfig["destiny"];
    ASSERT_EQ(with.length(), 2u);
    ASSERT_EQ(without.length(), 2u);

    // Slot 1 (hp) at level 3 lends 0.05 + 2 * 0.005 of the priest's hit points, slot 2 (all) at
    // level 1 lends 0.02 of each of the archer's four statistics.
    const Value priest = plain("A_3001_4", 10);
    const Value archer = plain("A_1012_4", 9);
    const double lent1 = 0.05 + 2 * 0.005;
    const auto part = [](std::int32_t v, double f) { return static_cast<std::int32_t>(std::floor(v * f)); };
    const std::int32_t dnHp = part(stat(priest, "hp_max"), lent1) + part(stat(archer, "hp_max"), 0.02);
    const std::int32_t dnAp = part(stat(archer, "ap"), 0.02);
    const std::int32_t dnDePh = part(stat(archer, "de_ph"), 0.02);
    const std::int32_t dnDeMa = part(stat(archer, "de_ma"), 0.02);
    ASSERT_GT(dnHp, 0);

    // The swordsman: hp 10% (the giant stands beside it), attack +40 (the priest is in a DN slot);
    // the mage's defence is not there.
    const Value& sword = with[0];
    const Value& swordBare = without[0];
    EXPECT_EQ(stat(sword, "hp_max"), static_cast<std::int32_t>(stat(swordBare, "hp_max") * (1 + 0.1)) + dnHp);
    EXPECT_EQ(stat(sword, "ap"), stat(swordBare, "ap") + 40 + dnAp);
    EXPECT_EQ(stat(sword, "de_ph"), stat(swordBare, "de_ph") + dnDePh);
    EXPECT_EQ(stat(sword, "de_ma"), stat(swordBare, "de_ma") + dnDeMa);
    EXPECT_EQ(sword["hp"].toInt32(), stat(sword, "hp_max"));
    EXPECT_EQ(sword["leader"].toInt32(), 1);

    // The giant: its first skill from the swordsman's destiny, 15 critical points.
    const Value& giant = with[1];
    const Value& giantBare = without[1];
    EXPECT_EQ(giant["skill"]["skid"].toString(), "S_1017_1");
    EXPECT_NE(giantBare["skill"]["skid"].toString(), "S_1017_1");
    EXPECT_EQ(giant["new_4attrs"]["crit"].toInt32(), giantBare["new_4attrs"]["crit"].toInt32() + 15);
    EXPECT_EQ(stat(giant, "hp_max"), stat(giantBare, "hp_max") + dnHp);
    EXPECT_EQ(stat(giant, "ap"), stat(giantBare, "ap") + dnAp);

    // The fixture starts so and ends as this tool's replay ends it.
    const Value fight = zavtest::battleData("fights/dn-destiny.json");
    EXPECT_EQ(platform::Json::stringify(fight["data"]["orgin_team_a"]), platform::Json::stringify(with))
        << "run scripts/remake-battle-fixtures";
    EXPECT_EQ(platform::Json::stringify(FixtureMaker::golden(start)["data"]), platform::Json::stringify(fight["data"]))
        << "run scripts/remake-battle-fixtures";
}

TEST_F(DestinyFixture, ARecordWithoutTheNamedHeroIsBadInput) {
    Value start = zavtest::battleData("starts/dn-destiny.json");
    Value member = start["team_a"][1];
    member.set("id", "A_2001_4|9");
    EXPECT_THROW(FixtureMaker::startEnvelope(start), zav::tools::ReplayInputError);
}

}  // namespace
