/*
 * Lists the bag items that suit one function id, filtered by a tab bar and sorted by keys chosen
 * for that function. Each refresh, from a tab change or from either of two global events, goes
 * through initOtherUIs, which keeps the tab bar and rebuilds the list. The order there matters:
 * setList makes the list, addList fills it and counts the rows, and checkGuide uses that count to
 * place the tutorial arrow.
 */
#include "com/pelvan/game/ui/screen/PanelEquipSelect.h"

#include <climits>
#include <cmath>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/game/ui/shape/EquipIcon.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "lattice/controls/List.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// Returns the third part of an id split at underscores: "a_b_3_x" and "a_b_3" both give "3". With
// fewer than two underscores the result is empty.
std::string starPart(const std::string& eid) {
    const std::size_t a = eid.find('_');
    const std::size_t b = a == std::string::npos ? a : eid.find('_', a + 1);
    if (b == std::string::npos) return {};
    const std::size_t c = eid.find('_', b + 1);
    return eid.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
}

}  // namespace

// The function id is read once, so it has to be set in GlobalData before the screen is
// constructed; later changes do not reach this list.
PanelEquipSelect::PanelEquipSelect() : mFunId(GlobalData::s_tempEquipFunId) {}

PanelEquipSelect::~PanelEquipSelect() = default;

// The position of a label is the tab index passed to bagEntries and the index into tabStates, so
// the three must keep the same order.
Value PanelEquipSelect::typeTabs() {
    Value tabs = Value::newArray();
    for (int id : {20236, 20263, 20264, 20265, 20266, 20267}) tabs.push(Value::newObject({{"label", global::text(id)}}));
    return tabs;
}

// One entry per tab: 1 switches it on, 0 switches it off and -1 leaves it alone. Function 3 keeps
// only the last of tabs 1 to 5 and function 5 none of them.
std::vector<int> PanelEquipSelect::tabStates(std::int32_t _funId) {
    switch (_funId) {
        case 1:
        case 2:
        case 4: return {1, 1, 1, 1, 1, 0};
        case 3: return {1, 0, 0, 0, 0, 1};
        case 5: return {1, 0, 0, 0, 0, 0};
        default: return {-1, -1, -1, -1, -1, -1};
    }
}

Value PanelEquipSelect::bagEntries(std::int32_t _tab, std::int32_t _funId) {
    using shape::Down;
    using shape::Up;
    const std::string type = GlobalFunction::checkEquipType(_tab);
    const Value& records = GlobalData::s_userData()["my_equips"];
    const shape::WearerIndex wearers = shape::WearerIndex::ofPlayer();
    Value items = Value::newArray();
    if (records.isObject()) {
        for (const auto& [key, record] : records.object()->members()) {
            const std::string eid = record["eid"].isNullish() ? std::string() : record["eid"].toString();
            const bool book = GlobalFunction::checkEquipIsBook(eid);
            // Tab 0 shows everything but books for functions 1, 2 and 4. A tab with a type shows
            // ids containing that type, except for function 3, which lists books and nothing else
            // on whichever tab is selected.
            const bool listed = (_tab == 0 && !book && (_funId == 1 || _funId == 2 || _funId == 4)) ||
                                (!type.empty() && eid.find(type) != std::string::npos && _funId != 3) ||
                                (_funId == 3 && book);
            if (!listed) continue;
            const std::string id = key.str();
            const std::int32_t position = wearers.position(id);
            Value entry = viewEntry(record);
            entry.set("id", id);
            entry.set("type", 0);
            entry.set("bookselect", 0);
            const std::int32_t slv = record["slv"].toInt32();
            // Function 3 ranks by `slv`, with 0 counted as 1, so such books tie with those at 1;
            // the other functions rank by level.
            entry.set("sort_1", _funId == 3 ? (slv == 0 ? 1 : slv) : record["lv"].toInt32());
            // INT_MAX puts items nobody wears behind the worn ones in ascending order. sort_2
            // keeps the wearers' order, while sort_4 only tells worn from not worn.
            entry.set("sort_2", position >= 0 ? position : INT_MAX);
            entry.set("sort_3", Value(starPart(eid)).toNumber());
            entry.set("sort_4", position >= 0 ? 0 : INT_MAX);
            entry.set("tag", 0);
            items.push(std::move(entry));
        }
    }
    // Function 2 puts the highest star part first, function 4 follows the wearers' positions, and
    // the rest go by lowest level. In the default order a worn item at level 9 comes before unworn
    // ones at 3 and 5.
    switch (_funId) {
        case 2: return shape::sortEntries(items, {{"sort_4", Up}, {"sort_3", Down}, {"sort_1", Down}});
        case 4: return shape::sortEntries(items, {{"sort_2", Up}, {"sort_1", Up}, {"sort_3", Down}});
        default: return shape::sortEntries(items, {{"sort_4", Up}, {"sort_1", Up}, {"sort_3", Down}});
    }
}

