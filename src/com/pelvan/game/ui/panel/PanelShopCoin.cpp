/*
 * Runs a three-tab shop screen that refills one shared list on every tab change.
 * tabBar_changeHandler is the hub: it settles mTabShown, records it in GlobalData::s_shopType,
 * turns it into mStatus_back and calls update, after which addList picks the filler by that
 * status. The VIP level box belongs to this panel and calls back into it for the shown tab and for
 * payment. Removal from the stage resets the shared shop flags, so the back target has to be
 * worked out before the panel goes.
 */
#include "com/pelvan/game/ui/panel/PanelShopCoin.h"

#include <cmath>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/panel/PanelActivityFund.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ShopProducts.h"
#include "com/pelvan/game/ui/shape/VipLevelBox.h"
#include "com/pelvan/game/ui/shape/VipTabFills.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale3Image.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {
constexpr const char* PRODUCT_ROW = "ItemShopCoin";
}

// Only 0 and 1 are tested, so 2 and any other index, such as -1, give the gift-pack status.
const char* PanelShopCoin::statusOf(int tab) {
    if (tab == 0) return STATUS_NORMAL;
    if (tab == 1) return STATUS_VIP;
    return STATUS_VIP_SHOPPING;
}

// Call this only when really going back, because it uses up the home flag: a first call may give
// "center_main" and a second then gives "center_shop". The fund test comes first and returns with
// the home flag untouched.
std::string PanelShopCoin::backTarget() {
    if (PanelActivityFund::s_isPay) return "center_activity";
    if (GlobalData::s_shopInByMain) {
        GlobalData::s_shopInByMain = false;
        return "center_main";
    }
    return "center_shop";
}

// Both callbacks capture this, which holds because the box is a member and dies with the panel.
PanelShopCoin::PanelShopCoin() : mBox(std::make_unique<shape::VipLevelBox>(*this, shape::VipLevelBox::Variant::Screen)) {
    setName(PANEL_ID);
    mBox->selectedTab = [this] { return mTabShown; };
    mBox->onGoPay = [this] { onTRIGGERED_goPay(nullptr); };
}

// Defined here because the header only forward-declares VipLevelBox, and unique_ptr needs the
// complete type to delete it.
PanelShopCoin::~PanelShopCoin() = default;

void PanelShopCoin::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    mImg_head = getImg_headBg(-40);
    addChild(mImg_head);

    Value tabs = Value::newArray();
    const int labels[] = {20185, 20186, 20315};
    for (int i = 0; i < 3; ++i) tabs.push(Value::newObject({{"label", global::text(labels[i])}, {"indexID", i}}));
    setTabBar(tabs, [this](Event* e) { tabBar_changeHandler(e); },
              [this](Event* e) { tabBar_CREATION_COMPLETE(e ? Value(e->data()) : Value::null()); }, 117, 60, nullptr);
    if (mTabBar) mTabBar->setY(5);
    mTabShown = GlobalFunction::checkIOSvip() ? GlobalData::s_shopType : 0;
    // A stored tab outside 0 to 2 falls back to the products; 3, for example, becomes 0.
    if (mTabShown < 0 || mTabShown > 2) mTabShown = 0;
    if (mTabBar && mTabBar->selectedIndex() != mTabShown) mTabBar->setSelectedIndex(mTabShown);

    mImg3_info = getImg3_info();
    mImg3_info->setY((mTabBar ? mTabBar->y() : 5) + 55);
    mImg3_info->setHeight(40);
    addChild(mImg3_info);

    // The way back (the screen has no header bar of its own).
    mBtn_back = GlobalFunction::createButton_5(global::GlobalLanguageStr::getStr(90407, ""),
                                               "UI_selectService_bg_back_0000", true, false, 25);
    mBtn_back->setFontColor(0xFFCC66);
    mBtn_back->setName(BTN_NAME_BACK);
    // The button reaches 10 past the right edge: with a stage 480 wide and a button 100 wide, x is
    // 390 and the button ends at 490.
    mBtn_back->setX(std::trunc(GlobalData::s_mStageWidth - mBtn_back->width() + 10));
    mBtn_back->setY(7);
    mBtn_back->setTextPoint(platform::geom::Point(0, -5));
    addChild(mBtn_back);
    mBtn_back->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterMainAvatar::onTRIGGERED));

    // The null event keeps the mTabShown chosen above instead of reading the index back from the
    // bar.
    tabBar_changeHandler(nullptr);
}

