/*
 * Shows the player's heroes under five tabs with a row of filter buttons, and sells them from the
 * last tab. Building runs in a chain of callbacks: the tab bar's creation makes the filter bar,
 * and that bar's creation triggers the first fill. From then on tab, filter and data changes end
 * in update, where setList renews the list and addList fills it with the rows tabRows has
 * filtered, keyed and sorted. The chosen tab and each tab's filter are remembered in
 * s_tabBarSelectedIndex and s_radioBarObj and restored from there. A sale passes from the bar's
 * button through popSell and service_sell to re_sell_avatar, which refreshes the list.
 */
#include "com/pelvan/game/ui/screen/PanelSocialMainAvatar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemAvatarBetter.h"
#include "com/pelvan/game/ui/element/ItemAvatarFoster.h"
#include "com/pelvan/game/ui/element/ItemAvatarSell.h"
#include "com/pelvan/game/ui/element/ItemAvatarStarUp.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelAvatarSell.h"
#include "com/pelvan/game/ui/screen/HeroPickerOrder.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/screen/SellBar.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "platform/geom/Rectangle.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/TiledRowsLayout.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {

// The first three events lead to a full update; the fourth, whose name is shared with SellBar,
// only redraws the sale's totals.
constexpr const char* UPDATE_AVATAR_SELL = "update_avatar_sell";
constexpr const char* UPDATE_AVATAR_BETTER = "update_avatar_better";
constexpr const char* UPDATE_AVATAR_STARUP = "update_avatar_starup";
constexpr const char* UPDATE_AVATAR_SELL_DATA = SellBar::UPDATE_AVATAR_SELL_DATA;

using K = HeroSortKey::Kind;

// Keys are compared in order and the first that differs decides; the id at the end settles ties.
// On tab 1, of two heroes equal in team, DN and lock, one with sort_1 0 and power 500 comes before
// one with sort_1 1 and power 900, because sort_1 goes up. A key named here needs a value on the
// row, so a new one usually means a change in addTabKeys too.
const std::vector<HeroSortKey>& sortOf(int tab, bool tutorial) {
    static const std::vector<HeroSortKey> tab0{
        {"teamNum", K::NumberDown}, {"indn", K::NumberDown}, {"lock", K::NumberDown}, {"power", K::NumberDown}, {"id", K::TextUp}};
    static const std::vector<HeroSortKey> tab1{{"teamNum", K::NumberDown}, {"indn", K::NumberDown}, {"lock", K::NumberDown},
                                               {"sort_1", K::NumberUp},    {"power", K::NumberDown}, {"id", K::TextUp}};
    static const std::vector<HeroSortKey> tab2{{"teamNum", K::NumberDown},  {"indn", K::NumberDown},  {"lock", K::NumberDown},
                                               {"starType", K::NumberDown}, {"power", K::NumberDown}, {"id", K::TextUp}};
    static const std::vector<HeroSortKey> tab3{{"teamNum", K::NumberDown}, {"indn", K::NumberDown},     {"isHero", K::NumberDown},
                                               {"star", K::NumberDown},    {"starType", K::NumberDown}, {"lock", K::NumberDown},
                                               {"power", K::NumberDown},   {"id", K::TextUp}};
    // The tutorial's order for tab 3 moves kind and stars ahead of team membership: among heroes
    // of equal isHero, one with five stars outside the team comes before one with three stars in
    // it.
    static const std::vector<HeroSortKey> tab3Guide{{"isHero", K::NumberDown}, {"star", K::NumberDown},  {"starType", K::NumberDown},
                                                    {"teamNum", K::NumberDown}, {"indn", K::NumberDown}, {"lock", K::NumberDown},
                                                    {"power", K::NumberDown},   {"id", K::TextUp}};
    switch (tab) {
        case 0: return tab0;
        case 1: return tab1;
        case 2: return tab2;
        case 3: return tutorial ? tab3Guide : tab3;
        // The sell tab takes its order from PanelAvatarSell, so both sale lists are sorted by the
        // same keys.
        default: return PanelAvatarSell::sortKeys();
    }
}

