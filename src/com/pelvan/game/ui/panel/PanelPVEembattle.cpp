/*
 * Builds the formation pop-up, makes the coming battle and guards its start. The build ends in
 * onUPDATE_PVE_DRAG_TEAM, which lays the scene's map into the panel, makes the GameMap for the
 * chosen mode, then places the team row and the assisting tile around it. The bus drives later
 * refreshes: the team event repeats that chain with a new battle, while the drag event runs
 * update(), which fills the current battle from new icons and arranges it. The start buttons pass
 * through startCheck before the bus hears STAGE_GAME. Tear-down must take the scene's layer out
 * before the panel's own sprites are disposed.
 */
#include "com/pelvan/game/ui/panel/PanelPVEembattle.h"

#include <cmath>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/ItemDDAvatar.h"
#include "com/pelvan/game/ui/element/ItemTeamEmbattle.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/game/ui/panel/PanelPVEembattleTeam.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/utils/DateNow.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using global::GlobalData;
using global::GlobalFunction;
using module::map::GameMap;
using module::map::Position;
using platform::Value;

namespace {

// The pop-up's title for the mode ("" in a story fight: the stage's name comes with the map).
std::string titleOf(int mode) {
    // These are the values of GlobalData::s_combatType that setMapUI also switches on. A new mode
    // needs a case in both places, or it is handled as a story fight: no title here and a story
    // stage id there.
    switch (mode) {
    case 1: return global::text(20276);
    case 2: return global::text(20419);
    case 3: return global::text(20278);
    case 4: return global::text(90554);
    default: return std::string();
    }
}

}  // namespace

// A function static, so successive pop-ups share one slot. It is empty until the first setMapUI
// and is returned by reference so that setMapUI can replace the battle in it.
std::shared_ptr<GameMap>& PanelPVEembattle::battle() {
    static std::shared_ptr<GameMap> made;
    return made;
}

// The drag offset is NaN until initializeHandler sets it, so moving an icon before the build would
// give it no usable position.
PanelPVEembattle::PanelPVEembattle() : mOffset_drag(std::numeric_limits<double>::quiet_NaN()) {}

PanelPVEembattle::~PanelPVEembattle() = default;

// A screen height of 960, for instance, gives 336 + 470 = 806; a fraction is cut off, not rounded.
std::int32_t PanelPVEembattle::popHeight() {
    return static_cast<std::int32_t>(std::trunc(Position::SCREEN_HEIGHT * 0.35 + 470));
}

// The name is what onTRIGGERED_ picks its action by, so a button with a new name does nothing
// until a branch is added there. The caller places the button and adds it to the panel.
std::shared_ptr<element::ZAV_Scale9Button> PanelPVEembattle::makeButton(int _text, const char* _name) {
    auto button = std::make_shared<element::ZAV_Scale9Button>(global::text(_text), 150, 70,
                                                              element::ZAV_Scale9Button::BUTTON_NORMAL);
    button->setName(_name);
    button->addEventListener(Event::TRIGGERED, listen(this, &PanelPVEembattle::onTRIGGERED_));
    return button;
}

// ---- Build ----

