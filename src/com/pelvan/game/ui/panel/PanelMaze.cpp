/*
 * Keeps the wild-area hub's strip and its one hosted panel in step. Opening copies the remembered
 * feature into s_tabbarIndex, builds the strip and fills it from the table rules; addList notes
 * each id's place in mFunCfg and ends in changeFun, so the first panel comes up the same way as a
 * later choice. changeFun hands the id to setFunUIs, which replaces the hosted panel and remembers
 * the feature, and then moves the strip's selection. Both need the strip to exist, so setList has
 * to run before addList.
 */
#include "com/pelvan/game/ui/panel/PanelMaze.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "com/pelvan/game/global/AdventureRules.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/layout/HorizontalLayout.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;
using global::AdventureRules::tableNumber;

PanelMaze::PanelMaze() = default;
PanelMaze::~PanelMaze() = default;

std::string PanelMaze::funTexture(const std::string& id) {
    // Built once, on the first call. The hosted ids book_chip and expedition_select have no
    // picture here, and addList then leaves "ui_texture" off a tab for them.
    static const std::map<std::string, std::string> textures = {
        {ACTIVITY_FUN_ID_ZONE_BOSS, "UI_activity_btn_zone_boss_0_0000"},
        {ACTIVITY_FUN_ID_BOX_KEY, "UI_activity_btn_box_key_0_0000"},
        {ACTIVITY_FUN_ID_EXPEDITION, "UI_activity_btn_expedition_0_0000"},
        {ACTIVITY_FUN_ID_SIGN, "UI_activity_btn_sign_0_0000"},
        {ACTIVITY_FUN_ID_EXPLORATION, "UI_activity_exploration_0_0000"}};
    const auto found = textures.find(id);
    return found == textures.end() ? std::string() : found->second;
}

// An id without a rule of its own, such as sign or book_chip, falls through to the last line and
// is listed, and so is an unknown id. A level or VIP number that can't be read stays empty, and
// each rule decides for itself what that means.
bool PanelMaze::tabListed(const std::string& id, const Value& simple, const Value& ploy, const Value& user,
                          int weekday) {
    const Value& lvValue = user.isObject() ? user["lv"] : Value::undefined();
    const Value& vipValue = user.isObject() ? user["vip_lv"] : Value::undefined();
    const auto lv = tableNumber(lvValue);
    const auto vip = tableNumber(vipValue);
    if (id == ACTIVITY_FUN_ID_ZONE_BOSS) {
        const Value& cfg = simple.isObject() ? simple["zone_boss"] : Value::undefined();
        if (!cfg.isObject()) return false;
        const auto status = tableNumber(cfg["open_status"]);
        // A missing status closes the tab. The number is cut to an integer before the test, so 0.5
        // counts as 0.
        return status && platform::ToInt32(*status) != 0;
    }
    if (id == ACTIVITY_FUN_ID_BOX_KEY) {
        const Value& cfg = ploy.isObject() ? ploy["box_key"] : Value::undefined();
        if (!cfg.isObject()) return false;
        const auto start = tableNumber(cfg["start_lv"]);
        // Refuses only when both numbers are known and the level is too low: with start_lv 20,
        // level 19 gets no tab and level 20 does. If either number is missing the tab stays, the
        // opposite of the exploration rule below.
        return !(lv && start && *lv < *start);
    }
    // The one rule that also depends on the VIP level and the weekday, so its tab can come and go
    // with the day.
    if (id == ACTIVITY_FUN_ID_EXPEDITION)
        return global::AdventureRules::expeditionOpen(ploy.isObject() ? ploy["expedition"] : Value::undefined(), lv, vip, weekday);
    if (id == ACTIVITY_FUN_ID_EXPLORATION) {
        const Value& cfg = simple.isObject() ? simple["explore"] : Value::undefined();
        if (!cfg.isObject()) return false;
        const auto unlock = tableNumber(cfg["unlock_lv"]);
        // Both numbers must be known: a missing level or unlock_lv hides the tab.
        return lv && unlock && *lv >= *unlock;
    }
    return true;
}

Value PanelMaze::listedIds(const Value& simple, const Value& ploy, const Value& user, int weekday) {
    Value ids = Value::newArray();
    const Value& wild = simple.isObject() ? simple["wild_area"] : Value::undefined();
    if (!wild.isArray()) return ids;
    for (std::size_t i = 0; i < wild.length(); ++i) {
        // Entries that aren't strings are passed over; an id that occurs twice is kept twice.
        if (!wild[i].isString()) continue;
        const std::string id = wild[i].asString();
        if (tabListed(id, simple, ploy, user, weekday)) ids.push(id);
    }
    return ids;
}

