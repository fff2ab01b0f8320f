#pragma once
// The ranking events of a new zone, a page of the event hub ("rank"): one contest a day after the
// zone opened, latest day first, each an ItemActivityRank row. The list is built once, when the
// page first enters the stage, from the configuration and the server clock of that moment.
//
// Contest i (0-based, key `rank`.`gift`.`rank_sort`[i]) runs through the game-calendar day that
// starts i + 1 days after the midnight of the zone's opening day. It is listed when the player's
// character was made before it ended and it starts within one day or has started.

#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

class PanelActivityRank : public screen::PanelCenterPVE {
public:
    static constexpr const char* ACTIVITY_ID = "rank";
    static constexpr double DAY_MS = 86'400'000;

    PanelActivityRank();
    ~PanelActivityRank() override;

    // The listed contests, latest day first: {id, numberIndex, name, start_time, end_time} with
    // the instants in ms. `names` is text 20385 (the contest names, "$" between them).
    static platform::Value contestEntries(const platform::Value& rankSort, double zoneOpenedMs, double joinedMs,
                                          double nowMs, const std::string& names);
    // contestEntries of the configuration, the zone table, the player record and the server clock;
    // none without the zone's opening or the character's creation date.
    static platform::Value currentContests();

    void initializeHandler(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;

    const platform::Value& entries() const noexcept { return mEntries; }

private:
    platform::Value mEntries = platform::Value::newArray();
};

}  // namespace com::pelvan::game::ui::panel
