#pragma once
// A fixture for the request dispatcher: a fake transport that keeps each request until the test
// answers it, the manual clock, a fixed date and random source, a registered debug console on a
// fake stage, and a recorder of every protocol event and of the game bus's "shuaxin".

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/TextField.h"
#include "support/SourcePaths.h"

#include "com/pelvan/events/NetEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/DispatcherHooks.h"
#include "com/pelvan/game/manager/DebugManager.h"
#include "engine/support/FakeHost.h"
#include "com/pelvan/game/module/guide/GuideData.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/RpcTransport.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "engine/events/EventDispatcher.h"
#include "platform/Value.h"
#include "platform/utils/Clock.h"
#include "platform/utils/DateNow.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/Random.h"
#include "platform/utils/TimerQueue.h"

namespace testing_net {

using platform::Value;

// The local test gateway's default reply to a command, as the file under its default scenario
// holds it ("" when there is none).
inline std::string defaultReply(const std::string& method) {
    std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/" + method + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps every request; the test answers them by index.
class FakeTransport : public com::pelvan::net::RpcTransport {
public:
    struct Call {
        Value envelope;
        Handler onResult;
        Handler onFault;
        Handler onFailed;   // the call failed on the way (the connection's "NET_ERROR" follows)
    };
    void callService(const Value& rpcData, Handler reFun, Handler errorFun) override {
        calls.push_back({rpcData, std::move(reFun), std::move(errorFun), nullptr});
    }
    void sendRequest(const Value& rpcData, Handler reFun, Handler errorFun, Handler failFun) override {
        calls.push_back({rpcData, std::move(reFun), std::move(errorFun), std::move(failFun)});
    }
    // The last request of the command, or null when none was sent.
    Call* last(const std::string& method) {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->envelope["method"].toString() == method) return &*it;
        return nullptr;
    }
    // Answers the request with `reply` as the server's success, echoing its command and params.
    static void succeed(const Call& call, Value reply) {
        reply.set("method", call.envelope["method"]);
        reply.set("params", call.envelope["params"]);
        reply.set("return_code", 0);
        auto handler = call.onResult;
        handler(reply);
    }
    std::vector<Call> calls;
};

struct RecordedEvent {
    std::string type;
    Value data;
};

class DispatcherTest : public ::testing::Test {
protected:
    using SendAndSelect = com::pelvan::net::SendAndSelect;
    using SendServiceRPCFun = com::pelvan::net::SendServiceRPCFun;
    using GlobalData = com::pelvan::game::global::GlobalData;
    using GuideData = com::pelvan::game::module::guide::GuideData;
    using DebugManager = com::pelvan::game::manager::DebugManager;
    using MainConfig = com::pelvan::global::MainConfig;

    static constexpr double kDate = 1700000000000.0;   // the wall clock at the start of each test

    void SetUp() override {
        resetAll();
        platform::utils::setClock(clock);
        platform::utils::setDateSourceForTests([this] { return kDate + clock->nowMs(); });
        // Each draw a little above the last, so that ids made in the same millisecond differ.
        platform::utils::setRandomSourceForTests([this] {
            const double draw = random;
            random += 1e-6;
            return draw;
        });
        platform::utils::setClientSourceForTests([] { return 0.0; });
        transport = std::make_shared<FakeTransport>();
        SendAndSelect::setTransport(transport);
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        GlobalData::s_mEventDispatcher->addEventListener(SendAndSelect::SHUAXIN, engine::events::Listener([this] {
            events.push_back({SendAndSelect::SHUAXIN, Value()});
        }));
        for (std::string_view type : {std::string_view(SendAndSelect::EVENT_SEND), std::string_view(SendAndSelect::EVENT_RE), std::string_view(SendAndSelect::NET_TIMEOUT),
                                 std::string_view(SendAndSelect::RESENT_REFUSED),
                                 com::pelvan::events::NetEvent::ERROR_BROADCAST,
                                 com::pelvan::events::NetEvent::ERROR_SERVICE}) {
            SendAndSelect::s_SendServiceRPCDispatcher->addEventListener(
                type, engine::events::Listener([this](engine::events::Event* e, const Value& data) {
                    events.push_back({e->type(), data});
                }));
        }
        DebugManager::instance().register_(stage);
        // The traffic lines go to the debug console, as in the client.
        com::pelvan::game::global::DispatcherHooks::install();
    }

