#pragma once
// The standings of one ranking event ("center_activity_rank_list", a pop-up): the event hub leaves
// the contest in s_rankDataInfo and opens it; the pop-up asks for the standings once
// ("user.get_newzone_ranks") and shows the contest's list of the reply in the server's order, one
// ItemActivityList each, under a status line: the time left, or once the contest is over whether
// the player is among the ranked. A reply without a list for the contest shows the empty-list text.

#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::element { class ZAV_TimeStatus; }

namespace com::pelvan::game::ui::panel {

class PanelActivityRankList : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelActivityRankList";
    static constexpr const char* PANEL_ID = "center_activity_rank_list";

    // The contest the hub asks the pop-up to show; cleared when the pop-up leaves the stage.
    static inline platform::Value s_rankDataInfo = platform::Value::null();
    static void resetForTests() { s_rankDataInfo = platform::Value::null(); }

    PanelActivityRankList();
    ~PanelActivityRankList() override;

    // The rows of a contest's entries ([uid, name, vip, value] each) and whether the player's uid
    // is among them.
    struct Standings {
        platform::Value rows = platform::Value::newArray();
        bool listed = false;
    };
    static Standings standings(const platform::Value& entries, const std::string& type);
    // The status line's text at `nowMs` for a contest.
    static std::string statusText(const platform::Value& contest, bool listed, double nowMs);

    void initializeHandler(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    void re_select(const platform::Value& _re);
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onBTN_NAME_BACK() override;

    const platform::Value& rows() const noexcept { return mRows; }
    const std::shared_ptr<element::ZAV_TimeStatus>& timerStatus() const noexcept { return mTimerStatus; }
    const std::string& status() const noexcept { return mStatus; }

private:
    platform::Value mDataList = platform::Value::newArray();
    platform::Value mRows = platform::Value::newArray();
    std::shared_ptr<element::ZAV_TimeStatus> mTimerStatus;
    std::string mStatus;
};

}  // namespace com::pelvan::game::ui::panel
