#include "com/pelvan/net/SendAndSelect.h"

#include "com/pelvan/events/NetEvent.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/RpcStaticCall.h"
#include "com/pelvan/net/RpcTransport.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/EventDispatcher.h"
#include "platform/Json.h"
#include "platform/net/NetConnection.h"
#include "platform/utils/Clock.h"
#include "platform/utils/DateNow.h"
#include "platform/utils/Random.h"
#include "platform/utils/Trace.h"
#include "platform/utils/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <unordered_set>

namespace com::pelvan::net {

using com::pelvan::events::NetEvent;
using com::pelvan::global::MainConfig;
using com::pelvan::utils::Tools;
using platform::Value;

SendAndSelect::ServiceData SendAndSelect::s_serviceData;
std::shared_ptr<engine::events::EventDispatcher> SendAndSelect::s_SendServiceRPCDispatcher =
    std::make_shared<engine::events::EventDispatcher>();
std::shared_ptr<NetEvent> SendAndSelect::s_sendNetEventObj;
std::shared_ptr<NetEvent> SendAndSelect::s_reNetEventObj;
std::unique_ptr<platform::utils::Timer> SendAndSelect::s_serviceTimeOut;
int SendAndSelect::s_serviceTimeOutNum = 0;
double SendAndSelect::s_systemTimer_nowSecond = 0;
Value SendAndSelect::s_systemTimeDate;
std::unique_ptr<platform::utils::Timer> SendAndSelect::s_systemTimer;
std::function<void()> SendAndSelect::s_serviceTimeCallFunBySec;

namespace {

std::shared_ptr<RpcTransport>& transportSlot() {
    static std::shared_ptr<RpcTransport> slot;
    return slot;
}

constexpr const char* kGreen = "#00ff00";
constexpr const char* kYellow = "#ffff00";
constexpr const char* kRed = "#ff0000";

// Raises a new protocol event carrying `data` and returns it.
std::shared_ptr<NetEvent> raise(std::string_view type, Value data) {
    auto event = std::make_shared<NetEvent>(type, false, false);
    event->setData(std::move(data));
    // Listeners may replace the dispatcher (a reset): keep the one in use alive.
    auto dispatcher = SendAndSelect::s_SendServiceRPCDispatcher;
    if (dispatcher) dispatcher->dispatchEvent(event.get());
    return event;
}

std::string clockText() { return platform::NumberToString(SendAndSelect::s_systemTimer_nowSecond); }

}  // namespace

SendAndSelect::PendingRecord* SendAndSelect::findPending(const std::string& _actionid) {
    for (auto& [key, record] : s_serviceData) {
        if (key == _actionid) return &record;
    }
    return nullptr;
}

void SendAndSelect::removePending(const std::string& _actionid) {
    s_serviceData.erase(std::remove_if(s_serviceData.begin(), s_serviceData.end(),
                                       [&](const auto& entry) { return entry.first == _actionid; }),
                        s_serviceData.end());
}

bool SendAndSelect::isQuiet(const std::string& _method) {
    const auto& list = SendServiceRPCFun::ignoreList;
    return std::find(list.begin(), list.end(), _method) != list.end();
}

std::string SendAndSelect::makeActionId() {
    const double now = platform::utils::dateNowMs();
    // The game's draw turned by one of this run's own: a scripted play fixes the game's draws and
    // its clock, and two clients of one script (a player coming back) must still send their
    // actions under ids of their own. The game's draws go on as they would.
    const double turned = platform::utils::randomNumber() + platform::utils::clientNumber();
    const double draw = std::floor((turned - std::floor(turned)) * RANDOM_NUM);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%lld%lld", ACTIONID_a, static_cast<long long>(now),
                  static_cast<long long>(draw));
    return buffer;
}

void SendAndSelect::console(const char* colour, const char* word, const std::string& method,
                            const std::string& id) {
    if (s_consoleLine) s_consoleLine(colour, word, method, id);
}

