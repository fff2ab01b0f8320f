// Team changes against the local test gateway: an accepted change stays and moves a waiting
// tutorial on, a refused one returns team and DN slots to the last accepted state, a dropped
// connection keeps the change, and every request carries the whole state.
#include "com/pelvan/game/global/OptimisticRecordChange.h"
#include "support/SourcePaths.h"

#include "com/pelvan/game/global/FakeCalculators.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/guide/GuideData.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/RemotingConnect.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::OptimisticRecordChange;
using com::pelvan::game::global::RuleCalculators;
using com::pelvan::game::global::RuleHooks;
using platform::Value;

namespace {

constexpr const char* L = "A_1005_5|5";
constexpr const char* X = "A_1001_3|1";
constexpr const char* Y = "A_1002_4|2";
constexpr const char* Z = "A_2003_2|3";

std::vector<std::string> texts(const Value& list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.length(); ++i) out.push_back(list[i].isNullish() ? "-" : list[i].toString());
    return out;
}

Value makeRecord() {
    return Value::newObject(
        {{"lv", 10},
         {"team", Value::newArray({Value::newArray({L, X, nullptr, nullptr, nullptr}),
                                   Value::newArray({Z, nullptr, nullptr, nullptr, nullptr})})},
         {"attrs", Value::newObject({{"dn", Value::newObject({{"1", Value::newArray({2, Y})},
                                                               {"2", Value::newArray({1, nullptr})}})}})}});
}

class FixTeamGatewayTest : public testing_net::GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        fake = testing_rules::FakeCalculators::install();
        RuleHooks::get().nextGuideStep = [this] { ++guideSteps; };
        std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/user.fix_team.json");
        std::stringstream text;
        text << in.rdbuf();
        defaultReply = text.str();
        ASSERT_FALSE(defaultReply.empty());
        gateway.scenario("user.fix_team", defaultReply);
        GlobalData::s_mUserData = makeRecord();
    }
    void TearDown() override {
        RuleCalculators::resetForTests();
        RuleHooks::resetForTests();
        OptimisticRecordChange::resetForTests();
        GlobalFunction::s_teamDataObj = Value::null();
        GatewayTest::TearDown();
    }
    bool waitFor(const char* type, int count = 1) {
        return zavtest::pumpUntil([&] { return countEvents(type) >= count; });
    }
    const Value& team0() { return GlobalData::s_userData()["team"][0]; }
    const Value& dnSlots() { return GlobalData::s_userData()["attrs"]["dn"]; }
    Value log() { return platform::Json::parse(gateway.get("/__log")); }

    std::string defaultReply;
    std::shared_ptr<testing_rules::FakeCalculators> fake;
    int guideSteps = 0;
};

TEST_F(FixTeamGatewayTest, AcceptedChangeStaysAndMovesTheTutorialOn) {
    ASSERT_TRUE(GlobalFunction::changeTeam(0, 2, Y));
    ASSERT_TRUE(waitFor("event_re"));
    EXPECT_EQ(texts(team0()), (std::vector<std::string>{L, X, Y, "-", "-"}));
    EXPECT_TRUE(dnSlots()["1"][1].isNull());
    EXPECT_EQ(guideSteps, 1);
    EXPECT_EQ(texts(OptimisticRecordChange::acceptedState(OptimisticRecordChange::TEAM)[0]),
              (std::vector<std::string>{L, X, Y, "-", "-"}));
}

TEST_F(FixTeamGatewayTest, ForcedTutorialAnswersTheTeamFixOnTheDevice) {
    // The tutorial record's team holds keys the server does not know: the fix is answered on the
    // device (code 0, no data), the tutorial moves on and nothing reaches the server.
    com::pelvan::net::SendAndSelect::s_deviceAnswer = &com::pelvan::game::module::guide::GuideData::answerOnDevice;
    GlobalData::s_currentGuide = "A";
    GlobalData::s_gUserData = makeRecord();
    ASSERT_TRUE(GlobalFunction::changeTeam(0, 3, Z));
    EXPECT_EQ(guideSteps, 1);
    EXPECT_EQ(log().length(), 0u);
    EXPECT_EQ(texts(GlobalData::s_gUserData["team"][0]), (std::vector<std::string>{L, X, "-", Z, "-"}));
}