void PanelEquipSelect::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    initOtherUIs();
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_EQUIP_LIST_DATA_EVENT,
                           listen(this, &PanelEquipSelect::UPDATE_EQUIP_LIST_DATA));
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_BOOK_LIST_EVENT,
                           listen(this, &PanelEquipSelect::UPDATE_BOOK_LIST));
}

void PanelEquipSelect::initOtherUIs() {
    // Built on the first pass only, so a refresh keeps the tab the player is on.
    if (!mRadioBar) {
        setRadioBar(typeTabs(), [this](Event* e) { tabBar_changeHandler(e); }, [this](Event* e) { radioBar_Complete(e); },
                    95.2, 40);
        if (mRadioBar) {
            mRadioBar->setSelectedIndex(0);
            mRadioBar->setX(15);
            mRadioBar->setY(84);
        }
    }
    setList();
    addList();
    checkGuide();
}

void PanelEquipSelect::radioBar_Complete(Event*) {
    if (!mRadioBar) return;
    const std::vector<int> states = tabStates(mFunId);
    // Starts at 1: tab 0 stays available whatever the table says.
    for (int i = 1; i < 6; ++i)
        if (states[static_cast<std::size_t>(i)] >= 0) mRadioBar->setChildStatus(i, states[static_cast<std::size_t>(i)] == 1);
}

void PanelEquipSelect::tabBar_changeHandler(Event*) { initOtherUIs(); }

void PanelEquipSelect::UPDATE_EQUIP_LIST_DATA(Event*) { initOtherUIs(); }

void PanelEquipSelect::UPDATE_BOOK_LIST(Event*) { initOtherUIs(); }

void PanelEquipSelect::setList() {
    shape::markListBusy(*this);
    delList();
    if (mList) return;
    auto layout = topRowsLayout();
    mListY = 170;
    // The height left under the list's top edge: a centre height of 800 gives 800 - 121 - 170 =
    // 509.
    mListH = static_cast<double>(GlobalData::s_center_height_curr) - 121 - mListY;
    mList = addStageWideList(*this, layout, mListH, mListY);
    mList->setWidth(GlobalData::s_mStageWidth - 25);
    // Centres the list on a whole pixel: on a stage 640 wide the list is 615 wide and x is 12.
    mList->setX(std::trunc((GlobalData::s_mStageWidth - mList->width()) / 2));
}

void PanelEquipSelect::addList() {
    const std::int32_t tab = mRadioBar ? mRadioBar->selectedIndex() : 0;
    const Value items = bagEntries(tab, mFunId);
    // Stored before the empty case returns, so checkGuide never works with the count of the
    // previous tab.
    mRowCount = items.length();
    if (mList) mList->setY(mListY);
    if (items.length() == 0) {
        setTips(global::text(20505));
        return;
    }
    setListTimer(mList, items, element::ItemRowRegistry::type(ROW_CLASS), false, -1);
    delTips();
}

// For the rise step, function 1 without rows gives no arrow, as there is nothing to point at. The
// wash step differs: function 2 without rows still points at the tab.
std::optional<std::pair<int, int>> PanelEquipSelect::guideArrow(const std::string& _due, std::int32_t _funId, bool _rows) {
    if (_due == stage::GuideTools::EQUIP_RISE_GUIDE_TYPE) {
        if (_funId != 1) return std::pair{60, 154};   // the host's rise tab
        if (_rows) return std::pair{569, 342};
        return std::nullopt;
    }
    if (_due == stage::GuideTools::EQUIP_WASH_GUIDE_TYPE) {
        if (_funId == 2 && _rows) return std::pair{565, 340};
        return std::pair{175, 154};                   // the host's wash tab
    }
    return std::nullopt;
}

void PanelEquipSelect::checkGuide() {
    const auto& hooks = global::RuleHooks::get();
    // The old arrow is cleared even if no new one follows, so none is left pointing at a row that
    // a refresh removed. Either hook may be unset.
    if (hooks.clearAnimation) hooks.clearAnimation(true);
    const auto at = guideArrow(stage::GuideTools::checkGuideType(true), mFunId, mRowCount > 0);
    if (at && hooks.addArrowhead) hooks.addArrowhead(at->first, at->second, 0);
}

// Ends the two listeners on the global dispatcher, which outlives this screen and would otherwise
// go on calling it.
void PanelEquipSelect::onREMOVED_FROM_STAGE(Event*) { subscriptions().clear(); }

}  // namespace com::pelvan::game::ui::screen
