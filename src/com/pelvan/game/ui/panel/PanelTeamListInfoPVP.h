#pragma once
// Another player's team ("equip_fun_change_pvp"): a read-only pop-up titled with the player's name,
// with the strip of that player's heroes (ZAV_TeamSet "show_type_dynamic", no edit or bottom part),
// one large card (ZAV_DetailAvatar "show_type_dynamic", no lock toggle) and, when the strip's DN
// entry is tapped, that player's DN page (PanelCenterDNTeam, scaled 0.92) in place of the card.
//
// The rival record is GlobalData::s_pvp_rival: its team array in "data", or in "data_base" when
// "data" is null, read through the reply-field reader; the first hero is shown first (a robot's
// entry of three elements gives id, level and star level only). Without a record only the frame
// shows, titled with text 20291. It sends nothing and writes neither s_tempTeamSelect nor the
// strip's index. It hears "change_team_member_other" (a hero tap), "update_team_dn_change" (the DN
// entry) and the player's own team events: a hero added or starred shows the player's hero named by
// s_tempTeamSelect, a member change shows the event's hero, an equipment change rebuilds the card's
// equipment.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::element {
class ZAV_DetailAvatar;
class ZAV_TeamSet;
}  // namespace com::pelvan::game::ui::element
namespace com::pelvan::game::ui::screen { class PanelCenterDNTeam; }

namespace com::pelvan::game::ui::panel {

class PanelTeamListInfoPVP : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelTeamListInfoPVP";

    // Set by some openers; nothing reads them.
    static inline std::int32_t s_backStatus = 0;
    static inline std::string proScreenId;

    PanelTeamListInfoPVP();
    ~PanelTeamListInfoPVP() override;

    std::int32_t _width = 600;
    std::int32_t _height = 0;
    std::shared_ptr<element::ZAV_TeamSet> _teamSet;
    std::shared_ptr<element::ZAV_DetailAvatar> _detailAvatar;
    std::shared_ptr<screen::PanelCenterDNTeam> mPanelCenterDNTeam;
    std::string mType_curr;
    platform::Value mOtherData = platform::Value::null();

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onBTN_NAME_BACK() override {}

    virtual void init();
    virtual void setUIs(const std::string& _type);
    virtual void delUIs();
    void onUPDATE_TEAM_DN_CHANGE(engine::events::Event* e, const platform::Value& data);
    void CHANGE_TEAM_MEMBER_OTHER(engine::events::Event* e, const platform::Value& data);
    const std::shared_ptr<element::ZAV_TeamSet>& TeamSet() const { return _teamSet; }
    void UPDATE_TEAM_AVATAR_LIST(engine::events::Event* e);
    void UPDATE_PANELINFO(engine::events::Event* e, const platform::Value& data);
    void UPDATE_PANELEQUIP(engine::events::Event* e);
    // Kept empty: the view has no team, equipment or attribute parts of its own.
    virtual void setTeamUIs() {}
    virtual void checkSelectTeamItem(std::int32_t /*_index*/, bool /*_updata*/ = false) {}
    virtual void setEquipUIs(std::int32_t /*_index*/) {}
    virtual void setAttUIs() {}

    // The rival's team array ("data", or "data_base" when "data" is null); null without one.
    static platform::Value rivalTeam(const platform::Value& rival);
    // The card's object of a hero entry of the rival team array, with the slot fields.
    static platform::Value heroObject(const platform::Value& entry);
};

}  // namespace com::pelvan::game::ui::panel