// The values are the class, its y, the id to remember and the strip's state. Only a locked zone
// boss is remembered under another id than the one asked for: the sign-in panel takes its place
// and "sign" is recorded.
PanelMaze::Hosting PanelMaze::hostingFor(const std::string& id, bool bossUnlocked) {
    if (id == ACTIVITY_FUN_ID_BOOK_CHIP) return {"PanelChip", -50, id, -1};
    if (id == ACTIVITY_FUN_ID_ZONE_BOSS)
        return bossUnlocked ? Hosting{"PanelBossInfo", 64, id, -1} : Hosting{"PanelActivitySign", 0, ACTIVITY_FUN_ID_SIGN, -1};
    if (id == ACTIVITY_FUN_ID_BOX_KEY) return {"PanelActivityBoxKey", 0, id, -1};
    if (id == ACTIVITY_FUN_ID_EXPEDITION) return {"PanelActivityExpedition", 0, id, 1};
    if (id == ACTIVITY_FUN_ID_EXPEDITION_SELECT) return {"PanelActivityExpeditionSelect", 0, id, 0};
    if (id == ACTIVITY_FUN_ID_SIGN) return {"PanelActivitySign", 0, id, -1};
    if (id == ACTIVITY_FUN_ID_EXPLORATION) return {"PanelActivityExploration", 0, id, -1};
    return {};
}

int PanelMaze::serverWeekday() {
    // The server clock counts seconds while the calendar takes whole milliseconds, hence the
    // factor and the rounding down.
    const double ms = net::SendAndSelect::s_systemTimer_nowSecond * 1000;
    return utils::GameCalendar::fields(static_cast<std::int64_t>(std::floor(ms))).weekday;
}

// The two checkClose methods answer the reverse of the tab rule, true meaning no tab, while the
// two checkOpen methods answer the rule itself. All four read the present tables on each call.
bool PanelMaze::checkClose_boss() const {
    return !tabListed(ACTIVITY_FUN_ID_ZONE_BOSS, GlobalData::s_mConfig_simple, GlobalData::s_mConfig_ploy_system_simple,
                      GlobalData::s_userData(), serverWeekday());
}
bool PanelMaze::checkClose_box_key() const {
    return !tabListed(ACTIVITY_FUN_ID_BOX_KEY, GlobalData::s_mConfig_simple, GlobalData::s_mConfig_ploy_system_simple,
                      GlobalData::s_userData(), serverWeekday());
}
bool PanelMaze::checkOpen_expedition() const {
    return tabListed(ACTIVITY_FUN_ID_EXPEDITION, GlobalData::s_mConfig_simple, GlobalData::s_mConfig_ploy_system_simple,
                     GlobalData::s_userData(), serverWeekday());
}
bool PanelMaze::checkOpen_exploration() const {
    return tabListed(ACTIVITY_FUN_ID_EXPLORATION, GlobalData::s_mConfig_simple,
                     GlobalData::s_mConfig_ploy_system_simple, GlobalData::s_userData(), serverWeekday());
}

void PanelMaze::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);   // the roster's header, back button and list are not used
    // Copied before the strip is filled, because addList reads it to choose the first feature and
    // setFunUIs then overwrites s_tempMazeSelect.
    s_tabbarIndex = GlobalData::s_tempMazeSelect;
    // The event's data is wrapped once more under "data" to give changeFun the shape it reads. An
    // event with null data therefore asks for the id "null", which hosts nothing, and not for the
    // sign-in.
    if (GlobalData::s_mEventDispatcher)
        subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_GAME_ACTIVITY_FUN,
                               listen([this](Event* e) { changeFun(Value::newObject({{"data", e ? e->data() : Value::null()}})); }));
    const double W = GlobalData::s_mStageWidth;
    mBg_right = GlobalFunction::createImage("UI_tag_right_0_0000");
    mBg_left = GlobalFunction::createImage("UI_tag_right_0_0000");
    mBg_right->setTouchable(false);
    mBg_left->setTouchable(false);
    // Both sides use the same picture. Mirrored, it extends to the left of its x, so x has to
    // include its width: 40 wide, it sits at 50 and covers 10 to 50, the same 10 units from the
    // edge as the right one.
    mBg_left->setScaleX(-1);
    mBg_left->setX(mBg_left->width() + 10);
    mBg_right->setX(W - mBg_right->width() - 10);
    mBg_left->setY(60);
    mBg_right->setY(60);
    addChild(mBg_right);
    addChild(mBg_left);
    setList();
    addList();
}

void PanelMaze::setList() {
    delList();
    // A list that delList leaves in place is kept, so no second strip is laid over it.
    if (mList) return;
    makeFeatureStrip(150, 10);
    mListH = 150;
}