    void TearDown() override { resetAll(); }

    static void resetAll() {
        SendAndSelect::resetForTests();
        SendAndSelect::s_consoleLine = nullptr;
        SendAndSelect::s_playerRecord = nullptr;
        GlobalData::resetForTests();
        GuideData::resetForTests();
        MainConfig::resetForTests();
        DebugManager::resetForTests();
        platform::utils::resetTimingForTests();
        platform::utils::setDateSourceForTests(nullptr);
        platform::utils::setRandomSourceForTests(nullptr);
        platform::utils::setClientSourceForTests(nullptr);
    }

    // Moves the clock by whole seconds, one at a time, running the due timers after each.
    void tick(int seconds = 1) {
        for (int i = 0; i < seconds; ++i) {
            clock->advance(1000);
            platform::utils::runDueTimers();
        }
    }
    void advanceMs(double ms) {
        clock->advance(ms);
        platform::utils::runDueTimers();
    }

    // The reply the server gives to request `index`: its method, its params echoed, the code
    // (absent when code is undefined), data and server_now.
    Value replyFor(std::size_t index, Value code = 0, Value data = Value::newObject(),
                   Value serverNow = Value::date(1500000000000.0)) const {
        const Value& envelope = transport->calls.at(index).envelope;
        // The server echoes the request data in a record of its own.
        Value params = Value::newObject();
        for (const auto& [key, value] : envelope["params"].object()->members()) params.set(key, value);
        Value reply = Value::newObject({{"method", envelope["method"]}, {"params", params}});
        if (!code.isUndefined()) reply.set("return_code", code);
        reply.set("data", data);
        if (!serverNow.isUndefined()) reply.set("server_now", serverNow);
        return reply;
    }
    void answer(std::size_t index, Value code = 0, Value data = Value::newObject()) {
        transport->calls.at(index).onResult(replyFor(index, code, data));
    }

    std::string actionIdOf(std::size_t index) const {
        return transport->calls.at(index).envelope["params"]["actionID"].toString();
    }
    std::vector<std::string> eventTypes() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.type);
        return out;
    }
    int countEvents(const std::string& type) const {
        int n = 0;
        for (const auto& e : events) n += e.type == type;
        return n;
    }
    // The console's lines as "<font color="#rrggbb">text</font>", rebuilt from the log field's HTML.
    std::vector<std::string> consoleLines() const {
        std::vector<std::string> out;
        std::string html = DebugManager::instance().textField().htmlText();
        for (std::size_t at = html.find("</P>"); at != std::string::npos; at = html.find("</P>")) {
            platform::text::TextField paragraph;
            paragraph.setHtmlText(html.substr(0, at + 4));
            html = html.substr(at + 4);
            char color[8];
            std::snprintf(color, sizeof color, "%06x", unsigned(paragraph.getTextFormat().color));
            // The kind's prefix ("Send >>> ", ...) stands as written; what follows was escaped.
            const std::string text = paragraph.text();
            const std::size_t cut = text.find(">>> ") == std::string::npos ? 0 : text.find(">>> ") + 4;
            out.push_back(std::string("<font color=\"#") + color + "\">" + text.substr(0, cut) +
                          DebugManager::escapeHtml(text.substr(cut)) + "</font>");
        }
        return out;
    }
    bool timeOutRunning() const { return SendAndSelect::s_serviceTimeOut != nullptr; }

    std::shared_ptr<platform::utils::ManualClock> clock = std::make_shared<platform::utils::ManualClock>(0);
    std::shared_ptr<FakeTransport> transport;
    std::vector<RecordedEvent> events;
    double random = 0.25;   // the next random draw
    zavtest::FakeHost stage{640, 960};
};

}  // namespace testing_net