namespace {

// The action id under which the command is pending other than `actionId`, or null.
const std::string* pendingElsewhere(const std::string& method, const std::string& actionId) {
    for (const auto& [key, record] : SendAndSelect::s_serviceData) {
        if (record.sendMethod == method && key != actionId) return &key;
    }
    return nullptr;
}

// Each spending command's latest answered order: when its answer came (getTimer) and what it
// asked for, for the guard against a repeat.
struct AnsweredOrder {
    std::int64_t at = 0;
    std::string order;
};
std::map<std::string, AnsweredOrder>& spendAnswered() {
    static std::map<std::string, AnsweredOrder> answered;
    return answered;
}

// The action ids answered lately, oldest first: a second answer to one of them is dropped. A
// retry repeats only what is still pending, so the few last are enough.
constexpr std::size_t kAnsweredIdsKept = 64;
std::deque<std::string>& answeredIds() {
    static std::deque<std::string> ids;
    return ids;
}
bool answeredAlready(const std::string& actionId) {
    const auto& ids = answeredIds();
    return std::find(ids.begin(), ids.end(), actionId) != ids.end();
}
void rememberAnswered(const std::string& actionId) {
    auto& ids = answeredIds();
    ids.push_back(actionId);
    if (ids.size() > kAnsweredIdsKept) ids.pop_front();
}

// The answers kept while the retry dialog is up, and whether they are kept.
struct HeldAnswer {
    Value reply;
    SendAndSelect::ReplyFunction reFun;
    std::optional<std::pair<std::string, std::string>> spentOrder;
};
std::deque<HeldAnswer>& heldLate() {
    static std::deque<HeldAnswer> held;
    return held;
}
bool& holdingLate() {
    static bool holding = false;
    return holding;
}

// A text of a reply longer than this (in bytes) is cut to it, at a character's start, before any
// screen lays it out: a name or a mail is a few dozen characters, and a megabyte-long one made
// every frame that drew it slow. The configuration's tables are the client's own and stay whole.
constexpr std::size_t kReplyTextBytes = 4096;

// The text cut to kReplyTextBytes, or nothing when it is not longer.
std::optional<Value> boundedText(const Value& text, const std::string& where) {
    const std::string& s = text.asString();
    if (s.size() <= kReplyTextBytes) return std::nullopt;
    std::size_t end = kReplyTextBytes;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    platform::utils::trace("[net] " + where + ": a text of " + std::to_string(s.size()) + " bytes cut to " +
                           std::to_string(end));
    return Value(s.substr(0, end) + "\u2026");
}

// Every text inside a list or table of a reply, cut where it is longer (boundedText). A reply's
// graph may share a list or table between places, or hold itself: each is visited once.
void boundTexts(const Value& v, const std::string& where, std::unordered_set<const void*>& seen) {
    const void* identity = v.isArray() ? static_cast<const void*>(v.array().get())
                           : v.isObject() ? static_cast<const void*>(v.object().get())
                                          : nullptr;
    if (!identity || !seen.insert(identity).second) return;
    const auto cut = [&where](const Value& text) { return boundedText(text, where); };
    if (v.isArray()) {
        Value list = v;
        for (std::size_t i = 0; i < list.length(); ++i) {
            const Value& item = list[i];
            if (item.isString()) {
                if (auto shorter = cut(item)) list.setAt(i, *shorter);
            } else if (item.isArray() || item.isObject()) {
                boundTexts(item, where, seen);
            }
        }
    } else if (v.isObject()) {
        Value table = v;
        std::vector<std::pair<std::string, Value>> shortened;
        for (const auto& [key, member] : table.object()->members()) {
            if (member.isString()) {
                if (auto shorter = cut(member)) shortened.emplace_back(std::string(key.view()), *shorter);
            } else if (member.isArray() || member.isObject()) {
                boundTexts(member, where, seen);
            }
        }
        for (auto& [key, shorter] : shortened) table.set(key, shorter);
    }
}

// What a request asks for: its data without the action id, as text.
std::string orderOf(const Value& params) {
    if (!params.isObject()) return {};
    Value order = Value::newObject();
    for (const auto& [key, value] : params.object()->members())
        if (key.view() != SendAndSelect::ACTIONID) order.set(key.view(), value);
    try {
        return platform::Json::stringify(order);
    } catch (const std::exception&) {
        return "?";
    }
}

// With ZAV_RECORD_TRACE=FILE in the environment (the walkthrough's mutated plays), a line of JSON
// is appended to FILE when a command is sent and when its reply has been handled: {"when": "sent"
// or "answered", "method", "record": the player record then}, so a play can compare the record
// a reply left with the one another reply left.
void traceRecord(const char* when, const std::string& method) {
    static const char* file = std::getenv("ZAV_RECORD_TRACE");
    if (!file || !*file) return;
    std::string record;
    try {
        record = platform::Json::stringify(SendAndSelect::s_playerRecord ? SendAndSelect::s_playerRecord() : Value::null());
    } catch (const std::exception&) {
        record = "null";
    }
    if (std::FILE* out = std::fopen(file, "a")) {
        const std::string line = platform::Json::stringify(Value::newObject({{"when", when}, {"method", method}})) ;
        std::fprintf(out, "%s, \"record\": %s}\n", line.substr(0, line.size() - 1).c_str(), record.c_str());
        std::fclose(out);
    }
}

}  // namespace

