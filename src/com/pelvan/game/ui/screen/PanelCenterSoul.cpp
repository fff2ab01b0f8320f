/*
 * Shows a screen with three tabs: a timed shop on tab 0 and the avatar and equipment soul lists on
 * tabs 1 and 2. A tab build or a soul list event runs update(), which makes a list and fills it
 * from the user data. The shop tab goes further: it asks the server for one kind, merges the reply
 * into _data, redraws rows and footer from it, and starts a countdown that asks again when it runs
 * out. _radioIndex holds the kind last asked for, and s_shown points to the panel on stage so that
 * the static index accessors can reach it.
 */
#include "com/pelvan/game/ui/screen/PanelCenterSoul.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/global/ExchangeRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelCenterMain.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ActionPipeline.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/game/ui/shape/TabController.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "com/pelvan/game/manager/TimeManager.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/TiledRowsLayout.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::ToInt32;
using platform::Value;
using utils::Tools;

namespace {


const Value& shopTable() { return GlobalData::s_mConfig["mystery_shop"]; }

}  // namespace

// ---- Rules ----

std::vector<int> PanelCenterSoul::reachedKinds(double vipLv, const Value& shopConfig) {
    // The result holds kind numbers, not tab positions, in rising order. With thresholds 0, 3 and
    // 2 and a level of 2.7, the level is cut to 2 and the result is {0, 2}. A level that is not
    // finite counts as 0, and a kind without a configuration object is left out.
    std::vector<int> kinds;
    const double vip = std::isfinite(vipLv) ? std::trunc(vipLv) : 0;
    for (int k = 0; k < 3; ++k) {
        const Value& kind = shopConfig[KINDS[k]];
        if (!kind.isObject()) continue;
        if (kind["vip_lv"].toNumber() <= vip) kinds.push_back(k);
    }
    return kinds;
}

// Builds one entry for each soul id with a finite count other than zero, and reports through found
// whether at least one of them can be exchanged. The caller may pass null for found when the flag
// is of no interest.
Value PanelCenterSoul::soulEntries(bool equip, bool* found) {
    const Value& user = GlobalData::s_userData();
    const Value& souls = user[equip ? "equip_soul" : "avatar_soul"];
    const Value& needs = GlobalData::s_mConfig_simple["soul_exchange"][equip ? "equip" : "avatar"];
    Value entries = Value::newArray();
    bool any = false;
    if (souls.isObject()) {
        for (const auto& [k, count] : souls.object()->members()) {
            const double current = count.toNumber();
            if (current == 0 || !std::isfinite(current)) continue;
            const std::string id(k.view());
            std::string name;
            int star = 0;
            if (equip) {
                module::equip::Equip item(id);
                const auto data = item.equipData();
                name = data ? data->name : id;
                star = item.getStar();
            } else {
                module::avatar::Avatar hero(id, Value::null(), true);
                const auto data = hero.avatarData();
                name = data ? data->name : id;
                star = hero.getStar();
                hero.clearData();
            }
            // The thresholds are looked up by star, with a negative star read as 0. Holding 30
            // against a need of 20 gives status 1, and 20 is enough as well, while 19 gives 0.
            // Where no number is configured the entry stays in the list with a null need and
            // status 0.
            const Value& need = needs[std::size_t(std::max(star, 0))];
            const bool met = need.isNumber() && current >= need.toNumber();
            any = any || met;
            entries.push(Value::newObject({{"id", id},
                                           {"name", name},
                                           {"current", ToInt32(current)},
                                           {"need", need.isNumber() ? need : Value::null()},
                                           {"star", star},
                                           {"status", met ? 1 : 0}}));
        }
    }
    // Exchangeable entries first, then more stars, then more souls; equal ones by their ids as text.
    std::vector<Value> rows;
    for (std::size_t i = 0; i < entries.length(); ++i) rows.push_back(entries[i]);
    // The order by id has to come before sortEntries, whose three keys do not include the id. It
    // gives rows that tie on all three a starting order that does not depend on how the user data
    // is stored.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Value& a, const Value& b) { return a["id"].toString() < b["id"].toString(); });
    Value byId = Value::newArray();
    for (const Value& row : rows) byId.push(row);
    const Value sorted =
        shape::sortEntries(byId, {{"status", shape::Down}, {"star", shape::Down}, {"current", shape::Down}});
    if (found) *found = any;
    return sorted;
}

