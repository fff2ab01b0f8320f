// The battle's fight request and tournament commands through the game's host and the dispatcher
// to the local test gateway, checked in the gateway's request log.

#include "com/pelvan/net/GatewayFixture.h"
#include "support/SourcePaths.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/GameBattleHost.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

using platform::Value;
using com::pelvan::game::GameBattleHost;
using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::command::map::GameMapData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::Position;

namespace {

// Shorthand for an array value; calls nest, so a formation entry reads as L({id, number, number}).
Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

// Reads the gateway's stock answer for the command from the source tree. A file that cannot be
// opened gives an empty string rather than an error, so a wrong command name shows up later, in
// the reply.
std::string defaultReply(const std::string& command) {
    std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/" + command + ".json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game's host with the dialog confirmed at once and the banners kept.
class ConfirmingHost : public GameBattleHost {
public:
    std::vector<std::string> words;
    // Runs the action before returning, so a sendFight that asks for confirmation goes on within
    // the same call. An empty action is skipped, since calling an empty std::function throws.
    void confirm(const std::string&, const std::string&, Action ok) override {
        if (ok) ok();
    }
    // The banners serve as the sign that a tournament reply was handled: the sign-up test waits on
    // the size of words.
    void popWords(const std::string& text, double, double, double) override { words.push_back(text); }
};

class GameBattleHostGatewayTest : public testing_net::GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        // The map and position statics outlive a test, so they are reset on both sides of it, here
        // before the host is set and in TearDown after the map is gone.
        GameMap::resetForTests();
        Position::resetForTests();
        GameMap::setHost(&host);
        // The one hero configuration. The formation's heroes A_1001_1|1 to A_1001_1|5 all carry
        // this id before the bar.
        GlobalData::s_mConfig_avatar = Value::newObject(
            {{"A_1001_1", Value::newObject({{"tl", L({1, 1, 1, 5, 40, 1, 300, 500, L({}), 7, 0})},
                                            {"pl", L({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}})}});
        AvatarManager::clear();
        GlobalData::s_mUserData =
            Value::newObject({{"lv", 30}, {"avatars", Value::newObject()}, {"attrs", Value::newObject({{"pvp_count", 0}})}});
        // Comes back as team_num 1 in the story request.
        GlobalData::s_tempTeamID = 1;
        GlobalLanguageStr::setText("90529", "signed up");
        GlobalLanguageStr::setText("90530", "already signed up");
        // The tournament commands answer from the stock files. The three fight commands below
        // share a bare reply whose seed, 4242, lets a test recognise it in map->re.
        for (const char* c : {"user.extreme_signup", "user.extreme_change_team", "user.get_battle_users"})
            gateway.scenario(c, defaultReply(c));
        for (const char* c : {"user.pk_combat", "user.pk_combat_pvp", "user.exploration_combat"})
            gateway.scenario(c, R"({"data": {"seed": 4242}})");
    }
    void TearDown() override {
        // The map is destroyed first, while the managers and statics it was built on are still in
        // place.
        map.reset();
        AvatarManager::clear();
        GameMap::resetForTests();
        Position::resetForTests();
        GatewayTest::TearDown();
    }


    // A map of the mode whose five offered heroes sit in places 4, 0, 1, 2 and 3 of the team; heroes
    // 0, 1 and 4 are placed.
    void formation(int mode) {
        // The mode is set before the map is constructed, and sendFight later picks its command by
        // it: in these tests 0 sends pk_combat, 1 pk_combat_pvp, 4 exploration_combat and 3 the
        // tournament commands.
        GlobalData::s_combatType = mode;
        auto stage = std::make_shared<GameMapData>(Value::newObject({{"id", "M_001_2"},
                                                                     {"line", L({3, L({})})},
                                                                     {"team1", L({})},
                                                                     {"team2", L({})},
                                                                     {"win", L({-1})}}));
        map = std::make_unique<GameMap>(stage, 1);
        GlobalData::s_combatType = mode;
        Value list = Value::newArray();
        // indexID_s is the place in the team, turned by one against the order of the offer: i = 0
        // gives (0 + 4) % 5 = 4, i = 1 gives 0 and i = 4 gives 3. A request that used the order of
        // the offer instead of the place would fail the checks.
        for (int i = 0; i < 5; ++i)
            list.push(Value::newObject({{"data", Value::newObject({{"id", "A_1001_1|" + std::to_string(i + 1)},
                                                                   {"indexID_s", (i + 4) % 5},
                                                                   {"lv", 5}})}}));
        map->initMap(false, list);
        // Indexed like the offer, not by place. The undefined entries are the heroes offered but
        // not placed; they sit in places 1 and 2, so team[2] is expected to be null.
        map->myList = L({L({"A_1001_1|1", 0, 0.2}), L({"A_1001_1|2", 1, 0.3}), Value::undefined(),
                         Value::undefined(), L({"A_1001_1|5", 2, 0.15})});
    }

    // The params of the logged requests of the command, without the dispatcher's action id.
    std::vector<Value> logged(const std::string& command) {
        // Fetches the whole log on each call, so the result counts from the gateway's start and
        // not from the previous call. The sizes expected by the tests are therefore totals per
        // command.
        const Value log = platform::Json::parse(gateway.get("/__log"));
        std::vector<Value> out;
        for (std::size_t i = 0; i < log.length(); ++i) {
            const Value& envelope = log[i]["envelope"];
            if (envelope["method"].toString() != command) continue;
            Value params = Value::newObject();
            for (const auto& [k, v] : envelope["params"].object()->members())
                if (k != "actionID") params.set(k, v);
            out.push_back(params);
        }
        return out;
    }

    // Keeps the order of the members, so comparing with a list checks the order of the keys as
    // well as their names.
    static std::vector<std::string> keys(const Value& object) {
        std::vector<std::string> out;
        for (const auto& [k, v] : object.object()->members()) out.push_back(k.str());
        return out;
    }

    ConfirmingHost host;
    // formation() replaces the map, so one test can go through several modes in turn.
    std::unique_ptr<GameMap> map;
};

}  // namespace

TEST_F(GameBattleHostGatewayTest, FightRequestsCarryTheirModesKeysAndPlaces) {
    // A story stage with a friend: six places, the friend's slot of five elements.
    GlobalData::s_tempHelpAvatar = Value::newObject({{"uid", "30007"}, {"isF", 1}});
    formation(0);
    map->sendFight();
    // The request is answered over the network, so the loop is pumped until the reply has been put
    // into re.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return map->re.toBoolean(); }));
    EXPECT_EQ(map->re["data"]["seed"].toInt32(), 4242);
    auto story = logged("user.pk_combat");
    ASSERT_EQ(story.size(), 1u);
    EXPECT_EQ(keys(story[0]), (std::vector<std::string>{"team", "cid", "diff", "team_num"}));
    const Value& team = story[0]["team"];
    // The length is asserted because the lines below index up to team[5].
    ASSERT_EQ(team.length(), 6u);
    EXPECT_EQ(team[4][0].toString(), "A_1001_1|1");
    EXPECT_EQ(team[0][0].toString(), "A_1001_1|2");
    EXPECT_TRUE(team[2].isNull());   // offered, not placed: an absent element
    EXPECT_EQ(team[3].toString(), "");   // no hero of the offer sits there
    ASSERT_EQ(team[5].length(), 5u);
    // The last hero of the offer is the friend here, so it goes to slot 5 although its indexID_s
    // is 3; place 3 is left as an empty string.
    EXPECT_EQ(team[5][0].toString(), "A_1001_1|5");
    EXPECT_EQ(team[5][3].toString(), "30007");
    EXPECT_EQ(story[0]["cid"].toString(), "M_001_2");
    EXPECT_EQ(story[0]["diff"].toInt32(), 1);
    EXPECT_EQ(story[0]["team_num"].toInt32(), 1);

    // The arena: five places, no stage, rank 0 for a first fight.
    GlobalData::s_pvp_rival = Value::newObject({{"indexID_s", 17}, {"id", "40001"}});
    formation(1);
    map->sendFight();
    ASSERT_TRUE(zavtest::pumpUntil([&] { return map->re.toBoolean(); }));
    auto arena = logged("user.pk_combat_pvp");
    ASSERT_EQ(arena.size(), 1u);
    EXPECT_EQ(keys(arena[0]), (std::vector<std::string>{"team", "cid", "rank", "uid", "team_num"}));
    EXPECT_EQ(arena[0]["team"].length(), 5u);
    // The key cid is still sent, as the key list above shows, but with a null value.
    EXPECT_TRUE(arena[0]["cid"].isNull());
    // The rival's indexID_s of 17 is not what is sent: the player's pvp_count is 0 in this
    // fixture.
    EXPECT_EQ(arena[0]["rank"].toInt32(), 0);
    EXPECT_EQ(arena[0]["uid"].toString(), "40001");
    // Hero 4 is the player's own here: place 3.
    EXPECT_EQ(arena[0]["team"][3][0].toString(), "A_1001_1|5");

    // Exploration: the team and its number only.
    formation(4);
    map->sendFight();
    ASSERT_TRUE(zavtest::pumpUntil([&] { return map->re.toBoolean(); }));
    auto exploration = logged("user.exploration_combat");
    ASSERT_EQ(exploration.size(), 1u);
    EXPECT_EQ(keys(exploration[0]), (std::vector<std::string>{"team", "team_num"}));
    EXPECT_EQ(exploration[0]["team"].length(), 5u);
}

TEST_F(GameBattleHostGatewayTest, TournamentSignUpAndTeamChangeRunTheirReplies) {
    formation(3);
    map->sendFight();
    // Waiting for the first banner before sending again keeps the two sign-ups apart and their
    // banners in a fixed order.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return host.words.size() == 1; }));
    map->sendFight();
    ASSERT_TRUE(zavtest::pumpUntil([&] { return host.words.size() == 2; }));
    EXPECT_EQ(host.words, (std::vector<std::string>{"signed up", "already signed up"}));
    auto signups = logged("user.extreme_signup");
    ASSERT_EQ(signups.size(), 2u);
    EXPECT_EQ(keys(signups[0]), std::vector<std::string>{"team"});
    EXPECT_EQ(signups[0]["team"].length(), 5u);
    EXPECT_EQ(signups[0]["team"][4][0].toString(), "A_1001_1|1");

    // With this flag set the same sendFight sends user.extreme_change_team instead of another
    // sign-up, so the sign-up count above is taken before it.
    GlobalData::s_tempIsApplyorChangeTeam = true;
    // Each entry has three elements, but the request for the users carries the first two:
    // {"60001", 2, "Rook"} is sent as ["60001",2].
    GlobalData::s_tempExtremeBetUser = L({L({"60001", 2, "Rook"}), L({"60002", 5, "Wren"})});
    map->sendFight();
    // The bet teams turning into an array is the last effect checked here, so the wait covers the
    // whole chain from the team change to the request for the users.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return GlobalData::s_tempExtremeBetTeam.isArray(); }));
    // SetUp's user data holds neither coin nor vip_lv, so both values must have come from a reply.
    EXPECT_EQ(GlobalData::s_userData()["coin"].toInt32(), 480);
    EXPECT_EQ(GlobalData::s_userData()["vip_lv"].toInt32(), 3);
    EXPECT_EQ(GlobalData::s_tempExtremeBetTeam.length(), 2u);
    auto changes = logged("user.extreme_change_team");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]["team"].length(), 5u);
    auto users = logged("user.get_battle_users");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(platform::Json::stringify(users[0]["users"]), R"([["60001",2],["60002",5]])");
}

