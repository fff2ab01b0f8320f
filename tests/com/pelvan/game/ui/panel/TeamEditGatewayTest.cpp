// The team editor's moves against the local test gateway: an accepted move sends the team and
// then the swapped equipment sets; a move the game rules refuse sends nothing and changes
// nothing; a refused equipment request brings back the last accepted sets.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/OptimisticRecordChange.h"
#include "com/pelvan/game/ui/element/ItemEditTeam.h"
#include "com/pelvan/game/ui/element/ZAV_TeamSet.h"
#include "com/pelvan/game/ui/panel/PanelEditTeam.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "platform/Json.h"
#include "platform/MainLoop.h"
#include "platform/net/NetConnection.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::OptimisticRecordChange;
using com::pelvan::game::ui::element::ItemEditTeam;
using com::pelvan::game::ui::element::ZAV_TeamSet;
using com::pelvan::game::ui::panel::PanelEditTeam;
using platform::Value;

// Turns a value into text so that whole teams and sets, with their nulls, compare in one step. The
// text is also a snapshot that later changes to the record cannot alter.
std::string json(const Value& v) { return platform::Json::stringify(v); }

// Plays the editor's moves against a running gateway. What the client sent is read from the base
// class's recorded events, what arrived from the gateway's log, and what the game announced from
// the listeners added in `SetUp`.
class TeamEditGatewayTest : public testing_net::GatewayTest {
protected:
    // Hides the base class's member of the same name, which is why the sends are read as
    // `DispatcherTest::events` below.
    std::vector<std::string> events;

    void SetUp() override {
        GatewayTest::SetUp();
        serveDefaultReplies({"user.fix_team", "user.equip_dress"});
        // `as_equips` goes by team slot, not by hero: set 0 with item 101 belongs to the hero in
        // slot 0 and set 1 with item 102 to the one in slot 1. Moving a hero therefore has to move
        // his set too.
        GlobalData::s_userData(platform::Json::parse(R"({
            "lv": 30,
            "team": [["A_1001_3|1", "A_2001_3|2", null, null, null]],
            "avatars": {"A_1001_3|1": {"lv": 12}, "A_2001_3|2": {"lv": 9}},
            "attrs": {"dn": {"1": [1, null]}},
            "as_equips": [["101", null, null, null, null, null], ["102", null, null, null, null, null],
                          [null, null, null, null, null, null]],
            "my_equips": {"101": {"eid": "E_1101_3", "lv": 2}, "102": {"eid": "E_1102_2", "lv": 1}}
        })"));
        // The team index and the current team are globals beside the record, so they have to be
        // brought in line with the record just installed.
        GlobalData::s_tempTeamID = 0;
        GlobalData::s_tempTeam = GlobalData::s_userData()["team"][std::size_t{0}];
        for (const char* type : {"update_team_dn_change_only", "change_team_member", "update_team_avatar_list"})
            GlobalData::s_mEventDispatcher->addEventListener(
                type, engine::events::Listener([this, type] { events.push_back(type); }));
    }
    // The statics are reset before the base class takes its own set-up down, so no pending change
    // or strip state reaches the next test.
    void TearDown() override {
        ZAV_TeamSet::resetForTests();
        OptimisticRecordChange::resetForTests();
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        GatewayTest::TearDown();
    }
    Value log() { return platform::Json::parse(gateway.get("/__log")); }
    // Lists the methods in the order in which the gateway logged them, which need not be the order
    // in which they were sent.
    std::vector<std::string> methods() {
        std::vector<std::string> out;
        const Value l = log();
        for (std::size_t i = 0; i < l.length(); ++i) out.push_back(l[i]["envelope"]["method"].toString());
        return out;
    }
    Value rows() { return PanelEditTeam::editRows(); }
};