TEST_F(FixTeamGatewayTest, RefusalRestoresTeamAndSlotsAndRebuildsTheIndex) {
    gateway.scenario("user.fix_team", R"({"return_code": 3, "data": {"msg": "team refused"}})");
    const Value teamBefore = team0();   // the same array: restored in place
    GlobalData::s_tempTeam = team0();
    ASSERT_TRUE(GlobalFunction::changeTeam(0, 1, Y));   // Y leaves DN slot "1" for X's place: X into the slot
    EXPECT_EQ(texts(team0()), (std::vector<std::string>{L, Y, "-", "-", "-"}));
    EXPECT_EQ(dnSlots()["1"][1].toString(), X);
    ASSERT_TRUE(waitFor("error_broadcast"));
    EXPECT_EQ(texts(team0()), (std::vector<std::string>{L, X, "-", "-", "-"}));
    EXPECT_EQ(dnSlots()["1"][1].toString(), Y);
    EXPECT_EQ(dnSlots()["1"][0].toNumber(), 2);
    EXPECT_TRUE(team0().identical(teamBefore));
    EXPECT_EQ(texts(GlobalData::s_tempTeam), (std::vector<std::string>{L, X, "-", "-", "-"}));
    EXPECT_EQ(GlobalFunction::getTeamMemberNum(X), 15400) << "the index follows the restored team";
    EXPECT_EQ(GlobalFunction::getTeamMemberNum(Y), 0);
    EXPECT_EQ(guideSteps, 0);
}

TEST_F(FixTeamGatewayTest, DroppedConnectionKeepsTheChange) {
    gateway.scenario("user.fix_team", R"({"$mode": "close"})");
    int netErrors = 0;
    SendAndSelect::getConnectNetRemoting()->addEventListener(com::pelvan::net::RemotingConnect::NET_ERROR,
                                                             engine::events::Listener([&] { ++netErrors; }));
    ASSERT_TRUE(GlobalFunction::changeDNteam("2", X));
    ASSERT_TRUE(zavtest::pumpUntil([&] { return netErrors > 0; }));
    EXPECT_EQ(texts(team0()), (std::vector<std::string>{L, "-", "-", "-", "-"}));
    EXPECT_EQ(dnSlots()["2"][1].toString(), X);
    // The retry is refused: the server may have made the change before its answer was lost, so
    // the change is not taken back on a guess; the refusal is no error to tell, and the record
    // the server holds is asked for again (ShownRefresh, tested on its own) and laid over it.
    gateway.scenario("user.fix_team", R"({"return_code": 3, "data": {}})");
    SendAndSelect::reSend();
    ASSERT_TRUE(waitFor(SendAndSelect::RESENT_REFUSED));
    EXPECT_EQ(countEvents("error_broadcast"), 0);
    EXPECT_EQ(texts(team0()), (std::vector<std::string>{L, "-", "-", "-", "-"}));
    EXPECT_EQ(dnSlots()["2"][1].toString(), X);
}

