#include "com/pelvan/game/ui/screen/ActivityWindows.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/GameCalendar.h"

namespace com::pelvan::game::ui::screen {

using global::GlobalData;
using platform::Value;

namespace {
constexpr double DAY_MS = 86'400'000;
}

double ActivityWindows::nowMs() { return net::SendAndSelect::s_systemTimer_nowSecond * 1000; }

bool ActivityWindows::rankOpen(double now) {
    const Value& zone = GlobalData::s_mConfig_zones[net::SendAndSelect::s_serviceId];
    const Value& opened = zone[std::size_t{1}];
    const Value& joined = GlobalData::s_userData()["add_time"];
    if (!opened.isDate() || !joined.isDate() || std::isnan(opened.dateMs()) || std::isnan(joined.dateMs())) return false;
    const Value& rank = GlobalData::s_mConfig_ploy_system_simple["rank"];
    const double rankEnd = platform::ToInt32(platform::ToNumber(rank["rank_end"]));
    const Value& tiers = rank["gift"]["rank_sort"];
    const double tierCount = tiers.isArray() ? static_cast<double>(tiers.length()) : 0;
    const double dayStart =
        static_cast<double>(utils::GameCalendar::startOfDay(static_cast<std::int64_t>(std::floor(opened.dateMs()))));
    if (now > dayStart + rankEnd * DAY_MS - 1000) return false;
    if (joined.dateMs() > dayStart + (tierCount + 1) * DAY_MS - 1000) return false;
    return true;
}

Value ActivityWindows::openActivities(double now) {
    Value ids = Value::newArray();
    const Value& list = GlobalData::s_mConfig_ploy_system_simple["fun_control"];
    if (!list.isArray()) return ids;
    for (const Value& id : list.array()->items) {
        if (id.isNullish()) continue;
        if (id.toString() == "rank" && !rankOpen(now)) continue;
        ids.push(Value(id.toString()));
    }
    return ids;
}

std::string ActivityWindows::activityToOpen(const std::string& _activityID, double now) {
    if (!_activityID.empty()) return _activityID;
    if (!GlobalData::s_currentGuide.empty()) return "task";
    const Value ids = openActivities(now);
    return ids.length() > 0 ? ids[std::size_t{0}].toString() : std::string();
}

}  // namespace com::pelvan::game::ui::screen
