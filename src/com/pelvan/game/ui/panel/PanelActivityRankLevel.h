#pragma once
// The level-reward offer, a page of the event hub ("rank_lv"): a countdown to the offer's end and
// the configured level tiers, one ItemActivityRankLevel each. The offer ends one hour after
// `rank_lv`.`end_time` whole days from the character's creation; once over, the countdown shows
// the end text and the tiers stay listed. The hub calls update after a claim to rebuild the tiers.

#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::element { class ZAV_TimeStatus; }

namespace com::pelvan::game::ui::panel {

class PanelActivityRankLevel : public screen::PanelCenterPVE {
public:
    static constexpr const char* ACTIVITY_ID = "rank_lv";

    PanelActivityRankLevel();
    ~PanelActivityRankLevel() override;

    // The offer's end in ms: creation + end_time days + one hour (NaN without either).
    static double offerEndMs(double joinedMs, double endDays);
    // The tier rows: view entries of `content`, each with the shared `info`.
    static platform::Value tierRows(const platform::Value& rankLv);

    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void addList() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    const std::shared_ptr<element::ZAV_TimeStatus>& timeStatus() const noexcept { return _timeStatus; }
    const platform::Value& rows() const noexcept { return mRows; }

private:
    std::shared_ptr<element::ZAV_TimeStatus> _timeStatus;
    platform::Value mRows = platform::Value::newArray();
};

}  // namespace com::pelvan::game::ui::panel