// The hero id standing first in the player's first team.
std::string leaderId() {
    // Each level is tested before it is indexed, so a missing or empty team gives an empty string.
    // That equals no hero's id, and no power is then computed as the leader's.
    const Value& team = GlobalData::s_userData()["team"];
    const Value& first = team.isArray() ? team[std::size_t{0}] : Value::null();
    const Value& lead = first.isArray() ? first[std::size_t{0}] : Value::null();
    return lead.isNullish() ? std::string() : lead.toString();
}

// The sort keys compare numbers, so yes and no become 1 and 0; under NumberDown the heroes with
// the flag come first.
Value flag(bool b) { return Value(b ? 1 : 0); }

// The navigation bar at the foot of the centre area is this high; the list screens end above it.
constexpr double kBottomBarHeight = 121;

// Where the sell bar ends: on top of the navigation bar, which would otherwise hide its buttons.
double sellBarBottom() { return static_cast<double>(GlobalData::s_center_height) - kBottomBarHeight; }

// The tab's keys on the view entry of the hero `id`.
void addTabKeys(int tab, Value& row, const std::string& id, module::avatar::Avatar& hero, const std::string& leader) {
    // Sorted by other keys than the rest, the sell tab gets just price and protection. Its lock is
    // wider than the one below, which is checkLock alone.
    if (tab == 4) {
        row.set("sort_1", hero.getSellValue());
        // Every hero the sell tile refuses is protected: the first team, locked heroes and DN slots.
        row.set("lock", flag(PanelAvatarSell::isProtectedFromSale(id)));
        return;
    }
    // A hero without data counts as not standing.
    const bool stand =
        hero.avatarDataPtr() && hero.avatarDataPtr()->actionType == command::avatar::AvatarData::ACTION_STAND;
    const std::int32_t lvMax = hero.getLvMax();
    row.set("indn", flag(!PanelCenterDNTeam::checkIsInDn(id).isNullish()));
    row.set("teamNum", GlobalFunction::getTeamMemberNum(id));
    row.set("star", hero.getStar());
    row.set("lv", hero.lv);
    row.set("starType", flag(hero.getPhaseType() > 0));
    // A flag, not a level. A hero at level 20 of 20 gets 1; one at level 1 with a maximum of 1
    // gets 0, since it has never been raised.
    row.set("lvMax", flag(hero.lv >= lvMax && hero.lv > 1));
    row.set("lock", flag(GlobalFunction::checkLock(id)));
    // The first argument marks the leader, which is why the leader's id is passed down to here.
    row.set("power", hero.getPower(id == leader, -1, false));
    if (tab == 0) row.set("sort_1", flag(stand));
    // Tab 1 sorts this key upwards, so heroes in the stand action and those whose maximum level is
    // 1 or less move behind the others.
    if (tab == 1) row.set("sort_1", flag(stand || lvMax <= 1));
    const bool kind1 = GlobalFunction::checkSearchTypeByType(id, 1);
    row.set("sort_2", flag(kind1));
    row.set("isHero", flag(kind1));
    // Tabs 0 and 1 share the ItemAvatarBetter tile; this value is written for those two alone and
    // differs between them.
    if (tab == 0 || tab == 1) row.set("type", tab == 0 ? 1 : 0);
}

}  // namespace

// Tab 4 has no entry here and gets one when a filter is first chosen on it; the readers take a
// missing entry as 0.
void PanelSocialMainAvatar::resetRemembered() {
    s_tabBarSelectedIndex = 0;
    s_radioBarObj = Value::newObject({{"0", 0}, {"1", 0}, {"2", 0}, {"3", 0}});
}

PanelSocialMainAvatar::PanelSocialMainAvatar() = default;
PanelSocialMainAvatar::~PanelSocialMainAvatar() = default;

// ---- Rows ----

int PanelSocialMainAvatar::filterKindOf(int tab) {
    const Value& entry = s_radioBarObj[std::to_string(tab)];
    const int r = entry.isNullish() ? 0 : entry.toInt32();
    if (com::pelvan::global::MainConfig::s_isHasBuilding) return r;
    // Without buildings the bar has four buttons, not five: the fourth label is left out, and the
    // last filter moves from index 3+1 to index 3. Button 3 therefore has to be turned back into
    // kind 4, while 0 to 2 stay as they are.
    return r == 3 ? 4 : r;
}

