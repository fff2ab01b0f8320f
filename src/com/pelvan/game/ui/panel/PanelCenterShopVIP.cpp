// The shop-and-VIP screen's frame, its tab switching and the shop tab.
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"

#include <utility>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/TabController.h"
#include "com/pelvan/game/ui/shape/VipTabFills.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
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

// The captions stand in tab order, and their positions are the case numbers in addList; reordering
// one means reordering the other.
constexpr int TAB_TEXTS[] = {20477, 20093, 20186, 20315};
constexpr const char* PAY_POP = "center_pvp_pay";

}  // namespace

// ---- Rules ----

Value PanelCenterShopVIP::tabObjects(bool vipOn) {
    Value tabs = Value::newArray();
    // The VIP tabs are cut off the end, so indexes 0 and 1 mean casino and shop whether the
    // feature is on or off.
    const int count = vipOn ? 4 : 2;
    for (int i = 0; i < count; ++i) tabs.push(Value::newObject({{"label", global::text(TAB_TEXTS[i])}, {"indexID", i}}));
    return tabs;
}

Value PanelCenterShopVIP::shopEntries() {
    Value entries = Value::newArray();
    for (const auto& [name, title] : {std::pair{"center_shop_avatar", 20096}, std::pair{"center_shop_energy", 20095},
                                      std::pair{"center_shop_pvp", 20098}, std::pair{"center_shop_friend", 20097}})
        entries.push(Value::newObject({{"name", name}, {"title", title}}));
    return entries;
}

// ---- The frame ----

PanelCenterShopVIP::PanelCenterShopVIP() = default;
PanelCenterShopVIP::~PanelCenterShopVIP() = default;

// It is -1 again after the removal from the stage, when the controller is gone; addList then falls
// through to its default and builds nothing.
std::int32_t PanelCenterShopVIP::shownTab() const { return mTabs ? mTabs->shown() : -1; }

void PanelCenterShopVIP::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    const auto& bus = GlobalData::s_mEventDispatcher;
    subscriptions().listen(bus, "update_vip_gift", listen(this, &PanelCenterShopVIP::onMainEvent_VIP));
    subscriptions().listen(bus, "update_shop_list", listen(this, &PanelCenterShopVIP::UPDATE_SHOP_LIST));

    mImg_head = getImg_headBg(-50);
    addChild(mImg_head);

    const bool vipOn = GlobalFunction::checkIOSvip();
    const Value tabs = tabObjects(vipOn);
    // The opener's tab; one the tabs do not have shows the casino.
    mTabStored = s_selectType >= 0 && s_selectType < static_cast<int>(tabs.length()) ? s_selectType : 0;
    // A stored choice of 2 with the VIP feature off meets only two tabs, so the controller starts
    // at 0.
    mTabs = std::make_unique<shape::TabController>(*this, mTabStored, [] {});
    for (std::size_t i = 0; i < tabs.length(); ++i) {
        shape::TabController::Tab tab;
        // All tabs share this one build step. The shown index is recorded first, then update
        // rebuilds the content, and addList tells the tabs apart by shownTab.
        tab.build = [this](shape::TabToken) {
            GlobalData::s_shopType = mTabs->shown();
            update();
        };
        mTabs->add(std::move(tab));
    }
    setTabBar(tabs, mTabs->changeHandler(), mTabs->creationHandler(), 117, 60);
    if (mTabBar) mTabBar->setY(20);

    mImg3_info = getImg3_info();
    mImg3_info->setY((mTabBar ? mTabBar->y() : 20) + 55);
    addChild(mImg3_info);

    // Placed from the header image's width and the information strip's y, so both must exist by
    // now.
    pay_btn = GlobalFunction::createButton_5("", "UI_btn_pay_0_0000", true, false, 25);
    pay_btn->setName(PAYBTN);
    pay_btn->setX(mImg_head->width() - pay_btn->width() - 5);
    pay_btn->setY(mImg3_info->y() - pay_btn->height());
    pay_btn->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterShopVIP::onTRIGGERED));
    addChild(pay_btn);

    // Comes after the tabs are registered and the header is laid out, because a tab's build runs
    // update on this very screen.
    mTabs->start();
}

