// The ledger of a kept player's friend list: his friends are the world's start grant's and those he
// accepted, less those he removed, whatever the world's friend rows list; the list's size checks
// count his list; the requests he accepted or turned down leave his requests; a stage fight's lent
// hero is a friend's by his list, not by the request's mark. A second send under the same action
// id changes nothing, a restart shows the same list, and a refusal's code is worded with its reason.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/global/ContestRules.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/LedgerPlayer.h"
#include "platform/net/TestGateway.h"

namespace {

namespace rules = com::pelvan::game::global::ContestRules;
using platform::Json;
using platform::Value;
using testing_net::json;
using testing_net::LedgerPlayer;
using testing_net::TestGateway;

// The world's friend rows with a third player (Hale) who is no friend of his: the rows are the
// world's players, the list is his.
const char* const kWorldRows = R"({"data": {
  "friends_list": [
    {"uid": "20010", "name": "Ilse", "lv": 33, "avatar": {"aid": "A_1401_4|9", "lv": 16, "slv": 3}},
    {"uid": "20011", "name": "Corvin", "lv": 22, "avatar": {"aid": "A_1301_3|12", "lv": 11, "slv": 2}},
    {"uid": "20099", "name": "Hale", "lv": 40, "avatar": {"aid": "A_1001_3|5", "lv": 20, "slv": 3}}],
  "apply_list": [
    {"uid": "20020", "name": "Petra", "lv": 18, "avatar": {"aid": "A_1001_3|9", "lv": 9, "slv": 1}},
    {"uid": "20021", "name": "Oswin", "lv": 19, "avatar": {"aid": "A_1301_3|4", "lv": 9, "slv": 1}}]}})";

struct Lists {
    std::vector<std::string> friends, requests;
};

Lists listsOf(const LedgerPlayer& player, const TestGateway& g) {
    const Value data = g.call("user.get_friends", Value::newObject(), player.uid)["data"];
    Lists out;
    for (const auto* list : {"friends_list", "apply_list"}) {
        const Value rows = data[list];
        for (std::size_t i = 0; rows.isArray() && i < rows.length(); ++i)
            (std::string(list) == "friends_list" ? out.friends : out.requests).push_back(rows[i]["name"].asString());
    }
    return out;
}

using Names = std::vector<std::string>;

TEST(GatewayLedgerFriends, TheListIsTheGrantsAndHisOwnChangesNotTheWorldsRows) {
    LedgerPlayer player("{}", {{"user.get_friends", kWorldRows}});
    {
        TestGateway g(player.args());
        Lists start = listsOf(player, g);
        EXPECT_EQ(start.friends, (Names{"Ilse", "Corvin"})) << "the start grant's friends, not every row of the world";
        EXPECT_EQ(start.requests, (Names{"Petra", "Oswin"}));

        // Petra accepted: his friend, her row the world's, her request gone; the same send again is the same.
        const Value accepted = player.send(g, "user.add_friend", R"({"fid": "20020"})", "accept");
        ASSERT_EQ(accepted["return_code"].toInt32(), 0) << json(accepted);
        EXPECT_EQ(json(player.send(g, "user.add_friend", R"({"fid": "20020"})", "accept")), json(accepted));
        // Oswin turned down; Corvin removed.
        ASSERT_EQ(player.send(g, "user.unapply_friend", R"({"fid": "20021"})", "turn-down")["return_code"].toInt32(), 0);
        ASSERT_EQ(player.send(g, "user.del_friend", R"({"fid": "20011"})", "remove")["return_code"].toInt32(), 0);
        EXPECT_EQ(player.send(g, "user.del_friend", R"({"fid": "20011"})", "remove")["return_code"].toInt32(), 0)
            << "sent again under its id";
        const Lists after = listsOf(player, g);
        EXPECT_EQ(after.friends, (Names{"Ilse", "Petra"}));
        EXPECT_TRUE(after.requests.empty());
        // Removed already (a second device): refused with its reason, nothing changed.
        testing_net::expectRefusals(player, g, "user.del_friend",
                                    {{"removed already", R"({"fid": "20011"})", 207, "do not have"},
                                     {"no friend of his", R"({"fid": "20099"})", 207, "do not have"},
                                     {"no player named", "{}", 5, "not possible"}});
        EXPECT_EQ(listsOf(player, g).friends, after.friends);
    }
    TestGateway restarted(player.args());
    const Lists again = listsOf(player, restarted);
    EXPECT_EQ(again.friends, (Names{"Ilse", "Petra"})) << "after a restart";
    EXPECT_TRUE(again.requests.empty()) << "after a restart";
    EXPECT_FALSE(player.record(restarted).has("friends")) << "the sign-in answers no friend list";
}

