#pragma once
// The pay pop-up ("center_pvp_pay"): the coin products (ItemShopCoin) under the VIP level box, in
// a pop-up frame over whatever screen is shown. It is the premium shop's product tab in the
// pop-up's form: the box's pop-up column, no tabs, and on the channels with a store of their own
// ("hobios", "hobad") no product list at all, only the box with its go-pay button.
//
// Refreshes: "update_pay" and the router's "update_shop_coin" (setList, then addList). When the
// pop-up layer closes it ("close_popblack_self") it asks the screens to show the coins again
// ("update_shop_list", then "update_coin").

#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "engine/events/Subscription.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::shape { class VipLevelBox; }

namespace com::pelvan::game::ui::panel {

class PanelPayPop : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelPayPop";
    static constexpr const char* PANEL_ID = "center_pvp_pay";

    PanelPayPop();
    ~PanelPayPop() override;

    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    virtual void CLOSE_POPBLACK_SELF(engine::events::Event* _event);
    virtual void onUpdatePanel(engine::events::Event* _event);
    virtual void reStoreList();
    virtual void onTRIGGERED_goPay(engine::events::Event* _event);

    shape::VipLevelBox& vipBox() { return *mBox; }

    platform::Value mItemArrTemp = platform::Value::newArray();

private:
    std::unique_ptr<shape::VipLevelBox> mBox;
    engine::events::Subscription mPopBlack;
};

}  // namespace com::pelvan::game::ui::panel