void PanelShopCoin::tabBar_CREATION_COMPLETE(const Value&) { tabBar_changeHandler(nullptr); }

void PanelShopCoin::tabBar_changeHandler(Event* e) {
    if (!mTabBar) return;
    if (e) mTabShown = mTabBar->selectedIndex();
    GlobalData::s_shopType = mTabShown;
    check_typeFun("");
    // Must be set before update, since addList chooses the rows by it.
    mStatus_back = statusOf(mTabShown);
    if (mList) mList->stopScrolling();
    update();
}

void PanelShopCoin::selectTab(int index) {
    if (!mTabBar) return;
    mTabBar->setSelectedIndex(index);
    // Set by hand because the null event below skips reading the bar; the refill therefore happens
    // even when this tab was already selected.
    mTabShown = index;
    tabBar_changeHandler(nullptr);
}

void PanelShopCoin::gotoShopCoin() { selectTab(0); }

void PanelShopCoin::update() {
    setList();
    addList();
}

void PanelShopCoin::addList() {
    if (GlobalFunction::checkIOSvip() && mList) {
        // The top moves down by 100 and the height shrinks by 100, so the bottom edge stays: y 150
        // and height 600 become 250 and 500, both ending at 750. Starting from mListY and mListH
        // keeps repeated calls from adding up.
        mList->setY(mListY + 100);
        mList->setHeight(mListH - 100);
    }
    if (mStatus_back == STATUS_NORMAL) {
        addProducts();
    } else if (mStatus_back == STATUS_VIP) {
        shape::vip::LevelFill fill;
        fill.threshold = shape::vip::Threshold::BelowLimit;
        fill.instead = [this] { mBox->onSetVIPInfo(); };
        fill.xOffset = 0;
        fill.newLayout = false;
        fill.onScroll = [this](Event*) { mBox->onSCROLL(); };
        fill.buildBox = [this](const Value&) { mBox->setVIPUI(false, false, false); };
        shape::vip::fillLevels(*this, fill);
    } else if (mStatus_back == STATUS_VIP_SHOPPING) {
        shape::vip::GiftFill fill;
        fill.buildBox = [this](const Value&) {
            mBox->delVIPInfoBox();
            mBox->setVIPUI(false, false, false);
        };
        shape::vip::fillGifts(*this, fill);
    }
}

void PanelShopCoin::addProducts() {
    shape::loadShopProducts(*mBox, mItemArrTemp, subscriptions(), [this] { reStoreList(); });
}

void PanelShopCoin::reStoreList() {
    // The product loader may call back late, when the panel is disposed or has no list.
    if (isDisposed() || !mList) return;
    setListTimer(mList, mItemArrTemp, element::ItemRowRegistry::type(PRODUCT_ROW), false, -1);
}

void PanelShopCoin::onTRIGGERED_goPay(Event*) { global::GlobalPay::payByOther(); }

void PanelShopCoin::onBTN_NAME_BACK() {
    if (mBox->isVIPInfo) {
        mBox->isVIPInfo = false;
        mBox->delVIPInfoBox();
        return;
    }
    // backTarget is evaluated before the panel switch starts, so it still sees the s_isPay flag
    // that removal clears.
    GlobalFunction::showPanel_Center(backTarget());
}

void PanelShopCoin::onREMOVED_FROM_STAGE(Event* _event) {
    PanelActivityFund::s_isPay = false;
    GlobalData::s_shopType = 0;
    mBox->isVIPInfo = false;
    mBox->delVIPInfoBox();
    mBox->setVIPUI(true);
    PanelCenterSocial::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
