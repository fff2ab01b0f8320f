#include "com/pelvan/game/module/guide/GuideData.h"
#include "com/pelvan/net/DispatcherFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using platform::Value;
using testing_net::DispatcherTest;

namespace {

// Counts the calls of a reply function and keeps the last reply.
struct ReplyProbe {
    int calls = 0;
    Value last;
    com::pelvan::net::SendAndSelect::ReplyFunction fn() {
        return [this](const Value& reply) {
            ++calls;
            last = reply;
        };
    }
};

using SendAndSelectTest = DispatcherTest;

}  // namespace

TEST_F(SendAndSelectTest, SendsTheEnvelopeWithANewActionIdAndRaisesEventSend) {
    SendAndSelect::s_uid = "u1";
    SendAndSelect::s_sessionid = "s1";
    SendAndSelect::s_appVersion = "1.2.3";
    SendAndSelect::s_cfgVersion = "77";
    Value data = Value::newObject({{"count", 2}});
    ReplyProbe probe;
    SendServiceRPCFun::send_user_full_energy(probe.fn(), data);

    ASSERT_EQ(transport->calls.size(), 1u);
    const Value& envelope = transport->calls[0].envelope;
    std::vector<std::string> keys;
    for (const auto& [k, v] : envelope.object()->members()) keys.push_back(k.str());
    EXPECT_EQ(keys, (std::vector<std::string>{"method", "params", "uid", "sessionid", "app_version", "cfg_version"}));
    EXPECT_EQ(envelope["method"].toString(), "user.full_energy");
    EXPECT_TRUE(envelope["params"].identical(data));   // the caller's own record, changed in place
    EXPECT_EQ(data["actionID"].toString(), "a1700000000000250000000");
    EXPECT_EQ(envelope["uid"].toString(), "u1");
    EXPECT_EQ(envelope["sessionid"].toString(), "s1");
    EXPECT_EQ(envelope["app_version"].toString(), "1.2.3");
    EXPECT_EQ(envelope["cfg_version"].toString(), "77");

    EXPECT_EQ(eventTypes(), (std::vector<std::string>{"event_send", "shuaxin"}));
    EXPECT_EQ(events[0].data["method"].toString(), "user.full_energy");
    EXPECT_TRUE(events[0].data["nowLoading"].isUndefined());
    EXPECT_TRUE(timeOutRunning());
    EXPECT_EQ(SendAndSelect::s_serviceTimeOutNum, 1);
    const auto* record = SendAndSelect::findPending("a1700000000000250000000");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->sendMethod, "user.full_energy");
    EXPECT_EQ(record->sendTime.dateMs(), kDate);
    ASSERT_EQ(consoleLines().size(), 1u);
    EXPECT_EQ(consoleLines()[0], "<font color=\"#00ff00\">Send >>> user.full_energy  a1700000000000250000000</font>");

    // Success: "event_re", the reply function with the whole reply, nothing pending, no time-out.
    const Value reply = replyFor(0);
    transport->calls[0].onResult(reply);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_TRUE(probe.last.identical(reply));
    EXPECT_EQ(eventTypes().back(), "event_re");
    EXPECT_EQ(events.back().data["method"].toString(), "user.full_energy");
    EXPECT_FALSE(events.back().data["holdLoading"].toBoolean());
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
    EXPECT_FALSE(timeOutRunning());
    EXPECT_EQ(consoleLines().back(), "<font color=\"#ffff00\">Return >>> user.full_energy  a1700000000000250000000</font>");
}

// Two clients of one scripted play (the same fixed clock and game draws: a player who comes
// back) send their actions under ids of their own, each of the form "a", the date, a draw below
// 1e9; and the game's draws go on as they would.
TEST_F(SendAndSelectTest, TwoClientsOfOnePlayDrawActionIdsOfTheirOwn) {
    std::vector<std::string> ids;
    for (const double own : {0.0, 0.5}) {
        random = 0.25;
        platform::utils::setClientSourceForTests([own] { return own; });
        ids.push_back(SendAndSelect::makeActionId());
        EXPECT_EQ(platform::utils::randomNumber(), 0.25 + 1e-6) << "one game draw taken, as before";
    }
    EXPECT_EQ(ids[0], "a1700000000000250000000");
    EXPECT_EQ(ids[1], "a1700000000000750000000");
    random = 0.75;
    platform::utils::setClientSourceForTests([] { return 0.5; });
    EXPECT_EQ(SendAndSelect::makeActionId(), "a1700000000000250000000") << "the turn wraps below 1e9";
    platform::utils::setClientSourceForTests([] { return 0.0; });
}

