// The root screen on the request dispatcher: the busy indicator under the manual clock, the error
// and retry dialogs for each kind of failure, and the dialog queue over a fake manager.

#include "com/pelvan/game/GameFixture.h"

#include "com/pelvan/events/NetEvent.h"
#include "com/pelvan/net/RemotingConnect.h"
#include "com/pelvan/net/RpcStaticCall.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Sprite.h"

namespace {

using platform::Value;
using testing_game::GameTest;
using Strings = std::vector<std::string>;

// ---- Busy indicator -----------------------------------------------------------------------------

struct BusyCase {
    const char* name;
    const char* method;
    const char* flag;          // "nowLoading", "holdLoading" or ""
    double replyAtMs;
    Strings expected;          // hook calls within 3 s
    bool untouchableWhileWaiting;
};

class BusyIndicatorTest : public GameTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(BusyIndicatorTest, ShowsAndHidesOnTime) {
    const BusyCase& c = GetParam();
    Value request = Value::newObject();
    if (*c.flag) request.set(c.flag, true);
    SendAndSelect::sendAndSelectService(c.method, request, nullptr, nullptr, "");
    EXPECT_EQ(game->touchable(), !c.untouchableWhileWaiting);
    stepMs(c.replyAtMs);
    EXPECT_EQ(game->touchable(), !c.untouchableWhileWaiting);
    answer(0);
    EXPECT_TRUE(game->touchable());
    EXPECT_FALSE(game->busyTimerRunning());
    stepMs(3000 - c.replyAtMs);
    EXPECT_EQ(calls, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BusyIndicatorTest,
    ::testing::Values(
        BusyCase{"ReplyBeforeTheWait", "user.get", "", 500, {}, true},
        BusyCase{"ReplyAfterTheWait", "user.get", "", 1500, {"setLoading@1000", "delLoading"}, true},
        BusyCase{"NowLoading", "user.get", "nowLoading", 500, {"setLoading@0", "delLoading"}, true},
        BusyCase{"HoldLoading", "user.get", "holdLoading", 1500, {"setLoading@1000"}, true},
        BusyCase{"Configuration", "sys.get_config", "nowLoading", 1500, {}, false},
        BusyCase{"Token", "sys.get_token", "", 1500, {}, false},
        BusyCase{"QuietCommand", "user.get_radio", "nowLoading", 1500, {}, false}),
    [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

TEST_F(GameTest, EveryErrorPathStopsTheWaitAndFreesTheRoot) {
    // A fault, a time-out and an error code, each while the indicator's wait runs.
    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    advanceMs(400);
    transport->calls.back().onFault(Value::newObject({{"code", "NetConnection.Call.Failed"}}));
    EXPECT_FALSE(game->busyTimerRunning());
    EXPECT_TRUE(game->touchable());

    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    EXPECT_FALSE(game->touchable());
    tick(16);   // the time-out
    EXPECT_TRUE(game->touchable());

    SendServiceRPCFun::send_user_get_msg(nullptr, Value::newObject());
    advanceMs(300);
    answer(lastCall(), 5);
    EXPECT_FALSE(game->busyTimerRunning());
    EXPECT_TRUE(game->touchable());
    advanceMs(2000);
    // The one indicator shown came with the time-out's wait; every error removed it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setLoading@1400"), 1);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& s) { return s.rfind("setLoading", 0) == 0; }), 1);
}

// ---- Errors ---------------------------------------------------------------------------------------

struct CodeCase {
    const char* name;
    int code;
    Value data;
    bool channelSessionHolds;
    Strings calls;                 // hook calls (setAuto and delLoading left out)
    Strings dialogTexts;           // title | text of each dialog
    Strings afterButton;           // hook calls after the dialog's button
};

class ErrorCodeTest : public GameTest, public ::testing::WithParamInterface<CodeCase> {};

Strings without(const Strings& in, std::initializer_list<const char*> drop) {
    Strings out;
    for (const auto& s : in) {
        bool keep = true;
        for (const char* d : drop) keep = keep && s.rfind(d, 0) != 0;
        if (keep) out.push_back(s);
    }
    return out;
}

TEST_P(ErrorCodeTest, HandlesTheCode) {
    const CodeCase& c = GetParam();
    channelSessionHolds = c.channelSessionHolds;
    int replies = 0;
    SendServiceRPCFun::send_user_get([&](const Value&) { ++replies; }, Value::newObject());
    const std::size_t sent = transport->calls.size();
    answer(0, c.code, c.data);
    EXPECT_EQ(replies, 0);
    EXPECT_EQ(without(calls, {"setAuto", "delLoading"}), c.calls);
    Strings texts;
    for (const auto& d : dialogs) texts.push_back(d.title + "|" + d.text);
    EXPECT_EQ(texts, c.dialogTexts);
    if (!dialogs.empty()) {
        calls.clear();
        if (dialogs.back().onButton) dialogs.back().onButton();
        EXPECT_EQ(without(calls, {"setAuto", "delLoading"}), c.afterButton);
    }
    if (c.code == 100002) {
        ASSERT_EQ(transport->calls.size(), sent + 1);
        EXPECT_EQ(transport->calls.back().envelope["method"].asString(), "sys.get_config");
    } else {
        EXPECT_EQ(transport->calls.size(), sent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ErrorCodeTest,
    ::testing::Values(
        CodeCase{"CodeWithText", 5, Value::newObject(), false, {}, {"Notice|Something went wrong: error code 5."}, {}},
        CodeCase{"CodeWithMessage", 7, Value::newObject({{"msg", "Not enough coins"}}), false, {},
                 {"Notice|Not enough coins"}, {}},
        CodeCase{"LoginGone", 100000, Value::newObject(), false, {"quitGame"}, {}, {}},
        CodeCase{"LoginGoneChannelStillSignedIn", 100000, Value::newObject(), true, {"sendLoginService"}, {}, {}},
        CodeCase{"StaleConfiguration", 100002, Value::newObject(), false, {"skipGuide(false)", "extPF_login"}, {}, {}},
        CodeCase{"OtherCodeFrom100000", 100001, Value::newObject(), false, {},
                 {"Notice|A newer version of the game is available. Please update."}, {"quitGame"}}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// The alert colours a part in round brackets and leaves the brackets out (GlobalFunction::popAlert):
// what the player reads must still be a sentence.
TEST_F(GameTest, AnUnexpectedCodeReadsAsASentenceInItsColouredDialog) {
    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    answer(0, 5);
    ASSERT_EQ(dialogs.size(), 1u);
    const std::string marked = com::pelvan::utils::Tools::formatLineX(dialogs[0].text, nullptr, 1000, 20, false, "left");
    std::string shown;
    bool inTag = false;
    for (const char ch : marked) {
        if (ch == '<') inTag = true;
        else if (ch == '>') inTag = false;
        else if (!inTag) shown += ch;
    }
    EXPECT_EQ(shown, "Something went wrong: error code 5.");
}

TEST_F(GameTest, CodeTextComesFromTheServerMessagesFirst) {
    com::pelvan::game::global::GlobalData::s_mConfig_msg = Value::newObject({{"5", "The forge is cold."}});
    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    answer(0, 5, Value::newObject({{"msg", "ignored default"}}));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, "The forge is cold.");
}

TEST_F(GameTest, QuietCommandErrorsShowNothing) {
    SendServiceRPCFun::send_user_get_radio(nullptr, Value::newObject());
    answer(0, 5);
    SendServiceRPCFun::send_user_get_radio(nullptr, Value::newObject());
    transport->calls.back().onFault(Value::newObject({{"code", "NetConnection.Call.Failed"}}));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameTest, TimeOutOffersARetryThatSendsThePendingRequestsAgain) {
    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    SendServiceRPCFun::send_user_get_msg(nullptr, Value::newObject());
    const std::string idGet = actionIdOf(0), idMsg = actionIdOf(1);
    tick(16);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, "The server did not answer in time. Try again?");
    EXPECT_EQ(dialogs[0].button, "Retry");
    EXPECT_EQ(without(calls, {"setAuto", "delLoading", "setLoading"}), Strings{"closePopAll"});
    dialogs[0].onButton();
    ASSERT_EQ(transport->calls.size(), 4u);
    EXPECT_EQ(actionIdOf(2), idGet);
    EXPECT_EQ(actionIdOf(3), idMsg);
}

TEST_F(GameTest, TransportFaultDropsThePendingRequests) {
    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    transport->calls.back().onFault(Value::newObject({{"code", "NetConnection.Call.Failed"}}));
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, "The connection to the server was lost. Please try again.");
    EXPECT_EQ(without(calls, {"setAuto", "delLoading"}), Strings{"closePopAll"});
}

TEST_F(GameTest, ConnectionErrorOffersARetryOnlyWithRequestsPending) {
    game->re_error();
    EXPECT_TRUE(dialogs.empty());

    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    const std::string id = actionIdOf(0);
    EXPECT_FALSE(game->touchable());
    game->re_error();
    EXPECT_TRUE(game->touchable());
    EXPECT_FALSE(game->busyTimerRunning());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].button, "Retry");
    // The fault is told: the time-out that ran for the request ends with it, so the clock running
    // on brings neither the time-out's dialog nor a closing of the pop-ups.
    calls.clear();
    tick(16);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(without(calls, {"setAuto", "delLoading", "setLoading"}), Strings{});
    dialogs[0].onButton();
    ASSERT_EQ(transport->calls.size(), 2u);
    EXPECT_EQ(actionIdOf(1), id);
    // The retry is answered: nothing follows it either.
    answer(1);
    tick(16);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
}

TEST_F(GameTest, CallFailuresShareOneDialogWhoseRetrySendsOnlyWhatFailed) {
    const Value failed = Value::newObject({{"code", "NetConnection.Call.Failed"}});
    auto connectionError = [&](std::size_t call) {
        transport->calls.at(call).onFailed(failed);   // the connection names the call, then raises
        game->re_error();
    };
    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    SendServiceRPCFun::send_user_get_msg(nullptr, Value::newObject());
    SendServiceRPCFun::send_user_full_energy(nullptr, Value::newObject());
    const std::string idGet = actionIdOf(0), idMsg = actionIdOf(1), idEnergy = actionIdOf(2);
    connectionError(0);
    connectionError(1);
    ASSERT_EQ(dialogs.size(), 1u) << "one fault, one dialog";
    EXPECT_TRUE(timeOutRunning()) << "the third still waits";

    // The third times out while the dialog is up: it goes with the same retry.
    calls.clear();
    tick(16);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "closePopAll"), 0);