// The leader is looked up once for all rows. The lambda borrows it by reference, so it must not be
// kept beyond this call.
Value PanelSocialMainAvatar::tabRows(int tab, int kind, bool tutorialOrder) {
    const std::string leader = leaderId();
    const Value rows = heroViewEntries(kind, [tab, &leader](Value& row, const std::string& id, module::avatar::Avatar& hero) {
        addTabKeys(tab, row, id, hero, leader);
    });
    return sortHeroEntries(rows, sortOf(tab, tutorialOrder));
}

// Index 0 is a valid first pick, so "nothing picked" is reported as -1 and not as 0.
std::int32_t PanelSocialMainAvatar::autoPick(const Value& rows, std::int32_t count) {
    std::int32_t first = 0;
    return SellBar::autoPick(rows, count, first) > 0 ? first : -1;
}

double PanelSocialMainAvatar::scrollForFirstPick(std::int32_t first) { return SellBar::scrollForFirstPick(first); }

// Works on its arguments alone and uses no panel field, which lets service_sell hand it over as a
// callback that does not capture the panel.
bool PanelSocialMainAvatar::applySale(const Value& reply, const Value& sold) {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < sold.length(); ++i) ids.push_back(sold[i].toString());
    // The selection empties with the record, also when the reply comes after the roster closed.
    return PanelAvatarSell::applySale(reply, ids);
}

const SellBarLook& PanelSocialMainAvatar::look() {
    static const SellBarLook bar{126, 47, "UI_btn_enterGame_0_0000", 30, 32, 35, -17, &GlobalTextStyle::COLOR_0x4B2C1B};
    return bar;
}

// ---- Building ----

void PanelSocialMainAvatar::initializeHandler(Event*) {
    // Filled only when still null; resetting on each build would lose the tab and filters chosen
    // earlier.
    if (s_radioBarObj.isNullish()) resetRemembered();
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_AVATAR_SELL, listen(this, &PanelSocialMainAvatar::onMainEvent));
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_AVATAR_BETTER, listen(this, &PanelSocialMainAvatar::onMainEvent));
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_AVATAR_STARUP, listen(this, &PanelSocialMainAvatar::onMainEvent));
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_AVATAR_SELL_DATA,
                           listen(this, &PanelSocialMainAvatar::onUPDATE_AVATAR_DATA));
    // Keeps the build from running again on a later arrival on the stage.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));

    mImg_head = getImg_headBg(-50);
    addChild(mImg_head);

    Value tabs = Value::newArray();
    // The order of the labels fixes the tab numbers used in the rest of the code: 0 and 1 use the
    // ItemAvatarBetter tile, 2 star-up, 3 foster and 4 sell. Moving a label means changing sortOf,
    // addTabKeys and the tile classes in addList as well.
    const int labels[] = {70003, 20085, 20092, 90553, 20072};
    for (int i = 0; i < 5; ++i) tabs.push(Value::newObject({{"label", global::text(labels[i])}, {"indexID", i}}));
    setTabBar(tabs, [this](Event* e) { tabBar_changeHandler(e); },
              [this](Event* e) { tabBar_CREATION_COMPLETE(e ? Value(e->data()) : Value::null()); }, 117, 60, nullptr);
    if (mTabBar) mTabBar->setY(17);

    mImg3_info = getImg3_info();
    // With the tab bar at 17 this gives 72, the same value tabBar_CREATION_COMPLETE falls back on
    // when there is no info strip.
    mImg3_info->setY((mTabBar ? mTabBar->y() : 17) + 55);
    mImg3_info->setHeight(80);
    addChild(mImg3_info);
}

