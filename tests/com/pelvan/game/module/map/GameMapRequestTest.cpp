// The fight request of every mode and the tournament sign-up and team change, against a host that
// records what is sent.

#include "com/pelvan/game/module/map/BattleSetupFixture.h"

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/support/TraceCapture.h"

#include <iterator>
#include <limits>

using namespace battle_setup;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::PlayerRecord;

namespace {

// Names come out in the order members() yields them, so comparing the result with a list checks
// the order of a request's fields as well as their presence. The value must hold an object, since
// object() is followed without a test.
std::vector<std::string> keys(const Value& object) {
    std::vector<std::string> out;
    for (const auto& [k, v] : object.object()->members()) out.push_back(k.str());
    return out;
}

// Each test builds a map with formation(), lets it send through the recording host, then plays the
// server by calling the reply kept with the sent request. Globals that choose the request, such as
// the sign-up or change flag, are set by the test itself before sendFight().
class GameMapRequestTest : public BattleSetupTest {
protected:
    void SetUp() override {
        BattleSetupTest::SetUp();
        // The listeners below hold this fixture, so each test gets its own dispatcher; on a shared
        // one, events would also reach listeners of fixtures already destroyed.
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        for (const char* type : {"update_signup", "update_PanelPVPEliteBet"})
            GlobalData::s_mEventDispatcher->addEventListener(
                type, engine::events::Listener([this, type] { events.push_back(type); }));
        // Each text is its own id with a "t" in front, so an expected "t90271" shows directly
        // which text was looked up.
        for (int id : {90271, 90287, 90529, 90530}) GlobalLanguageStr::setText(std::to_string(id), "t" + std::to_string(id));
        // Comes back as team_num in the fight requests.
        GlobalData::s_tempTeamID = 2;
    }

    // A map of the mode with five own heroes offered (the last the friend's on a story stage) and
    // heroes 0, 1, 3 and 4 placed.
    void formation(int mode) {
        GlobalData::s_combatType = mode;
        map = std::make_unique<GameMap>(stage(3));
        // Set once more after the construction, so that initMap() and the later request see this
        // mode whatever building the stage and the map did to it.
        GlobalData::s_combatType = mode;
        // Offered in list order, but sitting in other places of the team.
        map->initMap(false, L({item("A_1001_1|1", 3), item("A_1001_1|2", 0), item("A_1001_1|3", 4),
                               item("A_1001_1|4", 1), item("A_1002_1|9", 2)}));
        // Entry i belongs to offered hero i, and the number given to item() is that hero's place
        // in the team. Entry 0 is "A_1001_1|1" with place 3, so it is sent at team[3], not
        // team[0]. The undefined entry 2 is the hero of place 4, offered but left off the field.
        map->myList = L({L({"A_1001_1|1", 0, 0.2}), L({"A_1001_1|2", 1, 0.3}), Value::undefined(),
                         L({"A_1001_1|4", 2, 0.1}), L({"A_1002_1|9", 2, 0.25})});
    }

    // One player entry of a match's reply: who he is and his team.
    static Value matchPlayer(const char* uid, const Value& team) {
        // Only the uid and the team vary. The team is put in as given, without a check, so that
        // tests can also build players with a malformed one.
        return Value::newObject({{"uid", uid}, {"zone", 2}, {"name", "Kest"}, {"lv", 30}, {"score", 120}, {"data", team}});
    }

    // Names of the two listened events in the order they fired. It adds up over a whole test
    // unless the test clears it.
    std::vector<std::string> events;
};

}  // namespace