// x1 stands for avatar souls, x2 for equipment souls and x for either. The flags come from the
// same entries the lists show, so an icon and its list follow one rule.
Value PanelCenterSoul::checkSoulIcon() {
    bool x1 = false, x2 = false;
    soulEntries(false, &x1);
    soulEntries(true, &x2);
    return Value::newObject({{"x", x1 || x2}, {"x1", x1}, {"x2", x2}});
}

// Each item is a pair, with the goods at 0 and the price at 1. The row keeps its position as
// index, because the bought list names items by that position.
Value PanelCenterSoul::shopRows(const Value& state, const std::string& kind) {
    Value rows = Value::newArray();
    const Value& items = state["items"];
    if (!items.isArray()) return rows;
    const Value& bought = state["b"];
    for (std::size_t i = 0; i < items.length(); ++i) {
        // isBuy is the place of this row in the bought list, not a yes or no. With b = [4, 0], row
        // 4 gets 0, row 0 gets 1 and the others keep -1, so a bought row has to be told by
        // comparing with -1. If a position occurs twice, the first place counts.
        int isBuy = -1;
        if (bought.isArray())
            for (std::size_t j = 0; j < bought.length(); ++j)
                if (bought[j].toNumber() == static_cast<double>(i)) {
                    isBuy = static_cast<int>(j);
                    break;
                }
        rows.push(Value::newObject({{"data", items[i][std::size_t{0}]},
                                    {"pay", items[i][std::size_t{1}]},
                                    {"isBuy", isBuy},
                                    {"s_type", kind},
                                    {"index", static_cast<int>(i)},
                                    {"time", state["t"]}}));
    }
    return rows;
}

// Gives the clock time of the next refresh: the last one in milliseconds plus the interval in
// minutes. An interval of 90.5 becomes 5430 whole seconds, so 5430000 is added. An interval that
// is not finite adds nothing, and a moment outside the calendar's range gives an empty text.
std::string PanelCenterSoul::refreshClock(double lastRefreshMs, double intervalMinutes) {
    const double period = std::isfinite(intervalMinutes) ? std::trunc(intervalMinutes * 60) : 0;
    const double moment = lastRefreshMs + period * 1000;
    if (!utils::GameCalendar::isValidTime(moment)) return "";
    const int hour = utils::GameCalendar::fields(static_cast<std::int64_t>(moment)).hours;
    return Tools::dateFormat(Tools::getServerNowTimeDate(moment), 0, "HH:NN:SS", hour);
}

// Returns a new state and leaves both arguments as they are. It starts from the kept values, with
// empty lists where kept has none, and replaces the fields that the reply carries in usable form.
// A reply that is not an object therefore leaves the shop as it was.
Value PanelCenterSoul::mergeShopState(const Value& kept, const Value& data) {
    Value state = Value::newObject({{"items", kept.isObject() && kept["items"].isArray() ? kept["items"] : Value::newArray()},
                                    {"b", kept.isObject() && kept["b"].isArray() ? kept["b"] : Value::newArray()},
                                    {"t", kept.isObject() ? kept["t"] : Value::null()}});
    if (!data.isObject()) return state;
    const utils::ReplyFields fields(data, "user.mystery_shop_info");
    if (const Value* items = fields.list("items")) {
        state.set("items", *items);
        // Bought positions belong to the items they came with, so new items empty the list before
        // the reply's own b is read. Kept b = [2] and a reply with items but no b gives [];
        // keeping [2] would mark a new item as bought. Swapping the two steps would wipe the b
        // just received.
        state.set("b", Value::newArray());
    }
    if (const Value* bought = fields.list("b", utils::ReplyFields::Optional)) {
        // The list is taken whole or not at all: one entry that is not a number leaves the b
        // chosen so far in place. An empty list passes and clears it.
        bool numbers = true;
        for (std::size_t i = 0; i < bought->length(); ++i) numbers = numbers && (*bought)[i].isNumber();
        if (numbers) state.set("b", *bought);
    }
    if (const auto t = fields.number("t")) state.set("t", *t);
    return state;
}