void PanelSocialMainAvatar::tabBar_CREATION_COMPLETE(const Value&) {
    // The second test keeps a repeated creation event from putting another filter bar over the
    // first.
    if (!mTabBar || mRadioBar) return;
    Value buttons = Value::newArray();
    // The shorter list leaves out the fourth label, which shifts the last button's index;
    // filterKindOf makes up for that, so the two have to change together.
    const std::vector<int> labels = com::pelvan::global::MainConfig::s_isHasBuilding ? std::vector<int>{20236, 20165, 20255, 20256, 20257}
                                                                       : std::vector<int>{20236, 20165, 20255, 20257};
    for (int label : labels) buttons.push(Value::newObject({{"label", global::text(label)}}));
    setRadioBar(buttons, [this](Event* e) { RadioBar_changeHandler(e); },
                [this](Event* e) { RadioBar_CREATION_COMPLETE(e ? Value(e->data()) : Value::null()); }, 95.2, 40);
    if (mRadioBar) {
        mRadioBar->setX(25);
        // With the pivot at half height, y is the middle of the bar: 82 when the info strip is at
        // 72.
        mRadioBar->setPivotY(mRadioBar->height() / 2);
        mRadioBar->setY((mImg3_info ? mImg3_info->y() : 72) + 10);
    }

    // No culture entry means the tab stays closed. The level limit is inclusive: with culture_lv
    // 30, a player of level 30 gets in and one of 29 does not.
    const Value& culture = GlobalData::s_mConfig_simple["culture"];
    const bool open = !culture.isNullish() &&
                      GlobalData::s_userData()["lv"].toNumber() >= culture["culture_lv"].toNumber();
    // A press on the closed tab goes to tabBar_changeHandler_false, which can tell the player why.
    if (!open) mTabBar->setChildStatus(3, false, [this](int index) { tabBar_changeHandler_false(index); });
}

// Does the first fill. Setting an index the bar already has brings no change event, so in that
// case the handler is called directly; it takes null because it does not read its event.
void PanelSocialMainAvatar::RadioBar_CREATION_COMPLETE(const Value&) {
    if (!mTabBar) return;
    if (s_tabBarSelectedIndex < 1) {
        tabBar_changeHandler(nullptr);
    } else if (mTabBar->selectedIndex() != s_tabBarSelectedIndex) {
        mTabBar->setSelectedIndex(s_tabBarSelectedIndex);  // its change event runs the handler
        // The bar may not have taken the remembered index. The handler then runs for the tab
        // really selected and stores that one.
        if (mTabBar->selectedIndex() != s_tabBarSelectedIndex) tabBar_changeHandler(nullptr);
    } else {
        tabBar_changeHandler(nullptr);
    }
}

void PanelSocialMainAvatar::tabBar_changeHandler(Event*) {
    if (!mTabBar) return;
    const int t = mTabBar->selectedIndex();
    s_tabBarSelectedIndex = t;
    if (mRadioBar) {
        if (com::pelvan::global::MainConfig::s_isHasBuilding) {
            // With buildings, filters 2, 3 and 4 can be used on the first and last tab only.
            const bool on = t == 0 || t == 4;
            for (int b : {3, 4, 2}) mRadioBar->setChildStatus(b, on, nullptr);
        } else {
            // Without buildings, tab 1 loses button 3, tab 3 loses buttons 2 and 3, and the other
            // tabs keep all four.
            mRadioBar->setChildStatus(3, t != 1 && t != 3, nullptr);
            mRadioBar->setChildStatus(2, t != 3, nullptr);
        }
    }
    if (t != 4) {
        update();
        return;
    }
    // Entering the sell tab starts from an empty selection, so heroes marked on an earlier visit
    // are not sold by accident.
    GlobalFunction::clearSellItems();
    // Made only when there is no frame yet. It has to come before update, which hands both buttons
    // to SellBar through formatTxtInfo.
    if (!mImg9x9_bg) {
        mImg9x9_bg = GlobalFunction::createScale9Image("UI_bg_9slice_4_0000", 630, 110, platform::geom::Rectangle(110, 60, 30, 15));
        if (mImg9x9_bg) {
            mImg9x9_bg->setX(std::floor((GlobalData::s_mStageWidth - mImg9x9_bg->width()) / 2));
            // On a centre area 800 high the bar's limit is 679, so a frame 110 high starts at 574
            // and reaches 5 past that limit.
            mImg9x9_bg->setY(sellBarBottom() - mImg9x9_bg->height() + 5);
            addChild(mImg9x9_bg);
        }
        const double bx = mImg9x9_bg ? mImg9x9_bg->x() : 5, by = mImg9x9_bg ? mImg9x9_bg->y() : 745;
        SellBar::addButtons(*this, look(), bx, by, mImg9x9_bg ? mImg9x9_bg->width() : 630,
                            listen(this, &PanelSocialMainAvatar::onTRIGGERED_btns), mBtn_clear, mBtn_sell);
    }
    update();
}

