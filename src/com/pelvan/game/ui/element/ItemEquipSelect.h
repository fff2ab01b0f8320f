#pragma once
// The equipment row: the item's icon with its halo glow (and, on request, its level label), its
// name and level, up to two base and two extra attributes (a skill book: its skill's text), the
// magic box, the wearer marker and a function button. In the change list (PanelEquipInfoSelect)
// the button puts the row's item on the hero being equipped ("isHad" 2) or takes the worn one off
// ("isHad" 0) with "user.equip_dress".
//
// It is the base of every equipment row and icon (ItemEquip, ItemEquipAward, ItemEquipRender,
// ItemEquipSell), which reuse its drawing operations and override its hooks. The row's data is a
// view entry (a copy of the item's record with the list's own keys): nothing of a row is written
// into the player's records.
//
// Putting on and taking off change the main team's sets at once (GlobalFunction::changeEquipGroup)
// and send them through OptimisticRecordChange: a refusal brings back the last accepted sets and
// announces "update_panelequip" again, so the screens show what the server holds; the team
// screen ("equip_fun_change") opens only on success. The reply's record part runs even when the
// row is gone.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display {
class DisplayObject;
class MovieClip;
}  // namespace engine::display
namespace com::pelvan::game::module::equip { class Equip; }

namespace com::pelvan::game::ui::element {

class ItemEquip;
class ZAV_Scale9Button;

class ItemEquipSelect : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemEquipSelect";
    static constexpr int BG_WIDTH = 580;
    static constexpr int BG_HEIGHT = 105;
    static constexpr const char* UPDATE_PANELEQUIP = "update_panelequip";
    static constexpr const char* GLOW_CLIP = "UI_equip_light_0_";

    ItemEquipSelect();
    ~ItemEquipSelect() override;

    std::shared_ptr<engine::display::Image> mImg_null;
    std::shared_ptr<ZAV_Scale9Button> mBtn_fun;
    std::shared_ptr<module::equip::Equip> mEquip;
    std::shared_ptr<engine::display::Sprite> mEquipUI;
    std::int32_t mAttBaseNum = 0;
    std::int32_t mAttNewNum = 0;
    std::shared_ptr<engine::display::MovieClip> mEquip_clip;
    std::shared_ptr<engine::display::Sprite> mBox_magic;
    std::shared_ptr<lattice::display::Scale9Image> _bg;
    std::shared_ptr<engine::display::Image> select_Bg;
    bool selected = false;
    // What the last setUsedStatusUI drew (tests and subclasses read it).
    std::shared_ptr<engine::display::Quad> mUsedBar;
    std::shared_ptr<ZAV_TextField> mUsedTxt;

    // ---- ItemBase hooks ----
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    // 580 x 105, then the slide-in.
    void layoutWH() override;
    // The glow leaves the game's juggler and the row's own display fields are forgotten with the
    // children (every new item rebuilds the row).
    void clearChildren() override;

    // ---- Own operations, in slot order ----
    virtual void setFunBtnUI(const std::string& _str, bool _enable, const std::string& _ui);
    virtual void setFunSelect();
    // Builds mEquip and its icon at (_x, _y) with the glow and, when `_lv` >= 0, the level label
    // (the item's own level; a skill book's slv from the player's record).
    virtual void setEquip(const std::string& _id, const Value& _data, double _x, double _y, std::int32_t _lv);
    virtual void updateEquipUI();
    // The wearer marker; answers the main-team position that wears the item, or -1.
    virtual std::int32_t setUsedStatusUI();
    virtual void setOtherUIs(bool _isBook);
    virtual void createAttTxt(std::int32_t _strId, std::int32_t _attValue, engine::display::DisplayObject* _ruler);
    virtual void createAttNewTxt(std::int32_t _strId, std::int32_t _attValue, engine::display::DisplayObject* _ruler);
    virtual void onTRIGGERED_btns(engine::events::Event* _event);
    virtual void bg_Touch(engine::events::TouchEvent* e);

    // The magic box of the magic values: `_min` the compact form; `_symp` is not used.
    static std::shared_ptr<engine::display::Sprite> getMagicUIs(std::int32_t _symp, const Value& _magic,
                                                                bool _min = true, double _number = 1);
    // The hero cards' way to fill an icon: the icon shows the item `_id` with the record `_data`.
    static void setEquip(ItemEquip& icon, const std::string& _id, const Value& _data = Value::null(),
                         double _x = 8, double _y = 7, std::int32_t _lv = -1);

    // The sets sent by "user.equip_dress" for the put-on (isHad 2) or take-off (isHad 0) of the
    // row's item into slot GlobalData::s_tempEquipChangeIndex of position ZAV_TeamSet::s_mCurrIndex
    // (the player's sets change in place), or null for any other isHad.
    static Value dressSets(const Value& _data);
    // Sends the sets (OptimisticRecordChange); the reply's record part stores them as "as_equips"
    // and opens the team screen; a refusal redraws the screens with the accepted sets.
    static void sendDress(const Value& _sets, const Value& _eventData);
    // The put-on or take-off of the row data `_data`: the sets change and go out, and the screens
    // are told ("update_panelequip" with the data).
    static void dress(const Value& _data);
    // The record part of the dress reply: params.data becomes "as_equips" (a list only).
    static bool applyDress(const Value& _re);

    static lattice::controls::renderers::ItemRendererType registerRow();
};

}  // namespace com::pelvan::game::ui::element