namespace {
std::int64_t s_spendGuardMs = SendAndSelect::SPEND_GUARD_MS;
}  // namespace

void SendAndSelect::setSpendGuardForTests(std::int64_t ms) { s_spendGuardMs = ms; }

bool SendAndSelect::isSpending(const std::string& _method) {
    // The commands a tap spends or buys with.
    static constexpr std::string_view spending[] = {
        "user.full_energy",        "user.full_fragment_energy", "user.expand_avatar_len",
        "user.expand_friend_len",  "user.wager_avatar",         "user.send_bugle_radio",
        "user.vip_gift_buy",       "user.extreme_gamble",       "user.extreme_flower",
        "user.exploration_relive", "user.mystery_shop_buy",     "user.mystery_shop_refresh_by_coin",
        "user.exploration_buy_mode", "user.zfb_pay",            "user.tvky_pay",
        "user.kt_pay",             "user.tstore_pay",           "user.naver_pay",
        "user.local_pay_test",     "user.equip_wash",           "user.buy_pvp_count",
        "user.medal_exchange",     "user.gamble",               "user.roulette_lottery",
        "user.fund",               "user.box_key_exchange",     "user.welfare_buy_dust",
        "user.avatar_culture",     "user.soul_exchange_avatar", "user.soul_exchange_equip",
        "user.reborn",             "user.super_reborn"};
    for (const auto name : spending)
        if (name == _method) return true;
    return false;
}

bool SendAndSelect::opensSession(const std::string& _method) {
    // The commands of the sign-in and the configuration: they do nothing the server could have
    // done the first time.
    static constexpr std::string_view commands[] = {"sys.get_config", "sys.get_token", "sys.get_user_zone",
                                                    "user.login", "user.llogin", "user.register"};
    return std::find(std::begin(commands), std::end(commands), _method) != std::end(commands);
}

bool SendAndSelect::checkRepeat(const std::string& _method, const std::string& _actionid) {
    return pendingElsewhere(_method, _actionid) != nullptr;
}

