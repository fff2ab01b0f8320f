/*
 * Lets a test step the boss page by hand, with no server and no display. A request goes into a
 * list together with its reply handler, and the test later picks it by its position among the boss
 * requests and calls that handler with a reply envelope. Delayed overlay calls wait on a private
 * clock until the test advances it, and numbers popped meanwhile are stamped with that clock's
 * time. A request must have been made before it can be answered.
 */
#pragma once
// What the zone boss's page tests share: a transport that keeps the requests for the test to
// answer, and an overlay stand-in that runs its own clock in seconds and records the numbers and
// big words it would show.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/panel/BossOverlay.h"
#include "com/pelvan/net/RpcTransport.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/animation/Juggler.h"
#include "engine/utils/Callback.h"
#include "platform/Json.h"
#include "platform/Value.h"

namespace bosstest {

using platform::Value;

inline std::string js(const Value& v) { return platform::Json::stringify(v); }

class BossTransport : public com::pelvan::net::RpcTransport {
public:
    // The second handler is dropped, so a failure too reaches the page through the kept one, as a
    // non-zero return_code.
    void callService(const Value& rpcData, Handler reFun, Handler) override { calls.push_back({rpcData, std::move(reFun)}); }
    // Gives positions in calls. Other requests are kept but skipped, so index 0 elsewhere means
    // the first boss request, whatever came before it.
    std::vector<std::size_t> bossCalls() const {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (isBoss(calls[i].envelope["method"].toString())) out.push_back(i);
        return out;
    }
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (std::size_t i : bossCalls()) out.push_back(calls[i].envelope["method"].toString());
        return out;
    }
    const Value& params(std::size_t i) const { return calls.at(bossCalls().at(i)).envelope["params"]; }
    void answer(std::size_t i, const Value& data) {
        // Copied, because the reply may send a new request, and the push_back could move the
        // elements of calls while the handler is running.
        auto call = calls.at(bossCalls().at(i));
        Value params = Value::newObject();
        if (call.envelope["params"].isObject())
            for (const auto& [key, value] : call.envelope["params"].object()->members()) params.set(key, value);
        call.reply(Value::newObject({{"method", call.envelope["method"]}, {"params", params}, {"return_code", 0},
                                     {"data", data},
                                     {"server_now", Value::date(com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond * 1000)}}));
    }
    // Answers the i-th zone boss request with a server error.
    void fail(std::size_t i, int code = 1) {
        // Picked as in answer, but the envelope has null data and no server_now.
        auto call = calls.at(bossCalls().at(i));
        Value params = Value::newObject();
        if (call.envelope["params"].isObject())
            for (const auto& [key, value] : call.envelope["params"].object()->members()) params.set(key, value);
        call.reply(Value::newObject({{"method", call.envelope["method"]}, {"params", params},
                                     {"return_code", code}, {"data", Value::null()}}));
    }
    // Answers the last request (of any boss command).
    void answerLast(const Value& data) { answer(bossCalls().size() - 1, data); }
    struct Call {
        Value envelope;
        Handler reply;
    };
    std::vector<Call> calls;

private:
    static bool isBoss(const std::string& m) {
        return m.find("zoneboss") != std::string::npos || m == "user.reborn" || m == "user.super_reborn";
    }
};

class RecordingOverlay : public com::pelvan::game::ui::panel::BossOverlay {
public:
    struct Number {
        std::string text;
        int x1, y1, x2, y2;
        std::uint32_t color, size;
        double at;
    };
    bool show() override {
        ++shown;
        return true;
    }
    void clear() override { ++cleared; }
    // The delay is noted when asked for, so delays also holds calls that have not run yet.
    void after(double delay, std::function<void()> call) override {
        delays.push_back(delay);
        clock.delayCall(engine::utils::Callback(std::move(call)), delay);
    }
    void popInjured(const std::string& s, int x1, int y1, int x2, int y2, std::uint32_t color, std::uint32_t size, double,
                    const std::string&) override {
        numbers.push_back({s, x1, y1, x2, y2, color, size, time});
    }
    void popSuperWord(const std::string& name, int, double, double, double) override { words.push_back(name); }
    // time moves before the clock does, so a call sees the end of its step: one due at 0.25 is
    // stamped about 0.3. The 1e-9 keeps a rounding remainder from adding a step.
    void advance(double seconds) {
        // In steps of a tenth, so the times recorded are the delays' own.
        for (double left = seconds; left > 1e-9; left -= 0.1) {
            const double step = left < 0.1 ? left : 0.1;
            time += step;
            clock.advanceTime(step);
        }
    }

    engine::animation::Juggler clock;
    double time = 0;
    int shown = 0, cleared = 0;
    std::vector<double> delays;
    std::vector<Number> numbers;
    std::vector<std::string> words;
};

}  // namespace bosstest