void PanelPVEembattle::initializeHandler(Event*) {
    // Dropped first, so that being put on the stage again does not build a second set of children.
    removeEventListener(Event::ADDED_TO_STAGE, listen(static_cast<PanelBase*>(this), &PanelBase::initializeHandler));
    const int mode = GlobalData::s_combatType;
    const bool exploration = GlobalData::s_isExploration();
    const double H = popHeight();
    // Exploration shortens only the background by 100; the inner frame below is still sized from
    // the full H.
    setPopPanelBg(titleOf(mode), exploration ? H - 100 : H, 640, true);

    const auto& bus = GlobalData::s_mEventDispatcher;
    // These go through subscriptions() because the bus is shared and lives on after the pop-up;
    // clear() ends them in one call.
    subscriptions().listen(bus, events::MainEvent::UPDATE_TEAM_PK_LIST, listen(this, &PanelPVEembattle::onUPDATE_TEAM_PK_LIST));
    subscriptions().listen(bus, events::MainEvent::UPDATE_PVE_DRAG_AVATAR, listen(this, &PanelPVEembattle::onTouchAvatar));
    subscriptions().listen(bus, events::MainEvent::START_PVE_DRAG, listen(this, &PanelPVEembattle::onSTART_PVE_DRAG));
    subscriptions().listen(bus, events::MainEvent::UPDATE_PVE_DRAG, listen(this, &PanelPVEembattle::onUPDATE_PVE_DRAG));

    const double stageWidth = GlobalData::s_mStageWidth;
    m9x9_bg = GlobalFunction::getUI_BG_9SLICE_0();
    // With a stage width of 640 and H at 806 the frame starts at x 25, is 421 high and ends at y
    // 506, which is H - 300. The team row and the buttons are laid out below that edge.
    m9x9_bg->setX(std::trunc((stageWidth - 590) * 0.5));
    m9x9_bg->setY(85);
    m9x9_bg->setWidth(590);
    m9x9_bg->setHeight(H - 385);
    addChild(m9x9_bg);

    mBtn_random = makeButton(20041, BTN_NAME_RANDOM);
    mBtn_random->setX(std::trunc((stageWidth - mBtn_random->width()) * 0.5));
    // The button row hangs on the real bottom edge of the background, so it moves up with the
    // shorter exploration frame. At a stage width of 640 and buttons 150 wide, the three start at
    // x 65, 245 and 425.
    const double frameBottom = mImg9_baseBg ? mImg9_baseBg->y() + mImg9_baseBg->height() : H;
    mBtn_random->setY(frameBottom - mBtn_random->height() - 40);
    addChild(mBtn_random);
    mBtn_play = makeButton(20042, BTN_NAME_PLAY);
    mBtn_play->setX(mBtn_random->x() + mBtn_random->width() + 30);
    mBtn_play->setY(mBtn_random->y());
    addChild(mBtn_play);
    mBtn_team = makeButton(20018, BTN_NAME_TEAM);
    mBtn_team->setX(mBtn_random->x() - mBtn_team->width() - 30);
    mBtn_team->setY(mBtn_random->y());
    addChild(mBtn_team);

    if (!exploration) {
        mBtn_team->setVisible(true);
    } else {
        const Value& exploring = GlobalData::s_userData()["exploration"];
        Value modeList = exploring["stage_mode"];
        // A player record without a mode list still hands getStage_Mode an array, here an empty
        // one.
        if (!modeList.isArray()) modeList = Value::newArray();
        const Value modifier = GlobalFunction::getStage_Mode(modeList);
        mBuff_spr = std::make_shared<engine::display::Sprite>();
        addChild(mBuff_spr);
        mBuff_bg = GlobalFunction::createImage("UI_wordbg_yellow_0_0000");
        mBuff_bg->setWidth(560);
        mBuff_spr->addChild(mBuff_bg);
        mBuff_txt = GlobalFunction::createTextField(400, 30, global::text(90608, modifier["info"].toString()), "", 20,
                                                    0x990000, false);
        mBuff_txt->setX(mBuff_bg->x() + (mBuff_bg->width() - mBuff_txt->width()) * 0.5);
        mBuff_txt->setY(mBuff_bg->y() + (mBuff_bg->height() - mBuff_txt->height()) * 0.5);
        mBuff_spr->addChild(mBuff_txt);
        GlobalFunction::setPivot(*mBuff_spr);
        mBuff_spr->setX(m9x9_bg->x() + m9x9_bg->width() * 0.5);
        mBuff_spr->setY(m9x9_bg->y() + m9x9_bg->height() + 60);

        double power = 0;
        const Value& army = GlobalData::s_exploration_team_avatar;
        for (std::size_t i = 0; i < army.length(); ++i)
            if (!army[i].isNullish()) power += army[i]["self_power"].toNumber();
        // One entry that turns the sum into NaN or infinity makes the whole total read 0, rather
        // than printing a non-number to the player.
        if (!std::isfinite(power)) power = 0;
        mExploration_Power = GlobalFunction::createTextField(400, 30, global::text(90279) + platform::NumberToString(power),
                                                             "", 20, 0xFFFFFF, false);
        GlobalFunction::setPivot(*mExploration_Power);
        mExploration_Power->setX(m9x9_bg->x() + m9x9_bg->width() * 0.5);
        mExploration_Power->setY(m9x9_bg->y() + m9x9_bg->height() + 15);
        mExploration_Power->setHAlign("center");
        addChild(mExploration_Power);

        // Hidden but not removed: the back button takes over its position just below.
        mBtn_team->setVisible(false);
        mExploration_Back = makeButton(20070, BTN_NAME_BACK);
        mExploration_Back->setX(mBtn_team->x());
        mExploration_Back->setY(mBtn_team->y());
        addChild(mExploration_Back);
    }

    if (GlobalData::s_isExtreme()) {
        const Value& record = GlobalData::s_useExtreme();
        const bool signedUp = record.isObject() && record["is_signup"].toBoolean();
        // Added after the play button and at the same spot, so it lies over it in a tournament.
        // Both names lead to the same start check in onTRIGGERED_; only the label and the name
        // depend on whether the player has signed up.
        mBtn_apply = makeButton(signedUp ? 90286 : 90257, signedUp ? BTN_NAME_CHANGETEAM : BTN_NAME_APPLY);
        mBtn_apply->setX(mBtn_play->x());
        mBtn_apply->setY(mBtn_play->y());
        mBtn_apply->setFontSize(25);
        mBtn_apply->setVisible(true);
        addChild(mBtn_apply);
        mBtn_changeTeam = makeButton(90286, BTN_NAME_CHANGETEAM);
        mBtn_changeTeam->setX(mBtn_play->x());
        mBtn_changeTeam->setY(mBtn_random->y() - 1);
        mBtn_changeTeam->setFontSize(25);
        mBtn_changeTeam->setVisible(GlobalData::s_tempIsApplyorChangeTeam);
        addChild(mBtn_changeTeam);
    }

    mTxt_sign = global::GlobalTextStyle::getTextField("", 20, 0x4B2C1B, "left", 220, 35);
    mTxt_sign->setX(m9x9_bg->x() + 22);
    mTxt_sign->setY(m9x9_bg->y() + 15);
    addChild(mTxt_sign);

    mPoint_to = platform::geom::Point();
    mRec_s = platform::geom::Rectangle();
    // Added to the touch point in moveIcon: a touch at (300, 400) puts the icon's corner at (255,
    // 355).
    mOffset_drag = -45;

    mPanelMap = std::make_shared<engine::display::Sprite>();
    addChild(mPanelMap);
    mMap = std::make_shared<engine::display::Sprite>();
    mPanelMap->addChild(mMap);

    // Must come last, as it needs mMap for the scene's layer and m9x9_bg for the height of the
    // team row. The drag icons are not made here but in update().
    onUPDATE_PVE_DRAG_TEAM();
}

