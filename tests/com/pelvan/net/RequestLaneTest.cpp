// One command's lane through the dispatcher: a request made while one of the command is in flight
// waits for its reply; the newest waiting one wins or every one waits in order; a refusal drops
// what waited behind a LatestWins request; a fault frees the lane; quiet commands fail quietly.
#include "com/pelvan/game/module/guide/GuideData.h"
#include "com/pelvan/net/RequestLane.h"

#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"

#include <string>
#include <vector>

namespace {

using com::pelvan::net::RequestLane;
using platform::Value;
using testing_net::DispatcherTest;

class RequestLaneTest : public DispatcherTest {
protected:
    // A request of "user.fix_team" carrying `n`, whose reply is recorded, then settles the lane.
    RequestLane::Send request(RequestLane& lane, int n) {
        (void)lane;
        return [this, n](RequestLane::Settled settled) {
            SendServiceRPCFun::send_user_fix_team(
                [this, n, settled](const Value&) {
                    replies.push_back(n);
                    settled();
                },
                Value::newObject({{"n", n}}));
        };
    }
    std::vector<int> sent() const {
        std::vector<int> out;
        for (const auto& call : transport->calls) out.push_back(call.envelope["params"]["n"].toInt32());
        return out;
    }
    std::vector<int> replies;
};

TEST_F(RequestLaneTest, LatestWinsSendsOneAtATimeAndOnlyTheNewestWaiting) {
    RequestLane lane("user.fix_team", RequestLane::Mode::LatestWins);
    lane.send(request(lane, 1));
    lane.send(request(lane, 2));
    lane.send(request(lane, 3));
    EXPECT_EQ(sent(), (std::vector<int>{1}));
    EXPECT_TRUE(lane.busy());
    EXPECT_EQ(lane.waiting(), 1u);
    answer(0);
    EXPECT_EQ(sent(), (std::vector<int>{1, 3})) << "2 was overtaken by 3 while 1 was in flight";
    answer(1);
    EXPECT_EQ(replies, (std::vector<int>{1, 3}));
    EXPECT_FALSE(lane.busy());
    EXPECT_EQ(countEvents("error_broadcast"), 0);
}

TEST_F(RequestLaneTest, QueueSendsEveryRequestInOrderAlsoAfterARefusal) {
    RequestLane lane("user.fix_team", RequestLane::Mode::Queue);
    for (int n = 1; n <= 3; ++n) lane.send(request(lane, n));
    EXPECT_EQ(lane.waiting(), 2u);
    answer(0, 7);   // refused: the next one still goes
    EXPECT_EQ(sent(), (std::vector<int>{1, 2}));
    answer(1);
    answer(2);
    EXPECT_EQ(sent(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(replies, (std::vector<int>{2, 3}));
}

TEST_F(RequestLaneTest, RefusalDropsTheWaitingLatestRequest) {
    RequestLane lane("user.fix_team", RequestLane::Mode::LatestWins);
    lane.send(request(lane, 1));
    lane.send(request(lane, 2));
    answer(0, 3);
    EXPECT_EQ(sent(), (std::vector<int>{1}));
    EXPECT_EQ(lane.waiting(), 0u);
    EXPECT_FALSE(lane.busy());
    lane.send(request(lane, 4));   // the lane goes on with the next change
    EXPECT_EQ(sent(), (std::vector<int>{1, 4}));
}

// The request in flight is lost, sent again by the retry and refused: the server may have taken
// it the first time, so what waits behind it still goes, in either mode.
TEST_F(RequestLaneTest, ARefusalOfTheRetrysSendAgainSendsWhatWaits) {
    for (const auto mode : {RequestLane::Mode::LatestWins, RequestLane::Mode::Queue}) {
        SCOPED_TRACE(mode == RequestLane::Mode::Queue ? "queue" : "latest wins");
        RequestLane lane("user.fix_team", mode);
        const std::size_t first = transport->calls.size();
        lane.send(request(lane, 1));
        lane.send(request(lane, 2));
        transport->calls[first].onFailed(Value::newObject({{"code", "NetConnection.Call.Failed"}}));
        SendAndSelect::reSend();
        ASSERT_EQ(transport->calls.size(), first + 2);
        answer(first + 1, 5);
        EXPECT_EQ(countEvents("error_broadcast"), 0);
        ASSERT_EQ(transport->calls.size(), first + 3) << "the waiting request went";
        EXPECT_EQ(transport->calls[first + 2].envelope["params"]["n"].toInt32(), 2);
        answer(first + 2);
        EXPECT_FALSE(lane.busy());
    }
    EXPECT_EQ(replies, (std::vector<int>{2, 2}));
}

TEST_F(RequestLaneTest, FaultFreesTheLaneForTheNextSend) {
    RequestLane lane("user.fix_team", RequestLane::Mode::LatestWins);
    lane.send(request(lane, 1));
    lane.send(request(lane, 2));
    transport->calls[0].onFault(Value::newObject({{"code", "NetConnection.Call.Failed"}}));
    SendAndSelect::reSetServiceData();   // what the root does on a fault
    EXPECT_FALSE(lane.busy());
    lane.send(request(lane, 3));
    EXPECT_EQ(sent(), (std::vector<int>{1, 3}));
    lane.clear();
    lane.send(request(lane, 5));
    EXPECT_EQ(lane.waiting(), 1u);
    RequestLane::clearAll();
    EXPECT_EQ(lane.waiting(), 0u);
}

TEST_F(RequestLaneTest, AnswerGivenAtOnceLetsTheNextGo) {
    // During the forced tutorial a canned reply comes before the sender returns.
    // (the team fix of the tutorial's record is answered on the device while "A" runs)
    SendAndSelect::s_deviceAnswer = &com::pelvan::game::module::guide::GuideData::answerOnDevice;
    GlobalData::s_currentGuide = "A";
    RequestLane lane("user.fix_team", RequestLane::Mode::Queue);
    lane.send(request(lane, 1));
    lane.send(request(lane, 2));
    EXPECT_EQ(replies, (std::vector<int>{1, 2}));
    EXPECT_TRUE(transport->calls.empty());
    EXPECT_FALSE(lane.busy());
}

// ---- Quiet commands -------------------------------------------------------------------------------

TEST_F(DispatcherTest, QuietCommandFaultLeavesThePendingTableAndRaisesNothing) {
    SendServiceRPCFun::send_user_get_radio(nullptr, Value::newObject());
    ASSERT_EQ(SendAndSelect::s_serviceData.size(), 1u);
    transport->calls[0].onFault(Value::newObject({{"code", "NetConnection.Call.Failed"}, {"description", "cut"}}));
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
    EXPECT_EQ(countEvents("error_service"), 0);
    SendServiceRPCFun::send_user_get_radio(nullptr, Value::newObject());
    EXPECT_EQ(transport->calls.size(), 2u) << "the next send is no repeat";

    // A shared transport error drops the quiet ones only.
    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    EXPECT_EQ(SendAndSelect::dropQuiet("the connection failed"), 1);
    ASSERT_EQ(SendAndSelect::s_serviceData.size(), 1u);
    EXPECT_EQ(SendAndSelect::s_serviceData[0].second.sendMethod, "user.get");
    // A fault of a command that is not quiet is everybody's.
    transport->calls.back().onFault(Value::newObject({{"code", "NetConnection.Call.Failed"}}));
    EXPECT_EQ(countEvents("error_service"), 1);
}

}  // namespace