TEST_F(GameMapRequestTest, StoryStageSendsSixPlacesWithTheFriendSlot) {
    // The uid and isF of this helper are appended to the friend's entry: its three values from
    // myList plus these two make the length of 5 expected below.
    GlobalData::s_tempHelpAvatar = Value::newObject({{"uid", "30007"}, {"isF", 1}});
    formation(0);
    map->sendFight();
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].command, "user.pk_combat");
    const Value& request = host.sent[0].params;
    EXPECT_EQ(keys(request), (std::vector<std::string>{"team", "cid", "diff", "team_num"}));
    const Value& team = request["team"];
    ASSERT_EQ(team.length(), 6u);
    EXPECT_EQ(team[3][0].toString(), "A_1001_1|1");   // hero 0 sits in place 3
    EXPECT_EQ(team[0][0].toString(), "A_1001_1|2");
    EXPECT_TRUE(team[4].isUndefined());                // offered but not placed
    EXPECT_EQ(team[1][0].toString(), "A_1001_1|4");
    // Hero 4 has place 2 but goes out as the friend in the extra place 5, so place 2 stays an
    // empty text. That differs from place 4, whose hero was offered and not placed and which is
    // undefined.
    EXPECT_EQ(team[2].toString(), "");
    ASSERT_EQ(team[5].length(), 5u);
    EXPECT_EQ(team[5][0].toString(), "A_1002_1|9");
    EXPECT_EQ(team[5][3].toString(), "30007");
    EXPECT_EQ(team[5][4].toInt32(), 1);
    EXPECT_EQ(request["cid"].toString(), "M_001_1");
    EXPECT_EQ(request["team_num"].toInt32(), 2);

    // The reply goes to the map that asked.
    host.sent[0].reply(Value::newObject({{"data", Value::newObject({{"seed", 11}})}}));
    EXPECT_EQ(map->re["data"]["seed"].toInt32(), 11);
}

TEST_F(GameMapRequestTest, ArenaFragmentAndExplorationSendFivePlacesAndTheirKeys) {
    GlobalData::s_pvp_rival = Value::newObject({{"indexID_s", 17}, {"id", "40001"}});
    GlobalData::s_fragment_data = Value::newObject({{"indexID_s", 3}, {"eid", "E_2001_1"}, {"uid", "50002"}});
    // A pvp_count above zero is what lets the arena request carry the rival's indexID_s as its
    // rank; the end of the test shows the other case.
    GlobalData::s_mUserData = Value::newObject({{"lv", 30}, {"attrs", Value::newObject({{"pvp_count", 4}})}});
    struct Case {
        int mode;
        const char* command;
        std::vector<std::string> keys;
    };
    for (const Case& c : {Case{1, "user.pk_combat_pvp", {"team", "cid", "rank", "uid", "team_num"}},
                          Case{2, "user.pk_combat_fragment", {"team", "fragment_index", "eid", "uid", "team_num"}},
                          Case{4, "user.exploration_combat", {"team", "team_num"}}}) {
        SCOPED_TRACE(c.command);
        host.sent.clear();
        // Raised before each mode so that the false expected after sending proves that sendFight()
        // lowered it.
        GlobalData::s_isFightReplay = true;
        formation(c.mode);
        map->sendFight();
        ASSERT_EQ(host.sent.size(), 1u);
        EXPECT_EQ(host.sent[0].command, c.command);
        EXPECT_EQ(keys(host.sent[0].params), c.keys);
        const Value& team = host.sent[0].params["team"];
        ASSERT_EQ(team.length(), 5u);
        EXPECT_EQ(team[2][0].toString(), "A_1002_1|9");   // no friend: hero 4 is the player's own
        EXPECT_FALSE(GlobalData::s_isFightReplay);
    }
    formation(1);
    map->sendFight();
    // The arena request has the cid key, as the key list above shows, but its value is null. The
    // list of sent requests is not cleared from here on, hence back().
    EXPECT_TRUE(host.sent.back().params["cid"].isNull());
    EXPECT_EQ(host.sent.back().params["rank"].toInt32(), 17);
    EXPECT_EQ(host.sent.back().params["uid"].toString(), "40001");
    // A player who never fought in the arena asks for rank 0.
    GlobalData::s_mUserData = Value::newObject({{"lv", 30}, {"attrs", Value::newObject({{"pvp_count", "0"}})}});
    // The rival is still the one with index 17, so only the count can turn the rank to 0. It
    // arrives as the text "0", which must count as zero although the text is not empty.
    map->sendFight();
    EXPECT_EQ(host.sent.back().params["rank"].toInt32(), 0);
}