// Only tab 3 has an explanation. The number returned goes into the message; at 0 or less nothing
// is shown.
void PanelSocialMainAvatar::tabBar_changeHandler_false(std::int32_t _id) {
    if (_id != 3 || !mTabBar) return;
    const int n = GlobalFunction::checkGameFunIsOpenByType("center_avatar_foster");
    if (n > 0) GlobalFunction::popError(global::text(90129, {n}), false, "A_1041_5");
}

void PanelSocialMainAvatar::RadioBar_changeHandler(Event*) {
    if (!mTabBar || !mRadioBar) return;
    if (s_radioBarObj.isNullish()) resetRemembered();
    // Stored before update runs, because addList sets the bar from this record and would otherwise
    // put the old filter back. The key is the tab's index as text, such as "2".
    s_radioBarObj.set(std::to_string(mTabBar->selectedIndex()), mRadioBar->selectedIndex());
    // The list is about to be renewed, so any scrolling still under way is ended first.
    if (mList) mList->stopScrolling();
    update();
}

// ---- Refresh ----

void PanelSocialMainAvatar::onMainEvent(Event*) { update(); }

// setList has to run before addList, which fills whatever mList points to. Tutorial animations are
// cleared on each refresh, provided that hook is set.
void PanelSocialMainAvatar::update() {
    setList();
    addList();
    global::RuleHooks::get().clearAnimation ? global::RuleHooks::get().clearAnimation(true) : void();
    const int t = mTabBar ? mTabBar->selectedIndex() : s_tabBarSelectedIndex;
    // The sell tab returns early: clearPriv at the end would take away the sell bar that belongs
    // to it. The hero count that other tabs show is removed here.
    if (t == 4) {
        delPageNum();
        formatTxtInfo();
        return;
    }
    // Only the first row is looked at, since that is the tile the arrow points to.
    if (t == 1 && mList && mList->dataProvider() && mList->dataProvider()->length() > 0) {
        const Value& startLv = GlobalData::s_mConfig_simple["start_lv"];
        const Value& attrs = GlobalData::s_userData()["attrs"];
        const Value first = mList->dataProvider()->getItemAt(0);
        module::avatar::Avatar hero(first["id"].toString(), first);
        // Read before release and clearData, which empty the temporary hero; the test below uses
        // the saved result.
        const bool growable = hero.getType() == 1 && hero.lv < hero.getLvMax();
        element::HeroCardHooks::release(hero);
        hero.clearData();
        // The hint is for a player still below the level in start_lv[6] whose hero count has
        // reached avatar_len, and only when the first hero can still gain levels.
        if (GlobalData::s_userData()["lv"].toNumber() < startLv[std::size_t{6}].toNumber() && growable &&
            GlobalData::s_userData_avatarNum() >= attrs["avatar_len"].toNumber()) {
            if (auto& arrow = global::RuleHooks::get().addArrowhead) arrow(90, 337, 0);
        }
    }
    clearPriv();
}

void PanelSocialMainAvatar::setList() {
    delList();
    // When delList has left the old list in place, it is kept instead of a second one being laid
    // over it.
    if (mList) return;
    auto layout = std::make_shared<lattice::layout::TiledRowsLayout>();
    layout->setUseSquareTiles(false);
    layout->setHorizontalGap(20);
    layout->setVerticalGap(20);
    layout->setPaging(lattice::layout::TiledRowsLayout::PAGING_NONE);
    layout->setPaddingTop(10);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(20);
    layout->setPaddingLeft(0);
    layout->setHorizontalAlign(lattice::layout::TiledRowsLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::TiledRowsLayout::VERTICAL_ALIGN_TOP);
    layout->setTileHorizontalAlign(lattice::layout::TiledRowsLayout::TILE_HORIZONTAL_ALIGN_LEFT);
    layout->setTileVerticalAlign(lattice::layout::TiledRowsLayout::TILE_VERTICAL_ALIGN_TOP);
    // The size set here is provisional: addList shortens the list to end above the sell bar or the
    // hero count.
    mList = addStageWideList(*this, layout, static_cast<double>(GlobalData::s_center_height) - 203, 167);
    mList->setClipContent(true);
    mList->setAutoHideBackground(true);
    mList->setIsSelectable(false);
}