TEST_F(SendAndSelectTest, RequestDataFlagsReachTheEvents) {
    SendServiceRPCFun::send_user_get(nullptr, Value());   // no data: a record holding only the id
    const Value& params = transport->calls[0].envelope["params"];
    ASSERT_TRUE(params.isObject());
    EXPECT_EQ(params.length(), 1u);
    EXPECT_TRUE(params.has("actionID"));

    SendServiceRPCFun::send_user_get_friends(nullptr, Value::newObject({{"nowLoading", 1}}));
    EXPECT_EQ(events.back().type, "shuaxin");
    EXPECT_EQ(events[events.size() - 2].data["nowLoading"].toNumber(), 1);

    Value reply = replyFor(1);
    Value(reply["params"]).set("holdLoading", true);
    transport->calls[1].onResult(reply);
    EXPECT_EQ(events.back().type, "event_re");
    EXPECT_TRUE(events.back().data["holdLoading"].toBoolean());
}

TEST_F(SendAndSelectTest, AnEventObjectLosesItsDataWhenTheNextOneComes) {
    SendServiceRPCFun::send_user_get();
    auto first = SendAndSelect::s_sendNetEventObj;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->data().isObject());
    SendServiceRPCFun::send_user_get_msg();
    EXPECT_TRUE(first->data().isUndefined());
    EXPECT_NE(SendAndSelect::s_sendNetEventObj, first);
}

TEST_F(SendAndSelectTest, ASecondRequestForAPendingCommandIsDroppedWithoutATrace) {
    ReplyProbe first, second;
    SendServiceRPCFun::send_user_full_energy(first.fn());
    const auto linesBefore = consoleLines();
    random = 0.5;   // another action id
    SendServiceRPCFun::send_user_full_energy(second.fn());
    EXPECT_EQ(transport->calls.size(), 1u);
    EXPECT_EQ(SendAndSelect::s_serviceData.size(), 1u);
    EXPECT_EQ(countEvents("event_send"), 1);
    EXPECT_EQ(consoleLines(), linesBefore);

    answer(0);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);

    advanceMs(SendAndSelect::SPEND_GUARD_MS);   // a purchase answered a moment ago is the same order
    SendServiceRPCFun::send_user_full_energy(second.fn());   // sent normally once the first is done
    ASSERT_EQ(transport->calls.size(), 2u);
    answer(1);
    EXPECT_EQ(second.calls, 1);
}

TEST_F(SendAndSelectTest, ASpendingOrderIsSentOncePerTapAlsoWhenItsAnswerCameBetweenTheTaps) {
    struct Case {
        const char* name;
        const char* command;
        Value first, second;   // the two taps' request data
        double apartMs;        // between the first's answer and the second tap
        bool bothSent;
    };
    const Value row1 = Value::newObject({{"pid", "p1"}}), row6 = Value::newObject({{"pid", "p6"}});
    for (const Case& c : {Case{"a top-up row twice, two frames apart", "user.zfb_pay", row1, row1, 33, false},
                          Case{"a top-up row again later", "user.zfb_pay", row1, row1, 500, true},
                          Case{"another top-up row", "user.zfb_pay", row1, row6, 33, true},
                          Case{"an energy refill twice", "user.full_energy", Value(), Value(), 0, false},
                          Case{"a command that spends nothing", "user.get_msg", Value(), Value(), 0, true}}) {
        SCOPED_TRACE(c.name);
        advanceMs(1000);   // the cases' orders apart
        transport->calls.clear();
        const auto send = [&](const Value& data) {
            const auto* command = std::find_if(SendServiceRPCFun::commands.begin(), SendServiceRPCFun::commands.end(),
                                               [&](const auto& row) { return row.command == c.command; });
            ASSERT_NE(command, SendServiceRPCFun::commands.end());
            random += 0.01;
            command->send(nullptr, data.isUndefined() ? Value() : Value::newObject({{"pid", data["pid"]}}));
        };
        send(c.first);
        ASSERT_EQ(transport->calls.size(), 1u);
        answer(0);
        advanceMs(c.apartMs);
        send(c.second);
        ASSERT_EQ(transport->calls.size(), c.bothSent ? 2u : 1u);
        if (c.bothSent) answer(1);
    }
}