TEST_F(GameMapRequestTest, EmptyFormationSendsEmptyPlaces) {
    formation(0);
    GlobalData::s_isNoFriendToPVE = true;
    // The places are filled from the entries of this list, not from the offered heroes. With no
    // entries even place 4 stays an empty text, where an undefined entry would have made it
    // undefined.
    map->myList = Value::newArray();
    map->sendFight();
    ASSERT_EQ(host.sent.size(), 1u);
    const Value& team = host.sent[0].params["team"];
    ASSERT_EQ(team.length(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(team[i].toString(), "");
}

// In mode 3 sendFight() only opens the question; the request leaves from the confirm callback,
// which can run long after and must not rely on globals staying as they were.
TEST_F(GameMapRequestTest, TournamentSignUpAsksFirstThenSendsFivePlaces) {
    formation(3);
    map->sendFight();
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(host.confirmText, "t90271");
    EXPECT_EQ(host.confirmAid, "A_2009_5");
    ASSERT_TRUE(host.confirmOk);
    // Another mode is set while the question is open. The callback has to put 3 back, or the rest
    // of the sign-up would run as a story stage.
    GlobalData::s_combatType = 0;
    host.confirmOk();
    EXPECT_EQ(GlobalData::s_combatType, 3);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].command, "user.extreme_signup");
    EXPECT_EQ(keys(host.sent[0].params), std::vector<std::string>{"team"});
    EXPECT_EQ(host.sent[0].params["team"].length(), 5u);

    // First sign-up, then a second one.
    host.sent[0].reply(Value::newObject({{"data", Value::newObject()}}));
    // Running the same callback again sends a second request, found at sent[1]. Its reply is met
    // with text 90530 instead of 90529, while the event and the closing are the same both times.
    host.confirmOk();
    host.sent[1].reply(Value::newObject({{"data", Value::newObject()}}));
    EXPECT_EQ(host.words, (std::vector<std::string>{"t90529", "t90530"}));
    EXPECT_TRUE(GlobalData::s_useExtreme()["is_signup"].toBoolean());
    EXPECT_EQ(events, (std::vector<std::string>{"update_signup", "update_signup"}));
    EXPECT_EQ(host.closed, (std::vector<int>{-1, -1}));
}

// Two requests follow each other here: the reply to the team change updates the player's figures
// and sets off the request for the bet pair, and the reply to that one stores the teams, closes
// and fires the event.
TEST_F(GameMapRequestTest, TournamentTeamChangeUpdatesThePlayerAndReloadsTheBetPair) {
    // Turns the mode 3 request from a sign-up into a team change, with its own question text and
    // command.
    GlobalData::s_tempIsApplyorChangeTeam = true;
    // The first player has a third value on purpose: only the first two of each are sent, so
    // users[0] must have length 2.
    GlobalData::s_tempExtremeBetUser = L({L({"60001", 2, "x"}), L({"60002", 5})});
    formation(3);
    // The record's road tells its listeners (the status bar) of the coins and the VIP level.
    std::vector<PlayerRecord::Figure> told;
    const int listening = PlayerRecord::listen([&](const PlayerRecord::Change& change) {
        told.insert(told.end(), change.figures.begin(), change.figures.end());
    });
    map->sendFight();
    EXPECT_EQ(host.confirmText, "t90287");
    host.confirmOk();
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].command, "user.extreme_change_team");
    EXPECT_EQ(host.sent[0].params["team"].length(), 5u);
    host.sent[0].reply(Value::newObject(
        {{"data", Value::newObject({{"coin", 480}, {"vip_lv", 3}, {"vip_exp", 1250}, {"other", 1}})}}));
    EXPECT_EQ(GlobalData::s_userData()["coin"].toInt32(), 480);
    EXPECT_EQ(GlobalData::s_userData()["vip_lv"].toInt32(), 3);
    EXPECT_EQ(GlobalData::s_userData()["vip_exp"].toInt32(), 1250);
    // Only the known figures are taken over; the reply is not merged whole into the player's data.
    EXPECT_FALSE(GlobalData::s_userData().has("other"));
    PlayerRecord::unlisten(listening);
    // Three fields changed but two figures are told: vip_lv and vip_exp together make one Vip,
    // after Coin.
    EXPECT_EQ(told, (std::vector<PlayerRecord::Figure>{PlayerRecord::Figure::Coin, PlayerRecord::Figure::Vip}));
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[1].command, "user.get_battle_users");
    const Value& users = host.sent[1].params["users"];
    ASSERT_EQ(users.length(), 2u);
    EXPECT_EQ(users[0].length(), 2u);
    EXPECT_EQ(users[0][0].toString(), "60001");
    EXPECT_EQ(users[1][1].toInt32(), 5);
    host.sent[1].reply(Value::newObject({{"data", L({matchPlayer("60001", L({L({"A_1001_3|7", 30, 3})})),
                                                      matchPlayer("60002", L({L({"A_2001_3|4", 28, 3})}))})}}));
    EXPECT_EQ(GlobalData::s_tempExtremeBetTeam.length(), 2u);
    EXPECT_EQ(GlobalData::s_tempExtremeBetTeam[1]["uid"].toString(), "60002");
    EXPECT_EQ(host.closed, std::vector<int>{2});
    EXPECT_EQ(events, std::vector<std::string>{"update_PanelPVPEliteBet"});

    // Without a whole bet pair the teams are not asked for.
    for (const Value& pair : {Value::null(), L({L({"60001", 2})}), L({L({"60001", 2}), L({"60002"})})}) {
        // The pair is read when the callback runs, not when sendFight() opened the question, so
        // one callback serves all three cases: no pair, one player, and a second player without
        // his second value.
        GlobalData::s_tempExtremeBetUser = pair;
        host.sent.clear();
        host.confirmOk();
        // Starts after the request went out, so the lines it catches come from handling the reply.
        zavtest::TraceCapture trace;
        host.sent[0].reply(Value::newObject({{"data", Value::newObject({{"coin", 1}})}}));
        EXPECT_EQ(host.sent.size(), 1u);
        ASSERT_FALSE(trace.lines.empty());
        EXPECT_NE(trace.lines.back().find("bet pair"), std::string::npos);
    }
}