void PanelSocialMainAvatar::addList() {
    if (!mTabBar) return;
    const int t = mTabBar->selectedIndex();
    if (mRadioBar) {
        const Value& r = s_radioBarObj[std::to_string(t)];
        // Each tab remembers its own filter, so the bar has to follow on every tab change; a tab
        // without an entry shows the first button.
        mRadioBar->setSelectedIndex(r.isNullish() ? 0 : r.toInt32());
    }
    if (t == 0 || t == 1) GlobalFunction::clearAvatarBetterItems();
    const int kind = filterKindOf(t);
    // _boo is true only while nextGuide refills the list, so ordinary refreshes of tab 3 keep the
    // normal order.
    Value rows = tabRows(t, kind, t == 3 && _boo);
    if (t != 0) _itemArr = rows;
    if (t == 4) {
        // tempSelect is how many heroes to mark automatically, left there by the clear button.
        // firstSelect falls back to 0 when none was marked, and the message appears only if
        // marking was asked for.
        firstSelect = 0;
        const std::int32_t first = autoPick(rows, tempSelect);
        if (first >= 0) firstSelect = first;
        if (tempSelect > 0 && first < 0) GlobalFunction::popError(global::text(90115), false, "A_3002_1");
        // The tiles end where the sell bar starts.
        if (mList) mList->setHeight(sellBarBottom() - 273);
        // Used up by this fill; otherwise the next refresh would mark heroes again.
        tempSelect = 0;
    }
    // Indexed by tab number. The clamp below keeps an index outside 0 to 4 from reading past the
    // array; -1, for instance, gets the first class.
    static const char* const classes[] = {element::ItemAvatarBetter::CLASS_NAME, element::ItemAvatarBetter::CLASS_NAME, element::ItemAvatarStarUp::CLASS_NAME,
                                          element::ItemAvatarFoster::CLASS_NAME, element::ItemAvatarSell::CLASS_NAME};
    setListTimer(mList, rows, element::ItemRowRegistry::type(classes[std::clamp(t, 0, 4)]), t != 4, -1);
    if (t != 4) {
        setPageColorNumXY(global::text(97005), Value::null(), 0, 0);
        // The tiles end where the hero count's bar begins, above the navigation bar.
        if (mList && mPageNum) endListAt(*mList, mPageNum->y());
    }
    // addList runs again on the same panel, so a hint from an earlier empty result has to be taken
    // down as well.
    if (rows.length() == 0)
        setTips(global::text(90548));
    else
        delTips();
    // The fostering tutorial, for a player of level 30 or more; it runs once (the controller keeps
    // track), and its continuation does nothing once the roster is gone.
    if (t == 3 && GlobalData::s_userData()["lv"].toNumber() >= 30) {
        // A strong pointer in the closure would keep the panel alive for as long as the closure is
        // held. The cast is needed because shared_from_this returns a base-class pointer.
        std::weak_ptr<PanelSocialMainAvatar> weak = std::static_pointer_cast<PanelSocialMainAvatar>(shared_from_this());
        global::RuleHooks::guideCheck("M15_2", [weak] {
            if (auto self = weak.lock()) self->nextGuide();
        });
    }
}

// Splits the tutorial in two. If some hero of kind 1 has at least the stars in avatar_culture[0],
// the list is resorted and M15_4 follows; otherwise M15_3 does. With 4 required, a hero of exactly
// 4 stars is enough.
void PanelSocialMainAvatar::nextGuide() {
    const Value& heroes = GlobalData::s_userData()["avatars"];
    const double need = GlobalData::s_mConfig_simple["culture"]["avatar_culture"][std::size_t{0}].toNumber();
    bool found = false;
    if (heroes.isObject()) {
        for (const auto& [name, record] : heroes.object()->members()) {
            const std::string id = name.str();
            if (id.empty() || !GlobalFunction::checkSearchTypeByType(id, 1)) continue;
            module::avatar::Avatar hero(id);
            found = hero.getStar() >= need;
            element::HeroCardHooks::release(hero);
            hero.clearData();
            // The loop ends only after the clean-up, so the temporary hero is released for a match
            // as well.
            if (found) break;
        }
    }
    if (!found) {
        global::RuleHooks::guideCheck("M15_3");
        return;
    }
    // Set only around this refill, so that tabRows uses the tutorial's order once and later
    // refreshes return to the normal one.
    _boo = true;
    setList();
    addList();
    _boo = false;
    std::weak_ptr<PanelSocialMainAvatar> weak = std::static_pointer_cast<PanelSocialMainAvatar>(shared_from_this());
    global::RuleHooks::guideCheck("M15_4", [weak] {
        if (auto self = weak.lock()) self->closeGuide();
    });
    // Holds the tiles still while the tutorial step is open. It applies to this list object, so a
    // list newly made by setList does not inherit it.
    if (mList) mList->setVerticalScrollPolicy("off");
}

