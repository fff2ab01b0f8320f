// The test gateway's default scenario hosts real fights: every fight reply replays to "match"
// under the scenario's own configuration, starts from the player's first team of the scenario's
// login reply, and the card-flip and playback replies have the forms their screens read.
// scripts/remake-gateway-fights remakes the replies after a change of the configuration, the
// player's record or the fight descriptions.
#include "BattleReplay.h"
#include "FixtureMaker.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"

namespace {

using platform::Value;
using zav::tools::BattleReplay;
using zav::tools::FixtureMaker;
using zav::tools::ReplayOptions;
using zav::tools::ReplayResult;

std::string scenarioPath(const std::string& _name) {
    return zavtest::sourceDir() + "/tools/test-gateway/scenarios/" + _name;
}

Value scenarioFile(const std::string& _name) { return BattleReplay::readJsonFile(scenarioPath(_name)); }

// The reply file a fight description makes: its "file", else its command's.
std::string replyFile(const Value& _fight) {
    return _fight["file"].isString() ? _fight["file"].toString() : _fight["command"].toString();
}

// The fight descriptions, one test per reply file.
std::vector<std::string> fightFiles() {
    std::vector<std::string> out;
    const Value fights = scenarioFile("default-fights.json")["fights"];
    for (std::size_t i = 0; i < fights.length(); ++i) out.push_back(replyFile(fights[i]));
    return out;
}

Value description(const std::string& _file) {
    const Value fights = scenarioFile("default-fights.json")["fights"];
    for (std::size_t i = 0; i < fights.length(); ++i)
        if (replyFile(fights[i]) == _file) return fights[i];
    return Value::null();
}

class GatewayScenario : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { BattleReplay::loadConfiguration(scenarioFile("default/sys.get_config.json")); }
};

TEST_P(GatewayScenario, TheFightReplyReplaysToMatchUnderTheScenariosConfiguration) {
    const Value fight = description(GetParam());
    ASSERT_TRUE(fight.isObject());
    const Value envelope = scenarioFile("default/" + GetParam() + ".json");
    ReplayOptions options;
    options.stageId = FixtureMaker::stageOf(fight);
    for (const auto durations : {ReplayOptions::Durations::Frames, ReplayOptions::Durations::Zero}) {
        options.durations = durations;
        const ReplayResult result = BattleReplay::run(envelope, options);
        EXPECT_EQ(result.verdict, "match") << ::testing::PrintToString(result.differences)
                                           << ::testing::PrintToString(result.missing);
        EXPECT_TRUE(result.finished);
        EXPECT_NE(result.winner, 0);
        EXPECT_GT(result.rounds + result.combatDraws, 0) << "a fight was fought";
    }

    // The own team is the player's first team, in team order, at the record's levels.
    const Value record = scenarioFile("default/user.login.json")["data"];
    const Value& team = record["team"][0];
    const Value& start = envelope["data"]["orgin_team_a"];
    ASSERT_EQ(start.length(), team.length());
    for (std::size_t i = 0; i < team.length(); ++i) {
        const std::string entry = team[i].toString();
        EXPECT_EQ(start[i]["aid"].toString(), entry.substr(0, entry.find('|'))) << i;
        EXPECT_EQ(start[i]["lv"].toInt32(), record["avatars"][entry]["lv"].toInt32()) << i;
    }
    // The file is what the tool makes of the scenario now.
    const Value remade = FixtureMaker::gatewayFight(record, fight);
    EXPECT_EQ(platform::Json::stringify(remade["data"]), platform::Json::stringify(envelope["data"]))
        << "run scripts/remake-gateway-fights";
}

INSTANTIATE_TEST_SUITE_P(Default, GatewayScenario, ::testing::ValuesIn(fightFiles()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '.' || c == '_') c = 'X';
                             return name;
                         });

TEST(GatewayScenarioForms, TheCardFlipAndThePlaybackHaveTheirScreensForms) {
    for (const char* command : {"user.pk_combat_pvp", "user.pk_combat_fragment"}) {
        const Value poke = scenarioFile(std::string("default/") + command + ".json")["data"]["poke_data"];
        ASSERT_TRUE(poke["gift_list"].isArray()) << command;
        EXPECT_EQ(poke["gift_list"].length(), 3u) << command;
        const std::int32_t won = poke["poke_gift_index"].toInt32();
        EXPECT_TRUE(won >= 0 && won < 3) << command;
    }
    const Value playback = scenarioFile("default/user.get_combat_playback.json")["data"];
    ASSERT_TRUE(playback["combat"].isObject());
    EXPECT_EQ(platform::Json::stringify(playback["combat"]["server_team_a"]),
              platform::Json::stringify(playback["server_team_a"]));
    EXPECT_EQ(playback["combat"]["seed"].toInt32(), playback["seed"].toInt32());
}

// The won card is granted with the fight: each currency of the won prize that the fight's result
// view copies into the player record has grown by at least the prize over the login's record, so
// the status bar's refresh after the flip shows what the card shows.
TEST(GatewayScenarioForms, TheWonCardIsGrantedWithTheFight) {
    const Value login = scenarioFile("default/user.login.json")["data"];
    struct Grant {
        const char* command;
        std::vector<std::string> copied;  // the totals the fight's result view reads
    };
    for (const Grant& grant : {Grant{"user.pk_combat_pvp", {"gold", "coin", "mark", "score", "medal", "exp"}},
                               Grant{"user.pk_combat_fragment", {"coin", "exp"}}}) {
        const Value data = scenarioFile(std::string("default/") + grant.command + ".json")["data"];
        const Value& poke = data["poke_data"];
        const Value won = poke["gift_list"][static_cast<std::size_t>(poke["poke_gift_index"].toInt32())];
        ASSERT_TRUE(won.isObject()) << grant.command;
        for (const auto& [key, amount] : won.object()->members()) {
            const std::string type = key.str();
            const bool copied = std::find(grant.copied.begin(), grant.copied.end(), type) != grant.copied.end();
            ASSERT_TRUE(copied) << grant.command << ": the won " << type << " never reaches the player record";
            EXPECT_GE(data[type].toNumber() - login[type].toNumber(), amount.toNumber())
                << grant.command << ": the card shows " << amount.toNumber() << " " << type;
        }
    }
}

}  // namespace