void SendAndSelect::sendAndSelectService(const std::string& _method, Value _send_data, ReplyFunction _reFun,
                                         ReplyFunction /*_isListenerFun*/, const std::string& _actionid) {
    // 1. One request per command in flight: a duplicate is dropped without a trace.
    if (checkRepeat(_method, _actionid)) return;
    // 2-4. The request data (the caller's own record, changed in place) with its action id.
    if (!_send_data.isObject() && !_send_data.isArray()) _send_data = Value::newObject();
    //    The same order of a spending command answered a moment ago is dropped as well.
    if (_actionid.empty() && isSpending(_method)) {
        const auto answered = spendAnswered().find(_method);
        if (answered != spendAnswered().end() && platform::utils::getTimer() - answered->second.at < s_spendGuardMs &&
            answered->second.order == orderOf(_send_data)) {
            console(kRed, "Ignore", _method, "just answered");
            return;
        }
    }
    const std::string actionId = _actionid.empty() ? makeActionId() : _actionid;
    _send_data.set(ACTIONID, actionId);

    // 5. File it, replacing any record under that id (in its place): that is a send again, which
    //    waits for its answer anew.
    static std::uint64_t s_attempts = 0;
    const std::uint64_t attempt = ++s_attempts;
    PendingRecord record{_reFun, Value::date(platform::utils::dateNowMs()), _method, _send_data, attempt};
    bool replaced = false;
    for (auto& entry : s_serviceData) {
        if (entry.first == actionId) {
            record.retries = entry.second.retries + 1;
            record.timedOut = entry.second.timedOut;
            entry.second = record;
            replaced = true;
            break;
        }
    }
    if (!replaced) s_serviceData.emplace_back(actionId, record);

    traceRecord("sent", _method);

    // 6. A command the device answers itself (the forced tutorial's) never leaves the client.
    if (s_deviceAnswer) {
        Value canned = s_deviceAnswer(_method);
        if (!canned.isNullish()) {
            Value reply = Value::newObject({{SERVER_NOW, Value::date(platform::utils::dateNowMs())},
                                            {METHOD, _method},
                                            {DATA, canned},
                                            {RETURN_CODE, 0},
                                            {PARAMS, _send_data},
                                            {utils::ReplyFields::ANSWERED_ON_DEVICE, true}});
            removePending(actionId);
            if (_reFun) _reFun(reply);
            return;
        }
    }

    // 7. Hand the envelope to the transport.
    Value envelope = Value::newObject({{METHOD, _method},
                                       {PARAMS, _send_data},
                                       {UID, s_uid},
                                       {SESSIONID, s_sessionid},
                                       {"app_version", s_appVersion},
                                       {"cfg_version", s_cfgVersion}});
    // A fault is matched to its own request, so a quiet command's fault stays its own.
    auto onFault = [actionId, _method, attempt](const Value& fault) { reRequestFault(actionId, _method, attempt, fault); };
    auto onFailed = [actionId, _method, attempt](const Value& info) { reCallFailed(actionId, _method, attempt, info); };
    if (auto transport = transportSlot()) {
        transport->sendRequest(envelope, &SendAndSelect::reCheckFun, onFault, onFailed);
    } else {
        RpcStaticCall::callService(envelope, &SendAndSelect::reCheckFun, onFault, onFailed);
    }

    // 8. Trace and console.
    Tools::toTrace(Value(std::string("发送消息：") + _method));
    console(kGreen, "Send", _method, actionId);

    // 9. "event_send".
    if (s_sendNetEventObj) s_sendNetEventObj->setData(Value());
    const Value& nowLoading = _send_data["nowLoading"];
    s_sendNetEventObj = raise(EVENT_SEND, Value::newObject({{METHOD, _method},
                                                            {"nowLoading", nowLoading.toBoolean() ? nowLoading : Value()}}));

    // 10-12. Non-quiet commands restart the time-out and tell the game's bus.
    if (isQuiet(_method)) return;
    clearTimeOut();
    s_serviceTimeOutNum = 1;
    s_serviceTimeOut = std::make_unique<platform::utils::Timer>(1000);
    s_serviceTimeOut->addEventListener(platform::utils::Timer::TIMER, &SendAndSelect::onServiceTimeOut);
    s_serviceTimeOut->start();
    if (auto bus = global::MainConfig::s_eventBus) bus->dispatchEventWith(SHUAXIN);
}

void SendAndSelect::clearTimeOut() {
    if (s_serviceTimeOut) {
        s_serviceTimeOut->stop();
        // Destroying the timer removes its listener; safe from inside its own tick.
        s_serviceTimeOut.reset();
    }
    s_serviceTimeOutNum = 0;
}

