#pragma once
// The PVE hub ("center_pve"): three tabs (normal, hard and event chapters), the chapter strip (or the
// event grid) in an information frame, the random-hero button, the team power, the chapter's
// star-award strip and the list of the chosen chapter's stages.
//
// The hub keeps nothing between visits: the mode, tab, chosen chapter per mode, the stage to
// preselect and the maze-return ids live in GlobalData, so a new hub reopens where the player left.
//
// The lists show view entries: each chapter or stage entry is a copy of its configuration row with
// the hub's marks ("id", "choice", "status", "tab_index", "indexID_s", "diff", "status_activity",
// "state"), so the configuration tables are never written. A stage belongs to the chapter equal to
// its id up to its last "_" (PveStageIndex); the grouping is made once per table.
//
// The class is also the base of many list screens of other features: they take its standard
// vertical list (setList), its tear-down and the slots below, and replace what they need.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace engine::display {
class MovieClip;
}  // namespace engine::display
namespace engine::text { class TextField; }
namespace com::pelvan::game::module::avatar { class Avatar; }

namespace com::pelvan::game::ui::screen {

class PanelCenterPVE : public PanelCenterMainAvatar {
public:
    static constexpr std::int32_t PLOY_SHOW_LEVEL_D = 3;
    static constexpr const char* STATUS_PVE_NORMAL = "status_pve_normal";
    static constexpr const char* STATUS_PVE_HARD = "status_pve_hard";
    static constexpr const char* STATUS_PVE_ACTIVITIES = "status_pve_activities";
    static constexpr const char* UPDATE_PVE_COMBAT_LIST = "update_pve_combat_list";
    // The stage row class.
    static constexpr const char* STAGE_ROW_CLASS = "ItemPVEcombat";

    // Set to null whenever a screen of the family leaves the stage.
    static inline platform::Value s_currData = platform::Value::null();

    PanelCenterPVE();
    ~PanelCenterPVE() override;

    // ---- Fields ----
    // The random-hero presentation's parts: released by clearAvatar, filled by no operation here.
    std::shared_ptr<module::avatar::Avatar> rndAvatar;
    // The running random-hero event's stage that the lists jump to ("" when none).
    std::string rndCid;
    std::shared_ptr<engine::display::Sprite> rndBox;
    std::shared_ptr<engine::text::TextField> m_mapTf;
    std::shared_ptr<engine::display::MovieClip> _mc1;
    std::shared_ptr<engine::display::MovieClip> _mc2;
    std::shared_ptr<element::ZAV_Button> mBtn_ran;
    std::shared_ptr<engine::display::Image> mImg_head;
    std::shared_ptr<engine::display::Image> mImg_right;
    std::shared_ptr<engine::display::Image> mImg_left;
    std::shared_ptr<lattice::display::Scale3Image> mImg3_info;
    std::shared_ptr<lattice::display::Scale9Image> mImg9_info;
    // The team's power beside the tabs (the hub's own build only).
    std::shared_ptr<element::ZAV_TextField> mTxt_teamPower;
    // Over the chapter frame while the hard or event tab has no chapter to list: why it is empty.
    std::shared_ptr<element::ZAV_TextField> mTxt_noChapter;
    // The chapter's star-award strip; null while none is shown.
    std::shared_ptr<engine::display::Sprite> _awardSprite;
    std::shared_ptr<engine::display::Image> _imgStar;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> _txtStar;
    std::shared_ptr<element::ZAV_Button> _getAward;
    // {isPass, isAll, getGift} of the chosen chapter at the last strip build.
    platform::Value _starObj = platform::Value::null();
    // Whether the strip's award is claimed: at the build, or by a claim since.
    bool _awardClaimed = false;

    // ---- Overrides ----
    // The screen: header picture, tab bar, frames, random-hero button, arrows, team power.
    void initializeHandler(engine::events::Event* _event) override;
    // Refill for the normal and hard tabs.
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    // Locks the hard and event tabs below their levels and opens the remembered tab (or the tab of
    // a maze return).
    void tabBar_CREATION_COMPLETE(const platform::Value& _target) override;
    // The selected tab becomes the mode; the lists are filled for it.
    void tabBar_changeHandler(engine::events::Event* e) override;
    // A locked tab: text 20184 with the level it needs.
    void tabBar_changeHandler_false(std::int32_t _id) override;
    // The standard vertical list at y 110; the screen is not ready for 0.4 s.
    void setList() override;
    // The stages of the chosen chapter.
    void addList() override;

    // ---- Own slots ----
    virtual void clearAvatar();
    // Rebuilds the star-award strip of the chosen chapter.
    virtual void check_passAward();
    virtual void onTRIGGERED_ran(engine::events::Event* _event);
    virtual void onTRIGGERED_btn(engine::events::Event* _event);
    // A press on a disabled claim button says why, by the award's state: claimed (90244) or its
    // stars not all earned yet (90245).
    static void explainDisabledClaim(bool _claimed);
    // A tap on a claim button: its sound, then true for an enabled button (the caller claims);
    // a disabled one explains itself (explainDisabledClaim).
    static bool claimTapped(engine::events::Event* _event, bool _claimed);
    // A claim done, on the claim button given: the button spent ("claimed"), the sound, and the
    // award pop-up with the gain.
    static void showClaimed(element::ZAV_Button* button, std::int32_t gain);
    // A successful claim: the record takes the new coin total and star record, the strip's button is
    // spent, and the award pop-up shows the gain.
    virtual void reFun(const platform::Value& _re);
    virtual void checkGuide();
    // Refill for the event tab.
    virtual void activeUpdate();
    // Award strip, stage list container, stage rows.
    virtual void updateList();
    virtual void onUPDATE_PVE_COMBAT_LIST(engine::events::Event* _event);
    virtual void delList_h();
    virtual void setList_h();
    virtual void delList_Active();
    virtual void setList_Active();
    // The chapters of the mode, the chosen one, then updateList.
    virtual void addList_h();
    // The index of the record named by the maze return (chapter or stage), or -1.
    virtual std::int32_t checkBattle(const platform::Value& data);
    virtual std::int32_t checkCombat(const platform::Value& data);

    // Sends the claim of the chosen chapter's star award.
    void send_pass_battle_gift();

    // The claim's write of the player record (coin and star record) through the record patch; runs
    // whether or not a hub is still shown. Answers the coins gained (0 when the reply holds no coin
    // total, which leaves the record's coins alone).
    static std::int32_t applyPassBattleGift(const platform::Value& data);
    // The claim's part on the screen, while the hub is shown: the button is spent and the award
    // pop-up shows the gain.
    void showPassBattleGift(std::int32_t gain);

private:
    bool onEventTab() const;
};

}  // namespace com::pelvan::game::ui::screen
