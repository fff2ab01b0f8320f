// The tournament's timeline: the phases of the current cycle and the five matches, from the
// timetable "extreme"."time" of the game constants and the server clock (milliseconds).
//
// Every window includes its start and excludes its end; the end of a cycle is the start of the
// next one. The current cycle is found by division, so the cost does not grow with the age of the
// timetable. A timetable whose cycle is not a positive number has no phase at all.
#include "com/pelvan/game/global/GlobalFunction.h"

#include "com/pelvan/game/global/ContestRules.h"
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

using Timeline = ContestRules::TournamentTimeline;

double nowMs() { return SendAndSelect::s_systemTimer_nowSecond * 1000.0; }

// The timeline of the cycle that holds `now` (the first cycle before it starts); false when the
// timetable's cycle is not a positive number (logged once until the timetable is sound again).
bool buildTimeline(double now, Timeline& t) {
    static bool s_reported = false;
    const Value& time = GlobalData::s_mConfig_simple["extreme"]["time"];
    const auto timeline = ContestRules::tournamentTimeline(time, now);
    if (!timeline) {
        if (!s_reported) {
            platform::utils::trace("[GlobalFunction] The tournament timetable's cycle is not a positive number: " +
                                   time["cycle"].toString());
            s_reported = true;
        }
        return false;
    }
    s_reported = false;
    t = *timeline;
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