namespace {

// A request the time-out waits for: not quiet, and not failed (a failed one's fault was told).
bool waitedFor(const SendAndSelect::PendingRecord& record) {
    return !record.failed && !SendAndSelect::isQuiet(record.sendMethod);
}

}  // namespace

void SendAndSelect::settleTimeOut() {
    if (!s_serviceTimeOut) return;
    for (const auto& entry : s_serviceData) {
        if (waitedFor(entry.second)) return;   // still waiting for a non-quiet request
    }
    clearTimeOut();
}

void SendAndSelect::onServiceTimeOut() {
    ++s_serviceTimeOutNum;
    if (s_serviceTimeOutNum > 15) {
        clearTimeOut();
        // What timed out waits for the retry, like a request whose fault was told.
        bool timedOut = false;
        for (auto& entry : s_serviceData) {
            if (!waitedFor(entry.second)) continue;
            entry.second.failed = true;
            entry.second.timedOut = true;
            timedOut = true;
        }
        if (timedOut) raise(NET_TIMEOUT, Value());
    }
}

int SendAndSelect::dropFailed() {
    const std::size_t before = s_serviceData.size();
    std::erase_if(s_serviceData, [](const auto& entry) { return entry.second.failed; });
    return int(before - s_serviceData.size());
}

bool SendAndSelect::hasFailed(bool afterRetry) {
    for (const auto& [key, record] : s_serviceData) {
        if (record.failed && !isQuiet(record.sendMethod) && (!afterRetry || record.retries > 0)) return true;
    }
    return false;
}

int SendAndSelect::failWaiting() {
    int failed = 0;
    for (auto& entry : s_serviceData) {
        if (!waitedFor(entry.second)) continue;
        entry.second.failed = true;
        ++failed;
    }
    settleTimeOut();
    return failed;
}