    dialogs[0].onButton();
    ASSERT_EQ(transport->calls.size(), 6u);
    EXPECT_EQ((Strings{actionIdOf(3), actionIdOf(4), actionIdOf(5)}), (Strings{idGet, idMsg, idEnergy}));
    // A late failure of a first send tells nothing; one of the retry is a new fault, and the
    // dialog now offers the way out.
    connectionError(0);
    EXPECT_EQ(dialogs.size(), 1u);
    answer(4);
    answer(5);
    connectionError(3);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].second, "To the title screen");
    dialogs[1].onButton();
    ASSERT_EQ(transport->calls.size(), 7u);
    EXPECT_EQ(actionIdOf(6), idGet);
}

TEST_F(GameTest, ListensToTheConnectionsNetError) {
    game.reset();
    com::pelvan::net::RpcStaticCall::connectNet("http://127.0.0.1:9/gateway/", "http_api");
    game = std::make_shared<Game>();
    game->initFirstData();
    game->start();
    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    SendAndSelect::getConnectNetRemoting()->dispatchEventWith(com::pelvan::net::RemotingConnect::NET_ERROR);
    EXPECT_EQ(dialogs.size(), 1u);
    game.reset();   // the connection outlives the root: no call reaches it any more
    SendAndSelect::getConnectNetRemoting()->dispatchEventWith(com::pelvan::net::RemotingConnect::NET_ERROR);
    EXPECT_EQ(dialogs.size(), 1u);
    com::pelvan::net::RpcStaticCall::resetForTests();
}