void PanelCenterShopVIP::selectTab(std::int32_t index) {
    // Goes through the bar instead of calling the controller, so the bar's highlight and the
    // content change together.
    if (mTabBar) mTabBar->setSelectedIndex(index);
}

void PanelCenterShopVIP::update() {
    // Before initializeHandler has made the controller, and after the removal has reset it, a late
    // event has nothing to rebuild.
    if (!mTabs) return;
    setList();
    // Emptied for each build, so vipEntries gives no leftover levels or gifts on the casino and
    // shop tabs; the VIP cases fill it again.
    _itemArr = Value::newArray();
    addList();
}

void PanelCenterShopVIP::addList() {
    // Makes room above the list for the VIP box. This runs for whichever tab is shown, and
    // setShopUI then sets its own height and y over it.
    if (GlobalFunction::checkIOSvip() && mList) {
        mList->setY(mListY + 120);
        mListH = static_cast<double>(GlobalData::s_center_height) - 230;
        mList->setHeight(mListH);
    }
    switch (shownTab()) {
        case 0:
            delVIPInfoBox();
            setCasinoUI();
            break;
        case 1:
            delCasinoUI();
            setShopUI();
            break;
        case 2: {
            shape::vip::LevelFill fill;
            fill.threshold = shape::vip::Threshold::UpToLimit;
            fill.rowClass = VIP_ROW;
            // The callback stores the entries before setVIPUI runs, because the assignment from
            // fillLevels below happens only after the fill has returned.
            fill.buildBox = [this](const Value& entries) {
                _itemArr = entries;
                setVIPUI();
            };
            fill.onScroll = [this](Event* e) { onSCROLL(e); };
            _itemArr = shape::vip::fillLevels(*this, fill);
            break;
        }
        case 3: {
            shape::vip::GiftFill fill;
            fill.rowClass = VIP_GIFT_ROW;
            fill.buildBox = [this](const Value& entries) {
                _itemArr = entries;
                // The gift tab drops the old box before building its own and, unlike the level
                // tab, installs no scroll handler.
                delVIPInfoBox();
                setVIPUI();
            };
            _itemArr = shape::vip::fillGifts(*this, fill);
            // The bar's top less this panel's y gives the end in the panel's own coordinates.
            if (mList) screen::endListAt(*mList, screen::navigationBarTop() - y());
            break;
        }
        default:
            break;
    }
}

void PanelCenterShopVIP::onTRIGGERED(Event* _event) {
    // A trigger from anything but the pay button, including a target that is no ZAV_Button, goes
    // on to the base class.
    auto* target = _event ? dynamic_cast<element::ZAV_Button*>(_event->currentTarget()) : nullptr;
    if (target && target->name() == PAYBTN) {
        gotoShopCoin();
        return;
    }
    PanelCenterPVE::onTRIGGERED(_event);
}

void PanelCenterShopVIP::gotoShopCoin() { GlobalFunction::showPanel_Center(PAY_POP, false, true, Value::null(), false); }

void PanelCenterShopVIP::onMainEvent_VIP(Event* _event) {
    if (_event && _event->type() == "update_vip_gift") update();
}

void PanelCenterShopVIP::UPDATE_SHOP_LIST(Event*) {
    if (mTabBar) update();
}

void PanelCenterShopVIP::onREMOVED_FROM_STAGE(Event* _event) {
    // The controller is ended first, so the tabs stop before their content is taken down. It is
    // freed only after the base clean-up, because the tab bar was given handlers that came from
    // it.
    if (mTabs) mTabs->end();
    delCasinoUI();
    delVIPInfoBox();
    screen::removeAndDispose(pay_btn);
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
    mTabs.reset();
}

// ---- Shop tab ----

void PanelCenterShopVIP::setShopUI() {
    delVIPInfoBox();
    const Value entries = shopEntries();
    if (!mList) return;
    // These values replace the ones addList set, so the shop list has the same place with the VIP
    // feature on or off. A current centre height of 900 gives a list 779 high.
    mList->setHeight(static_cast<double>(GlobalData::s_center_height_curr) - 121);
    mList->setX(-15);
    mList->setY(128);
    setListTimer(mList, entries, element::ItemRowRegistry::type(SHOP_ROW), false, -1);
}

}  // namespace com::pelvan::game::ui::panel