void SendAndSelect::reCheckFun(const Value& _dataObj) {
    if (_dataObj.isNullish() || !_dataObj.isObject()) {
        // Not a reply envelope at all: a fault, not a success.
        reErrorCheckFun(Value::newObject({{"code", REPLY_NO_ENVELOPE},
                                          {"level", "error"},
                                          {"description", "The server's answer is not a reply envelope"}}));
        return;
    }
    const Value& methodValue = _dataObj[METHOD];
    const std::string method = methodValue.isNullish() ? std::string() : methodValue.toString();
    const Value& idValue = _dataObj[PARAMS][ACTIONID];
    const bool hasId = !idValue.isNullish();
    const std::string actionId = hasId ? idValue.toString() : std::string();

#ifdef ZAV_DEBUG
    // Desktop debug switch: about half the replies are treated as lost.
    if (MainConfig::s_testReSend && platform::utils::randomNumber() > 0.5) {
        Tools::toTrace(Value("模擬返回丟失：" + method + " - " + clockText()));
        console(kRed, "Lost", method, actionId);
        if (!isQuiet(method)) {
            // Taken as a loss of everything in flight: all of it goes again.
            for (auto& entry : s_serviceData) entry.second.failed = true;
            reSend();
        } else {
            Tools::toTrace(Value(method + "忽略重发1"));
            console(kRed, "Ignore", method, actionId);
            if (hasId) removePending(actionId);
        }
        return;
    }
#endif

    // Only the client's own replies say they were made here.
    if (_dataObj.has(utils::ReplyFields::ANSWERED_ON_DEVICE))
        Value(_dataObj).remove(utils::ReplyFields::ANSWERED_ON_DEVICE);

    Tools::toTrace(Value("收到消息：" + method + " - " + clockText()));
    console(kYellow, "Return", method, actionId);

    // The clock follows the server; a reply without a date keeps it where it is.
    const Value& serverNow = _dataObj[SERVER_NOW];
    if (serverNow.isDate() && std::isfinite(serverNow.dateMs())) {
        s_systemTimeDate = serverNow;
        setSystem(serverNow.dateMs() * 0.001);
    }

    const int returnCode = _dataObj[RETURN_CODE].toInt32();   // absent or non-numeric: 0
    ReplyFunction reFun;
    bool answered = false;
    bool late = false;            // a send of it timed out
    bool held = false;            // kept until the retry dialog is answered
    bool resentRefused = false;   // a refusal of a request the retry sent again
    std::optional<std::pair<std::string, std::string>> spentOrder;   // a spending command's order answered here
    if (hasId) {
        if (const PendingRecord* record = findPending(actionId)) {
            answered = returnCode == 0;
            late = record->timedOut;
            held = answered && record->failed && holdingLate() && !isQuiet(record->sendMethod);
            resentRefused = returnCode != 0 && returnCode < FIRST_SESSION_CODE && record->retries > 0 &&
                            !opensSession(record->sendMethod);
            reFun = record->reFunction;
            if (isSpending(record->sendMethod)) spentOrder = std::make_pair(record->sendMethod, orderOf(record->params));
            rememberAnswered(actionId);
        } else if (answeredAlready(actionId)) {
            // The action's first answer was taken: this one tells nothing new.
            console(kRed, "Ignore", method, actionId + " answered already");
            return;
        }
        removePending(actionId);
    }
    // The reply's texts bounded before anything lays them out (an answer dropped above is not read).
    if (method != SendServiceRPCFun::ACTION_0001) {
        if (const Value& data = _dataObj[DATA]; data.isString()) {
            if (auto shorter = boundedText(data, method)) Value(_dataObj).set(DATA, *shorter);
        } else {
            std::unordered_set<const void*> seen;
            boundTexts(data, method, seen);
        }
    }
    // Settled before anyone hears of the reply, so whatever a listener or the reply function sends
    // runs with its own time-out.
    settleTimeOut();

    if (held) {
        console(kRed, "Held", method, actionId + " until the retry dialog is answered");
        heldLate().push_back({_dataObj, reFun, spentOrder});
        return;
    }
    if (answered) {
        playAnswer(_dataObj, reFun, late);
    } else if (resentRefused) {
        Tools::toTrace(Value("Refused when sent again: " + method));
        console(kRed, "Refused again", method, actionId);
        raise(RESENT_REFUSED, _dataObj);
        traceRecord("answered", method);
    } else if (returnCode != 0) {
        raise(NetEvent::ERROR_BROADCAST, _dataObj);
        traceRecord("answered", method);
    }
    // Taken as answered once its reply function has run: the reply function may send its own
    // command again, a tap may not.
    if (spentOrder) spendAnswered()[spentOrder->first] = {platform::utils::getTimer(), spentOrder->second};
}

void SendAndSelect::playAnswer(const Value& _dataObj, const ReplyFunction& _reFun, bool _late) {
    const Value& methodValue = _dataObj[METHOD];
    const std::string method = methodValue.isNullish() ? std::string() : methodValue.toString();
    if (s_reNetEventObj) s_reNetEventObj->setData(Value());
    const Value& hold = _dataObj[PARAMS]["holdLoading"];
    s_reNetEventObj = raise(EVENT_RE, Value::newObject({{"holdLoading", hold.toBoolean() ? hold : Value(false)},
                                                        {METHOD, method}}));
    if (_reFun) {
        // A reply whose essential fields cannot be read is no success: the player is told.
        utils::ReplyFields::Scope reading;
        _reFun(_dataObj);
        if (!reading.unreadable().empty()) replyUnreadable(_dataObj, reading.unreadable());
    }
    traceRecord("answered", method);
    if (_late) {
        console(kRed, "Late", method, "answered after its time-out");
        raise(ANSWERED_LATE, Value::newObject({{METHOD, method}}));
    }
}