// ---- The frame ----

PanelCenterSoul::PanelCenterSoul() = default;

PanelCenterSoul::~PanelCenterSoul() {
    // Another panel may have made itself the shown one by now, so the pointer is cleared only when
    // it still names this panel. Otherwise it would be left dangling.
    if (s_shown == this) s_shown = nullptr;
}

// Gives -1 while no panel is on stage; setCurrSoulIndex() drops its value in that case. addList()
// hands the stored index to the soul list when it next fills it.
std::int32_t PanelCenterSoul::currSoulIndex() { return s_shown ? s_shown->mContext.soulIndex : -1; }

void PanelCenterSoul::setCurrSoulIndex(std::int32_t index) {
    if (s_shown) s_shown->mContext.soulIndex = index;
}

const Value& PanelCenterSoul::kindConfig(int kind) const {
    // The clamp keeps the index inside the three kinds, so a kind of -1 reads the first one's
    // settings and 5 the last one's.
    return _configShop[KINDS[std::clamp(kind, 0, 2)]];
}

// Turns a tab position into a kind number. They differ as soon as a kind is left out: with
// mKindTabs = {0, 2}, tab 1 is kind 2. A position outside the bar, such as -1 for no selection,
// gives kind 0.
int PanelCenterSoul::kindOfTab(int i) const {
    if (i < 0 || i >= static_cast<int>(mKindTabs.size())) return 0;
    return mKindTabs[i];
}

int PanelCenterSoul::selectedKind() const { return mRadioBar ? kindOfTab(mRadioBar->selectedIndex()) : 0; }

std::int32_t PanelCenterSoul::shownTab() const { return mTabs ? mTabs->shown() : -1; }

void PanelCenterSoul::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    mContext = Context{};
    s_shown = this;
    const auto& bus = GlobalData::s_mEventDispatcher;
    subscriptions().listen(bus, "update_equipsoul_list", listen(this, &PanelCenterSoul::UPDATE_EQUIPSOUL_LIST));
    subscriptions().listen(bus, "update_avatarsoul_list", listen(this, &PanelCenterSoul::UPDATE_AVATARSOUL_LIST));
    // A table that is not an object is stored as null, which makes reachedKinds() find nothing and
    // the shop tab fall back to kind 0. It has to be set before the tabs start, since their builds
    // read it.
    _configShop = shopTable().isObject() ? shopTable() : Value::null();
    mImg_head = getImg_headBg(-60);
    addChild(mImg_head);

    mTabStored = 0;
    mTabs = std::make_unique<shape::TabController>(*this, mTabStored, [] {});
    for (int i = 0; i < 3; ++i) {
        shape::TabController::Tab tab;
        // The three tabs share one build step; addList() decides by shownTab() what to put on the
        // screen.
        tab.build = [this](shape::TabToken) { update(); };
        mTabs->add(std::move(tab));
    }
    setTabBar(Value::newArray({Value::newObject({{"label", global::text(90578)}, {"IndexID", 0}}),
                               Value::newObject({{"label", global::text(97506)}, {"IndexID", 1}}),
                               Value::newObject({{"label", global::text(97507)}, {"IndexID", 2}})}),
              mTabs->changeHandler(), mTabs->creationHandler(), 158, 60);
    if (mTabBar) mTabBar->setY(20);
    mImg3_info = getImg3_info();
    // The tab bar sits at 20, so the strip starts at 75, and the help link below follows at 97.
    mImg3_info->setY((mTabBar ? mTabBar->y() : 20) + 55);
    mImg3_info->setHeight(39);
    addChild(mImg3_info);
    subscriptions().listen(bus, "update_soulshop_list", listen(this, &PanelCenterSoul::UPDATE_SOULSHOP_LIST));

    const auto link = GlobalFunction::get_HelpLink(global::text(97517));
    _spRule = link.ui;
    if (_spRule) {
        _spRule->setX(GlobalData::s_mStageWidth - link.w - 30);
        _spRule->setY(mImg3_info->y() + 22);
        _spRule->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelCenterSoul::ruleTouch));
        addChild(_spRule);
    }
    // Starting comes last because a build resizes the strip, shows or hides the help link and
    // needs mTabs itself to be set.
    mTabs->start();
}