TEST_F(TeamEditGatewayTest, AnAcceptedMoveSendsTheTeamThenTheSwappedSets) {
    const Value r = rows();
    ASSERT_TRUE(ItemEditTeam::move(r[std::size_t{0}], r[std::size_t{1}], 1));
    // Both replies have to be in before the log and the record are read, since one reply alone
    // would leave the second request unsettled.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return countEvents(SendAndSelect::EVENT_RE) >= 2; }));
    // The client's order is that of its sends; the gateway may take the two requests, each on its
    // own connection, in either order.
    std::vector<std::string> sent;
    for (const auto& e : DispatcherTest::events)
        if (e.type == SendAndSelect::EVENT_SEND) sent.push_back(e.data["method"].toString());
    EXPECT_EQ(sent, (std::vector<std::string>{"user.fix_team", "user.equip_dress"}));
    std::vector<std::string> received = methods();
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, (std::vector<std::string>{"user.equip_dress", "user.fix_team"}));
    const Value l = log();
    // Looks a request up by method name because its place in the log can vary. An empty value
    // comes back if the method is absent, and the comparisons below then fail.
    const auto paramsOf = [&l](const std::string& method) {
        for (std::size_t i = 0; i < l.length(); ++i)
            if (l[i]["envelope"]["method"].toString() == method) return Value(l[i]["envelope"]["params"]);
        return Value();
    };
    // The whole team goes out, its three empty slots as nulls, and not just the two slots that
    // changed.
    EXPECT_EQ(json(paramsOf("user.fix_team")["team"]), R"([["A_2001_3|2","A_1001_3|1",null,null,null]])");
    // The sets follow their heroes: 102 comes to slot 0 with A_2001_3|2, 101 goes to slot 1 with
    // A_1001_3|1, and the empty third set stays.
    EXPECT_EQ(json(paramsOf("user.equip_dress")["data"]),
              R"([["102",null,null,null,null,null],["101",null,null,null,null,null],[null,null,null,null,null,null]])");
    EXPECT_EQ(json(GlobalData::s_userData()["as_equips"][std::size_t{0}]), R"(["102",null,null,null,null,null])")
        << "the echoed sets are kept";
    // Compares the full list, so the order counts and a repeated announcement would fail as well.
    EXPECT_EQ(events, (std::vector<std::string>{"update_team_dn_change_only", "change_team_member", "update_team_avatar_list"}));
}

TEST_F(TeamEditGatewayTest, AMoveTheRulesRefuseSendsNothingAndChangesNothing) {
    const std::string team = json(GlobalData::s_userData()["team"]);
    const std::string sets = json(GlobalData::s_userData()["as_equips"]);
    const Value r = rows();
    // The rows above were made while the team index was still valid, so the refusal comes from the
    // move and not from missing rows.
    GlobalData::s_tempTeamID = 3;   // a team the player does not have: changeTeam refuses
    EXPECT_FALSE(ItemEditTeam::move(r[std::size_t{0}], r[std::size_t{1}], 1));
    // There is no event to wait for when nothing is sent, so the loop is turned ten times to give
    // a stray request the chance to reach the log.
    for (int i = 0; i < 10; ++i) {
        platform::net::NetConnection::waitForActivity(20);
        platform::MainLoop::step(nullptr);
    }
    EXPECT_TRUE(methods().empty());
    EXPECT_EQ(json(GlobalData::s_userData()["team"]), team);
    EXPECT_EQ(json(GlobalData::s_userData()["as_equips"]), sets);
    EXPECT_TRUE(events.empty());
}

TEST_F(TeamEditGatewayTest, ARefusedEquipmentRequestRestoresTheAcceptedSets) {
    const std::string sets = json(GlobalData::s_userData()["as_equips"]);
    // Replaces the default reply for the equipment request alone. The team request is still
    // accepted, so the refusal concerns the sets.
    gateway.scenario("user.equip_dress", R"({"return_code": 5, "data": {}})");
    const Value r = rows();
    ASSERT_TRUE(ItemEditTeam::move(r[std::size_t{0}], r[std::size_t{1}], 1));
    // Nothing has pumped the loop since the move, so this change was made before a reply could
    // arrive.
    EXPECT_NE(json(GlobalData::s_userData()["as_equips"]), sets) << "the sets move at once";
    // The refusal may be announced by either of the two error events, and the log has to hold both
    // requests, so the test does not go on with one still under way.
    ASSERT_TRUE(zavtest::pumpUntil([&] {
        return countEvents("error_service") + countEvents("error_broadcast") >= 1 && methods().size() >= 2;
    }));
    // The sets are waited for separately, because the error event may come before the record is
    // put back.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return json(GlobalData::s_userData()["as_equips"]) == sets; }));
    EXPECT_EQ(json(GlobalData::s_userData()["as_equips"]), sets);
}

}  // namespace
