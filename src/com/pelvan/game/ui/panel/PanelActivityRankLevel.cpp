/*
 * Shows a countdown to the end of a level offer above the list of its tiers. The initialization
 * handler derives the time left from the character's creation date and a configured number of
 * days, adds the countdown, then calls update, which sets up the list and fills it from the
 * configuration. The countdown is disposed of when the panel leaves the stage.
 */
#include "com/pelvan/game/ui/panel/PanelActivityRankLevel.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemActivityRankLevel.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/events/Event.h"
#include "lattice/controls/List.h"

namespace com::pelvan::game::ui::panel {

using global::GlobalData;
using platform::Value;

PanelActivityRankLevel::PanelActivityRankLevel() = default;
PanelActivityRankLevel::~PanelActivityRankLevel() = default;

// The end is the given days plus one hour: joined at 0 with 7 days gives 608,400,000 ms. A NaN
// argument yields NaN, which the caller relies on.
double PanelActivityRankLevel::offerEndMs(double joinedMs, double endDays) {
    return joinedMs + endDays * 24 * 60 * 60 * 1000 + 3'600'000;
}

Value PanelActivityRankLevel::tierRows(const Value& rankLv) {
    Value rows = Value::newArray();
    const Value& content = rankLv["content"];
    for (std::size_t i = 0; content.isArray() && i < content.length(); ++i) {
        Value row = screen::recordRow(content[i]);
        // The info value sits beside the tiers in the configuration, so it is put on each row.
        row.set("info", rankLv["info"]);
        rows.push(row);
    }
    return rows;
}

void PanelActivityRankLevel::initializeHandler(engine::events::Event* _event) {
    PanelBase::initializeHandler(_event);
    const Value& cfg = GlobalData::s_mConfig_ploy_system_simple["rank_lv"];
    const Value& joined = GlobalData::s_userData()["add_time"];
    const double now = net::SendAndSelect::s_systemTimer_nowSecond * 1000;
    // A missing date or duration becomes NaN, fails the isfinite test below and leaves 0
    // remaining, just like an offer that is already over.
    const double end = offerEndMs(joined.isDate() ? joined.dateMs() : std::nan(""),
                                  cfg["end_time"].isNullish() ? std::nan("") : platform::ToNumber(cfg["end_time"]));
    const double remaining = std::isfinite(end) && end > now ? end - now : 0;
    // The panel owns the countdown that receives this callback, so a strong capture could keep
    // both alive in a cycle.
    std::weak_ptr<PanelActivityRankLevel> self = std::dynamic_pointer_cast<PanelActivityRankLevel>(shared_from_this());
    _timeStatus = std::make_shared<element::ZAV_TimeStatus>("panelranklevel", [self](double) {
        if (auto panel = self.lock())
            if (panel->_timeStatus) panel->_timeStatus->setX(20);
    });
    _timeStatus->refresh(remaining / 1000, global::text(20476), "", {}, "", false);
    _timeStatus->setFilter(global::GlobalFunction::getShadowFilters());
    _timeStatus->setY(0);
    addChild(_timeStatus);
    update();
}

void PanelActivityRankLevel::update() {
    setList();
    addList();
}

void PanelActivityRankLevel::addList() {
    if (!mList) return;
    setListHeight(-120);
    mList->setY(35);
    // The tiers end where the navigation bar begins; the panel stands below the activities' strip.
    screen::endListAt(*mList, screen::navigationBarTop() - y());
    mRows = tierRows(GlobalData::s_mConfig_ploy_system_simple["rank_lv"]);
    setListTimer(mList, mRows, element::ItemActivityRankLevel::registerRow(), false, -1);
}

void PanelActivityRankLevel::onREMOVED_FROM_STAGE(engine::events::Event* _event) {
    screen::removeAndDispose(_timeStatus);
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
