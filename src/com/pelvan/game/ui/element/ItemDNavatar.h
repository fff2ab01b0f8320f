#pragma once
// One DN slot of the destiny team screen, 104 x 104, placed by the screen in its slot box (not in a
// list). Its data is the slot's record: "indexID_s" (slot id), "data_base" (the slot's row of the
// DN configuration: name text id, the slot to unlock first, player level and DN stones needed),
// "x", "y", "lock" (1 locked), "dnlv", "aid"/"id" (the hero in the slot, or null) and "dn_self"
// (the player's own slots), over the hero's record for an occupied slot.
//
// It shows the hero's card, or the slot's name on the slot picture, with the lock and the needs of
// a locked slot (the player's own: the level while it is short, else the stones). A tap on one of
// the player's own locked slots offers the unlock ("user.dn_unlock" {key}) when both needs are met
// and says which is short otherwise; a tap on an open slot opens its detail pop-up. Taps do
// nothing while the screen is swiped sideways. A successful unlock writes the slots and stones
// into the player record and raises "update_dn_team_ui", on which the screen makes new tiles.
//
// Every tile ends in the slot's bonus row (a locked slot shows its level-1 bonus): the tag of the
// bonus type and "+13%" with the type's name. A successful unlock plays the unlock effect over the
// tile while it is still shown.

#include <functional>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display { class Image; }
namespace com::pelvan::game::ui::screen { class PanelCenterDNTeam; }

namespace com::pelvan::game::ui::element {

class ZAV_TextField;

class ItemDNavatar : public ItemBase {
public:
    static constexpr double SIZE = 104;
    static constexpr const char* CLASS_NAME = "ItemDNavatar";
    // The row class under its name (a tile made by a list belongs to no screen: taps are not
    // held back while a screen is swiped).
    static lattice::controls::renderers::ItemRendererType registerRow();

    // `sp`: the screen the tile belongs to (not owned).
    explicit ItemDNavatar(screen::PanelCenterDNTeam* sp);
    ~ItemDNavatar() override;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    virtual void sendService();
    // The unlock's reply: the player's DN slots and stones, the effect over the tile (`_effect`,
    // while the tile is shown), the sound, then the event.
    static void re_dn_unlock(const Value& _re, const std::function<void()>& _effect = {});
    // The picture of the bonus tag of a type: "UI_dn_tag_000" and 0 (all), 1 (ap), 2 (hp), 4
    // (de_ph) or 3 (de_ma and every other type).
    static std::string getAttrBgByType(const std::string& _type);

    std::shared_ptr<engine::display::Image> mBg, mImg_lock, mImg_tag, mImg_status;
    std::shared_ptr<ZAV_TextField> mTxt_name, mTxt_lv, mTxt_stone, mTxt_status;

private:
    void addBonusRow(const Value& _data);
    void popUnlockEffect();
    screen::PanelCenterDNTeam* _parent = nullptr;
};

}  // namespace com::pelvan::game::ui::element
