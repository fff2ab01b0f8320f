#pragma once
// The hero choice for a team slot ("panel_team_avatar"): a pop-up listing the player's heroes as
// ItemAvatarForTeam tiles on the five kind tabs, the members of the edited team first (in slot
// order), then the heroes placed in DN slots, then by power (high first) and id; heroes of action
// type 3 come last. The hero now in the slot leads the list, and in front of everything stands
// the empty tile when the slot holds a hero that may leave it (not the team's leader slot; any
// filled DN slot). A tile's tap applies the choice; "change_team_member" closes the pop-up.
//
// - The slot comes from the hand-over (shape::TeamSlotCtx over GlobalData's statics); the mode is
//   the router's data: "team" (default) or "dn", in which only tab 1 is usable.
// - The leadership line counts the edited team (GlobalData::s_tempTeamID), without the hero now
//   in the slot, against the player's limit.
// - The tab shown last is remembered (s_tabBarSelectedIndex) until the player logs out.
// - The tiles show view entries: the player's hero records are read only.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::element { class ZAV_IconText; }
namespace com::pelvan::game::ui::shape { class TabController; }

namespace com::pelvan::game::ui::panel {

class PanelTeamAvatar : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelTeamAvatar";
    static constexpr const char* FUN_TYPE_TEAM = "team";
    static constexpr const char* FUN_TYPE_DN = "dn";
    static constexpr const char* LOGOUT_RESET = "PanelTeamAvatar tab";

    // The mode of the open pop-up ("" before the first).
    static inline std::string s_mTypeFun;
    // The tab to select at the next opening.
    static inline std::int32_t s_tabBarSelectedIndex = 0;

    explicit PanelTeamAvatar(const std::string& _funType = FUN_TYPE_TEAM);
    ~PanelTeamAvatar() override;

    std::shared_ptr<element::ZAV_IconText> _iconText;

    void initializeHandler(engine::events::Event* _event) override;
    // The router's refresh ("update_team_avatar_list"): the list again.
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void addList() override;
    virtual void CHANGE_TEAM_MEMBER(engine::events::Event* _event);

    // The list's entries for the kind tab, in their order.
    static platform::Value teamChoiceEntries(std::int32_t tab);
    // The leadership used by the edited team without the hero now in the slot.
    static std::int32_t usedLeadership();

    shape::TabController* tabs() const { return mTabs.get(); }

private:
    void buildList();
    std::unique_ptr<shape::TabController> mTabs;
};

}  // namespace com::pelvan::game::ui::panel
