/*
 * Runs the sale of heroes: pick tiles, watch the gold add up, confirm, send, then remove what was
 * sold. The selection lives in GlobalData and is shared with the tiles, which announce a change by
 * an event that makes this screen recompute its info line. A press on sell goes through SellBar's
 * checks to popSell, then to service_sell, whose reply first changes the records and then, if the
 * panel is still there, redraws it. Both confirmation steps are guarded by the panel's
 * subscriptions, because the player can leave while a pop-up is open.
 */
#include "com/pelvan/game/ui/screen/PanelAvatarSell.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/EquipRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/screen/SellBar.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;
using utils::Tools;

PanelAvatarSell::PanelAvatarSell() = default;
PanelAvatarSell::~PanelAvatarSell() = default;

// ---- Building and tear-down ----

void PanelAvatarSell::initializeHandler(Event*) {
    // This override does not call the base handler, so it has to take the listener off itself;
    // otherwise adding the panel to the stage again would build everything twice.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    mStatus_back = STATUS_NORMAL;
    setHeaderFun(global::text(20069), "", true);
    GlobalFunction::clearSellItems();

    mImgBg = GlobalFunction::createImage("UI_bg_0_6_0000");
    mImgBg->setX(std::trunc((GlobalData::s_mStageWidth - mImgBg->width()) / 2) + 2);
    mImgBg->setY(static_cast<double>(GlobalData::s_center_height_curr) - 121 - mImgBg->height() + 15);
    addChild(mImgBg);

    // The buttons are placed from the background's position and width, so the picture must be
    // positioned first.
    SellBar::addButtons(*this, look(), mImgBg->x(), mImgBg->y(), mImgBg->width(),
                        listen(this, &PanelAvatarSell::onTRIGGERED_btns), mBtn_clear, mBtn_sell);

    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_AVATAR_SELL_DATA,
                           listen(this, &PanelAvatarSell::onUPDATE_AVATAR_DATA));

    setTabBar(heroKindTabs(), [this](Event* e) { tabBar_changeHandler(e); }, nullptr, 117, 60, nullptr);
    if (mTabBar) {
        // Under the header, so that the title and the back button stay in sight.
        if (mHeader) mTabBar->setY(mHeader->y() + mHeader->height() + 8);
        // Selecting the remembered tab can raise a change event, which reaches
        // tabBar_changeHandler and so update, where the list is filled; the widgets update uses
        // therefore have to exist by now.
        mTabBar->setSelectedIndex(s_tabBarSelectedIndex);
    }
}

void PanelAvatarSell::update() {
    // The list is made before it is filled, and the info line comes last because addList may have
    // picked heroes automatically.
    setList();
    addList();
    formatTxtInfo();
    if (const auto& next = stage::ScreenRouterHooks::get().nextGuideStep) next("");
}

void PanelAvatarSell::onREMOVED_FROM_STAGE(Event* _event) {
    // The subscription goes first, so that emptying the selection cannot call formatTxtInfo on a
    // screen that is being taken apart.
    subscriptions().clear();
    GlobalFunction::clearSellItems();
    clearPriv(_event);
}

void PanelAvatarSell::clearPriv(Event* _event) {
    removeAndDispose(mTxt_info, mBtn_clear, mBtn_sell, mImgBg, mImg9x9_bg);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    tempSelect = 0;
    firstSelect = 0;
}

void PanelAvatarSell::tabBar_changeHandler(Event*) {
    if (!mTabBar) return;
    if (mList) mList->stopScrolling();
    update();
}

// ---- The list ----

const std::vector<HeroSortKey>& PanelAvatarSell::sortKeys() {
    using K = HeroSortKey::Kind;
    // Three heroes with lock 0 and value 50, lock 0 and value 300, lock 1 and value 900 come out
    // as 300, 50, 900: a protected hero stays at the end however much it is worth.
    static const std::vector<HeroSortKey> keys = {{"lock", K::NumberUp}, {"sort_1", K::NumberDown}};
    return keys;
}

Value PanelAvatarSell::sellEntries(int _kind) {
    const Value entries = heroViewEntries(_kind, [](Value& entry, const std::string& id, module::avatar::Avatar& hero) {
        entry.set("sort_1", hero.getSellValue());
        entry.set("lock", isProtectedFromSale(id) ? 1 : 0);
    });
    // The entries are copies here, so "sort_1" and "lock" do not reach the player's records.
    return sortHeroEntries(entries, sortKeys());
}

bool PanelAvatarSell::isProtectedFromSale(const std::string& _id) {
    return GlobalFunction::checkIsTeamMember(_id) || GlobalFunction::checkLock(_id) ||
           !PanelCenterDNTeam::checkIsInDn(_id).isNullish();
}

