// One hero in the client and in the replay tool: after the client's own start-up and with nothing
// started (as the headless replay tool runs on the core alone), a hero's destiny and DN numbers are
// the model's rules' and nothing else, the battle set-up makes one team from a record with destiny
// and DN bonuses, the team the fixture's reply starts with, and the reply replays to its server's
// result either way.
#include "BattleReplay.h"
#include "FixtureMaker.h"

#include <gtest/gtest.h>

#include <string>

#include "com/pelvan/game/StartupFixture.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/DestinyAndDNRules.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "support/BattleData.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::avatar::DestinyAndDN;
using com::pelvan::game::module::avatar::DestinyAndDNRules;
using platform::Value;
using zav::tools::BattleReplay;
using zav::tools::FixtureMaker;
using zav::tools::ReplayResult;

class DestinyReplayTest : public zavtest::StartupFixture {
protected:
    struct Side {
        const char* name;
        bool client;   // the client started as it starts for a player
    };
    static constexpr Side kSides[] = {{"the client", true}, {"the replay tool", false}};

    void SetUp() override {
        StartupFixture::SetUp();
        kept = GlobalData::s_userData();
    }
    void TearDown() override {
        Avatar::setDestinyAndDNSource(nullptr);
        DestinyAndDNRules::forgetDNTotals();
        GlobalData::s_userData(kept);
        StartupFixture::TearDown();
    }
    // Starts the side and reads the battle configuration. The reading resets the heroes' statics,
    // so whatever source of destiny numbers the client's start-up installed is put back after it.
    void enter(const Side& side, const Value& record) {
        if (side.client) startApp();
        else stopApp();
        DestinyAndDN* const installed = Avatar::hasDestinyAndDNSource() ? &Avatar::destinyAndDNSource() : nullptr;
        BattleReplay::loadConfiguration(zavtest::battleData("config.json"));
        Avatar::setDestinyAndDNSource(installed);
        DestinyAndDNRules::forgetDNTotals();
        if (!record.isNullish()) GlobalData::s_userData(record);
    }
    Value kept;
};

TEST_F(DestinyReplayTest, AHerosDestinyAndDnNumbersAreTheRulesAlone) {
    const Value start = zavtest::battleData("starts/dn-destiny.json");
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        enter(side, start["record"]);
        EXPECT_FALSE(Avatar::hasDestinyAndDNSource());
        for (const char* id : {"A_1001_2|1", "A_2001_4|2"}) {
            SCOPED_TRACE(id);
            Avatar hero(id);
            hero.setDestinyAndDN();
            const Value rules = DestinyAndDNRules::destinyTotals(id, Value::null(), Value::null(), Value::null(),
                                                                 Value::null());
            ASSERT_GT(rules["arr"].length(), 0u);
            EXPECT_EQ(platform::Json::stringify(hero.mDestiny), platform::Json::stringify(rules));
            EXPECT_EQ(platform::Json::stringify(hero.mDNdata),
                      platform::Json::stringify(DestinyAndDNRules::dnTotals(Value::null())));
        }
    }
}

TEST_F(DestinyReplayTest, TheClientAndTheReplayToolStartAndEndOneFightOfOneRecord) {
    const Value start = zavtest::battleData("starts/dn-destiny.json");
    const Value fight = zavtest::battleData("fights/dn-destiny.json");
    const std::string served = platform::Json::stringify(fight["data"]["orgin_team_a"]);
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        enter(side, Value::null());
        EXPECT_EQ(platform::Json::stringify(FixtureMaker::startEnvelope(start)["data"]["orgin_team_a"]), served);
        const ReplayResult result = BattleReplay::run(fight);
        EXPECT_EQ(result.verdict, "match") << ::testing::PrintToString(result.differences);
        EXPECT_EQ(result.winner, fight["data"]["sign"].toInt32());
    }
}

}  // namespace
