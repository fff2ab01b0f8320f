#pragma once
// The formation screen's team row: the main team as five formation tiles (ItemTeamEmbattle), the
// team's power and the names of the leader skills of the team leader and of an assisting friend.
// Every refresh rebuilds the row and tells the formation screen ("update_pve_drag"), which then
// rebuilds its drag icons. An exploration fight shows no row (the army is placed from the icons
// alone) but still tells the screen.

#include <memory>

#include "com/pelvan/game/ui/panel/PanelTeamSet.h"

namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::panel {

class PanelPVEembattleTeam : public PanelTeamSet {
public:
    PanelPVEembattleTeam();
    ~PanelPVEembattleTeam() override;

    // ---- Fields ----
    std::shared_ptr<engine::text::TextField> mTxt_leader;
    std::shared_ptr<engine::text::TextField> mTxt_helper;

    // ---- Overrides ----
    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void clear() override;
    void setList(std::int32_t _x, std::int32_t _y) override;
    void showPower() override;
    void setListCollection(const platform::Value& _dataArr) override;

    // The leader-skill lines of the team leader and, in a story fight with an assisting player, of
    // the assisting hero (a stranger's is not offered: text 20037 in red).
    virtual void setSkillInfo();
};

}  // namespace com::pelvan::game::ui::panel