void PanelCenterSoul::update() {
    // The soul events can call this as well as the tabs, and without a tab controller there is no
    // shown tab to fill.
    if (!mTabs) return;
    setList();
    addList();
}

// ---- The exchange lists ----

void PanelCenterSoul::setList() {
    // Makes the plain vertical list that every tab starts from. The soul tabs resize it in
    // addList(); on the shop tab it is replaced by a tiled one once the reply arrives. The shop's
    // footer sprite is hidden, not destroyed, so that setList_Shop() can show it again.
    shape::markListBusy(*this);
    delList();
    if (_sp) _sp->setVisible(false);
    if (mList) return;
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setGap(10);
    layout->setPadding(0);
    layout->setHorizontalAlign(lattice::layout::VerticalLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::VerticalLayout::VERTICAL_ALIGN_TOP);
    layout->setHasVariableItemDimensions(false);
    mListH = static_cast<double>(GlobalData::s_center_height) - 260;
    mListY = 130;
    mList = addStageWideList(*this, layout, mListH, mListY);
    mList->setX(0);
}

void PanelCenterSoul::addList() {
    // Both sets are worked out on every tab, because the two icons on the tab bar need both flags
    // whichever list is shown.
    bool foundHero = false, foundEquip = false;
    const Value heroes = soulEntries(false, &foundHero);
    const Value equips = soulEntries(true, &foundEquip);
    const std::int32_t tab = shownTab();
    if (tab == 1 || tab == 2) {
        const Value& entries = tab == 1 ? heroes : equips;
        mEntries = entries;
        if (_spRule) _spRule->setVisible(false);
        if (mImg3_info) mImg3_info->setHeight(39);
        mListH = static_cast<double>(GlobalData::s_center_height) - 140;
        if (mList) {
            mList->setY(132);
            mList->setHeight(mListH);
            // The rows end where the navigation bar begins.
            endListAt(*mList, navigationBarTop());
            // The height is read back after endListAt(), which may have changed it from the value
            // set above.
            mListH = mList->height();
        }
        if (mRadioBar) mRadioBar->setVisible(false);
        if (entries.length() > 0) {
            delTips();
            setListTimer(mList, entries, element::ItemRowRegistry::type(tab == 1 ? AVATARSOUL_ROW : EQUIPSOUL_ROW), false,
                         mContext.soulIndex);
        } else {
            setTips(global::text(tab == 1 ? 97512 : 97513));
        }
        stage::LayoutUIAnimation::getOnlyExample().clear(true);
        if (GlobalData::s_userData()["lv"].toNumber() >= 30)
            module::guide::GuideMaster::getOnlyExample().checkGuide(tab == 1 ? "M16_2" : "M16_3", nullptr);
    } else if (tab == 0) {
        mEntries = Value::null();
        if (_spRule) _spRule->setVisible(true);
        if (mImg3_info) mImg3_info->setHeight(80);
        // The kinds are worked out anew on each build, so a VIP level gained in the meantime adds
        // its tab. mKindTabs must be filled before the bar is made, as its handlers turn positions
        // into kinds through it.
        mKindTabs = reachedKinds(GlobalData::s_userData()["vip_lv"].toNumber(), _configShop);
        Value tabs = Value::newArray();
        for (int kind : mKindTabs) tabs.push(Value::newObject({{"label", global::text(KIND_TITLES[kind])}}));
        clearRadioBarBaseFun();
        setRadioBar(tabs, [this](Event* e) { radioBar_Change(e); }, [this](Event* e) { radioBar_Complete(e); }, 125, 40);
        radioBarSelectedIndex = 0;
        // This takes a kind number, while radioBarSelectedIndex above is a tab position. If the
        // first kind reached is 1, position 0 gives _radioIndex 1, and radioBar_Complete() then
        // asks for kind 1. With no tabs it is 0.
        _radioIndex = kindOfTab(0);
        if (mRadioBar) {
            if (!mKindTabs.empty()) mRadioBar->setSelectedIndex(0);
            mRadioBar->setX(20);
            mRadioBar->setY((mImg3_info ? mImg3_info->y() : 75) + 10);
        }
        delTips();
        checkAvatarIcon(foundHero);
        checkEquipIcon(foundEquip);
        // A bar without tabs is never created: the first kind is asked for at once.
        if (mKindTabs.empty()) radioBar_Complete(nullptr);
    }
    checkAvatarIcon(foundHero);
    checkEquipIcon(foundEquip);
    if (auto* home = PanelCenterMain::current()) home->getSoulIcon(false);
}

