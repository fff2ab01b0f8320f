#pragma once
// The row of one VIP level's gift pack: the level's badge, the pack's title and listed price, a
// gift-box button that opens the pack's contents and a buy button. The buy button is pressable
// also while it is dimmed (a level above the player's): it then explains why instead of buying.
//
// The row's datum is {id: the level in decimal, data_base: the level's pack {pay: [price],
// data: the contents}}.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display { class Image; }

namespace com::pelvan::game::ui::element {

class ZAV_Button;
class ZAV_Scale9Button;

class ItemVIPShopping : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemVIPShopping";
    static constexpr const char* BUY = "user.vip_gift_buy";
    static constexpr const char* UPDATE_VIP_GIFT = "update_vip_gift";
    static constexpr const char* BG = "UI_bg_vip_buy_0_0000";
    static constexpr const char* GIFT_BOX = "UI_bg_gift_0_0000";
    static constexpr const char* TAG_FREE = "UI_sale_bg_2_0003";
    static constexpr const char* BAR = "UI_bg_vip_buy_3_0000";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemVIPShopping();
    ~ItemVIPShopping() override;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    void onTRIGGERED_show(engine::events::Event* _event);
    void onTRIGGERED_btn(engine::events::Event* _event);
    void sendBuy();

    // The record part of the purchase's answer: the player's collections and balances that the
    // answer carries, the pack's level added to the bought levels. A field the answer lacks or
    // holds in another kind stays as it was. False for an answer without data.
    static bool applyBuy(const Value& _re, int _level);
    // One award pop-up per award of the contents (per template for heroes and equipment), then
    // "update_vip_gift".
    static void sendAward(const Value& _contents);

    std::shared_ptr<ZAV_Button> mBtn_show;
    std::shared_ptr<ZAV_Scale9Button> mBtn_buy;
    std::shared_ptr<engine::display::Image> mBg_free;
    std::shared_ptr<engine::text::TextField> mTxt_info;
    std::shared_ptr<engine::text::TextField> mTxt_bugNum;
    std::shared_ptr<engine::text::TextField> mTxt_price;
    std::shared_ptr<engine::display::Image> mTag_vip;
    std::shared_ptr<engine::display::Image> mBar;
};

}  // namespace com::pelvan::game::ui::element