void PanelPVEembattle::onUPDATE_TEAM_PK_LIST(Event*) { onUPDATE_PVE_DRAG_TEAM(); }

void PanelPVEembattle::onUPDATE_PVE_DRAG_TEAM(Event*) {
    // The new battle comes before the team row and the tile, so both are set up while
    // GameMap::currentMap is already the new one.
    setMapUI();
    if (!mPanelTeamSet) {
        mPanelTeamSet = std::make_shared<PanelPVEembattleTeam>();
        // Exploration pushes the row 25 further down, since the army's power text stands 15 below
        // the frame.
        mPanelTeamSet->setY(m9x9_bg ? m9x9_bg->y() + m9x9_bg->height() + 10 + (GlobalData::s_isExploration() ? 25 : 0) : 0);
        addChildAt(mPanelTeamSet, std::min(1, numChildren()));
    } else {
        mPanelTeamSet->update();
    }
    // Reset on each refresh because setFriendUI reads this x and then moves the row to 0. At a
    // stage width of 640 the tile lands at 15 + 640 - 90 - 52 = 513; without the reset a second
    // refresh would put it at 498.
    mPanelTeamSet->setX(15);
    setFriendUI();
}

void PanelPVEembattle::setMapUI() {
    // The children are taken out without disposal because the scene's layer is among them and is
    // added again below.
    if (mMap) mMap->removeChildren(0, -1, false);
    if (GameMap::currentMap) GameMap::currentMap->clear(false);

    auto* scene = map::GameMapLayer::getOnlyExample();
    const double H = Position::SCREEN_HEIGHT;
    if (scene && scene->mapStage && mMap) {
        const auto& stage = scene->mapStage;
        mMap->addChild(stage);
        // The layer is scaled around its pivot, which keeps it centred sideways. For H = 1000 its
        // point y 800 lands at 715 in mMap, and mMap itself is moved by -365, so that point shows
        // at 350 in the panel. The clip then leaves y 570 to 970 of the layer visible.
        stage->setPivotX(Position::FIGHT_WIDTH / 2);
        stage->setPivotY(H * 0.8);
        stage->setX(Position::FIGHT_WIDTH / 2);
        stage->setY(H * 0.72 - 5);
        stage->setScaleX(MAP_SCALE);
        stage->setScaleY(MAP_SCALE);
        const platform::geom::Rectangle clip(20, std::trunc(H * 0.62 - 50), Position::FIGHT_WIDTH - 40, std::trunc(H * 0.4));
        stage->setClipRect(&clip);
    }
    if (mMap) mMap->setY(H * -0.55 + 185);

    std::string id;
    // The difficulty stays -1 for the modes with a fixed map id; a story stage passes 1 for hard
    // and 0 for anything else.
    std::int32_t diff = -1;
    switch (GlobalData::s_combatType) {
    case 1: id = GameMap::PVP_ID; break;
    case 2: id = GameMap::FRAGMENT_ID; break;
    case 3: id = GameMap::EXTREME_ID; break;
    case 4: id = GameMap::EXPLORATION_ID; break;
    default:
        id = GlobalData::s_tempPVE_combatID;
        diff = GlobalData::s_tempPVE_type == STATUS_PVE_HARD ? 1 : 0;
        break;
    }
    GameMap::isLoadFile = false;
    GameMap::isLoad = false;
    // The battle lives until the next map replaces it or the fight ends (the root tears it down).
    battle() = nullptr;
    battle() = std::make_shared<GameMap>(id, diff, false);
    if (GlobalData::s_isPVE() && GameMap::currentMap && GameMap::currentMap->gameMapData())
        changeStr_header(GameMap::currentMap->gameMapData()->name);
}