void PanelAvatarSell::addList() {
    if (mTabBar) s_tabBarSelectedIndex = mTabBar->selectedIndex();
    setListHeight(-100);
    const Value rows = sellEntries(mTabBar ? mTabBar->selectedIndex() : s_tabBarSelectedIndex);
    // The picking is done before the rows go to the list, and needs the sorted rows because
    // firstSelect is a row number in them. The error appears when picks were asked for and none
    // could be made.
    const int picked = SellBar::autoPick(rows, tempSelect, firstSelect);
    if (tempSelect > 0 && picked == 0) GlobalFunction::popError(global::text(90115), false, "A_3002_1");
    // The request counts for one filling; left standing, it would pick again at the next tab
    // change.
    tempSelect = 0;
    setListTimer(mList, rows, element::ItemRowRegistry::type(ROW_CLASS), false, -1);
}

// ---- The info line ----

const SellBarLook& PanelAvatarSell::look() {
    static const SellBarLook bar{140, 70, "", 20, 25, 20, -15, &GlobalTextStyle::COLOR_W_Y_Y_Y};
    return bar;
}

void PanelAvatarSell::formatTxtInfo() {
    // The total kept here is the one popSell shows for confirmation, so it has to be refreshed
    // whenever the selection changes.
    mGold_all = SellBar::formatInfo(mBtn_clear.get(), mBtn_sell.get(),
                                    [this](const Value& a, const Value& b, const Value& c) { setTxtInfo(a, b, c); });
}

void PanelAvatarSell::setTxtInfo(const Value& _a, const Value& _b, const Value& _c) {
    SellBar::makeInfo(*this, look(), mBtn_clear.get(), mTxt_info);
    setTxtInfoCo(_a, _b, _c);
}

void PanelAvatarSell::setTxtInfoCo(const Value& _a, const Value& _b, const Value& _c) {
    SellBar::setInfoLines(mTxt_info.get(), look(), _a, _b, _c);
}

void PanelAvatarSell::onUPDATE_AVATAR_DATA(Event*) { formatTxtInfo(); }

// ---- The buttons ----

void PanelAvatarSell::onTRIGGERED_btns(Event* _event) { pressSellBarButton(SellBar::pressedName(_event)); }

void PanelAvatarSell::pressSellBarButton(const std::string& _name) {
    if (_name == BTN_NAME_CLEAR) {
        // pressClear answers how many heroes the coming addList should pick, so the list must be
        // rebuilt after it and the scroll to the first pick must come last.
        tempSelect = SellBar::pressClear();
        setList();
        addList();
        SellBar::showFirstPick(mList.get(), firstSelect);
    } else if (_name == BTN_NAME_SELL) {
        // A fostering result waits to be taken or refused: no sale until then.
        if (!GlobalData::s_userData()["attrs"]["avatar_culture"].isNullish()) {
            GlobalFunction::popError(global::text(10182));
            return;
        }
        // The guard ties the follow-up to the panel's life: once its subscriptions are cleared,
        // the confirmation no longer runs into it.
        SellBar::pressSell(SellBar::Seller::Picker, subscriptions().guard([this] { popSell(); }));
    }
}

void PanelAvatarSell::popSell() { SellBar::confirmSale(mGold_all, subscriptions().guard([this] { service_sell(); })); }

// ---- The sale ----

bool PanelAvatarSell::writeSale(const Value& _re, const std::vector<std::string>& _sold) {
    // The server sold the heroes whatever the reply carries; the gold follows only a number.
    const utils::ReplyFields fields(_re, "user.sell_avatars");
    // A reply without a numeric "data" gives null here, which leaves the gold as it was while the
    // heroes are still removed.
    const auto gold = fields.number("data");
    global::EquipRecords::sellAvatars(_sold, gold ? Value(*gold) : Value::null());
    return gold.has_value();
}

bool PanelAvatarSell::applySale(const Value& _re, const std::vector<std::string>& _sold) {
    writeSale(_re, _sold);
    GlobalFunction::clearSellItems();
    return true;
}

void PanelAvatarSell::service_sell() {
    // The ids go with the request: the reply removes what was sold even after the selection
    // changed or the picker closed.
    std::vector<std::string> sold;
    for (std::size_t i = 0; i < GlobalData::s_tempSell.length(); ++i) sold.push_back(GlobalData::s_tempSell[i].toString());
    // The first handler captures only the id list and touches just the records, so it can run
    // without the panel; the second one uses the panel and redraws it.
    net::SendServiceRPCFun::send_user_sell_avatar(
        guardedReply(
            *this, [sold](const Value& re) { return applySale(re, sold); },
            [this](const Value& re, bool) { re_sell_avatar(re); }),
        Value::newObject({{"aids", GlobalData::s_tempSell}}));
}

void PanelAvatarSell::re_sell_avatar(const Value&) {
    SellBar::playSold();
    update();
}

}  // namespace com::pelvan::game::ui::screen