TEST_F(SendAndSelectTest, QuietCommandGetsEventSendButNoTimeOutAndIsNotResent) {
    SendServiceRPCFun::send_user_get_radio();
    EXPECT_EQ(eventTypes(), (std::vector<std::string>{"event_send"}));
    EXPECT_FALSE(timeOutRunning());
    tick(30);
    EXPECT_EQ(countEvents("net_timeout"), 0);

    const std::string id = actionIdOf(0);
    SendAndSelect::reSend();
    EXPECT_EQ(transport->calls.size(), 1u);
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
    EXPECT_EQ(consoleLines().back(), "<font color=\"#ff0000\">Ignore >>> user.get_radio  " + id + "</font>");
}

TEST_F(SendAndSelectTest, NetTimeoutComesOnTheFifteenthTickAfterTheLatestSend) {
    SendServiceRPCFun::send_user_get();
    tick(10);
    advanceMs(300);   // the second send falls between two ticks
    SendServiceRPCFun::send_user_get_msg();
    tick(14);
    EXPECT_EQ(countEvents("net_timeout"), 0);
    EXPECT_EQ(SendAndSelect::s_serviceTimeOutNum, 15);
    advanceMs(999);
    EXPECT_EQ(countEvents("net_timeout"), 0);
    advanceMs(1);
    EXPECT_EQ(countEvents("net_timeout"), 1);
    EXPECT_TRUE(events.back().data.isUndefined());
    EXPECT_FALSE(timeOutRunning());
    EXPECT_EQ(SendAndSelect::s_serviceData.size(), 2u);   // the time-out removes nothing
    tick(60);
    EXPECT_EQ(countEvents("net_timeout"), 1);
}

TEST_F(SendAndSelectTest, TimeOutKeepsRunningWhileAnotherRequestIsPending) {
    SendServiceRPCFun::send_user_get();
    tick(2);
    SendServiceRPCFun::send_user_get_msg();
    tick(5);
    answer(0);   // the first is answered; the second still waits
    EXPECT_TRUE(timeOutRunning());
    tick(9);
    EXPECT_EQ(countEvents("net_timeout"), 0);
    tick(1);   // 15 ticks after the second send
    EXPECT_EQ(countEvents("net_timeout"), 1);

    // A pending quiet command does not keep it running.
    SendAndSelect::reSetServiceData();
    SendServiceRPCFun::send_user_get_radio();
    SendServiceRPCFun::send_user_task_info();
    transport->calls.back().onResult(replyFor(transport->calls.size() - 1));
    EXPECT_FALSE(timeOutRunning());
}

TEST_F(SendAndSelectTest, AReplyFunctionMaySendItsOwnCommandAgain) {
    int replies = 0;
    std::function<void(const Value&)> again = [&](const Value&) {
        if (++replies == 1) SendServiceRPCFun::send_user_full_energy(again);
    };
    SendServiceRPCFun::send_user_full_energy(again);
    answer(0);
    ASSERT_EQ(transport->calls.size(), 2u);   // not dropped as a duplicate of the one answered
    EXPECT_EQ(SendAndSelect::s_serviceData.size(), 1u);
    EXPECT_TRUE(timeOutRunning());
    answer(1);
    EXPECT_EQ(replies, 2);
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
}

TEST_F(SendAndSelectTest, ARequestSentFromAReplyFunctionHasItsOwnTimeOut) {
    SendServiceRPCFun::send_user_get([](const Value&) { SendServiceRPCFun::send_user_get_friends(); });
    tick(3);
    answer(0);
    ASSERT_EQ(transport->calls.size(), 2u);
    EXPECT_TRUE(timeOutRunning());
    EXPECT_EQ(SendAndSelect::s_serviceTimeOutNum, 1);
    tick(15);
    EXPECT_EQ(countEvents("net_timeout"), 1);
}