void PanelPVEembattle::setFriendUI() {
    // The old tile always goes first, so a stage that allows no help is left with none.
    if (mFriend) {
        utils::EngineTools::removeChildrenClear(mFriend.get(), true, true);
        mFriend->removeFromParent(true);
        mFriend = nullptr;
    }
    if (!GlobalData::s_isPVE() || !GameMap::canHelp(GlobalData::s_tempPVE_combatID)) return;
    const double x = mPanelTeamSet ? mPanelTeamSet->x() : 0;
    const double y = mPanelTeamSet ? mPanelTeamSet->y() : 0;
    mFriend = std::make_shared<element::ItemTeamEmbattle>();
    // When the player goes without a helper, the tile gets a record holding only status -1. When a
    // helper is expected but none is chosen, the tile is still shown, but without data.
    Value entry = GlobalData::s_isNoFriendToPVE ? Value::newObject({{"status", -1}}) : helpEntry();
    if (!entry.isNullish()) mFriend->setData(entry);
    mFriend->setX(x + GlobalData::s_mStageWidth - 90 - 52);
    mFriend->setY(y + 15);
    // A plain back pointer that does not keep the pop-up alive; clear() drops the tile together
    // with the panel.
    mFriend->mPanelPVEembattle = this;
    addChildAt(mFriend, std::min(2, numChildren()));
    if (mPanelTeamSet) mPanelTeamSet->setX(0);
}

