#pragma once
// The equipment sell screen ("equip_fun_sell", and the equipment frame's sell tab): the player's
// items of the chosen type, the most expendable first (worn items, skill books, type-4 items and
// items of more than four stars last, with negative sell values), the picked count against ten and
// the bag's fill, the player's four dust amounts, a select-or-clear button (which picks up to ten
// unlocked items of non-negative value when nothing is picked) and the sell button. The sale is
// confirmed with its yield (gold, marks, dust; the star counts of the sold items) and sent as
// "user.equip_sell"; the reply's totals (marks, gold, dust) replace the player's, the sold items
// leave the record, and the list is built again. The item whose wash result is pending is never
// offered.
//
// The selection is shape::LimitedSelection::equipSell(); the list shows view entries.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::element {
class ZAV_IconText;
class ZAV_Scale9Button;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::screen {

class PanelEquipSellSelect : public PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelEquipSellSelect";
    static constexpr const char* ROW_CLASS = "ItemEquipSell";
    static constexpr const char* BTN_NAME_CLEAR = "btn_name_clear";
    static constexpr const char* BTN_NAME_SELL = "btn_name_sell";
    static constexpr const char* UPDATE_EQUIP_SELL_DATA = "update_equip_sell_data";

    PanelEquipSellSelect();
    ~PanelEquipSellSelect() override;

    // The equipment function this screen serves (5 under the frame's sell tab).
    std::int32_t mFunId = 0;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_clear;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_sell;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    std::shared_ptr<engine::display::Sprite> mBox_dust;
    std::int32_t tempSelect = 0;
    std::shared_ptr<element::ZAV_IconText> _txt;
    std::shared_ptr<lattice::display::Scale9Image> bg;

    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    void tabBar_changeHandler(engine::events::Event* e) override;
    virtual void initOtherUIs();
    virtual void onTRIGGERED_btns(engine::events::Event* _event);
    virtual void service_sell();
    virtual void re_equip_sell(const platform::Value& _re);
    virtual void formatTxtInfo();
    virtual void setTxtInfo(const platform::Value& _a, const platform::Value& _b, const platform::Value& _c);
    virtual void setTxtInfoCo(const platform::Value& _a, const platform::Value& _b, const platform::Value& _c);
    virtual void onUPDATE_DATA(engine::events::Event* _event);

    // {gold, mark, dust: [4]} of selling the ids (negative dust of one item adds nothing).
    static platform::Value getEquipSellAttrs(const platform::Value& _arr);
    // The confirmation's text (text 90079 with the star counts, the gold and the yield).
    static std::string sellMessage(const platform::Value& _arr);
    // The rows of tab `_tab`, highest sell value first (view entries with "id", "status" 0 and
    // "sort_1" the sell value).
    static platform::Value sellEntries(std::int32_t _tab);
    // The record part of the reply: [marks, gold, dust] become the player's totals (a missing or
    // wrongly typed one changes nothing) and the sold items leave "my_equips".
    static bool applySale(const platform::Value& _re, const std::vector<std::string>& _sold);
    static std::shared_ptr<engine::display::Sprite> getDustUIs();
    static void updateDustNum(engine::display::Sprite* _box);
};

}  // namespace com::pelvan::game::ui::screen
