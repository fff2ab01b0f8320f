/*
 * Brings the player record and the screens back in line with the server after an answer that was
 * refused, late or unreadable. Listeners on the request dispatcher lead to askAgain, which repeats
 * the last sign-in with a copy of its data; takeRecord lays the reply over the record, and
 * REFRESH_SHOWN then tells the screens which command began it. Two pieces of shared state steer
 * this: the commands already asked again after an unreadable answer, which stops a loop, and the
 * last refresh's action id, by which its answer is recognised. The dispatcher must exist before
 * install is called, or nothing is hooked up.
 */
#include "com/pelvan/game/global/ShownRefresh.h"

#include <exception>
#include <memory>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/ReplyRecords.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::global {

using com::pelvan::net::SendAndSelect;
using com::pelvan::net::SendServiceRPCFun;
using platform::Value;

namespace {

// Held weakly, so remembering the dispatcher does not keep it alive. A replaced dispatcher no
// longer matches and gets listeners of its own.
std::weak_ptr<engine::events::EventDispatcher>& listening() {
    static std::weak_ptr<engine::events::EventDispatcher> dispatcher;
    return dispatcher;
}

void tellScreens(const std::string& method) {
    if (const auto& bus = GlobalData::s_mEventDispatcher)
        bus->dispatchEventWith(ShownRefresh::REFRESH_SHOWN, false, Value::newObject({{"method", method}}));
}

void onResentRefused(engine::events::Event*, const Value& reply) {
    const Value& method = reply[SendAndSelect::METHOD];
    platform::utils::trace("[net] " + method.toString() + " refused when sent again: what is shown is asked for again");
    // A method that is no text goes on as an empty name, so the refresh still takes place.
    ShownRefresh::askAgain(method.isString() ? method.asString() : std::string());
}

void onAnsweredLate(engine::events::Event*, const Value& data) {
    const Value& method = data[SendAndSelect::METHOD];
    const std::string name = method.isString() ? method.asString() : std::string();
    // Commands that open a session are let be: askAgain sends a sign-in itself, and its late
    // answer would otherwise bring on another.
    if (SendAndSelect::opensSession(name)) return;
    platform::utils::trace("[net] " + name + " answered after its time-out: what is shown is asked for again");
    ShownRefresh::askAgain(name);
}

// The commands whose unreadable answer has had the record asked again, until one of theirs is
// answered readably.
std::set<std::string>& askedAfterUnreadable() {
    static std::set<std::string> methods;
    return methods;
}

// The sign-in askAgain sent last: its action id and the command it was asked again for.
struct Refresh {
    // Empty until a refresh has been sent, which isRefreshAnswer takes as no match.
    std::string actionId;
    std::string method;
};
Refresh& lastRefresh() {
    static Refresh refresh;
    return refresh;
}

void onAnsweredUnreadable(engine::events::Event*, const Value& data) {
    const Value& method = data[SendAndSelect::METHOD];
    const std::string name = method.isString() ? method.asString() : std::string();
    if (SendAndSelect::opensSession(name)) return;
    // The insert fails when the name is already there, so a command that stays unreadable asks
    // once. Unreadable, unreadable, readable, unreadable asks at the first and the fourth answer,
    // as onAnswered takes the name out at the third.
    if (!askedAfterUnreadable().insert(name).second) {
        platform::utils::trace("[net] " + name + " could not be read again: told, not asked again");
        return;
    }
    platform::utils::trace("[net] " + name + " answered with what cannot be read: what is shown is asked for again");
    ShownRefresh::askAgain(name);
}

void onAnswered(engine::events::Event*, const Value& data) {
    const Value& method = data[SendAndSelect::METHOD];
    if (method.isString()) askedAfterUnreadable().erase(method.asString());
}

// Ids may come as texts or numbers. Callers compare them through toString, so the number 1001
// matches the text "1001".
bool isText(const Value& v) { return v.isString() || v.isNumber(); }

}  // namespace

void ShownRefresh::install() {
    auto dispatcher = SendAndSelect::s_SendServiceRPCDispatcher;
    // A repeated call with the same dispatcher stops here; otherwise its events would be handled
    // twice.
    if (!dispatcher || listening().lock() == dispatcher) return;
    dispatcher->addEventListener(SendAndSelect::RESENT_REFUSED, engine::events::Listener(&onResentRefused));
    dispatcher->addEventListener(SendAndSelect::ANSWERED_LATE, engine::events::Listener(&onAnsweredLate));
    dispatcher->addEventListener(SendAndSelect::ANSWERED_UNREADABLE, engine::events::Listener(&onAnsweredUnreadable));
    dispatcher->addEventListener(SendAndSelect::EVENT_RE, engine::events::Listener(&onAnswered));
    listening() = dispatcher;
}

bool ShownRefresh::asksAgainAfterUnreadable(const std::string& method) {
    // Tells what the next unreadable answer would do. It has to be asked before
    // onAnsweredUnreadable runs for that answer, since the handler adds the name and turns this
    // false.
    return !SendAndSelect::opensSession(method) && askedAfterUnreadable().count(method) == 0;
}