// The match's players fetched again after a team change are read as the match page reads them: a
// reply of another shape is unreadable (the request layer tells the player) and changes nothing,
// the page keeps the teams it shows, nothing is closed or redrawn.
TEST_F(GameMapRequestTest, TournamentTeamChangeRefetchOfAnotherShapeIsUnreadableAndChangesNothing) {
    GlobalData::s_tempIsApplyorChangeTeam = true;
    GlobalData::s_tempExtremeBetUser = L({L({"60001", 2}), L({"60002", 5})});
    formation(3);
    // A well-formed hero. Each case below breaks one thing and keeps the rest sound, so a
    // rejection can only come from that thing.
    const Value hero = L({"A_1001_3|7", 30, 3});
    const struct {
        const char* name;
        Value data;
    } cases[] = {
        {"players as an object", Value::newObject({{"60001", matchPlayer("60001", L({hero}))}})},
        {"players missing", Value::undefined()},
        {"a player as a text", L({matchPlayer("60001", L({hero})), Value("60002")})},
        {"a player as a list", L({matchPlayer("60001", L({hero})), L({"60002", 5})})},
        {"a team as an object", L({matchPlayer("60001", Value::newObject({{"0", hero}})), matchPlayer("60002", L({hero}))})},
        {"a hero as a text", L({matchPlayer("60001", L({Value("A_1001_3|7")})), matchPlayer("60002", L({hero}))})},
    };
    map->sendFight();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Value shown = L({matchPlayer("60001", L({hero})), matchPlayer("60002", L({hero}))});
        GlobalData::s_tempExtremeBetTeam = shown;
        // Cleared for each case, so that sent[0] is the team change and sent[1] the refetch it
        // sets off.
        host.sent.clear();
        host.closed.clear();
        events.clear();
        host.confirmOk();
        host.sent[0].reply(Value::newObject({{"data", Value::newObject({{"coin", 480}})}}));
        ASSERT_EQ(host.sent.size(), 2u);
        Value reply = Value::newObject();
        // For the undefined case the key is left out altogether, which makes a reply without data
        // rather than one holding an undefined value.
        if (!c.data.isUndefined()) reply.set("data", c.data);
        // Has to exist before the reply is handled, as it is asked afterwards what was found
        // unreadable meanwhile.
        com::pelvan::utils::ReplyFields::Scope reading;
        host.sent[1].reply(reply);
        EXPECT_FALSE(reading.unreadable().empty()) << "the reply is told as unreadable";
        EXPECT_TRUE(platform::StrictEquals(GlobalData::s_tempExtremeBetTeam, shown)) << "the shown teams stay";
        // The team change itself succeeded, so this also shows that closing waits for a readable
        // refetch.
        EXPECT_TRUE(host.closed.empty());
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(GameMapRequestTest, TournamentTeamChangeTakesOnlyNumbersFromItsReply) {
    GlobalData::s_tempIsApplyorChangeTeam = true;
    // Without a bet pair the chain ends after the first reply, which keeps this test to the
    // player's figures.
    GlobalData::s_tempExtremeBetUser = Value::null();
    formation(3);
    const Value nan(std::numeric_limits<double>::quiet_NaN());
    // The first entry stands for a missing field. The text "480", the list holding 1 and true are
    // the tricky ones, since a loose conversion would accept them as 480, 1 and 1.
    const Value bad[] = {Value(), Value::null(), Value("480"), Value::newObject(), Value::newArray({1}), nan, Value(true)};
    map->sendFight();
    ASSERT_TRUE(host.confirmOk);
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        const Value& value = bad[i];
        SCOPED_TRACE(i);
        // Put back each round, so that a figure wrongly taken in one case cannot hide in the next.
        GlobalData::s_userData(Value::newObject({{"coin", 500}, {"vip_lv", 2}, {"vip_exp", 70}}));
        host.sent.clear();
        host.confirmOk();
        ASSERT_EQ(host.sent.size(), 1u);
        // Always valid, beside two bad fields: each figure is judged on its own, and a bad coin
        // must not cost the player his vip_exp.
        Value data = Value::newObject({{"vip_exp", 90}});
        if (!value.isUndefined()) {
            data.set("coin", value);
            data.set("vip_lv", value);
        }
        host.sent[0].reply(Value::newObject({{"data", data}}));
        const Value& user = GlobalData::s_userData();
        EXPECT_EQ(user["coin"].toNumber(), 500);
        EXPECT_EQ(user["vip_lv"].toNumber(), 2);
        EXPECT_EQ(user["vip_exp"].toNumber(), 90) << "the valid figure is taken";
    }
    // A reply without data changes nothing either.
    host.sent.clear();
    host.confirmOk();
    // Here data is a text instead of an object. The 500 is still the one set in the last round of
    // the loop.
    host.sent[0].reply(Value::newObject({{"data", "oops"}}));
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 500);
}