void PanelCenterSoul::checkAvatarIcon(bool b) {
    // Adds the icon only while none exists, so calls that repeat true do not stack a second one.
    // If none could be made, the next call with true tries again.
    if (b && !mAvatarIcon) {
        mAvatarIcon = GlobalFunction::getTagPopTip(1, false);
        if (!mAvatarIcon) return;
        mAvatarIcon->setX(295);
        mAvatarIcon->setY(18);
        addChild(mAvatarIcon);
    } else if (!b && mAvatarIcon) {
        removeAndDispose(mAvatarIcon);
    }
}

void PanelCenterSoul::checkEquipIcon(bool b) {
    // Works like checkAvatarIcon(), with its own icon further to the right for the equipment tab.
    if (b && !mEquipIcon) {
        mEquipIcon = GlobalFunction::getTagPopTip(1, false);
        if (!mEquipIcon) return;
        mEquipIcon->setX(455);
        mEquipIcon->setY(18);
        addChild(mEquipIcon);
    } else if (!b && mEquipIcon) {
        removeAndDispose(mEquipIcon);
    }
}

void PanelCenterSoul::UPDATE_AVATARSOUL_LIST(Event*) { update(); }

void PanelCenterSoul::UPDATE_EQUIPSOUL_LIST(Event*) { update(); }

// ---- The mystery shop ----

void PanelCenterSoul::radioBar_Complete(Event*) { requestKind(_radioIndex); }

// Here the user has picked a tab, so update_Shop() reads the selection again, whereas
// radioBar_Complete() uses the kind addList() has already stored.
void PanelCenterSoul::radioBar_Change(Event*) { update_Shop(); }

void PanelCenterSoul::update_Shop() {
    _radioIndex = selectedKind();
    requestKind(_radioIndex);
}

void PanelCenterSoul::requestKind(int kind) {
    // KINDS has three entries, and the check keeps a bad number from reading past them.
    if (kind < 0 || kind > 2) return;
    net::SendServiceRPCFun::send_user_mystery_shop_info(
        guardedReply(*this, [](const Value&) {}, [this](const Value& re) { get_Info(re); }),
        Value::newObject({{"s_type", KINDS[kind]}}));
}

void PanelCenterSoul::get_Info(const Value& data) {
    // If the bar has moved to another kind than the one last asked for, this reply is dropped and
    // the selected kind is requested in its place. Drawing it would put one kind's goods under
    // another kind's tab.
    if (mRadioBar && !mKindTabs.empty() && selectedKind() != _radioIndex) {
        _radioIndex = selectedKind();
        requestKind(_radioIndex);
        return;
    }
    // The user may have gone to a soul tab while the request was under way; drawing now would
    // replace that tab's list.
    if (shownTab() != 0) return;
    _data = mergeShopState(_data, data[net::SendAndSelect::DATA]);
    // The order matters: setList_Shop() makes the list that addList_Shop() fills, and the footer
    // texts that checkTime() writes to.
    setList_Shop();
    addList_Shop();
    checkTime();
}

