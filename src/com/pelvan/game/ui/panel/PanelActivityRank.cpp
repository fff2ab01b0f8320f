/*
 * Turns the zone's opening time, the character's creation date and the server clock into the rows
 * of a daily contest list. On initialization the list frame is built first, then currentContests
 * gathers the inputs and hands them to contestEntries, which does the date arithmetic. The result
 * stays in mEntries, which feeds the list.
 */
#include "com/pelvan/game/ui/panel/PanelActivityRank.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemActivityRank.h"
#include "com/pelvan/game/ui/panel/RankingListFrame.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "engine/events/Event.h"
#include "lattice/controls/List.h"

namespace com::pelvan::game::ui::panel {

using global::GlobalData;
using platform::Value;

PanelActivityRank::PanelActivityRank() = default;
PanelActivityRank::~PanelActivityRank() = default;

namespace {

// Empty parts are kept so that each name stays at the index of its contest: "a$$b" gives "a", ""
// and "b", and an empty string gives one empty part.
std::vector<std::string> splitNames(const std::string& names) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = names.find('$', from);
        parts.push_back(names.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return parts;
}

}  // namespace

Value PanelActivityRank::contestEntries(const Value& rankSort, double zoneOpenedMs, double joinedMs, double nowMs,
                                        const std::string& names) {
    Value listed = Value::newArray();
    if (!rankSort.isArray() || !utils::GameCalendar::isValidTime(zoneOpenedMs)) return listed;
    const std::vector<std::string> parts = splitNames(names);
    const double dayStart =
        static_cast<double>(utils::GameCalendar::startOfDay(static_cast<std::int64_t>(std::floor(zoneOpenedMs))));
    std::vector<Value> shown;
    for (std::size_t i = 0; i < rankSort.length(); ++i) {
        const double start = dayStart + static_cast<double>(i + 1) * DAY_MS;
        const double end = start + DAY_MS;
        // For i = 2 the contest runs from day 3 to day 4 after the opening midnight, so it appears
        // once the clock passes day 2 and is left out for a character made at day 4 or later. The
        // negated test also skips the contest when either time is NaN, because comparisons with
        // NaN are false.
        if (!(joinedMs < end && nowMs > start - DAY_MS)) continue;
        // numberIndex keeps the position in rank_sort, which the reversal below would otherwise
        // lose. A contest beyond the last name is still listed, with an empty name.
        shown.push_back(Value::newObject({{"id", rankSort[i]},
                                          {"numberIndex", static_cast<std::int32_t>(i)},
                                          {"name", i < parts.size() ? parts[i] : std::string()},
                                          {"start_time", start},
                                          {"end_time", end}}));
    }
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) listed.push(*it);
    return listed;
}

Value PanelActivityRank::currentContests() {
    const Value& opened = GlobalData::s_mConfig_zones[net::SendAndSelect::s_serviceId][std::size_t{1}];
    const Value& joined = GlobalData::s_userData()["add_time"];
    if (!opened.isDate() || !joined.isDate()) return Value::newArray();
    return contestEntries(GlobalData::s_mConfig_ploy_system_simple["rank"]["gift"]["rank_sort"], opened.dateMs(),
                          joined.dateMs(), net::SendAndSelect::s_systemTimer_nowSecond * 1000, global::text(20385));
}

void PanelActivityRank::initializeHandler(engine::events::Event* _event) {
    PanelBase::initializeHandler(_event);
    setList();
    addList();
}

void PanelActivityRank::setList() { buildRankingListFrame(*this); }

void PanelActivityRank::addList() {
    mEntries = currentContests();
    // mEntries is set before this check, so entries() is current even when no list is filled.
    if (!mList || mEntries.length() == 0) return;
    mList->setY(0);
    mList->setHeight(static_cast<double>(GlobalData::s_center_height_curr) - 121 - 145);
    setListTimer(mList, mEntries, element::ItemActivityRank::registerRow(), false, -1);
}

}  // namespace com::pelvan::game::ui::panel
