/*
 * Shows the player's avatar collection as a tabbed, numbered list with a total score below it.
 * Once the tab bar is ready, and again on each tab change, the same handler refreshes the panel.
 * addList requests the store; applyStore keeps the reply in GlobalData::s_avatarStoreObj, and
 * reFun reads it from there, so the store must be in place before reFun runs. The entries, counts
 * and score come from book, which combines that store with the avatar config and the selected tab.
 * Leaving the stage drops the stored reply.
 */
#include "com/pelvan/game/ui/panel/PanelHelpAvatar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemHelpAvatar.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;
using MainConfig = com::pelvan::global::MainConfig;

PanelHelpAvatar::PanelHelpAvatar() = default;
PanelHelpAvatar::~PanelHelpAvatar() = default;

// ---- Rules ----

int PanelHelpAvatar::kindOfTab(int _tabIndex) { return !MainConfig::s_isHasBuilding && _tabIndex == 3 ? 4 : _tabIndex; }

// Returns how many avatars come before the tab's first one, so numbering continues from tab to
// tab. With counts 60, 20, 25, 5, 10, tab 2 starts after 20, tab 3 after 45 and tab 4 after 50;
// tabs 0 and 1 start from zero.
int PanelHelpAvatar::getTypeNum(const Value& _counts, int _tabIndex) {
    auto at = [&](std::size_t i) { return platform::ToInt32(_counts[i].toNumber()); };
    switch (_tabIndex) {
        case 2: return at(1);
        case 3: return at(1) + at(2);
        case 4: return at(1) + at(2) + at(3);
        default: return 0;
    }
}

// Slot 0 counts every id passed in, and at most one further slot grows, chosen by the first match
// anywhere in the id. An id that matches none counts only toward the total. The slots must already
// hold numbers, since each step adds to the old value.
void PanelHelpAvatar::countTypeNumArr(Value& _counts, const std::string& _id) {
    auto grow = [&](std::size_t i) { _counts.setAt(i, _counts[i].toNumber() + 1); };
    grow(0);
    auto has = [&](const char* s) { return _id.find(s) != std::string::npos; };
    if (has("A_1"))
        grow(1);
    else if (has("A_2") || has("A_3") || has("A_4"))
        grow(2);
    else if (has("A_5"))
        grow(3);
    else if (has("A_6"))
        grow(4);
}

// The score depends on the grade after the last underscore. For an id ending in _3 the third score
// is used: if that is 30 and the multiplier is 2, a stored 0 gives 30 and a stored 4 gives 60. A
// missing, negative or non-numeric record gives 0.
double PanelHelpAvatar::countTypeScore(const Value& _store, const std::string& _id) {
    const Value& number = _store.isObject() ? _store[_id] : Value::undefined();
    if (!number.isNumber() || !(number.toNumber() >= 0)) return 0;
    const double v = number.toNumber();
    const std::size_t bar = _id.rfind('_');
    const double grade = platform::Value(_id.substr(bar == std::string::npos ? 0 : bar + 1)).toNumber();
    const Value& coin = GlobalData::s_mConfig_ploy_system_simple["rank"]["pic_coin"];
    const Value& scores = coin[_id.find("A_1") != std::string::npos ? 0u : 1u];
    // Must come before the cast below: converting NaN or a negative number to an unsigned index is
    // undefined, and a grade of 0 would wrap around after the subtraction.
    if (!std::isfinite(grade) || grade < 1) return 0;
    const double base = scores[static_cast<std::size_t>(grade) - 1].toNumber();
    const double times = v > 0 ? coin[std::size_t{2}].toNumber() : 1;
    const double score = base * times;
    // A grade beyond the score table yields no finite number; returning 0 keeps one such id from
    // spoiling the whole sum in book.
    return std::isfinite(score) ? score : 0;
}

// A stored 0 counts as obtained; only an absent, non-numeric or negative value does not. The
// s_isAllBook switch affects this answer alone, since countTypeScore reads the store directly.
bool PanelHelpAvatar::isObtained(const Value& _store, const std::string& _id) {
    if (MainConfig::s_isAllBook) return true;
    const Value& number = _store.isObject() ? _store[_id] : Value::undefined();
    return number.isNumber() && number.toNumber() >= 0;
}