TEST_F(SendAndSelectTest, ReturnCodes) {
    struct Case {
        const char* name;
        Value code;     // undefined: no return_code key
        bool success;
    };
    const Case cases[] = {
        {"zero", 0, true},
        {"absent", Value(), true},
        {"non-numeric", "abc", true},
        {"numeric text", "5", false},
        {"five", 5, false},
        {"negative", -1, false},
        {"large", 100000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        ReplyProbe probe;
        SendServiceRPCFun::send_user_star_up(probe.fn());
        const Value reply = replyFor(transport->calls.size() - 1, c.code);
        transport->calls.back().onResult(reply);
        EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
        EXPECT_FALSE(timeOutRunning());
        if (c.success) {
            EXPECT_EQ(probe.calls, 1);
            EXPECT_EQ(eventTypes().back(), "event_re");
            EXPECT_EQ(countEvents("error_broadcast"), 0);
        } else {
            EXPECT_EQ(probe.calls, 0);
            EXPECT_EQ(countEvents("event_re"), 0);
            ASSERT_EQ(eventTypes().back(), "error_broadcast");
            EXPECT_TRUE(events.back().data.identical(reply));
        }
    }
}

TEST_F(SendAndSelectTest, AReplyToNoPendingRequestOnlySetsTheClock) {
    SendServiceRPCFun::send_user_get();
    const Value reply = replyFor(0, 0, Value::newObject(), Value::date(1600000000000.0));
    Value(reply["params"]).set("actionID", "a-unknown");
    transport->calls[0].onResult(reply);
    EXPECT_EQ(eventTypes(), (std::vector<std::string>{"event_send", "shuaxin"}));
    EXPECT_DOUBLE_EQ(SendAndSelect::s_systemTimer_nowSecond, 1600000000.0);
    EXPECT_TRUE(timeOutRunning());   // "user.get" is still waiting
    EXPECT_EQ(SendAndSelect::s_serviceData.size(), 1u);

    // With a non-zero code it is still an error for the player.
    const Value bad = replyFor(0, 9);
    Value(bad["params"]).set("actionID", "a-unknown");
    transport->calls[0].onResult(bad);
    EXPECT_EQ(eventTypes().back(), "error_broadcast");
    EXPECT_EQ(SendAndSelect::s_serviceData.size(), 1u);
}

TEST_F(SendAndSelectTest, TransportFaultReportsThePendingCommandsAndEndsTheTimeOut) {
    SendServiceRPCFun::send_user_get();
    SendServiceRPCFun::send_user_get_radio();
    SendServiceRPCFun::send_user_get_msg();
    Value fault = Value::newObject({{"code", "NetConnection.Call.Failed"}, {"level", "error"}});
    transport->calls[0].onFault(fault);   // a quiet command's own fault would be its alone
    ASSERT_EQ(eventTypes().back(), "error_service");
    const Value& info = events.back().data;
    EXPECT_TRUE(info.identical(fault));
    EXPECT_EQ(info["code"].toString(), "NetConnection.Call.Failed");
    ASSERT_EQ(info["actions"].length(), 3u);
    EXPECT_EQ(info["actions"][0].toString(), "user.get");
    EXPECT_EQ(info["actions"][1].toString(), "user.get_radio");
    EXPECT_EQ(info["actions"][2].toString(), "user.get_msg");
    EXPECT_EQ(SendAndSelect::s_serviceData.size(), 3u);   // the start-up code decides what to drop
    EXPECT_FALSE(timeOutRunning());
    tick(20);
    EXPECT_EQ(countEvents("net_timeout"), 0);

    // The start-up code drops them all.
    SendServiceRPCFun::send_user_task_info();
    EXPECT_TRUE(timeOutRunning());
    SendAndSelect::reSetServiceData();
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
    EXPECT_FALSE(timeOutRunning());
    tick(20);
    EXPECT_EQ(countEvents("net_timeout"), 0);
}

// A request that timed out and was sent again: the first send failing later (the transport's own
// limit is longer than the wait) neither ends the new send nor tells the player a second time; a
// fault of a request already dropped after another's fault tells nothing either.
TEST_F(SendAndSelectTest, AFaultOfAnEarlierSendIsIgnored) {
    ReplyProbe probe;
    SendServiceRPCFun::send_user_full_energy(probe.fn());
    tick(16);
    ASSERT_EQ(countEvents("net_timeout"), 1);
    SendAndSelect::reSend();
    ASSERT_EQ(transport->calls.size(), 2u);
    const Value fault = Value::newObject({{"code", "NetConnection.Call.Failed"}, {"level", "error"}});
    transport->calls[0].onFault(fault);
    EXPECT_EQ(countEvents("error_service"), 0);
    EXPECT_EQ(SendAndSelect::s_serviceData.size(), 1u);
    EXPECT_TRUE(timeOutRunning());

    // The new send's own fault counts; another request's later fault, after the drop, does not.
    SendServiceRPCFun::send_user_get();
    transport->calls[1].onFault(fault);
    EXPECT_EQ(countEvents("error_service"), 1);
    SendAndSelect::reSetServiceData();
    transport->calls[2].onFault(fault);
    EXPECT_EQ(countEvents("error_service"), 1);
}

TEST_F(SendAndSelectTest, AnAnswerThatIsNoEnvelopeIsAFault) {
    const Value answers[] = {Value(), Value(nullptr), Value(3), Value("ok"), Value::newArray({1, 2})};
    for (const Value& bad : answers) {
        SCOPED_TRACE(bad.toString());
        events.clear();
        SendAndSelect::reSetServiceData();
        SendServiceRPCFun::send_user_get();
        transport->calls.back().onResult(bad);
        ASSERT_EQ(eventTypes().back(), "error_service");
        EXPECT_EQ(events.back().data["code"].toString(), SendAndSelect::REPLY_NO_ENVELOPE);
        ASSERT_EQ(events.back().data["actions"].length(), 1u);
        EXPECT_EQ(events.back().data["actions"][0].toString(), "user.get");
        EXPECT_FALSE(timeOutRunning());
        EXPECT_EQ(countEvents("event_re"), 0);
    }
}

TEST_F(SendAndSelectTest, ForcedTutorialAnswersCannedCommandsLocally) {
    SendAndSelect::s_deviceAnswer = &com::pelvan::game::module::guide::GuideData::answerOnDevice;
    GlobalData::s_currentGuide = "A";
    GlobalData::s_mConfig_guide_new = Value::newObject({{"re0004", Value::newObject({{"friends", Value::newArray()}})}});
    ReplyProbe probe;
    Value data = Value::newObject({{"page", 1}});
    SendServiceRPCFun::send_user_get_friends(probe.fn(), data);
    ASSERT_EQ(probe.calls, 1);   // before the sender returned
    EXPECT_EQ(probe.last["return_code"].toNumber(), 0);
    EXPECT_TRUE(probe.last["data"]["friends"].isArray());
    EXPECT_TRUE(probe.last["params"].identical(data));
    EXPECT_TRUE(data.has("actionID"));
    EXPECT_EQ(probe.last["method"].toString(), "user.get_friends");
    EXPECT_EQ(probe.last["server_now"].dateMs(), kDate);
    EXPECT_TRUE(probe.last[GlobalData::REPLY_ANSWERED_ON_DEVICE].isBool() && probe.last[GlobalData::REPLY_ANSWERED_ON_DEVICE].toBoolean());
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
    EXPECT_TRUE(transport->calls.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(consoleLines().empty());
    EXPECT_FALSE(timeOutRunning());
    EXPECT_EQ(SendAndSelect::s_systemTimer_nowSecond, 0);

    // The tutorial's own commands, and every command without canned data (a purchase here),
    // still go to the server.
    SendServiceRPCFun::send_user_do_guide();
    SendServiceRPCFun::send_get_config();
    SendServiceRPCFun::send_user_pay(probe.fn(), Value::newObject({{"receipt", "r"}}));
    ASSERT_EQ(transport->calls.size(), 3u);
    EXPECT_EQ(transport->calls[0].envelope["method"].toString(), "user.do_guide");
    EXPECT_EQ(transport->calls[1].envelope["method"].toString(), "sys.get_config");
    EXPECT_EQ(transport->calls[2].envelope["method"].toString(), "user.appstore_pay");
    EXPECT_EQ(probe.calls, 1);

    // Outside the forced part of the tutorial everything goes to the server.
    GlobalData::s_currentGuide = "C";
    SendServiceRPCFun::send_user_get_friends(probe.fn());
    EXPECT_EQ(transport->calls.size(), 4u);
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(SendAndSelectTest, AServersReplyNeverSaysItWasMadeOnTheDevice) {
    // During the tutorial too: a command without canned data goes out, and its reply, whatever
    // it holds, reaches its function as the server's.
    GlobalData::s_currentGuide = "A";
    GlobalData::s_mConfig_guide_new = Value::newObject();
    ReplyProbe probe;
    SendServiceRPCFun::send_user_get_friends(probe.fn());
    ASSERT_EQ(transport->calls.size(), 1u);
    Value forged = replyFor(0);
    forged.set(GlobalData::REPLY_ANSWERED_ON_DEVICE, true);
    transport->calls.at(0).onResult(forged);
    ASSERT_EQ(probe.calls, 1);
    EXPECT_FALSE(probe.last.has(GlobalData::REPLY_ANSWERED_ON_DEVICE));
}

TEST_F(SendAndSelectTest, ReSendUsesTheOldActionIdsAndRequestData) {
    Value d1 = Value::newObject({{"x", 1}});
    Value d2 = Value::newObject({{"x", 2}});
    Value d3 = Value::newObject({{"x", 3}});
    ReplyProbe probe;
    SendServiceRPCFun::send_user_get(probe.fn(), d1);
    random = 0.5;
    SendServiceRPCFun::send_user_get_msg(nullptr, d2);
    random = 0.75;
    SendServiceRPCFun::send_user_get_zoneboss(nullptr, d3);   // quiet
    tick(16);   // the two that are not quiet time out: the retry is theirs
    events.clear();

    SendAndSelect::reSend();
    ASSERT_EQ(transport->calls.size(), 5u);
    EXPECT_EQ(actionIdOf(3), actionIdOf(0));
    EXPECT_EQ(actionIdOf(4), actionIdOf(1));
    EXPECT_TRUE(transport->calls[3].envelope["params"].identical(d1));
    EXPECT_TRUE(transport->calls[4].envelope["params"].identical(d2));
    EXPECT_EQ(countEvents("event_send"), 2);
    EXPECT_EQ(countEvents("shuaxin"), 2);
    EXPECT_EQ(SendAndSelect::s_serviceData.size(), 2u);   // the quiet one was dropped
    EXPECT_EQ(SendAndSelect::findPending(actionIdOf(0))->sendTime.dateMs(), kDate + 16000);
    EXPECT_EQ(SendAndSelect::s_serviceTimeOutNum, 1);

    // The answer to the first send still finds its record.
    answer(0);
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(SendAndSelectTest, ServerClockKeepsTheFractionTicksAndStandsStillInTheBackground) {
    int perSecond = 0;
    SendAndSelect::s_serviceTimeCallFunBySec = [&] { ++perSecond; };
    EXPECT_FALSE(SendAndSelect::s_systemTimer);

    SendServiceRPCFun::send_user_get();
    transport->calls[0].onResult(replyFor(0, 0, Value::newObject(), Value::date(1500000000500.0)));
    EXPECT_DOUBLE_EQ(SendAndSelect::s_systemTimer_nowSecond, 1500000000.5);
    EXPECT_EQ(SendAndSelect::s_systemTimeDate.dateMs(), 1500000000500.0);
    tick(3);
    EXPECT_DOUBLE_EQ(SendAndSelect::s_systemTimer_nowSecond, 1500000003.5);
    EXPECT_EQ(perSecond, 3);

    GlobalData::s_gameIsOut = true;
    tick(5);
    EXPECT_DOUBLE_EQ(SendAndSelect::s_systemTimer_nowSecond, 1500000003.5);
    EXPECT_EQ(perSecond, 3);
    GlobalData::s_gameIsOut = false;

    // A later reply only overwrites the value; the tick keeps its phase.
    advanceMs(400);
    SendServiceRPCFun::send_user_get();
    transport->calls[1].onResult(replyFor(1, 0, Value::newObject(), Value::date(1500000100250.0)));
    EXPECT_DOUBLE_EQ(SendAndSelect::s_systemTimer_nowSecond, 1500000100.25);
    advanceMs(600);
    EXPECT_DOUBLE_EQ(SendAndSelect::s_systemTimer_nowSecond, 1500000101.25);
}

TEST_F(SendAndSelectTest, AReplyWithoutADateKeepsTheClock) {
    SendServiceRPCFun::send_user_get();
    transport->calls[0].onResult(replyFor(0, 0, Value::newObject(), Value::date(1500000000000.0)));
    const Value noDates[] = {Value(), Value(nullptr), Value("2020-01-01"), Value(12345)};
    for (const Value& serverNow : noDates) {
        SCOPED_TRACE(serverNow.toString());
        SendServiceRPCFun::send_user_get();
        transport->calls.back().onResult(replyFor(transport->calls.size() - 1, 0, Value::newObject(), serverNow));
        EXPECT_DOUBLE_EQ(SendAndSelect::s_systemTimer_nowSecond, 1500000000.0);
        EXPECT_EQ(SendAndSelect::s_systemTimeDate.dateMs(), 1500000000000.0);
        EXPECT_EQ(eventTypes().back(), "event_re");
    }
}

TEST_F(SendAndSelectTest, ConsoleLinesEscapeTheServersText) {
    SendServiceRPCFun::send_user_get();
    Value reply = replyFor(0);
    reply.set("method", "<b>user.get</b>&\"");
    transport->calls[0].onResult(reply);
    EXPECT_EQ(consoleLines().back(),
              "<font color=\"#ffff00\">Return >>> &lt;b&gt;user.get&lt;/b&gt;&amp;&quot;  " + actionIdOf(0) + "</font>");
}

TEST_F(SendAndSelectTest, SimulatedLossWorksOnlyInDebugBuilds) {
    MainConfig::s_testReSend = true;
    random = 0.75;   // above one half: lost
    SendServiceRPCFun::send_user_get();
    SendServiceRPCFun::send_user_get_radio();
    SendAndSelect::setSystem(100);
    tick(4);
    transport->calls[1].onResult(replyFor(1, 0, Value::newObject(), Value::date(900000000000.0)));
    transport->calls[0].onResult(replyFor(0, 0, Value::newObject(), Value::date(900000000000.0)));
#ifdef ZAV_DEBUG
    // The quiet reply is lost and its request dropped; the other is lost and re-sent under its
    // id; the clock is untouched and no "event_re" comes.
    const std::string get = actionIdOf(0), radio = actionIdOf(1);
    ASSERT_EQ(transport->calls.size(), 3u);
    EXPECT_EQ(actionIdOf(2), get);
    EXPECT_EQ(SendAndSelect::s_serviceData.size(), 1u);
    EXPECT_DOUBLE_EQ(SendAndSelect::s_systemTimer_nowSecond, 104);
    EXPECT_EQ(countEvents("event_re"), 0);
    EXPECT_EQ(SendAndSelect::s_serviceTimeOutNum, 1);
    const std::vector<std::string> expected = {
        "<font color=\"#00ff00\">Send >>> user.get  " + get + "</font>",
        "<font color=\"#00ff00\">Send >>> user.get_radio  " + radio + "</font>",
        "<font color=\"#ff0000\">Lost >>> user.get_radio  " + radio + "</font>",
        "<font color=\"#ff0000\">Ignore >>> user.get_radio  " + radio + "</font>",
        "<font color=\"#ff0000\">Lost >>> user.get  " + get + "</font>",
        "<font color=\"#00ff00\">Send >>> user.get  " + get + "</font>",
    };
    EXPECT_EQ(consoleLines(), expected);
#else
    // Release builds ignore the switch.
    EXPECT_EQ(transport->calls.size(), 2u);
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
    EXPECT_DOUBLE_EQ(SendAndSelect::s_systemTimer_nowSecond, 900000000);
    EXPECT_EQ(countEvents("event_re"), 2);
#endif
}

// A call that failed on the way waits for the retry; the retry sends it again and leaves alone
// the request still on its way; the time-out ends when nothing is waited for any more.
TEST_F(SendAndSelectTest, TheRetrySendsOnlyWhatFailedAndTheTimeOutEndsWithTheFault) {
    const Value failed = Value::newObject({{"code", "NetConnection.Call.Failed"}});
    SendServiceRPCFun::send_user_get();
    SendServiceRPCFun::send_user_get_msg();
    transport->calls[0].onFailed(failed);
    EXPECT_TRUE(SendAndSelect::findPending(actionIdOf(0))->failed);
    EXPECT_TRUE(timeOutRunning()) << "the second is still waited for";
    SendAndSelect::reSend();
    ASSERT_EQ(transport->calls.size(), 3u);
    EXPECT_EQ(actionIdOf(2), actionIdOf(0));
    EXPECT_EQ(SendAndSelect::findPending(actionIdOf(0))->retries, 1);

    // Both fail: nothing is waited for, so no time-out comes after the faults.
    transport->calls[2].onFailed(failed);
    transport->calls[1].onFailed(failed);
    EXPECT_FALSE(timeOutRunning());
    EXPECT_TRUE(SendAndSelect::hasFailed(true));
    tick(20);
    EXPECT_EQ(countEvents("net_timeout"), 0);
    SendAndSelect::reSend();
    ASSERT_EQ(transport->calls.size(), 5u);
    EXPECT_TRUE(timeOutRunning());
    answer(3);
    answer(4);
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
    EXPECT_FALSE(timeOutRunning());
    SendAndSelect::reSend();
    EXPECT_EQ(transport->calls.size(), 5u) << "nothing failed, nothing sent";

    // A declined retry gives up what failed, and only that: its command can be sent anew.
    SendServiceRPCFun::send_user_get();
    SendServiceRPCFun::send_user_get_msg();
    transport->calls[5].onFailed(failed);
    EXPECT_EQ(SendAndSelect::dropFailed(), 1);
    ASSERT_EQ(SendAndSelect::s_serviceData.size(), 1u);
    EXPECT_EQ(SendAndSelect::s_serviceData[0].second.sendMethod, "user.get_msg");
    SendServiceRPCFun::send_user_get();
    EXPECT_EQ(transport->calls.size(), 8u);
}

// A request whose answer is late (past the time-out) or lost is sent again by the retry under its
// action id; the server may answer both sends. The action is answered once: whichever answer comes
// first is taken, the other one tells nothing (neither its data nor its refusal). A refusal of the
// send again is no error for the player ("resent_refused"), except the session's own codes and
// the sign-in's refusals; a refusal of a first send stays one.
TEST_F(SendAndSelectTest, OneActionIsAnsweredOnceAndARefusalOfItsSendAgainIsNoError) {
    struct Case {
        const char* name;
        const char* method;
        bool lateFirst;     // the first send's late answer comes before the retry's answer
        int retryCode;      // the code of the retry's answer
        int calls;          // reply function runs
        int resentRefused;  // "resent_refused" raised
        int refusals;       // "error_broadcast" raised
    };
    const Case cases[] = {
        {"late answer, then the retry answered again", "user.get_gift_msg", true, 0, 1, 0, 0},
        {"late answer, then the retry refused", "user.get_gift_msg", true, 5, 1, 0, 0},
        {"the retry answered, then the late answer", "user.get_gift_msg", false, 0, 1, 0, 0},
        {"the retry refused, then the late answer", "user.get_gift_msg", false, 5, 0, 1, 0},
        {"the retry refused for an expired login", "user.get_gift_msg", false, 100000, 0, 0, 1},
        {"the sign-in's retry refused", "user.login", false, 5, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        const std::size_t first = transport->calls.size();
        ReplyProbe probe;
        SendAndSelect::sendAndSelectService(c.method, Value::newObject({{"gk", "102"}}), probe.fn(), nullptr, "");
        tick(16);   // no answer within the time-out
        ASSERT_EQ(countEvents("net_timeout"), 1);
        SendAndSelect::reSend();
        ASSERT_EQ(transport->calls.size(), first + 2);
        ASSERT_EQ(actionIdOf(first + 1), actionIdOf(first));
        if (c.lateFirst) {
            answer(first);
            answer(first + 1, c.retryCode);
        } else {
            answer(first + 1, c.retryCode);
            answer(first);
        }
        EXPECT_EQ(probe.calls, c.calls);
        EXPECT_EQ(countEvents(SendAndSelect::RESENT_REFUSED), c.resentRefused);
        EXPECT_EQ(countEvents("error_broadcast"), c.refusals);
        EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
        EXPECT_FALSE(timeOutRunning());
    }
}

// The texts of a reply are bounded before any screen lays them out: a name of a megabyte (or a
// mail, a list's entry, the data itself) comes to the reply function cut to 4096 bytes at a
// character's start, with an ellipsis; texts of an ordinary length and the configuration's own
// tables come whole.
TEST_F(SendAndSelectTest, TheTextsOfRepliesAreBoundedBeforeTheyAreLaidOut) {
    std::string name = "\u00e9";   // two bytes: the cut falls inside one of them
    while (name.size() < (std::size_t(1) << 20)) name += "\u00e9A";
    ReplyProbe probe;
    SendServiceRPCFun::send_user_full_energy(probe.fn(), Value::newObject());
    ASSERT_EQ(transport->calls.size(), 1u);
    testing_net::FakeTransport::succeed(transport->calls[0],
                           Value::newObject({{"data", Value::newObject({{"name", name},
                                                                       {"short", "Aldren"},
                                                                       {"mails", Value::newArray({Value::newObject({{"text", name}}), name})}})}}));
    ASSERT_EQ(probe.calls, 1);
    const Value& data = probe.last["data"];
    for (const Value* text : {&data["name"], &data["mails"][std::size_t{0}]["text"], &data["mails"][std::size_t{1}]}) {
        const std::string& s = text->asString();
        EXPECT_LE(s.size(), 4096u + 3);
        EXPECT_EQ(s.substr(s.size() - 3), "\u2026");
        EXPECT_EQ(s.compare(0, s.size() - 3, name, 0, s.size() - 3), 0) << "the text's start, whole characters";
        EXPECT_NE(static_cast<unsigned char>(s[s.size() - 4]), 0xC3u) << "no character cut in two";
    }
    EXPECT_EQ(data["short"].toString(), "Aldren");

    // A graph that holds itself (the binary format's references allow it) is walked once.
    ReplyProbe cyclic;
    SendAndSelect::sendAndSelectService("user.get_msg", Value::newObject(), cyclic.fn(), nullptr, "");
    Value table = Value::newObject({{"name", name}});
    table.set("self", table);
    testing_net::FakeTransport::succeed(transport->calls.back(), Value::newObject({{"data", table}}));
    ASSERT_EQ(cyclic.calls, 1);
    EXPECT_LE(table["name"].asString().size(), 4096u + 3);
    table.remove("self");   // no cycle left behind
    cyclic.last = Value();

    ReplyProbe config;
    SendServiceRPCFun::send_get_config(config.fn(), Value::newObject());
    testing_net::FakeTransport::succeed(transport->calls.back(), Value::newObject({{"data", Value::newObject({{"notice", name}})}}));
    ASSERT_EQ(config.calls, 1);
    EXPECT_EQ(config.last["data"]["notice"].asString().size(), name.size());
}