TEST_F(GameBattleHostGatewayTest, MismatchedFightSendsOneErrorLogWithTheFormation) {
    // Replaces SetUp's reply before the fight is sent. sign 1 is the server's win, against the
    // loss that the client is going to compute.
    gateway.scenario("user.pk_combat",
                     R"({"data": {"seed": 4242, "sign": 1, "server_team_a": [], "server_team_b": []}})");
    gateway.scenario("user.pk_combat_errlog", defaultReply("user.pk_combat_errlog"));
    GlobalData::s_tempHelpAvatar = Value::newObject({{"uid", "30007"}, {"isF", 1}});
    formation(0);
    // Four own heroes (sitting in places 4, 0, 1 and 2) and the friend's hero last.
    map->myList = L({L({"A_1001_1|1", 0, 0.2}), L({"A_1001_1|2", 1, 0.3}), L({"A_1001_1|3", 2, 0.4}),
                     L({"A_1001_1|4", 0, 0.5}), L({"A_1001_1|5", 2, 0.15})});
    map->sendFight();
    ASSERT_TRUE(zavtest::pumpUntil([&] { return map->re.toBoolean(); }));
    // The doors: the fight starts. The player's record holds none of the heroes, so none has hit
    // points: the fight is decided before its first turn and ends at once through the normal end,
    // lost; the server's win is a mismatch.
    GameMap::clock().runUntilIdle(1);
    EXPECT_FALSE(map->isFight);
    EXPECT_EQ(map->winner, 2);
    // The log is sent from the end of the fight, so a repeated end must not send another; the
    // count of one below checks it.
    map->endFight();   // a second end changes nothing
    ASSERT_TRUE(zavtest::pumpUntil([&] { return !logged("user.pk_combat_errlog").empty(); }));
    const auto logs = logged("user.pk_combat_errlog");
    ASSERT_EQ(logs.size(), 1u);
    const Value& team = logs[0]["team"];
    ASSERT_EQ(team.length(), 6u);
    EXPECT_EQ(team[4][0].toString(), "A_1001_1|1");
    EXPECT_EQ(team[0][0].toString(), "A_1001_1|2");
    EXPECT_EQ(team[1][0].toString(), "A_1001_1|3");
    EXPECT_EQ(team[2][0].toString(), "A_1001_1|4");
    // Place 3 belongs to the friend's hero by its indexID_s, but that hero is sent in slot 5.
    EXPECT_EQ(team[3].toString(), "");
    ASSERT_EQ(team[5].length(), 5u);
    EXPECT_EQ(team[5][0].toString(), "A_1001_1|5");
    EXPECT_EQ(team[5][3].toString(), "30007");
    EXPECT_EQ(team[5][4].toInt32(), 1);
    EXPECT_EQ(logs[0]["seed"].toInt32(), 4242);
    // The client's own result, equal to winner above, and not the 1 that the server sent.
    EXPECT_EQ(logs[0]["sign"].toInt32(), 2);
    EXPECT_EQ(logs[0]["cid"].toString(), "M_001_2");
    EXPECT_EQ(logs[0]["client_orgin_team_a"].length(), map->team1List.size());
}
