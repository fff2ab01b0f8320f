#pragma once
// The team editor ("panel_editteam"): a pop-up with one row (ItemEditTeam) per slot of the shown
// team (GlobalData::s_tempTeam, team s_tempTeamID), top to bottom, and a close button under the
// list. Every "change_team_member" rebuilds the rows from the team. Closing after a change tells
// the formation screen to refresh its team ("update_team_pk_list", once); leaving the stage always
// tells the DN team screen ("update_dn_team_ui").
//
// The rows are view entries: a copy of the hero record with "id", "tag" (1 a hero, 0 empty),
// "index_fight" (slot + 1), "selected" (-1) and "indexID_s" (the slot).

#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

class PanelEditTeam : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelEditTeam";

    PanelEditTeam();
    ~PanelEditTeam() override;

    std::shared_ptr<element::ZAV_Scale9Button> _close;

    void initializeHandler(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    virtual void close_Triggered(engine::events::Event* _event);
    virtual void CHANGE_TEAM_MEMBER(engine::events::Event* _event);

    // The five rows of the shown team.
    static platform::Value editRows();
    // The close step: the formation screen refreshes when a slot changed meanwhile.
    static void closeStep();
};

}  // namespace com::pelvan::game::ui::panel
