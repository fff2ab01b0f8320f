#pragma once
// The stage list of one PVE chapter ("center_pve_combat_main"): the standard header with the
// chapter's name and a back button to the PVE hub, the chapter bar with the star total and the
// chapter-clear gift, and the chapter's stages the player has reached, highest first, one stage
// row each. The chapter and the mode are the hub's selection in GlobalData.
//
// The header and the chapter bar are built once, when the screen arrives; each
// "update_pve_combat" rebuilds the list. A stage belongs to the chapter equal to its id up to its
// last "_" (PveStageIndex), so chapter "M_1" never lists "M_10_2". The rows show view entries of
// the combat table (id, status, indexID_s, diff marked on a copy); a stage without a definition is
// left out with a log line. The gift claim writes the player record whether or not the screen is
// still shown (PanelCenterPVE::applyPassBattleGift).

#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"

namespace com::pelvan::game::ui::panel {

class PanelPVEcombat : public screen::PanelCenterPVE {
public:
    static constexpr const char* UPDATE_PVE_COMBAT = "update_pve_combat";

    PanelPVEcombat();
    ~PanelPVEcombat() override;

    // ---- Fields (the chapter bar; the hub's own bar fields stay unused) ----
    std::shared_ptr<engine::display::Sprite> _awardSprite;
    std::shared_ptr<engine::display::Image> _imgStar;
    // The star total ("earned/total" in the game's colour markup).
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> _txtStar;
    std::shared_ptr<element::ZAV_Button> _getAward;
    // {isPass, isAll, getGift} of the chapter.
    platform::Value _starObj = platform::Value::null();
    // Whether the chapter's gift is claimed: at the bar's build, or by a claim since.
    bool _awardClaimed = false;

    // ---- Overrides ----
    // Header (back button on) and chapter bar.
    void initializeHandler(engine::events::Event* _event) override;
    // Tutorial arrow, setList, addList, the tutorial one step on.
    void update() override;
    void clear() override;
    // The header's back button: the PVE hub.
    void onTRIGGERED(engine::events::Event* _event) override;
    // A new empty list at y 110 with variable row heights; not ready for 0.4 s.
    void setList() override;
    // The chapter's reached stages, highest first.
    void addList() override;
    // The gift button: the claim, or why it cannot be claimed.
    void onTRIGGERED_btn(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // Whether the chapter bar is shown: passed and its gift not claimed.
    bool barShown() const;

    // The stage entries the list shows for the chapter in the mode, sorted highest first (view
    // entries; the combat table is not written).
    static platform::Value stageEntries(const std::string& chapter, const std::string& mode);

private:
    void sendClaim();
    void showClaim(std::int32_t gain);
};

}  // namespace com::pelvan::game::ui::panel
