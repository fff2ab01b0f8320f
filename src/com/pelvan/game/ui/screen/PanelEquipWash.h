#pragma once
// The wash pop-up ("equip_fun_wash"): the player re-rolls the four extra attributes of one item
// (hit, flee, crit, tough) and feeds its halo. A wash leaves a pending result in the player record
// (attrs.equip_forge) that the save button keeps and the back button drops.
//
// The item shown is the one of a pending result when there is one (it wins over the item the hub
// handed over), else GlobalData::s_tempEquipCurrSelected. The screen shows the card, its name,
// level and halo line, the halo bar, the attribute box (the item's two attributes, the potential
// left, the sum of the two others, and beside each what saving the pending result would change),
// the price options and the three buttons (wash alone, or back and save together). Without a
// record only the card over the glow is shown.
//
// The card's data is a view entry of the item's record: opening writes nothing into the player's
// records.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "platform/Value.h"

namespace engine::display {
class Image;
class Sprite;
}  // namespace engine::display
namespace engine::events { class TouchEvent; }
namespace engine::text { class TextField; }
namespace com::pelvan::game::ui::element {
class ItemEquip;
class ZAV_Button;
class ZAV_MutilTextFieldIcon;
class ZAV_Scale9Button;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::screen {

class PanelEquipWash : public PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelEquipWash";
    static constexpr const char* PANEL_ID = "equip_fun_wash";
    static constexpr const char* BTN_NAME_WASH = "btn_name_wash";
    static constexpr const char* BTN_NAME_BACK = "btn_name_back";
    static constexpr const char* BTN_NAME_SAVE = "btn_name_save";
    static constexpr const char* BAR_NAME_PROGRESS = "bar_name_progress";
    static constexpr std::uint32_t GAIN_COLOUR = 0x00CC33;
    static constexpr std::uint32_t LOSS_COLOUR = 0xFF0000;
    // The four payment options, in grid order: marks once, coins once, marks ten times, coins ten times.
    static constexpr int OPTIONS = 4;

    PanelEquipWash();
    ~PanelEquipWash() override;

    std::shared_ptr<element::ItemEquip> mCurrEquip;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_wash;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_back;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_save;
    std::shared_ptr<engine::display::Sprite> mBox_price;
    std::shared_ptr<engine::display::Sprite> mBox_att;
    std::vector<std::shared_ptr<element::ZAV_Button>> mArr_price;
    platform::Value mArr_priceData;
    // The option drawn as chosen (its button has the chosen picture); -1 for none.
    int mShownOption = -1;
    // The chosen price option {type, num}; null until one is chosen.
    platform::Value mCurr_selectPrice;
    std::string mCurr_eid;
    std::shared_ptr<engine::display::Sprite> mBox_exp;
    std::shared_ptr<engine::display::Image> mGlow;
    std::shared_ptr<engine::display::Sprite> mBox_data;
    std::shared_ptr<engine::display::Sprite> mBox_equip;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> _coinT;
    std::shared_ptr<engine::display::Sprite> _spRule;
    // The card's data (a view entry of the item's record, or an empty entry with score false).
    platform::Value mEntry;

    // The attribute box's cells: values A to D (two columns, two rows) and changes a to d beside them.
    std::shared_ptr<engine::text::TextField> mCell[4];
    std::shared_ptr<engine::text::TextField> mChange[4];

    void initializeHandler(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    virtual void initOtherUIs();
    virtual void setChangeStatusUI();
    virtual void setExpBarUIs();
    virtual void setEquipUIs(engine::display::Sprite& _box, bool _update);
    virtual void setTxt_lv_pote(engine::display::Sprite& _box, bool _update);
    virtual void setAttUIs(engine::display::Sprite& _box, double _rulerW, bool _update);
    virtual void setFun_price(engine::display::Sprite& _box, bool _update);

    // Chooses the item (the pending result's, else the one handed over) and answers whether the
    // player owns it.
    bool checkIsWash();
    // Wash alone without a pending result, back and save with one; wash enabled only with an item,
    // an option and no pending result.
    void checkBtns();
    // The halo bar from the shown item's halo experience (full at the highest level); hidden
    // without an item.
    void setHaloExp();
    // The currency line's coins from the player record.
    void updataCoin(engine::events::Event* _event = nullptr);
    // The tutorial hook: starts the wash tutorial group when an item without a pending result is
    // shown, and points the arrow when the wash tutorial is due.
    void checkGuide();
    // Where the wash tutorial's arrow points (design space 640 x 960), first that holds: no item,
    // a pending result, no option chosen, an option chosen.
    static std::pair<int, int> guideArrow(bool _itemShown, bool _pending, bool _optionChosen);
    // The option `_index` chosen (`_re`: by the player's tap, refused while a result is pending);
    // an option the balance does not cover is refused and the previous choice stays.
    void selectRadio(int _index, bool _re);
    // The payment check of the chosen option (see the wash screen's messages).
    bool checkIsPay();
    void onTRIGGERED_radio(engine::events::Event* _event);
    void onTRIGGERED_fun(engine::events::Event* _event);
    // The three buttons by name (the handler of their "triggered").
    void pressButton(const std::string& _name, bool _enabled);

    // The record parts of the three replies. A wash reply writes the pending result, the halo the
    // washes add (when the item's record is there) and the balance, and only when its data holds
    // a balance number and a result object; a save reply replaces the item's record only by an
    // object and then ends the pending result; a cancel ends it. Each answers the washed item's id,
    // or nothing when nothing was written.
    struct Washed {
        std::string eqid;
        bool coin = false;
    };
    static std::optional<Washed> applyWash(const platform::Value& _re);
    static std::optional<std::string> applyWashSave(const platform::Value& _re);
    static std::optional<std::string> applyWashCancel(const platform::Value& _re);
    // The screen parts: the redraw, the sound and the effect.
    void re_equip_wash(const Washed& _washed);
    void re_equip_wash_save();
    void re_equip_wash_cancel();

    void onTOUCH_att(engine::events::TouchEvent* _event);
    void onTouchEvent_bar(engine::events::TouchEvent* _event);

    // The pending wash result (attrs.equip_forge) when it is an object, else null.
    static platform::Value pending();
    // The halo line's colour of a halo level: 0 and 1 white, 2 green, 3 blue, 4 purple, 5 gold; 0
    // beyond.
    static std::uint32_t haloLineColour(std::int32_t _haloLv);
    // The halo bonus in percent of a record.
    static std::int32_t haloPercent(const std::string& _eid, const platform::Value& _record);
};

}  // namespace com::pelvan::game::ui::screen