void PanelSocialMainAvatar::closeGuide() {
    if (auto& clear = global::RuleHooks::get().clearAnimation) clear(true);
}

// ---- Selling ----

void PanelSocialMainAvatar::onUPDATE_AVATAR_DATA(Event*) { formatTxtInfo(); }

void PanelSocialMainAvatar::formatTxtInfo() {
    // The result is kept because popSell hands it to the confirmation; it has to be brought up to
    // date whenever the selection changes. The texts come back through setTxtInfo.
    mGold_all = SellBar::formatInfo(mBtn_clear.get(), mBtn_sell.get(),
                                    [this](const Value& a, const Value& b, const Value& c) { setTxtInfo(a, b, c); });
}

void PanelSocialMainAvatar::setTxtInfo(const Value& _a, const Value& _b, const Value& _c) {
    // makeInfo receives mTxt_info itself, while the next call takes its plain pointer, so the
    // field has to be made first.
    SellBar::makeInfo(*this, look(), mBtn_clear.get(), mTxt_info);
    setTxtInfoCo(_a, _b, _c);
}

void PanelSocialMainAvatar::setTxtInfoCo(const Value& _a, const Value& _b, const Value& _c) {
    SellBar::setInfoLines(mTxt_info.get(), look(), _a, _b, _c);
}

void PanelSocialMainAvatar::onTRIGGERED_btns(Event* _event) { pressSellBarButton(SellBar::pressedName(_event)); }

void PanelSocialMainAvatar::pressSellBarButton(const std::string& name) {
    if (name == BTN_NAME_CLEAR) {
        // The count must be set before addList, which uses it and resets it to 0. Scrolling comes
        // last because firstSelect and the new list exist only after the refill.
        tempSelect = SellBar::pressClear();
        setList();
        addList();
        SellBar::showFirstPick(mList.get(), firstSelect);
    } else if (name == BTN_NAME_SELL) {
        // The lambda holds a bare this, hence the guard around it; popSell does the same for the
        // step after.
        SellBar::pressSell(SellBar::Seller::Roster, subscriptions().guard([this] { popSell(); }));
    }
}

void PanelSocialMainAvatar::popSell() {
    SellBar::confirmSale(mGold_all, subscriptions().guard([this] { service_sell(); }));
}

void PanelSocialMainAvatar::service_sell() {
    // The ids are taken once and used for both the request and the reply, so the records are
    // updated for the heroes that were sent.
    const Value sold = GlobalData::s_tempSell;
    net::SendServiceRPCFun::send_user_sell_avatar(
        guardedReply(
            *this, [sold](const Value& re) { return applySale(re, sold); },
            [this](const Value& re, bool) { re_sell_avatar(re); }),
        Value::newObject({{"aids", sold}}));
}

void PanelSocialMainAvatar::re_sell_avatar(const Value&) {
    SellBar::playSold();
    // Emptied before update, so that the new tiles and totals start without the heroes just sold.
    GlobalFunction::clearSellItems();
    update();
}

// Runs after each refresh of a tab other than the sell tab, and again on leaving the stage.
// Zeroing both numbers keeps a pending automatic pick from carrying over into the next visit.
void PanelSocialMainAvatar::clearPriv() {
    removeAndDispose(mTxt_info, mBtn_clear, mBtn_sell, mImgBg, mImg9x9_bg);
    tempSelect = 0;
    firstSelect = 0;
}

void PanelSocialMainAvatar::onREMOVED_FROM_STAGE(Event* _event) {
    // The sell bar goes before the base class tears down the rest. The remembered tab and filters
    // are left alone, so the roster can open on them again.
    clearPriv();
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::screen
