/*
 * Fills the strip with the open events and keeps one panel in step with the chosen id. Building
 * the strip records each id's position in mFunCfg, then changeFun reads an id from the kept
 * object, selects that entry and hands the id to setFunUIs, which swaps the panel. Bus events and
 * nextFun enter at changeFun, while the back steps between the morph panels call setFunUIs
 * directly and leave the selection alone. The listeners a panel needs live in mPanelListeners and
 * end with it in clearPanel.
 */
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/panel/PanelActivityRankList.h"
#include "com/pelvan/game/ui/screen/ActivityWindows.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/layout/HorizontalLayout.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// Events whose panel stands below the strip at y 140.
bool belowStrip(const std::string& id) {
    return id == "task" || id == "rank" || id == "rank_lv" || id == "time_pay" || id == "welfare";
}

}  // namespace

std::map<std::string, PanelCenterActivity::PanelFactory>& PanelCenterActivity::panels() {
    // A function-local static is made on the first call, so a subsystem can register its panel
    // during static initialisation, whatever the order of the source files.
    static std::map<std::string, PanelFactory> table;
    return table;
}

void PanelCenterActivity::registerPanel(const std::string& id, PanelFactory factory) { panels()[id] = std::move(factory); }
bool PanelCenterActivity::hasPanel(const std::string& id) { return panels().count(id) > 0; }
void PanelCenterActivity::resetForTests() {
    panels().clear();
    s_activityFunObj = Value::null();
}

std::string PanelCenterActivity::funTexture(const std::string& id) {
    static const std::map<std::string, std::string> textures = {
        {"task", "UI_activity_btn_task_0_0000"},         {"rank", "UI_activity_btn_rank_0_0000"},
        {"pay", "UI_activity_btn_pay_0_0000"},           {"gamble", "UI_activity_btn_gamble_0_0000"},
        {"roulette", "UI_activity_btn_roulette_0_0000"}, {"rank_lv", "UI_activity_btn_rank_lv_0_0000"},
        {"fund", "UI_activity_btn_fund_0_0000"},         {"morph", "UI_activity_btn_morph_0_0000"},
        {"spend_rank", "UI_activity_btn_spend_rank_0_0000"}, {"time_pay", "UI_activity_btn_sale_0000"},
        {"welfare", "UI_activity_btn_welfare_0000"}};
    const auto found = textures.find(id);
    return found == textures.end() ? std::string() : found->second;
}

PanelCenterActivity::PanelCenterActivity() = default;

PanelCenterActivity::~PanelCenterActivity() { mPanelListeners.clear(); }

void PanelCenterActivity::initializeHandler(Event* _event) {
    PanelBase::initializeHandler(_event);
    mStatus_back = STATUS_NORMAL;   // the base's back action goes home (no header of its own here)
    // Lets other code switch the hub while it is shown. An event without data passes null, which
    // leads to "task".
    if (GlobalData::s_mEventDispatcher)
        subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_GAME_ACTIVITY_FUN,
                               listen([this](Event* e) { changeFun(e ? e->data() : Value::null()); }));
    mBg_right = GlobalFunction::createImage("UI_tag_right_0_0000");
    mBg_left = GlobalFunction::createImage("UI_tag_right_0_0000");
    mBg_right->setTouchable(false);
    mBg_left->setTouchable(false);
    mBg_left->setScaleX(-1);
    // Flipped by the scale of -1, the image reaches left from its x: at width 40 it stands at x 43
    // and covers 3 to 43. On a stage 640 wide the right one covers 598 to 638.
    mBg_left->setX(mBg_left->width() + 10 - 7);
    mBg_right->setX(GlobalData::s_mStageWidth - mBg_right->width() - 10 + 8);
    mBg_left->setY(53);
    mBg_right->setY(53);
    addChild(mBg_right);
    addChild(mBg_left);
    setList();
    addList();
}

void PanelCenterActivity::setList() {
    delList();
    // A list that outlives delList is kept, so a second strip is not laid over it.
    if (mList) return;
    makeFeatureStrip(140, 0);
}

void PanelCenterActivity::addList() {
    const Value ids = ActivityWindows::hubActivities(ActivityWindows::nowMs());
    Value entries = Value::newArray();
    mFunCfg = Value::newObject();
    for (std::size_t i = 0; i < ids.length(); ++i) {
        const std::string id = ids[i].asString();
        // The position must match the order of entries, because changeFun selects by it: ids
        // "task", "rank" give {"task": 0, "rank": 1}.
        mFunCfg.set(id, static_cast<std::int32_t>(i));
        entries.push(Value::newObject({{"id", id}, {"ui_texture", funTexture(id)}}));
    }
    if (mList && entries.length() > 0)
        setListTimer(mList, entries, element::ItemRowRegistry::type(ENTRY_CLASS), false, -1);
    // Runs even when no entries were set. The kept object is read anew on each fill, so a rebuild
    // returns to its activity and not to the entry last selected.
    changeFun(s_activityFunObj);
}

void PanelCenterActivity::updateList() {
    setList();
    addList();
}

void PanelCenterActivity::changeFun(const Value& _event) {
    // Both {data: {id: "rank"}} and a bare {id: "rank"} give "rank"; null, or an object without an
    // id, gives "task".
    const Value& data = _event.isNullish() ? Value::null() : (_event.has("data") ? _event["data"] : _event);
    const std::string id = data.isObject() && !data["id"].isNullish() ? data["id"].toString() : std::string("task");
    if (!mList) return;
    // An id that is not in the strip converts to 0, so the first entry is selected while setFunUIs
    // still receives the id itself.
    const int index = platform::ToInt32(platform::ToNumber(mFunCfg[id]));
    mList->setSelectedIndex(index);
    mList->scrollToDisplayIndex(index, 0);
    setFunUIs(id);
}

