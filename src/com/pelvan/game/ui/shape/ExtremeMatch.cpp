/*
 * Holds the rules and requests shared by the tournament's match screens. Time checks combine the
 * stored record, the configured start and end times and the server clock. A re-fetch builds its
 * request from the bracket entries left in GlobalData, stores the reply through handOver() and
 * then announces an event, so screens learn of new data over the dispatcher and not by a return
 * value.
 */
#include "com/pelvan/game/ui/shape/ExtremeMatch.h"

#include <cmath>

#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/TournamentRecords.h"
#include "com/pelvan/game/ui/shape/ExtremeHandOver.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/NumberRules.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/EventDispatcher.h"

namespace com::pelvan::game::ui::shape::extreme {

using global::GlobalData;
using platform::Value;
using utils::NumberRules;

double nowMs() { return net::SendAndSelect::s_systemTimer_nowSecond * 1000; }

// Each missing piece (record, phase data, computed times) closes the window. With start 1000 and
// end 2000, it is open at 1000 and at 1999 but closed at 2000.
bool windowOpen(const Value& record, Window which, double now) {
    if (!record.isObject()) return false;
    const Value& phaseData = record["phase_data"];
    if (phaseData.isNullish()) return false;
    const std::string phase = record["phase"].isNullish() ? std::string() : record["phase"].toString();
    const Value w = global::GlobalFunction::getExtremeStartEndTime(
        phase, NumberRules::toInt32(platform::ToNumber(phaseData[std::size_t{0}])));
    if (!w.isObject()) return false;
    const Value& start = w["start"];
    const Value& end = w[which == Window::Team ? "team" : "fans"];
    // Both times must be real numbers before they are compared; a phase without them counts as
    // closed.
    if (!start.isNumber() || !end.isNumber()) return false;
    return now >= start.toNumber() && now < end.toNumber();
}

bool windowOpenNow(Window which) { return windowOpen(GlobalData::s_useExtreme(), which, nowMs()); }

bool isOwnSide(const Value& entry, const Value& user) {
    // Both sides must be objects, so two absent players are never matched through their absent
    // fields.
    if (!entry.isObject() || !user.isObject()) return false;
    return platform::LooseEquals(entry["uid"], user["uid"]) && platform::LooseEquals(entry["zone"], user["zone"]);
}

// Both factors are cut to integers before use, so an f4 of 0.5 acts as 0. For score 100, f4 10 and
// f5 2, the candidates are 10 and 2 x 10 = 20, and the result is 20.
std::int32_t countMoods(double score, double f4, double f5) {
    const double f4i = NumberRules::toInt32(f4);
    const double f5i = NumberRules::toInt32(f5);
    return NumberRules::toInt32(std::ceil(NumberRules::max(score / f4i, f5i * std::sqrt(score))));
}

std::int32_t countMoods(double score) {
    const Value& flower = table()["flower"];
    return countMoods(score, platform::ToNumber(flower[std::size_t{4}]), platform::ToNumber(flower[std::size_t{5}]));
}

bool isRobotTeam(const Value& team) {
    // Reads the first element of the first slot: an id such as "12|3" gives false, "12" gives
    // true.
    const Value& id = team[std::size_t{0}][std::size_t{0}];
    if (id.isNullish()) return false;
    return id.toString().find('|') == std::string::npos;
}

// The escaping runs first and the bracket entities are added to its result, so the entities' own
// ampersands are not escaped a second time.
std::string asTyped(std::string_view text) {
    std::string out;
    for (const char c : utils::Tools::escapeText(text)) {
        switch (c) {
            case '(': out += "&#40;"; break;
            case ')': out += "&#41;"; break;
            case '[': out += "&#91;"; break;
            case ']': out += "&#93;"; break;
            case '{': out += "&#123;"; break;
            case '}': out += "&#125;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string zoneName(const Value& zone) {
    if (zone.isNullish() || !GlobalData::s_mConfig_zones.isObject()) return {};
    const Value& name = GlobalData::s_mConfig_zones[zone.toString()][std::size_t{0}];
    return name.isNullish() ? std::string() : name.toString();
}

const Value& table() { return GlobalData::s_mConfig_simple["extreme"]; }

// Sends only elements 0 and 1 of each bracket entry, whatever else the entries carry.
Value matchRequest() {
    const Value& u = GlobalData::s_tempExtremeBetUser;
    const Value& a = u[std::size_t{0}];
    const Value& b = u[std::size_t{1}];
    return Value::newObject({{"users", Value::newArray({Value::newArray({a[std::size_t{0}], a[std::size_t{1}]}),
                                                        Value::newArray({b[std::size_t{0}], b[std::size_t{1}]})})}});
}

void refetchMatch(const std::string& event) {
    // The event name is captured by value because the reply may arrive after the caller's string
    // is gone.
    net::SendServiceRPCFun::send_user_get_battle_users(
        [event](const Value& re) {
            if (re.isNullish()) return;
            const Value data = global::TournamentRecords::readMatchRecord(re);
            // An unreadable reply leaves the stored record as it was and announces nothing.
            if (!data.isArray()) return;
            // Stored before the announcement, so listeners that react to the event already read
            // the new record.
            handOver(ExtremeTeamCtx{data});
            announce(event);
        },
        matchRequest());
}

void announce(const std::string& event) {
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(event);
}

// Without a dispatcher the reply is dropped silently, as in announce().
void replay(const Value& re) {
    if (GlobalData::s_mEventDispatcher)
        GlobalData::s_mEventDispatcher->dispatchEventWith(events::MainEvent::STAGE_GAME, false,
                                                          Value::newObject({{"fun", "loadExtreme"}, {"re", re}}));
}

}  // namespace com::pelvan::game::ui::shape::extreme