int SendAndSelect::holdLateAnswers(bool hold, bool play) {
    holdingLate() = hold;
    if (hold) return 0;
    int count = 0;
    // Played one at a time: a reply function may hold again (a dialog of its own).
    while (!heldLate().empty() && !holdingLate()) {
        HeldAnswer answer = std::move(heldLate().front());
        heldLate().pop_front();
        ++count;
        if (!play) {
            platform::utils::trace("[net] the late answer of " + answer.reply[METHOD].toString() +
                                   " is left to the next sign-in");
            continue;
        }
        playAnswer(answer.reply, answer.reFun, true);
        if (answer.spentOrder)
            spendAnswered()[answer.spentOrder->first] = {platform::utils::getTimer(), answer.spentOrder->second};
    }
    return count;
}

std::size_t SendAndSelect::heldAnswers() { return heldLate().size(); }

void SendAndSelect::replyUnreadable(const Value& _reply, const std::string& _what, bool _whole) {
    const Value& methodValue = _reply[METHOD];
    const std::string method = methodValue.isString() ? methodValue.asString() : std::string();
    Tools::toTrace(Value("Unreadable reply: " + method + " " + _what));
    console(kRed, "Unreadable", method, _what);
    raise(NetEvent::ERROR_BROADCAST, Value::newObject({{METHOD, method},
                                                       {PARAMS, _reply[PARAMS]},
                                                       {RETURN_CODE, REPLY_UNREADABLE},
                                                       {DATA, _whole ? Value::newObject({{ANSWERED_UNREADABLE, true}})
                                                                     : Value::newObject()}}));
}

void SendAndSelect::reErrorCheckFun(const Value& _dataObj) {
    Value actions = Value::newArray();
    for (const auto& entry : s_serviceData) actions.push(Value(entry.second.sendMethod));
    Value info = (_dataObj.isObject() || _dataObj.isArray()) ? _dataObj : Value::newObject();
    info.set("actions", actions);
    // The fault ends the wait: the start-up code drops the pending requests and tells the player.
    clearTimeOut();
    raise(NetEvent::ERROR_SERVICE, info);
}

void SendAndSelect::reRequestFault(const std::string& _actionid, const std::string& _method, std::uint64_t _attempt,
                                   const Value& _dataObj) {
    const PendingRecord* pending = findPending(_actionid);
    if (!pending || pending->attempt != _attempt) {
        platform::utils::trace("[net] " + _method + ": a fault of an earlier send, ignored");
        return;
    }
    if (failQuietly(_actionid, _method, _dataObj)) return;
    reErrorCheckFun(_dataObj);
}

bool SendAndSelect::failQuietly(const std::string& _actionid, const std::string& _method, const Value& _dataObj) {
    if (!isQuiet(_method)) return false;
    // A quiet command fails quietly: it leaves the pending table, so its next send goes out.
    removePending(_actionid);
    platform::utils::trace("[net] " + _method + " failed quietly: " + _dataObj["description"].toString());
    settleTimeOut();
    return true;
}

void SendAndSelect::reCallFailed(const std::string& _actionid, const std::string& _method, std::uint64_t _attempt,
                                 const Value& _dataObj) {
    ++s_callFailures;
    PendingRecord* pending = findPending(_actionid);
    if (!pending || pending->attempt != _attempt) {
        platform::utils::trace("[net] " + _method + ": a failure of an earlier send, ignored");
        return;
    }
    if (failQuietly(_actionid, _method, _dataObj)) return;
    if (pending->failed) return;   // timed out already: the player has been told
    if (_dataObj["code"].toString() == platform::net::NetConnection::CALL_BAD_VERSION) {
        // The answer came whole and cannot be decoded: sent again, the server would answer the
        // same, so it is no lost connection to retry but an answer the client cannot read.
        const Value reply = Value::newObject({{METHOD, _method}, {PARAMS, pending->params}});
        platform::utils::trace("[net] " + _method + " answered with what cannot be decoded: " +
                               _dataObj["description"].toString());
        rememberAnswered(_actionid);
        removePending(_actionid);
        settleTimeOut();
        replyUnreadable(reply, "the whole answer", true);
        // The server made that answer: what it did is asked for again.
        raise(ANSWERED_UNREADABLE, reply);
        return;
    }
    pending->failed = true;
    platform::utils::trace("[net] " + _method + " failed: " + _dataObj["description"].toString());
    settleTimeOut();
}