void PanelCenterSoul::setList_Shop() {
    shape::markListBusy(*this);
    delList();
    auto layout = std::make_shared<lattice::layout::TiledRowsLayout>();
    layout->setPaddingTop(0);
    layout->setPaddingRight(10);
    layout->setPaddingBottom(0);
    layout->setPaddingLeft(0);
    layout->setHorizontalAlign(lattice::layout::TiledRowsLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::TiledRowsLayout::VERTICAL_ALIGN_TOP);
    layout->setGap(5);
    layout->setUseSquareTiles(false);
    mListY = 335;
    // The list ends above the footer (its refresh line and button), which it would cover otherwise.
    const double footerY = GlobalData::s_center_height_curr - 110.0 - 105 - 15;
    mListH = std::min(static_cast<double>(GlobalData::s_center_height) - 450, footerY - 10 - mListY);
    mList = addStageWideList(*this, layout, mListH, mListY);
    mList->setX(15);
    const double S = GlobalData::s_mStageWidth;
    // The footer is built once and then kept through kind and tab changes. What depends on the
    // kind is renewed elsewhere: the picture and words in updateAvatar(), the clock and price in
    // checkTime().
    if (!_sp) {
        _sp = std::make_shared<engine::display::Sprite>();
        // Index 0 puts the sprite behind the panel's other children, so the dark quad inside it
        // lies under the list and not over its rows.
        addChildAt(_sp, 0);
        const int price = ToInt32(kindConfig(_radioIndex)["refresh_price"].toNumber());
        _bg = GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", ToInt32(S - 20), 105,
                                                platform::geom::Rectangle(25, 25, 50, 25));
        _bg->setX(ToInt32((S - _bg->width()) * 0.5));
        _bg->setY(GlobalData::s_center_height_curr - 110.0 - _bg->height() - 15);
        _sp->addChild(_bg);
        _txt1 = std::make_shared<element::ZAV_HtmlText>(500, 30, 20, 0xFFFFFF, false, "center");
        _txt1->setX(_bg->x());
        _txt1->setY(_bg->y() + 20);
        _sp->addChild(_txt1);
        _txt2 = std::make_shared<element::ZAV_HtmlText>(200, 30, 20, 0xD23939, false, "left");
        _txt2->setText(global::text(90584, price));
        _txt2->setX((_bg->width() - 200) / 2);
        _txt2->setY(_txt1->y() + _txt1->height());
        _sp->addChild(_txt2);
        _btn = std::make_shared<element::ZAV_Scale9Button>(global::text(90647), 130, 45, "UI_btn_enterGame_0_0000");
        _btn->setX(_bg->width() - _btn->width() - 20);
        _btn->setY(_bg->y() + (_bg->height() - _btn->height()) / 2);
        _btn->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterSoul::btn_Triggered));
        _sp->addChild(_btn);
    }
    _sp->setVisible(true);
    // This runs after the list is placed, because the quad takes its position and size from it.
    updateAvatar();
}

void PanelCenterSoul::updateAvatar() {
    if (!_sp) return;
    // The parts that change with the kind are found by name, so the background, texts and button
    // in the same sprite stay. Without this step each redraw would add another picture, bubble and
    // quad.
    for (const char* name : {"avatar", "textpop", "quad"})
        if (auto child = _sp->getChildByName(name)) _sp->removeChild(child, false);
    const Value& kind = kindConfig(_radioIndex);
    const double S = GlobalData::s_mStageWidth;
    _avatar = GlobalFunction::createImage(kind["avatar"].toString());
    _avatar->setY(150);
    _avatar->setName("avatar");
    _sp->addChild(_avatar);
    // Direction 0 puts the picture 100 left of the middle, with the bubble starting at the middle.
    // Otherwise the two are mirrored: on a stage 640 wide, a bubble of width 250 starts at 70 and
    // ends at 320.
    if (kind["direction"].toNumber() == 0) {
        _avatar->setX((S - _avatar->width()) / 2 - 100);
        _textPop = std::make_shared<element::ZAV_TextPop>(250, 110, element::ZAV_TextPop::TEXTPOP_LEFT);
        _textPop->setX(S / 2);
    } else {
        _avatar->setX((S - _avatar->width()) / 2 + 100);
        _textPop = std::make_shared<element::ZAV_TextPop>(250, 110, element::ZAV_TextPop::TEXTPOP_RIGHT);
        _textPop->setX(S / 2 - _textPop->width());
    }
    _textPop->setName("textpop");
    _textPop->setY(200);
    // The shopkeeper's words: the text id the kind's configuration names.
    const int words = kind["info"].toInt32();
    _textPop->show(global::text(words), 0, 0, 0);
    _sp->addChild(_textPop);
    const double listW = mList ? mList->width() : S - 20;
    const double listH = mList ? mList->height() : mListH;
    auto quad = std::make_shared<engine::display::Quad>(listW, listH + 10, 0x000000);
    quad->setAlpha(0.5);
    quad->setName("quad");
    quad->setX((mList ? mList->x() : 15) - 5);
    quad->setY((mList ? mList->y() : mListY) - 5);
    _sp->addChild(quad);
}