void PanelMaze::addList() {
    const Value ids = listedIds(GlobalData::s_mConfig_simple, GlobalData::s_mConfig_ploy_system_simple,
                                GlobalData::s_userData(), serverWeekday());
    mFunCfg = Value::newObject();
    Value entries = Value::newArray();
    // Places count the listed tabs, not the table's rows: if the second of three ids is left out,
    // the third gets place 1. The place is the length before the push.
    for (std::size_t i = 0; i < ids.length(); ++i) {
        const std::string id = ids[i].asString();
        // An id listed twice gets a tab each time; its place is that of the last.
        mFunCfg.set(id, static_cast<std::int32_t>(entries.length()));
        Value tab = Value::newObject({{"id", id}});
        const std::string texture = funTexture(id);
        if (!texture.empty()) tab.set("ui_texture", texture);
        entries.push(tab);
    }
    // With nothing to list the strip isn't filled, but a feature is still hosted below.
    if (mList && entries.length() > 0)
        setListTimer(mList, entries, element::ItemRowRegistry::type(ENTRY_CLASS), false, -1);
    if (s_tabbarIndex.isNullish()) changeFun();
    else changeFun(Value::newObject({{"data", Value::newObject({{"id", s_tabbarIndex}})}}));
}

void PanelMaze::changeFun(const Value& _event) {
    Value request = Value::newObject({{"id", ACTIVITY_FUN_ID_SIGN}});
    // Only a null argument means the sign-in. A value without "data" makes the request null, and
    // its id becomes the text "null".
    if (!_event.isNullish()) request = _event.isObject() && _event.has("data") ? _event["data"] : Value::null();
    const std::string id =
        request.isObject() && !request["id"].isNullish() ? request["id"].toString() : std::string("null");
    if (!mList) return;
    // The place is looked up by the id asked for, not the one remembered, so a locked zone boss
    // keeps its own tab selected above the sign-in panel. An id without a tab selects place 0.
    setFunUIs(id);
    const int index = mFunCfg.isObject() && mFunCfg.has(id) ? platform::ToInt32(platform::ToNumber(mFunCfg[id])) : 0;
    mList->setSelectedIndex(index);
    mList->scrollToDisplayIndex(index, 0);
}

// Answers true on every path, so the result doesn't tell whether a panel was hosted.
bool PanelMaze::setFunUIs(const std::string& _funID) {
    clearPanel();
    // The part match covers both expedition and expedition_select, so moving between the two keeps
    // the expedition items; going to any other id clears them.
    if (_funID.find("expedition") == std::string::npos) GlobalFunction::clearExpeditionItems();
    // A negative answer for "center_boss" is what counts as unlocked.
    const Hosting hosting = hostingFor(_funID, GlobalFunction::checkGameFunIsOpenByType("center_boss") < 0);
    if (hosting.className.empty()) return true;   // not hosted here: the area stays empty
    // Reached only for ids the hub hosts, so an unknown id leaves the remembered feature as it
    // was.
    GlobalData::s_tempMazeSelect = Value(hosting.recordedId);
    if (hosting.strip >= 0) showStrip(hosting.strip == 1);
    mPanel = screen::PanelRegistry::create(hosting.className, Value::newArray());
    if (!mPanel) return true;   // a class the registry does not know hosts nothing
    mPanelClass = hosting.className;
    if (hosting.y != 0) mPanel->setY(hosting.y);
    // Index 0 puts the panel behind the strip and the side pictures, which stay on top.
    addChildAt(mPanel, 0);
    return true;
}

// Empties the panel before taking it off, and resets both fields even when nothing was hosted.
void PanelMaze::clearPanel() {
    if (mPanel) {
        utils::EngineTools::removeChildrenClear(mPanel.get(), true, true);
        mPanel->removeFromParent(true);
    }
    mPanel = nullptr;
    mPanelClass.clear();
}

bool PanelMaze::stripShown() const { return mList && mList->visible(); }

void PanelMaze::showStrip(bool shown) {
    if (mList) mList->setVisible(shown);
    if (mBg_right) mBg_right->setVisible(shown);
    if (mBg_left) mBg_left->setVisible(shown);
}

void PanelMaze::onREMOVED_FROM_STAGE(Event* _event) {
    screen::removeAndDispose(mBg_left, mBg_right);
    // The hosted panel goes before the base handler runs. mFunCfg turns null after that, which
    // changeFun would read as place 0.
    clearPanel();
    screen::PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    mFunCfg = Value::null();
    GlobalFunction::clearPromptAnimation();
}

}  // namespace com::pelvan::game::ui::panel