TEST_F(GameMapRequestTest, ReplyForAGoneBattleIsDropped) {
    formation(0);
    GlobalData::s_isNoFriendToPVE = true;
    map->sendFight();
    // Kept as a copy, so the late answer can be given whatever clear() does to the recorded
    // requests.
    auto reply = host.sent[0].reply;
    map->clear(false);
    zavtest::TraceCapture trace;
    reply(Value::newObject({{"data", Value::newObject({{"seed", 1}})}}));
    EXPECT_TRUE(map->re.isNull());
    // Dropping the reply leaves exactly one trace line, so it does not vanish silently.
    EXPECT_EQ(trace.lines.size(), 1u);
}

TEST_F(GameMapRequestTest, StoredRepliesGoTheSameWayAsAnAnswer) {
    formation(0);
    // replayFight() takes no argument and reads the reply from this static, while loadFight() and
    // autoFight() are handed theirs.
    GameMap::lastRe = Value::newObject({{"data", Value::newObject({{"seed", 3}})}});
    map->replayFight();
    EXPECT_TRUE(GlobalData::s_isFightReplay);
    EXPECT_EQ(map->re["data"]["seed"].toInt32(), 3);
    // A battle takes one reply: each entry below starts from a cleared one.
    map->re = Value::null();
    map->loadFight(Value::newObject({{"data", Value::newObject({{"seed", 4}})}}));
    // Set by loading, as the replay flag is by replaying; the reply itself lands in re by all
    // three ways.
    EXPECT_TRUE(GameMap::isLoadFile);
    EXPECT_EQ(map->re["data"]["seed"].toInt32(), 4);
    map->re = Value::null();
    map->autoFight(Value::newObject({{"data", Value::newObject({{"seed", 5}})}}));
    EXPECT_EQ(map->re["data"]["seed"].toInt32(), 5);
    // None of the three entries asks the host for a fight, since the reply is already at hand.
    EXPECT_TRUE(host.sent.empty());
}