TEST_F(FixTeamGatewayTest, SecondRefusalRollsBackToTheFirstAcceptedChange) {
    ASSERT_TRUE(GlobalFunction::changeTeam(0, 4, X));   // accepted
    ASSERT_TRUE(waitFor("event_re"));
    gateway.scenario("user.fix_team", R"({"return_code": 3, "data": {}})");
    ASSERT_TRUE(GlobalFunction::changeDNteam("2", Z));   // refused
    EXPECT_EQ(dnSlots()["2"][1].toString(), Z);
    ASSERT_TRUE(waitFor("error_broadcast"));
    EXPECT_EQ(texts(team0()), (std::vector<std::string>{L, "-", "-", "-", X}));
    EXPECT_TRUE(dnSlots()["2"][1].isNull());
    EXPECT_EQ(dnSlots()["1"][1].toString(), Y);

    // Each request carried the complete state of its moment.
    const Value entries = log();
    ASSERT_EQ(entries.length(), 2u);
    const Value& first = entries[0]["envelope"]["params"];
    EXPECT_EQ(texts(first["team"][0]), (std::vector<std::string>{L, "-", "-", "-", X}));
    EXPECT_EQ(texts(first["team"][1]), (std::vector<std::string>{Z, "-", "-", "-", "-"}));
    EXPECT_EQ(first["team_num"].toNumber(), 0);
    EXPECT_EQ(first["dn"]["1"][1].toString(), Y);
    const Value& second = entries[1]["envelope"]["params"];
    EXPECT_EQ(texts(second["team"][0]), (std::vector<std::string>{L, "-", "-", "-", X}));
    EXPECT_EQ(second["dn"]["2"][1].toString(), Z);
    EXPECT_EQ(second["dn"]["1"][0].toNumber(), 2);
}

TEST_F(FixTeamGatewayTest, QuickChangesReachTheServerInOrderAndTheLastStateWins) {
    ASSERT_TRUE(GlobalFunction::changeTeam(0, 2, Y));
    // Made while the first is in flight: it waits for the first reply, then goes.
    ASSERT_TRUE(GlobalFunction::changeTeam(0, 3, Z));
    EXPECT_EQ(SendAndSelect::s_serviceData.size(), 1u);
    ASSERT_TRUE(waitFor("event_re", 2));
    const Value entries = log();
    ASSERT_EQ(entries.length(), 2u);
    EXPECT_EQ(texts(entries[0]["envelope"]["params"]["team"][0]), (std::vector<std::string>{L, X, Y, "-", "-"}));
    const Value& second = entries[1]["envelope"]["params"];
    EXPECT_EQ(texts(second["team"][0]), (std::vector<std::string>{L, X, Y, Z, "-"}));
    // The client shows what the server got last, and that is the accepted state.
    EXPECT_EQ(texts(team0()), texts(second["team"][0]));
    EXPECT_EQ(texts(OptimisticRecordChange::acceptedState(OptimisticRecordChange::TEAM)[0]), texts(second["team"][0]));
    EXPECT_EQ(guideSteps, 2);

    // Three at once: the middle one is overtaken, the last state still reaches the server.
    ASSERT_TRUE(GlobalFunction::changeTeam(0, 4, X));
    ASSERT_TRUE(GlobalFunction::changeDNteam("2", Y));
    ASSERT_TRUE(GlobalFunction::changeTeam(0, 1, Z));
    ASSERT_TRUE(waitFor("event_re", 4));
    const Value more = log();
    ASSERT_EQ(more.length(), 4u);
    const Value& last = more[3]["envelope"]["params"];
    EXPECT_EQ(texts(last["team"][0]), texts(team0()));
    EXPECT_EQ(last["dn"]["2"][1].toString(), dnSlots()["2"][1].toString());
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
}

TEST_F(FixTeamGatewayTest, RefusalWhileAChangeWaitsRestoresTheAcceptedStateAndSendsNoMore) {
    gateway.scenario("user.fix_team", R"({"return_code": 3, "data": {}})");
    ASSERT_TRUE(GlobalFunction::changeTeam(0, 2, Y));
    ASSERT_TRUE(GlobalFunction::changeTeam(0, 3, Z));
    ASSERT_TRUE(waitFor("error_broadcast"));
    EXPECT_EQ(texts(team0()), (std::vector<std::string>{L, X, "-", "-", "-"}));
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty()) << "the change built on the refused one is not sent";
    EXPECT_EQ(log().length(), 1u);
}

}  // namespace