PanelHelpAvatar::Book PanelHelpAvatar::book(const Value& _store, int _tabIndex) {
    Book out;
    const Value& table = GlobalData::s_mConfig_avatar;
    if (!table.isObject()) return out;
    const auto heroes = command::avatar::AvatarManager::getOnlyExample();
    // Without the building tab, the fourth tab has index 3 but must list kind 4. The numbering
    // further down still uses the raw index, so it then continues after kinds 1 and 2 and leaves
    // out kind 3, which has no tab.
    const int kind = kindOfTab(_tabIndex);
    std::vector<Value> kept;
    for (const auto& [name, row] : table.object()->members()) {
        const std::string id = name.str();
        const auto tpl = heroes ? heroes->getData(id) : nullptr;
        // Avatars without a template or with a negative sort index are left out before counting,
        // so they affect neither the numbers nor the score.
        if (!tpl || tpl->sortIndex < 0) continue;
        // Counting and scoring come before the tab filter on purpose: the totals cover the whole
        // book on whichever tab is open, and the numbering needs the counts of the other kinds.
        countTypeNumArr(out.counts, id);
        out.score += countTypeScore(_store, id);
        if (!GlobalFunction::checkSearchTypeByType(id, kind)) continue;
        Value entry = screen::recordRow(row);
        entry.set("id", id);
        entry.set("sortNum", tpl->sortIndex);
        kept.push_back(std::move(entry));
    }
    // The stable sort keeps avatars with equal sort numbers in table order, so their displayed
    // numbers do not vary between refreshes.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Value& a, const Value& b) { return a["sortNum"].toNumber() < b["sortNum"].toNumber(); });
    const int base = getTypeNum(out.counts, _tabIndex);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        kept[i].set("numberIndex", base + static_cast<int>(i) + 1);
        out.entries.push(kept[i]);
    }
    return out;
}

void PanelHelpAvatar::applyStore(const Value& _re) {
    const utils::ReplyFields reply(_re, "user.get_avatar_store");
    const Value* data = reply.object("data");
    const Value* store = data ? utils::ReplyFields(*data, "user.get_avatar_store").object("avatars") : nullptr;
    // A reply without the avatars object leaves an empty store, so the book still lists its
    // avatars, with a score of 0.
    GlobalData::s_avatarStoreObj = store ? *store : Value::newObject();
}

// ---- The screen ----

void PanelHelpAvatar::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    element::ItemHelpAvatar::registerRow();
    setPopPanelBg(global::text(20101), GlobalData::s_center_height, 640, true);
    Value tabs = Value::newArray();
    // The order here fixes the tab indexes that kindOfTab and getTypeNum rely on; the optional
    // building tab must stay second to last.
    std::vector<int> ids = {20236, 20165, 20255};
    if (MainConfig::s_isHasBuilding) ids.push_back(20256);
    ids.push_back(20257);
    for (int id : ids) tabs.push(Value::newObject({{"label", global::text(id)}}));
    setSmallTabBar(
        tabs, [this](Event* e) { tabBar_changeHandler(e); }, [this](Event*) { tabBar_CREATION_COMPLETE(Value::null()); },
        115, 55, 20);
    if (mTabBar) {
        mTabBar->setX(28);
        mTabBar->setY(90);
    }
}

void PanelHelpAvatar::tabBar_CREATION_COMPLETE(const Value&) { tabBar_changeHandler(nullptr); }

void PanelHelpAvatar::tabBar_changeHandler(Event*) {
    if (!mTabBar) return;
    update();
    if (mList) mList->stopScrolling();
}

void PanelHelpAvatar::addList() {
    net::SendServiceRPCFun::send_user_get_avatar_store(
        screen::guardedReply(
            *this,
            [](const Value& re) { applyStore(re); },
            [this](const Value& re) { reFun(re); }),
        Value::null());
}

void PanelHelpAvatar::reFun(const Value&) {
    const int tab = mTabBar ? mTabBar->selectedIndex() : 0;
    Book b = book(GlobalData::s_avatarStoreObj, tab);
    // Published for other readers on each refresh; the counts do not depend on the selected tab.
    GlobalData::s_avatarsTypeNumArr = b.counts;
    mScore = b.score;
    const double top = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double height = mImg9_baseBg ? mImg9_baseBg->height() : GlobalData::s_center_height;
    if (mList) {
        // With the background at 0 and 960 high, the list runs from 150 to 895, which leaves 65
        // below it for the score line.
        mList->setY(top + 150);
        mList->setHeight(top + height - 215);
    }
    setListTimer(mList, b.entries, element::ItemHelpAvatar::registerRow(), false, -1);
    // The old box and label are removed before new ones are made; otherwise each refresh would
    // stack another score line on the last.
    clearScoreBox();
    mBox_score = std::make_shared<engine::display::Sprite>();
    screen::removeAndDispose(_txt);
    _txt = std::make_shared<element::ZAV_IconText>(global::text(20388, platform::NumberToString(mScore)), 0xFFFFFF, 20);
    _txt->setX(25);
    // The label's own height is needed here, so its text must be set first. A label 30 high on a
    // 960 background lands at 902.
    _txt->setY(height - _txt->height() - 25 - 3);
    _txt->setBgWidth(585);
    addChild(_txt);
    mBox_score->flatten();
    addChild(mBox_score);
}

void PanelHelpAvatar::clearScoreBox() {
    if (!mBox_score) return;
    utils::EngineTools::removeChildrenClear(mBox_score.get(), true, true);
    screen::removeAndDispose(mBox_score);
}

void PanelHelpAvatar::onBTN_NAME_BACK() { GlobalFunction::showPanel_Center("center_help", false, false, Value::null(), false); }

void PanelHelpAvatar::onREMOVED_FROM_STAGE(Event* _event) {
    clearScoreBox();
    // While the store is null no avatar reads as obtained, unless s_isAllBook is set, until the
    // next reply fills it again.
    GlobalData::s_avatarStoreObj = Value::null();
    screen::forget(_txt);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