Value PanelPVEembattle::helpEntry() {
    const Value& help = GlobalData::s_tempHelpAvatar;
    if (!help.isObject() || !help["avatar"].isObject()) return Value::null();
    const Value& record = help["avatar"];
    Value entry = screen::viewEntry(record);
    // The id falls back to the record's "aid". The entry needs one because the random arrangement
    // reads the id of each icon.
    if (entry["id"].isNullish() || entry["id"].toString().empty()) entry.set("id", record["aid"]);
    entry.set("isF", help["isF"]);
    entry.set("indexID_s", 6);
    return entry;
}

// ---- Refresh ----

void PanelPVEembattle::onUPDATE_PVE_DRAG(Event*) { update(); }

void PanelPVEembattle::update() {
    std::string win;
    if (GameMap::currentMap && GameMap::currentMap->gameMapData())
        win = module::map::GameMapTools::getWinStr(GameMap::currentMap->gameMapData().get(), false);
    if (mTxt_sign) mTxt_sign->setText(global::text(20043, win));
    // The icons have to exist before initMap below, which receives their records as the player's
    // side.
    setListDrag();
    setItemMask("", false);
    if (auto tile = std::dynamic_pointer_cast<element::ItemTeamEmbattle>(getItem(""))) tile->setActionNumber();
    if (GameMap::currentMap) {
        Value list = Value::newArray();
        // Listed in the order of mArr_drag. onTouchAvatar later uses a hero's actionNum as an
        // index into that vector, so the two must not be sorted or filtered apart.
        for (const auto& icon : mArr_drag) list.push(Value::newObject({{"data", icon->data()}}));
        GameMap::currentMap->initMap(false, list);
        randomEmbattle();
    }
    // The tutorial moves on before the due step is read, so the arrow follows the new step.
    global::RuleHooks::guideNext();
    if (screen::PveHubHooks::dueGuide() == "1")
        if (const auto& arrow = global::RuleHooks::get().addArrowhead) arrow(497, 811, 68);
}

// ---- Buttons ----

std::int32_t PanelPVEembattle::startCheck() const {
    // Unplaced heroes are reported before empty lanes: five icons with four heroes placed give
    // 31000 whatever the lanes look like. Without a battle the count is 0, so any icon gives 31000
    // and an empty list gives 31001.
    const auto* battle = GameMap::currentMap;
    const auto placed = battle ? battle->getMyListNum() : 0;
    if (static_cast<std::int32_t>(mArr_drag.size()) > placed) return 31000;
    if (!battle || !battle->checkStart()) return 31001;
    return 0;
}

void PanelPVEembattle::onTRIGGERED_(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
    if (!button) return;
    const std::string name = button->name();
    const auto& bus = GlobalData::s_mEventDispatcher;
    auto start = [&](bool stopStatusBar) {
        if (const std::int32_t missing = startCheck()) {
            GlobalFunction::popError(global::text(missing));
            return;
        }
        // The status bar's timer is stopped only once the check has passed, and before the event
        // that starts the fight; a refused start leaves it running.
        if (stopStatusBar)
            if (auto* bar = IPanelTopMain::current()) bar->checkTimer(false);
        if (bus) bus->dispatchEventWith(events::MainEvent::STAGE_GAME);
    };
    if (name == BTN_NAME_RANDOM) {
        // The absolute difference keeps the button working when the clock is set back: an hour
        // back gives 3600000, which is above 500. lastTime is also stamped by the arrangement in
        // update(), so a tap right after a refresh is ignored too.
        if (std::abs(platform::utils::dateNowMs() - lastTime) > RANDOM_PAUSE_MS) randomEmbattle();
    } else if (name == BTN_NAME_PLAY) {
        start(GlobalData::s_isPVP() || GlobalData::s_isFragment() || GlobalData::s_isExploration());
    } else if (name == BTN_NAME_APPLY || name == BTN_NAME_CHANGETEAM) {
        // The tournament buttons need a complete formation as well, but leave the status bar's
        // timer alone.
        start(false);
    } else if (name == BTN_NAME_TEAM) {
        GlobalFunction::showPanel_Center("panel_editteam", false, true);
    } else if (name == BTN_NAME_BACK) {
        if (const auto& game = GlobalData::s_mGameClassObject) game->closePopForPanel(mPop_currID);
    }
}