void PanelCenterActivity::nextFun(int tag) {
    if (!mList || !mList->dataProvider()) return;
    const int n = static_cast<int>(mList->dataProvider()->length());
    if (n == 0) return;
    int c = mList->selectedIndex();
    // Steps wrap at both ends: with n = 3, forward from 2 gives 0 and back from 0 gives 2. A
    // selectedIndex of -1 goes to the first entry forward and to the last one back.
    if (tag == 1) c = c >= n - 1 ? 0 : c + 1;
    else c = c > 0 ? c - 1 : n - 1;
    changeFun(Value::newObject({{"data", Value::newObject({{"id", getNameByIndex(c)}})}}));
}

std::string PanelCenterActivity::getNameByIndex(int index) const {
    // mFunCfg is null before the first addList and after the hub leaves the stage.
    if (!mFunCfg.isObject()) return {};
    for (const auto& [key, position] : mFunCfg.object()->members())
        if (platform::ToNumber(position) == index) return std::string(key.view());
    return {};
}

void PanelCenterActivity::setFunUIs(const std::string& _funID) {
    clearPanel();
    mCurr_funID = _funID;
    // Ids containing "morph" share the chosen items as the player moves between their steps; any
    // other event drops them.
    if (_funID.find("morph") == std::string::npos) GlobalFunction::clearMorphItems();
    // The morph event shows the strip; its hero choice and the morph itself take the whole area.
    if (_funID == "morph") showStrip(true);
    else if (_funID == "morph_select" || _funID == "morph_up") showStrip(false);
    const auto found = panels().find(_funID);
    if (found == panels().end() || !found->second) return;   // an event with no panel: the area stays empty
    mPanel = found->second();
    if (!mPanel) return;
    if (belowStrip(_funID)) mPanel->setY(140);
    const char* type = _funID == "task"      ? UPDATE_AVATAR_AWARD
                       : _funID == "rank"    ? UPDATE_ACTIVITY_RANK_ID
                       : _funID == "rank_lv" ? UPDATE_AVATAR_AWARD_RANK_LV
                                             : nullptr;
    // Kept apart from subscriptions(), because these must end with the panel and not with the hub.
    if (type && GlobalData::s_mEventDispatcher)
        mPanelListeners.listen(GlobalData::s_mEventDispatcher, type, listen(this, &PanelCenterActivity::onMainEvent));
    addChildAt(mPanel, 0);
    // The task panel gets its first update through the listener attached above, so this must
    // follow the subscription and the setting of mCurr_funID and mPanel.
    if (_funID == "task" && GlobalData::s_mEventDispatcher)
        GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_AVATAR_AWARD);
}

void PanelCenterActivity::onMainEvent(Event* _event) {
    if (!_event) return;
    const std::string& type = _event->type();
    if (type == UPDATE_AVATAR_AWARD) {
        if (mPanel && mCurr_funID == "task") mPanel->update();
    } else if (type == UPDATE_ACTIVITY_RANK_ID) {
        const Value& data = _event->data();
        // Stored before the pop-up is opened. Data without an info field stores null, so an
        // earlier ranking does not linger.
        panel::PanelActivityRankList::s_rankDataInfo =
            data.isObject() && !data["info"].isUndefined() ? data["info"] : Value::null();
        GlobalFunction::showPanel_Center("center_activity_rank_list", false, true, Value::null(), false);
    } else if (type == UPDATE_AVATAR_AWARD_RANK_LV) {
        if (mPanel && mCurr_funID == "rank_lv") mPanel->update();
    }
}

void PanelCenterActivity::onBTN_NAME_BACK() {
    if (mCurr_funID == "morph_select") {
        GlobalFunction::clearMorphItems();
        setFunUIs("morph");
    } else if (mCurr_funID == "morph_up") {
        if (!GlobalData::s_tempMorphItem.isNullish()) {
            GlobalFunction::clearMorphItems();
            setFunUIs("morph_select");
        } else {
            // updateList ends in changeFun with this object, so it must be set first for the
            // rebuilt strip to open on "task".
            s_activityFunObj = GlobalFunction::getActivityFun("task");
            updateList();
            // The morph step hid the side images, which updateList does not rebuild, and setFunUIs
            // shows them again only for "morph".
            showStrip(true);
        }
    } else {
        PanelCenterMainAvatar::onBTN_NAME_BACK();
    }
}

void PanelCenterActivity::showStrip(bool shown) {
    if (mList) mList->setVisible(shown);
    if (mBg_right) mBg_right->setVisible(shown);
    if (mBg_left) mBg_left->setVisible(shown);
}

void PanelCenterActivity::clearPanel() {
    // Listeners go first, so no bus event reaches a panel that is being taken down. With no panel
    // shown the rest does nothing, which lets setFunUIs call this each time.
    mPanelListeners.clear();
    if (mPanel) {
        utils::EngineTools::removeChildrenClear(mPanel.get(), true, true);
        mPanel->removeFromParent(true);
    }
    mPanel = nullptr;
}

void PanelCenterActivity::onREMOVED_FROM_STAGE(Event* _event) {
    GlobalFunction::clearExpeditionItems();
    GlobalFunction::clearMorphItems();
    mCurr_funID.clear();
    removeAndDispose(mBg_left, mBg_right);
    // Done ahead of the base handler, so the panel and its listeners are gone before the base
    // takes down its own part.
    clearPanel();
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    mFunCfg = Value::null();
}

}  // namespace com::pelvan::game::ui::screen
