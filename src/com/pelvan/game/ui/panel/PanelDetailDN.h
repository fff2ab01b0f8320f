#pragma once
// The DN slot detail pop-up ("panel_detailDN") and the DN slot bonus rules.
//
// A DN slot is an extra hero slot: its hero lends the player's heroes a fraction of its own
// statistics, in one attribute or in all four. The rules are the model's (DestinyAndDNRules, where
// the heroes' stats and the battle read them); these statics call them:
//   getDNaddValue      one slot's bonus at a level: {"currP", "nextP", "attrStr", "stone", "type"}
//   getDNAttrsAllValue the totals over a slot data object: {"p", "hp", "ap", "de_ph", "de_ma"}
//   getDNattrName      the display name of a bonus type
// The totals of the player's own slots are kept until the slot data or a slot hero's record
// changes.
//
// The pop-up shows the slot handed over in GlobalData::s_tempTeamSelect (a DNSlotRow, see
// shape/DNSlotHandOver.h): the slot's hero (tags, name, stars, art, destiny lines), three level
// lines (the bonus now, at the next level, the stones the next level costs) and the buttons to
// enhance the hero, to level the slot up ("user.dn_lvup" {key, lv}) and to choose another hero.
// A level-up raises the shown level by one and raises "update_dn_team_ui" and
// "update_team_power"; a hero chosen in the hero choice ("change_team_member") is taken over as a
// rebuilt slot row, announced with "update_dn_team_ui", and the pop-up closes.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/panel/PanelDetailAll.h"
#include "platform/Value.h"
#include "platform/geom/Rectangle.h"

namespace engine::display { class Image; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }

namespace com::pelvan::game::ui::panel {

class PanelDetailDN : public PanelDetailAll {
public:
    static constexpr const char* CLASS_NAME = "PanelDetailDN";

    PanelDetailDN();
    ~PanelDetailDN() override;

    // ---- The bonus rules ----
    // The bonus of slot `_key` for the entry `_dn` (only element 0, the level, is read). A key
    // without a configuration row gives no bonus (and is logged once).
    static platform::Value getDNaddValue(const std::string& _key, const platform::Value& _dn);
    // {"p", "hp", "ap", "de_ph", "de_ma"}: the bonus of the DN slots of `_dnData` (null: the player's).
    static platform::Value getDNAttrsAllValue(const platform::Value& _dnData = platform::Value::null());
    // The display name of a bonus type ("all", "hp", "ap", "de_ph", "de_ma", "hit", "flee", "crit",
    // "tough"; "skill" names the leader skill when `_status` is not 0, else the first skill); ""
    // for any other type.
    static std::string getDNattrName(const std::string& _type, int _status = 0);
    // Drops the kept totals of the player's own slots.
    static void forgetDNTotals();
    // How often the totals of the player's own slots were computed afresh (for the benchmark).
    static long dnTotalsComputed();

    // ---- The pop-up ----
    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    // The level lines, then the hero area.
    void update() override;
    virtual void updateDN_lv();
    virtual void updateUI();
    void up_Triggered(engine::events::Event* e) override;
    virtual void sendService_lvup();
    // The record part of the level-up's reply: the player's DN slots and stones.
    static void applyDnLvup(const platform::Value& _re);
    virtual void re_dn_lvup(const platform::Value& _re);
    virtual void role1_Triggered(engine::events::Event* e);
    void CHANGE_TEAM_MEMBER(engine::events::Event* e) override;

    // The three level lines as shown (before they are joined).
    const std::string& levelLine(int i) const { return mLines[i]; }

    std::shared_ptr<engine::display::Image> mIcon_dn;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_dnLv;
    platform::Value mData_noChange = platform::Value::null();
    platform::geom::Rectangle _rec;
    // The placeholder of an empty slot (children of _uiMain).
    std::shared_ptr<element::ZAV_Button> mEmptyButton;
    std::shared_ptr<element::ZAV_TextField> mEmptyText;

private:
    std::string mLines[3];
};

}  // namespace com::pelvan::game::ui::panel