void ShownRefresh::askAgain(const std::string& method) {
    const Value& last = GlobalLocalStore::s_login_SendData;
    // Without an earlier sign-in's data or a player id there is nothing to repeat, but the screens
    // are still told, so they can show the record as it is held.
    if (!last.isObject() || SendAndSelect::s_uid.empty()) {
        tellScreens(method);
        return;
    }
    // The last sign-in's data, as a copy: the dispatcher writes the action id into what it sends.
    Value params = Value::newObject();
    for (const auto& [key, value] : last.object()->members()) {
        const std::string_view name = key.view();
        // The old action id names the earlier request and must not travel with the new one; the
        // two loading settings are left behind as well.
        if (name == SendAndSelect::ACTIONID || name == "nowLoading" || name == "holdLoading") continue;
        params.set(name, value);
    }
    // A sign-in already on its way brings the record itself.
    if (SendAndSelect::checkRepeat(SendServiceRPCFun::ACTION_0002, "")) {
        tellScreens(method);
        return;
    }
    SendServiceRPCFun::send_user_login(
        [method](const Value& re) {
            if (re.isNullish()) return;
            // The result is not looked at: the screens are told even when the record was not
            // taken, and then show the one still held.
            takeRecord(re[SendAndSelect::DATA]);
            tellScreens(method);
        },
        params);
    // The refresh's id is found by searching the requests under way, so this has to follow the
    // send. The check above returned if another sign-in was pending, so the one found here is the
    // refresh.
    for (const auto& [id, record] : SendAndSelect::s_serviceData)
        if (record.sendMethod == SendServiceRPCFun::ACTION_0002) lastRefresh() = {id, method};
}

bool ShownRefresh::isRefreshAnswer(const Value& reply) {
    const Value& id = reply[SendAndSelect::PARAMS][SendAndSelect::ACTIONID];
    // The stored id is tested for emptiness first, so an empty id in a reply cannot match before a
    // refresh was sent. The id stays after its answer, until the next refresh replaces it.
    return !lastRefresh().actionId.empty() && isText(id) && id.toString() == lastRefresh().actionId;
}

// The reference is to shared state, so its text changes when the next refresh is sent.
const std::string& ShownRefresh::refreshedFor() { return lastRefresh().method; }

void ShownRefresh::resetForTests() {
    askedAfterUnreadable().clear();
    lastRefresh() = {};
}

// The checks all come before the first write, so false means that the record, the session id and
// the hero count are as they were.
bool ShownRefresh::takeRecord(const Value& data) {
    const Value& record = GlobalData::s_userData();
    if (!data.isObject() || !record.isObject()) return false;
    if (!isText(data["uid"]) || data["uid"].toString() != SendAndSelect::s_uid) {
        platform::utils::trace("[net] user.login asked again answered another player's record: not taken");
        return false;
    }
    if (!ReplyRecords::totalsFit(data, "user.login asked again") || !ReplyRecords::partsFit(data, "user.login asked again")) {
        // totalsFit and partsFit log their faults but leave telling the player to the caller,
        // which this call does.
        utils::ReplyFields::noteUnreadable("user.login asked again: the record's totals or parts");
        return false;
    }
    // Laid over member by member (the record object stays the one screens hold); the record's road
    // has the status bar show the whole record again.
    PlayerRecord::layOver([&](Value held) {
        // Members the reply lacks keep their values: {a: 1, b: 2} with a reply of {b: 3} becomes
        // {a: 1, b: 3}.
        for (const auto& [key, value] : data.object()->members()) held.set(key.view(), value);
        // The defaults the sign-in gives a record without a rank.
        if (Value attrs = held["attrs"]; attrs.isObject() && attrs["pvp_rank"].isNullish()) attrs.set("pvp_rank", 99999);
        if (Value ranks = held["records"]; ranks.isObject() && ranks["current_rank"].isNullish())
            ranks.set("current_rank", 99999);
    });
    // A new session, where the server opened one.
    if (isText(data["sessionid"])) {
        // Set in memory before it is stored, so when storing throws, the running session goes on
        // with the new id and the failure is merely traced.
        SendAndSelect::s_sessionid = data["sessionid"].toString();
        try {
            GlobalLocalStore::setSessionId(SendAndSelect::s_sessionid);
        } catch (const std::exception& e) {
            platform::utils::trace(std::string("[net] the new session id is not stored: ") + e.what());
        }
    }
    const Value& avatars = record["avatars"];
    // The count and the team's object form follow from the record, so both are redone after it was
    // laid over. A record without a hero table counts 0.
    GlobalData::s_userData_avatarNum(avatars.isObject() ? utils::Tools::getElementNum(avatars) : 0);
    GlobalFunction::formateTeamToObj();
    return true;
}

}  // namespace com::pelvan::game::global