void PanelPVEembattle::onTRIGGERED(Event*) {
    if (GlobalData::s_isPVP() || GlobalData::s_isExtreme()) {
        GlobalFunction::showPanel_Center("center_pvp");
    } else if (GlobalData::s_isFragment()) {
        GlobalFunction::showPanel_Center("center_pvp_fragment");
    } else {
        // Story and exploration fights both end up here. The refresh event is raised after the hub
        // has been asked for.
        GlobalFunction::showPanel_Center("center_pve_friend");
        if (const auto& bus = GlobalData::s_mEventDispatcher) bus->dispatchEventWith(events::MainEvent::UPDATE_PVE_FRIEND);
    }
}

// ---- Tear-down ----

void PanelPVEembattle::onREMOVED_FROM_STAGE(Event* _event) {
    clear();
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
}

void PanelPVEembattle::clear() {
    // Done first, so no bus event can start a refresh on a half-dismantled panel.
    subscriptions().clear();
    if (mList_drag) utils::EngineTools::removeChildrenClear(mList_drag.get(), true, true);
    if (mPanelTeamSet) utils::EngineTools::removeChildrenClear(mPanelTeamSet.get(), true, true);
    if (mCurr_drag) utils::EngineTools::removeChildrenClear(mCurr_drag.get(), true, true);
    if (mFriend) {
        utils::EngineTools::removeChildrenClear(mFriend.get(), true, true);
        mFriend->removeFromParent(true);
    }
    // The battle scene's layer belongs to the scene: taken out, never disposed.
    if (mMap) {
        // mMap is a child of mPanelMap, whose children are disposed further down. Emptying and
        // detaching it here is what keeps the scene's layer out of that disposal.
        mMap->removeChildren(0, -1, false);
        mMap->removeFromParent(false);
    }
    screen::removeAndDispose(mExploration_Back, mExploration_Power);
    // The background and the text are disposed on their own in the next call, so they leave the
    // sprite first.
    if (mBuff_spr) mBuff_spr->removeChildren(0, -1, false);
    screen::removeAndDispose(mBuff_bg, mBuff_txt, mBuff_spr);
    if (mPanelMap) utils::EngineTools::removeChildrenClear(mPanelMap.get(), true, true);
    removeEventListener(TouchEvent::TOUCH, listen(this, &PanelPVEembattle::onTOUCH));
    if (mPanelTeamSet) mPanelTeamSet->clear();
    if (mTxt_sign) mTxt_sign->dispose();
    mTxt_sign = nullptr;
    if (const auto& clearOverlay = global::RuleHooks::get().clearAnimation) clearOverlay(true);
    if (mPanelTeamSet) mPanelTeamSet->removeFromParent(true);
    // The members are set to null because this can run more than once; the tests above then skip
    // what is already gone.
    mPanelTeamSet = nullptr;
    mCurr_drag = nullptr;
    mFriend = nullptr;
    mMap = nullptr;
    mPanelMap = nullptr;
    mList_drag = nullptr;
    mArr_drag.clear();
    PanelBase::clear();
}

}  // namespace com::pelvan::game::ui::panel