void PanelCenterSoul::addList_Shop() {
    // The soul tabs pass the remembered soulIndex as the last argument; the shop has none and
    // passes -1.
    setListTimer(mList, shopRows(_data, KINDS[std::clamp(_radioIndex, 0, 2)]), element::ItemRowRegistry::type(SOULSHOP_ROW),
                 false, -1);
    stage::LayoutUIAnimation::getOnlyExample().clear(true);
    if (GlobalData::s_userData()["lv"].toNumber() >= 30) module::guide::GuideMaster::getOnlyExample().checkGuide("M16_1", nullptr);
}

// Sets the countdown to the next refresh and rewrites the footer texts. The server gives the last
// refresh in milliseconds, while _time and the clock used here are in seconds.
void PanelCenterSoul::checkTime() {
    if (!_txt1) return;
    const Value& kind = kindConfig(_radioIndex);
    const double now = std::trunc(net::SendAndSelect::s_systemTimer_nowSecond);
    const double period = std::trunc(kind["refresh_interval"].toNumber() * 60);
    const double t = _data["t"].toNumber();
    const double last = std::trunc(t * 0.001);
    // With a period of 3600, a last refresh at 10000 and the clock at 10600, 3000 seconds are
    // left. At 13700 the result is -100, and the back-off below applies.
    const double left = period - (now - last);
    if (std::isfinite(left) && left >= 0) {
        _time = static_cast<int>(left);
        mStaleReplies = 0;
    } else {
        // The refresh named is already past: ask again after the back-off, not on the next tick.
        _time = std::min(BACKOFF_FIRST << std::min(mStaleReplies, 5), BACKOFF_MAX);
        ++mStaleReplies;
    }
    _txt1->setText(std::isfinite(t) ? refreshClock(t, kind["refresh_interval"].toNumber()) +
                                          global::text(90582, global::text(KIND_TITLES[std::clamp(_radioIndex, 0, 2)]))
                                    : std::string());
    // checkTime() runs on every redraw. Subscribing only when no tick is active keeps _time from
    // being counted down more than once per tick.
    if (!mTick.active())
        mTick = manager::TimeManager::instance().subscribe(TICK_NAME, [this](int value) { time_Tick(value); });
    if (_txt2) _txt2->setText(global::text(90584, ToInt32(kind["refresh_price"].toNumber())));
}

void PanelCenterSoul::time_Tick(int) {
    --_time;
    // The request goes out one tick after zero: from _time = 2 the ticks give 1, 0 and -1, and the
    // third one asks.
    if (_time >= 0) return;
    // The tick is cancelled before asking, otherwise each further tick would send another request
    // until the reply came. checkTime() subscribes again when it handles that reply. On a soul tab
    // nothing is asked, as going back to the shop sends its own request.
    mTick.cancel();
    if (mTabBar && shownTab() == 0) update_Shop();
}

