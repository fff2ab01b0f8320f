// The tournament's timeline: the phases of the current cycle and the five matches, from the
// timetable "extreme"."time" of the game constants and the server clock (milliseconds).
//
// Every window includes its start and excludes its end; the end of a cycle is the start of the
// next one. The current cycle is found by division, so the cost does not grow with the age of the
// timetable. A timetable whose cycle is not a positive number has no phase at all.
#include "com/pelvan/game/global/GlobalFunction.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "platform/utils/Trace.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace com::pelvan::game::global {

namespace {

using com::pelvan::net::SendAndSelect;
using platform::Value;

constexpr double kMinuteMs = 60000.0;

struct Timeline {
    double cycleStart = 0;  // w
    double cycleEnd = 0;    // w + C
    double signupEnd = 0;   // S
    double auditionEnd = 0; // A
    double selectEnd = 0;   // E
    double matchLength = 0; // L
    double teamOffset = 0;
    double fansOffset = 0;
    double battleEnd = 0;   // B

    double matchStart(int k) const { return selectEnd + k * matchLength; }
};

double nowMs() { return SendAndSelect::s_systemTimer_nowSecond * 1000.0; }

// The timeline of the cycle that holds `now` (the first cycle before it starts); false when the
// timetable's cycle is not a positive number (logged once until the timetable is sound again).
bool buildTimeline(double now, Timeline& t) {
    static bool s_reported = false;
    const Value& time = GlobalData::s_mConfig_simple["extreme"]["time"];
    const double cycle = time["cycle"].toNumber() * kMinuteMs;
    double w = time["start_time"].toNumber();
    // A cycle too small to move the clock at this distance from 1970 (its sum with the start or
    // with now is the same number) would never leave the loop below: it counts as no cycle.
    const double far = std::max(std::fabs(w), std::fabs(now));
    if (!(cycle > 0) || !std::isfinite(cycle) || !(far + cycle > far)) {
        if (!s_reported) {
            platform::utils::trace("[GlobalFunction] The tournament timetable's cycle is not a positive number: " +
                                   time["cycle"].toString());
            s_reported = true;
        }
        return false;
    }
    s_reported = false;
    if (now >= w + cycle) {
        w += std::floor((now - w) / cycle) * cycle;
        // Rounding of the division: settle on the cycle that holds now.
        while (w > now) w -= cycle;
        while (now >= w + cycle) w += cycle;
    }
    t.cycleStart = w;
    t.cycleEnd = w + cycle;
    t.signupEnd = w + time["signup"].toNumber() * kMinuteMs;
    t.auditionEnd = t.signupEnd + time["auditions"][std::size_t{0}].toNumber() * kMinuteMs;
    t.selectEnd = t.auditionEnd + time["select_aud"].toNumber() * kMinuteMs;
    const Value& battle = time["battle_time"];
    t.matchLength = battle[std::size_t{0}].toNumber() * kMinuteMs;
    t.teamOffset = battle[std::size_t{1}].toNumber() * kMinuteMs;
    t.fansOffset = battle[std::size_t{2}].toNumber() * kMinuteMs;
    t.battleEnd = t.selectEnd + 5 * t.matchLength;
    return true;
}

Value window(double start, double end) { return Value::newObject({{"start", start}, {"end", end}}); }

}  // namespace

Value GlobalFunction::getExtremeTime() {
    const double now = nowMs();
    Timeline t;
    if (!buildTimeline(now, t)) return Value::newObject();
    struct Phase {
        const char* name;
        double start, end;
    };
    const Phase phases[] = {{"signup", t.cycleStart, t.signupEnd},
                            {"audition", t.signupEnd, t.auditionEnd},
                            {"select_aud", t.auditionEnd, t.selectEnd},
                            {"battle", t.selectEnd, t.battleEnd},
                            {"grant", t.battleEnd, t.cycleEnd}};
    for (const Phase& p : phases) {
        if (!(p.start <= now && now < p.end)) continue;
        double start = p.start;
        double end = p.end;
        int timeNum = 0;
        const bool battle = std::string_view(p.name) == "battle";
        if (battle) {
            for (int k = 0; k < 5; ++k) {
                const double s = t.matchStart(k);
                if (s <= now && now < s + t.matchLength) {
                    timeNum = k;
                    start = s;
                    end = s + t.matchLength;
                }
            }
        }
        Value out = Value::newObject({{"time", p.name}, {"start", start}, {"end", end}, {"next", end - now}});
        if (battle) out.set("timeNum", timeNum);
        return out;
    }
    return Value::newObject();
}

Value GlobalFunction::getExtremeStartEndTime(const std::string& _key, int _status) {
    Timeline t;
    if (!buildTimeline(nowMs(), t)) return Value::newObject();
    if (_key == "signup") return window(t.cycleStart, t.signupEnd);
    if (_key == "audition") return window(t.signupEnd, t.auditionEnd);
    if (_key == "select_aud") return window(t.auditionEnd, t.selectEnd);
    if (_key == "grant") return window(t.battleEnd, t.cycleEnd);
    if (_key == "battle") {
        if (_status == -1) return Value::newObject();
        if (_status < 0 || _status > 4) return Value::null();
        const double s = t.matchStart(_status);
        return Value::newObject(
            {{"start", s}, {"end", s + t.matchLength}, {"team", s + t.teamOffset}, {"fans", s + t.fansOffset}});
    }
    return Value::newObject();
}

bool GlobalFunction::checkIsExtremeTime(const std::string& _key, int _status) {
    if (_key == "battle") _status = GlobalData::s_useExtreme()["phase_data"][std::size_t{0}].toInt32();
    const Value r = getExtremeStartEndTime(_key, _status);
    if (r.isNullish()) return false;
    const double now = nowMs();
    return r["start"].toNumber() <= now && now < r["end"].toNumber();
}

}  // namespace com::pelvan::game::global