// A state kept before his record held his list kept those he accepted beside the world's friends:
// they are on his list with the start grant's.
TEST(GatewayLedgerFriends, TheFriendsAStateKeptBeforeHisListAreHis) {
    LedgerPlayer player("{}", {{"user.get_friends", kWorldRows}});
    testing_net::setKeptState(player.state.path(), player.uid, "friends_added", R"(["20020"])");
    TestGateway g(player.args());
    EXPECT_EQ(listsOf(player, g).friends, (Names{"Ilse", "Corvin", "Petra"}));
    EXPECT_EQ(listsOf(player, g).requests, (Names{"Oswin"}));
}

// The size checks count his list: full with the grant's two and one accepted at a size of 3, room
// again once he removed one.
TEST(GatewayLedgerFriends, TheSizeChecksCountHisList) {
    LedgerPlayer player(R"({"attrs": {"friend_len": 3}})", {{"user.get_friends", kWorldRows}});
    TestGateway g(player.args());
    ASSERT_EQ(player.send(g, "user.add_friend", R"({"fid": "20020"})", "accept")["return_code"].toInt32(), 0);
    testing_net::expectRefusals(player, g, "user.add_friend", {{"the list full", R"({"fid": "20021"})", 208, "no room"}});
    testing_net::expectRefusals(player, g, "user.apply_friend", {{"the list full", R"({"fid": "20030"})", 208, "no room"}});
    ASSERT_EQ(player.send(g, "user.del_friend", R"({"fid": "20010"})", "remove")["return_code"].toInt32(), 0);
    EXPECT_EQ(player.send(g, "user.apply_friend", R"({"fid": "20030"})", "ask")["return_code"].toInt32(), 0)
        << "room for a request again";
    EXPECT_EQ(player.send(g, "user.add_friend", R"({"fid": "20021"})", "accept-2")["return_code"].toInt32(), 0);
    EXPECT_EQ(listsOf(player, g).friends, (Names{"Corvin", "Petra", "Oswin"}));
}

// A stage fight's lent hero brings a friend's score when the lender is on his list, a stranger's
// when not, whatever the request marks: Ilse (his friend) marked a stranger, Corvin (removed)
// marked a friend.
TEST(GatewayLedgerFriends, ALentHeroIsAFriendsByHisList) {
    const Value& scores = testing_net::configuration()["system_simple"]["score_config"];
    struct Case {
        const char* team;
        bool isFriend;
    } const cases[] = {{R"([["A_1001_3|1", 0, 0.5], ["A_1401_4|9", 1, 0.3, "20010", 0]])", true},
                       {R"([["A_1001_3|1", 0, 0.5], ["A_1301_3|12", 1, 0.3, "20011", 1]])", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        LedgerPlayer player(R"({"score": 613})");
        TestGateway g(player.args());
        ASSERT_EQ(player.send(g, "user.del_friend", R"({"fid": "20011"})", "remove")["return_code"].toInt32(), 0);
        const double before = player.record(g)["score"].toNumber();
        const std::string params = std::string(R"({"cid": "M_1_1", "diff": 0, "team": )") + c.team + "}";
        const Value answer = player.send(g, "user.pk_combat", params, "fight");
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer).substr(0, 300);
        ASSERT_EQ(answer["data"]["sign"].toInt32(), 1) << "a win, which a lent hero's score needs";
        EXPECT_EQ(player.record(g)["score"].toNumber(), before + rules::assistScore(scores, true, c.isFriend).toNumber());
    }
}

}  // namespace