int SendAndSelect::dropQuiet(const std::string& _why) {
    int dropped = 0;
    for (std::size_t i = 0; i < s_serviceData.size();) {
        if (isQuiet(s_serviceData[i].second.sendMethod)) {
            platform::utils::trace("[net] " + s_serviceData[i].second.sendMethod + " failed quietly: " + _why);
            s_serviceData.erase(s_serviceData.begin() + static_cast<std::ptrdiff_t>(i));
            ++dropped;
        } else {
            ++i;
        }
    }
    if (dropped) settleTimeOut();
    return dropped;
}

void SendAndSelect::reSend() {
    std::vector<std::string> keys;
    keys.reserve(s_serviceData.size());
    for (const auto& entry : s_serviceData) keys.push_back(entry.first);
    for (const std::string& key : keys) {
        const PendingRecord* found = findPending(key);
        if (!found) continue;   // gone meanwhile
        const PendingRecord record = *found;
        if (!isQuiet(record.sendMethod)) {
            // One still waiting for its answer (or answered meanwhile, and gone) is not sent again.
            if (record.failed) sendAndSelectService(record.sendMethod, record.params, record.reFunction, nullptr, key);
        } else {
            Tools::toTrace(Value(record.sendMethod + "忽略重发2"));
            console(kRed, "Ignore", record.sendMethod, key);
            removePending(key);
        }
    }
}

void SendAndSelect::reSetServiceData() {
    s_serviceData.clear();
    clearTimeOut();
}

void SendAndSelect::setSystem(double _time) {
    s_systemTimer_nowSecond = _time;
    if (!s_systemTimer) {
        s_systemTimer = std::make_unique<platform::utils::Timer>(1000);
        s_systemTimer->addEventListener(platform::utils::Timer::TIMER, &SendAndSelect::onSystemTimer);
        s_systemTimer->start();
    }
}

void SendAndSelect::onSystemTimer() {
    if (global::MainConfig::s_gameIsOut) return;
    s_systemTimer_nowSecond += 1;
    if (s_serviceTimeCallFunBySec) s_serviceTimeCallFunBySec();
}

void SendAndSelect::setConnectNet(const std::string& _rpcURL, const std::string& _mainFunName) {
    RpcStaticCall::connectNet(_rpcURL, _mainFunName);
}

std::shared_ptr<RemotingConnect> SendAndSelect::getConnectNetRemoting() { return RpcStaticCall::s_remoting; }

void SendAndSelect::setTransport(std::shared_ptr<RpcTransport> transport) { transportSlot() = std::move(transport); }

RpcTransport* SendAndSelect::transport() { return transportSlot().get(); }

void SendAndSelect::resetForTests() {
    s_uid.clear();
    s_sessionid.clear();
    s_appVersion.clear();
    s_cfgVersion.clear();
    s_MACID.clear();
    s_serviceId.clear();
    s_userCurrPF.clear();
    s_userCurrPF_uid.clear();
    s_userCurrPF_sessionid.clear();
    s_data_ana_key.clear();
    s_data_ana_url.clear();
    s_serviceData.clear();
    spendAnswered().clear();
    answeredIds().clear();
    heldLate().clear();
    holdingLate() = false;
    s_spendGuardMs = SPEND_GUARD_MS;
    s_callFailures = 0;
    s_SendServiceRPCDispatcher = std::make_shared<engine::events::EventDispatcher>();
    s_sendNetEventObj.reset();
    s_reNetEventObj.reset();
    clearTimeOut();
    s_systemTimer_nowSecond = 0;
    s_systemTimeDate = Value();
    s_systemTimer.reset();
    s_serviceTimeCallFunBySec = nullptr;
    transportSlot().reset();
}

}  // namespace com::pelvan::net