// ---- Dialog queue ---------------------------------------------------------------------------------

TEST_F(GameTest, DialogQueueShowsOneAtATimeOldestFirst) {
    auto a = std::make_shared<engine::display::Sprite>();
    auto b = std::make_shared<engine::display::Sprite>();
    auto c = std::make_shared<engine::display::Sprite>();
    game->openPopUp(a);
    EXPECT_EQ(manager->content, a);
    EXPECT_TRUE(game->isPopUp_Open());
    game->openPopUp(b, false);
    game->openPopUp(c);
    EXPECT_EQ(manager->content, a);
    ASSERT_EQ(game->mlist.size(), 2u);
    EXPECT_EQ(game->mlist[0].first, b);
    EXPECT_FALSE(game->mlist[0].second);

    // A close that makes room for a replacement leaves the queue; a dialog opened while none
    // shows goes ahead of the waiting ones.
    manager->close();
    EXPECT_FALSE(game->isPopUp_Open());
    EXPECT_EQ(game->mlist.size(), 2u);
    auto d = std::make_shared<engine::display::Sprite>();
    game->openPopUp(d);
    EXPECT_EQ(manager->content, d);

    // Closing the shown dialog (its buttons) shows the oldest waiting one.
    game->closePopUp();
    EXPECT_EQ(manager->content, b);
    EXPECT_FALSE(manager->opened.back().second);
    game->openNext();
    EXPECT_EQ(manager->content, c);
    game->openNext();
    EXPECT_EQ(manager->content, c);   // nothing waits
    game->closePopUp();
    EXPECT_FALSE(game->isPopUp_Open());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setAuto(false)"), 4);
}

}  // namespace
