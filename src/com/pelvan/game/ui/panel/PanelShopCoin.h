#pragma once
// The premium shop ("center_shop_coin"): three tabs under a header picture: the coin products
// (ItemShopCoin), the VIP levels and the VIP gift packs, with the VIP level box above the list.
//
// The tab shown first is GlobalData::s_shopType while the VIP display is on, else the products;
// every tab change records the tab in s_shopType, and leaving the shop sets it back to 0. Each tab
// change and each refresh ("update_shop_coin" through the router, a gift-pack purchase) rebuilds
// the list. On the App Store channels the product rows wait for the store's product details.
//
// Back: while the comparison box was opened for a chosen level it only closes the box; else it
// goes to the events screen when the fund event opened the shop, to the home screen when the home
// screen did (and clears that flag), else to the shop entry list.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/panel/PanelCenterSocial.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::element { class ZAV_Button; }
namespace com::pelvan::game::ui::shape { class VipLevelBox; }

namespace com::pelvan::game::ui::panel {

class PanelShopCoin : public PanelCenterSocial {
public:
    static constexpr const char* CLASS_NAME = "PanelShopCoin";
    static constexpr const char* PANEL_ID = "center_shop_coin";
    static constexpr const char* STATUS_NORMAL = "status_normal";
    static constexpr const char* STATUS_VIP = "status_vip";
    static constexpr const char* STATUS_VIP_SHOPPING = "status_vip_shopping";

    // The status word of a tab index.
    static const char* statusOf(int tab);
    // Where back leads (no comparison box open): the fund's events screen, the home screen (the
    // flag is cleared) or the shop entry list.
    static std::string backTarget();

    PanelShopCoin();
    ~PanelShopCoin() override;

    void initializeHandler(engine::events::Event* _event) override;
    void tabBar_CREATION_COMPLETE(const platform::Value& _target) override;
    void tabBar_changeHandler(engine::events::Event* e) override;
    void update() override;
    void addList() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onBTN_NAME_BACK() override;
    // Selects the products tab.
    virtual void gotoShopCoin();
    // Releases the kept product records into the list.
    virtual void reStoreList();
    virtual void onTRIGGERED_goPay(engine::events::Event* _event);

    shape::VipLevelBox& vipBox() { return *mBox; }
    int shownTab() const { return mTabShown; }
    void selectTab(int index);

    platform::Value mItemArrTemp = platform::Value::newArray();

private:
    void addProducts();
    std::unique_ptr<shape::VipLevelBox> mBox;
    int mTabShown = 0;
};

}  // namespace com::pelvan::game::ui::panel
