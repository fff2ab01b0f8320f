#pragma once
// One item of the mystery shop: the offered reward's picture and name and its price in gold or
// coins on a button, or, once bought in the shop's period, a green "bought" label with a tick.
// The button checks the balance, asks for confirmation with a summary (souls held and needed for
// a soul offer) and sends the purchase; the answer merges the player's changes, shows the reward
// and tells the soul screen the shop's new bought list.
//
// The datum: {data: one award {type: value}, pay: {"gold"|"coin": price}, isBuy: -1 while for
// sale, s_type, index, time}.

#include <memory>
#include <string>

#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display { class DisplayObject; }

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;
class ZAV_TextField;

class ItemSoulShop : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemSoulShop";
    static constexpr const char* BUY = "user.mystery_shop_buy";
    static constexpr const char* UPDATE_SOULSHOP_LIST = "update_soulshop_list";
    static constexpr const char* BG = "UI_bg_vip_buy_0_0000";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemSoulShop();
    ~ItemSoulShop() override;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
    void btn_Triggered(engine::events::Event* _event);

    // The price read back from the button (0 without one).
    int price() const;
    bool isBought() const { return mBought; }

    std::shared_ptr<engine::display::DisplayObject> _ui;
    std::shared_ptr<ZAV_TextField> _txt;
    std::shared_ptr<ZAV_Scale9Button> _btn;
    std::shared_ptr<ZAV_TextField> mCaption;
    std::shared_ptr<engine::display::DisplayObject> mCurrency;
    global::AwardView _award;
    std::string _id;
    std::string _type;
    bool mBought = false;
};

}  // namespace com::pelvan::game::ui::element
