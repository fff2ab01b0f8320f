/*
 * Adapts the team tile to the formation, where a hero is dragged instead of tapped. init lets
 * ItemTeam draw the slot, files hero tiles in a table by hero id, adds the action number and swaps
 * the tap listener for a touch listener. A touch that begins on the tile stores it as the drag
 * source and announces the drag; the code that handles the drag can then fetch tiles through
 * dragTile and tileOf. The table and the drag source are shared by all tiles and hold weak
 * pointers, so neither keeps a tile alive.
 */
#include "com/pelvan/game/ui/element/ItemTeamEmbattle.h"

#include <cmath>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using global::GlobalData;
using global::GlobalFunction;

ItemTeamEmbattle::ItemTeamEmbattle() = default;

ItemTeamEmbattle::~ItemTeamEmbattle() = default;

lattice::controls::renderers::ItemRendererType ItemTeamEmbattle::rowType() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemTeamEmbattle>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

// ---- Tile table ----

std::map<std::string, std::weak_ptr<ItemTeamEmbattle>>& ItemTeamEmbattle::tiles() {
    static std::map<std::string, std::weak_ptr<ItemTeamEmbattle>> table;
    return table;
}

std::weak_ptr<ItemTeamEmbattle>& ItemTeamEmbattle::dragSource() {
    static std::weak_ptr<ItemTeamEmbattle> source;
    return source;
}

void ItemTeamEmbattle::clearTiles() { tiles().clear(); }

std::shared_ptr<ItemTeamEmbattle> ItemTeamEmbattle::tileOf(const std::string& _id) {
    // Null means either an unknown id or a tile that no longer exists, so callers have to check
    // the result.
    const auto found = tiles().find(_id);
    return found == tiles().end() ? nullptr : found->second.lock();
}

std::shared_ptr<ItemTeamEmbattle> ItemTeamEmbattle::dragTile() { return dragSource().lock(); }

// ---- Fill ----

void ItemTeamEmbattle::init(const Value& _data) {
    if (!_data.isObject()) return;
    // An entry with the number -1 as status becomes a plain button: it returns before the swap
    // below, so it gets no drag listener, keeps its tap and stays out of the table.
    if (_data["status"].isNumber() && _data["status"].toNumber() == -1) {
        mBg = GlobalFunction::createImage("UI_bg_card_2_0002");
        addChild(mBg);
        mIcon_null = GlobalFunction::createImage("UI_icon_0_0000");
        mIcon_null->setX(std::trunc(mBg->x() + (mBg->width() - mIcon_null->width()) / 2) + 2);
        mIcon_null->setY(std::trunc(mBg->y() + (mBg->height() - mIcon_null->height()) / 2) - 3);
        addChild(mIcon_null);
        return;
    }
    ItemTeam::init(_data);
    screen::removeAndDispose(mTxt_num);
    if (hasHero(_data)) {
        // The assisting hero is left out, so it cannot take the place of a team hero with the same
        // id. Among the others, the tile filled last wins. shared_from_this needs a tile owned by
        // a shared_ptr, as the factory in rowType makes it.
        if (_data["indexID_s"].toInt32() != 6)
            tiles()[_data["id"].toString()] = std::static_pointer_cast<ItemTeamEmbattle>(shared_from_this());
        visibleMask(true);
    }
    // ItemTeam::init gave an empty open slot its icon; in the formation such a slot keeps only the
    // background.
    screen::removeAndDispose(mIcon_null);
    setActionNumber();
    removeEventListener(Event::TRIGGERED, listen(static_cast<ItemBase*>(this), &ItemBase::onTRIGGERED));
    removeEventListener(TouchEvent::TOUCH, listen(this, &ItemTeamEmbattle::onTOUCH));
    addEventListener(TouchEvent::TOUCH, listen(this, &ItemTeamEmbattle::onTOUCH));
}

void ItemTeamEmbattle::setActionNumber() {
    const Value& entry = data();
    if (!hasHero(entry)) return;
    if (m_actionNumTF) {
        m_actionNumTF->removeFromParent(true);
        m_actionNumTF = nullptr;
    }
    if (!mAvatar) return;
    // Slot 6 acts after the team, so its number is the team's count plus one: a count of 4 gives
    // 5. The others show their index_fight.
    const std::int32_t number = entry["indexID_s"].toInt32() == 6
                                    ? utils::Tools::getArrayNum(GlobalData::s_tempTeam) + 1
                                    : entry["index_fight"].toInt32();
    m_actionNumTF = map::EffectLayer::newTextField(std::to_string(number), "Font_numAndtag_1", 25, 0xFFFF00, 0, 0, -1, -1);
    m_actionNumTF->addEventListener(Event::REMOVED_FROM_STAGE, engine::events::listen(&map::BaseLayer::removeSelfDispose));
    m_actionNumTF->setX(72);
    m_actionNumTF->setY(24);
    m_actionNumTF->setAlpha(0.7);
    mAvatar->addChild(m_actionNumTF);
    // Flattening comes after the label is added, because a flattened sprite shows the picture
    // taken at that moment; the avatar goes first, then the tile around it.
    mAvatar->flatten();
    flatten();
}

void ItemTeamEmbattle::layoutWH() {
    // ItemTeam's layout is not called, so `_type` stays null here and the inherited touch code
    // sees an empty show type.
    const bool beside = GlobalData::s_isPVE() && module::map::GameMap::canHelp(GlobalData::s_tempPVE_combatID);
    setWidth(beside ? 94 : 111);
    setHeight(TILE_HEIGHT);
    flatten();
}

// ---- Touch and tap ----

void ItemTeamEmbattle::onTOUCH(TouchEvent* _event) {
    if (!_event || !_event->getTouch(this, TouchPhase::BEGAN)) return;
    // Stored before the event is sent, so a listener of START_PVE_DRAG already gets this tile from
    // dragTile.
    dragSource() = std::static_pointer_cast<ItemTeamEmbattle>(shared_from_this());
    if (const auto& bus = GlobalData::s_mEventDispatcher) bus->dispatchEventWith(events::MainEvent::START_PVE_DRAG);
}

void ItemTeamEmbattle::onTRIGGERED(Event*) {
    // Of use to the status -1 tile, the one that keeps its tap; without the panel or the game
    // object the tap has no effect.
    if (!mPanelPVEembattle) return;
    const auto& game = GlobalData::s_mGameClassObject;
    if (!game) return;
    game->closePopForPanel(-1, [] { GlobalFunction::showPanel_Center("center_pve_friend", false, true); });
}

// ---- Removal ----

void ItemTeamEmbattle::onREMOVED_FROM_STAGE(Event*) {
    removeEventListener(TouchEvent::TOUCH, listen(this, &ItemTeamEmbattle::onTOUCH));
    if (m_actionNumTF) m_actionNumTF->dispose();
    clear();
    // Cleared so that a later setActionNumber does not touch the disposed label.
    m_actionNumTF = nullptr;
}

}  // namespace com::pelvan::game::ui::element