void PanelCenterSoul::btn_Triggered(Event*) {
    if (!mRadioBar) return;
    const int kind = selectedKind();
    const int price = ToInt32(kindConfig(kind)["refresh_price"].toNumber());
    const double coin = GlobalData::s_userData()["coin"].toNumber();
    // Written as a negated comparison so that a coin value that is not a number also counts as too
    // little; coin < price would let it through.
    if (!(coin >= price)) {
        GlobalFunction::popErrorCoin(price, nullptr, "");
        return;
    }
    const std::string message = Tools::formatLineX(
        global::text(90588, price, global::text(KIND_TITLES[std::clamp(_radioIndex, 0, 2)])), GlobalTextStyle::COLOR_W_W_Y_W,
        21, 20, false, "left");
    shape::ActionPipeline(*this).confirm("", message).run([this] { send(); });
}

void PanelCenterSoul::send() {
    // The kind is read when the user confirms, not when the button is pressed.
    const int kind = selectedKind();
    net::SendServiceRPCFun::send_user_mystery_shop_refresh_by_coin(
        guardedReply(*this, [](const Value& re) { applyRefresh(re); }, [this](const Value& re) { refresh(re); }),
        Value::newObject({{"s_type", KINDS[kind]}}));
}

void PanelCenterSoul::applyRefresh(const Value& re) {
    global::ExchangeRecords::mysteryShopRefreshByCoin(re[net::SendAndSelect::DATA]);
}

void PanelCenterSoul::refresh(const Value& re) {
    // Merging first means that get_Info() receives a full state even if the reply carried only
    // some fields. Its own merge of that state into itself changes nothing.
    _data = mergeShopState(_data, re[net::SendAndSelect::DATA]);
    get_Info(Value::newObject({{net::SendAndSelect::DATA, _data}}));
}

void PanelCenterSoul::UPDATE_SOULSHOP_LIST(Event* e) {
    // Before the first shop reply there is no state to update, and the request for the shop brings
    // the bought list anyway.
    if (!_data.isObject()) return;
    const Value bought = e ? e->data()["b"] : Value::null();
    // Only the bought list is replaced, so the rows can be redrawn from _data without asking the
    // server.
    if (bought.isArray()) _data.set("b", bought);
    if (shownTab() == 0) {
        setList_Shop();
        addList_Shop();
        checkTime();
    }
    // The icons are renewed on every tab, as they follow the soul counts in the user data and not
    // the list on screen.
    const Value o = checkSoulIcon();
    checkAvatarIcon(o["x1"].toBoolean());
    checkEquipIcon(o["x2"].toBoolean());
}

void PanelCenterSoul::ruleTouch(engine::events::TouchEvent* eve) {
    if (!eve || !_spRule) return;
    // Reacting to the end of the touch alone opens the help once per tap, not again for its begin
    // and move phases.
    if (eve->getTouch(_spRule.get(), engine::events::TouchPhase::ENDED))
        GlobalFunction::popPanelHelp(com::pelvan::global::MainConfig::SERVER_ADDRESS_HELP_MYSTERY_SHOP);
}

// ---- Tear-down ----

void PanelCenterSoul::onREMOVED_FROM_STAGE(Event* _event) {
    // The remembered soul index is reset with the context, so it does not carry over to the next
    // time the panel is shown.
    mContext = Context{};
    if (s_shown == this) s_shown = nullptr;
    // The tick's callback holds a bare pointer to this panel, so it must not outlive its time on
    // stage. The bus subscriptions are cleared for the same reason.
    mTick.cancel();
    if (mTabs) mTabs->end();
    subscriptions().clear();
    if (_spRule) _spRule->removeEventListeners(engine::events::TouchEvent::TOUCH);
    // The parts inside the footer are let go before _sp, the sprite that holds them. With _sp
    // forgotten too, setList_Shop() builds a new footer next time.
    forget(_bg, _txt1, _txt2, _btn, _textPop, _avatar);
    if (_sp) _sp->removeFromParent(false);
    if (_spRule) _spRule->removeFromParent(false);
    forget(_sp, _spRule, mAvatarIcon, mEquipIcon);
    disposeList(mList);
    clearRadioBarBaseFun();
    mKindTabs.clear();
    // The base class comes last, after this class has finished with its own list, bar and
    // listeners.
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::screen
