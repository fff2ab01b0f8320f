// PanelPVEembattle: the drag icons, the three starts of a drag, the drop rules and the random
// arrangement.

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/ItemDDAvatar.h"
#include "com/pelvan/game/ui/element/ItemTeamEmbattle.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/panel/FormationTeam.h"
#include "com/pelvan/game/ui/panel/PanelPVEembattle.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "platform/utils/DateNow.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using global::GlobalData;
using global::GlobalFunction;
using module::avatar::Avatar;
using module::map::GameMap;
using module::map::Position;
using platform::Value;
using platform::geom::Point;

namespace {

// The id of a hero's tile: "" for another player's hero (the assisting player's tile).
std::string tileIdOf(const Avatar& hero) { return hero.isOthers ? std::string() : hero.id; }

}  // namespace

// ---- Icons ----

void PanelPVEembattle::addIcon(const Value& _record) {
    // Icons start hidden because they only show during a drag. The place in mArr_drag matters: it
    // is the index used for a hero's actionNum and compared with the tutorial step.
    auto icon = std::make_shared<element::ItemDDAvatar>();
    icon->setData(_record);
    icon->setVisible(false);
    mList_drag->addChild(icon);
    mArr_drag.push_back(icon);
}

void PanelPVEembattle::setListDrag() {
    if (!mList_drag) {
        // Made once and put at the map panel's position. Later refreshes only empty it, so it
        // keeps its place among the children.
        mList_drag = std::make_shared<engine::display::Sprite>();
        if (mPanelMap) {
            mList_drag->setX(mPanelMap->x());
            mList_drag->setY(mPanelMap->y());
        }
        addChild(mList_drag);
    }
    utils::EngineTools::removeChildrenClear(mList_drag.get(), true, true);
    mArr_drag.clear();
    // A drag still under way ends here, since its icon has just been disposed.
    mCurr_drag = nullptr;

    const Value& player = GlobalData::s_userData();
    if (GlobalData::s_isExploration()) {
        // s_tempTeam is set in both branches, so it follows the team of the current mode.
        GlobalData::s_tempTeam = GlobalData::s_exploration_team_avtId_arr;
        const Value team = FormationTeam::explorationTeam();
        for (std::size_t i = 0; i < team.length(); ++i) {
            // Empty slots are skipped but the slot number is kept: a team of [a, null, b] gives
            // icons at places 0 and 1 with indexID_s 0 and 2. Code that needs the slot must read
            // the record, not the place in the vector.
            if (team[i].isNullish()) continue;
            const std::string id = team[i].toString();
            Value record = screen::viewEntry(GlobalFunction::setTeamData(id));
            record.set("id", id);
            record.set("indexID_s", static_cast<std::int32_t>(i));
            addIcon(record);
        }
    } else {
        const Value team = FormationTeam::mainTeam();
        GlobalData::s_tempTeam = team;
        for (std::size_t i = 0; i < team.length(); ++i) {
            if (team[i].isNullish()) continue;
            const std::string id = team[i].toString();
            // The record is a view entry, so setting the id and the slot on it leaves the player's
            // own hero data as it was.
            Value record = screen::viewEntry(player["avatars"][id]);
            record.set("id", id);
            record.set("indexID_s", static_cast<std::int32_t>(i));
            addIcon(record);
        }
    }
    if (GlobalData::s_isPVE() && GameMap::canHelp(GlobalData::s_tempPVE_combatID) && !GlobalData::s_isNoFriendToPVE) {
        const Value record = helpEntry();
        if (record.isNullish())
            platform::utils::trace("formation: an assisting player is expected, but none is chosen; no assisting hero");
        else
            addIcon(record);
    }
    // Every refresh passes here, so the listener is taken off before it is added; otherwise one
    // touch could be handled several times.
    removeEventListener(TouchEvent::TOUCH, listen(this, &PanelPVEembattle::onTOUCH));
    addEventListener(TouchEvent::TOUCH, listen(this, &PanelPVEembattle::onTOUCH));
}

// ---- Tiles ----

std::shared_ptr<element::ItemBase> PanelPVEembattle::getItem(const std::string& _id) {
    // Null is a normal answer, outside story fights or while no helper tile exists, and callers
    // have to test for it.
    if (_id.empty()) return GlobalData::s_isPVE() ? mFriend : nullptr;
    return element::ItemTeamEmbattle::tileOf(_id);
}

void PanelPVEembattle::setItemMask(const std::string& _id, bool _mask) {
    // A set mask means that the hero stands on the map. onSTART_PVE_DRAG reads it to refuse a
    // second drag from the same tile.
    if (const auto tile = getItem(_id)) tile->visibleMask(_mask);
}

// ---- Drag starts ----

void PanelPVEembattle::onSTART_PVE_DRAG(Event*) {
    const auto tile = element::ItemTeamEmbattle::dragTile();
    if (!tile || !mList_drag) return;
    // The tile and the icon are matched by slot number, and only a hidden icon counts, so one that
    // is already being dragged is not picked again.
    const Value& slot = tile->data()["indexID_s"];
    std::size_t at = mArr_drag.size();
    for (std::size_t i = 0; i < mArr_drag.size(); ++i)
        if (platform::LooseEquals(mArr_drag[i]->data()["indexID_s"], slot) && !mArr_drag[i]->visible()) {
            at = i;
            break;
        }
    if (at == mArr_drag.size()) return;
    // A masked tile belongs to a hero already placed, who has to be dragged from the map instead.
    if (const auto mask = tile->mMask_000000(); mask && mask->visible()) return;
    if (!GlobalData::s_currentGuide.empty()) {
        const Value step = Avatar::guideStepData ? Avatar::guideStepData() : Value::null();
        // During the tutorial only the hero at the place named by "ma" may be dragged. With no
        // step data the value is undefined, which equals no number, so the drag is refused.
        const Value& ma = step.isObject() ? step["ma"] : Value::undefined();
        if (!platform::LooseEquals(ma, Value(static_cast<std::int32_t>(at)))) return;
    }
    // Measured in the icon list's own coordinates, so the icon appears exactly over the tile
    // before it follows the touch.
    mRec_s = tile->getBounds(mList_drag.get());
    mCurr_drag = mArr_drag[at];
    mCurr_drag->setX(mRec_s.x);
    mCurr_drag->setY(mRec_s.y);
    mCurr_drag->setVisible(true);
    if (mCurr_drag->mAvatarData)
        if (const auto definition = mCurr_drag->mAvatarData->avatarData())
            sound::SoundManager::getOnlyExample().playAvatar(definition->soundId(), 1);
}

void PanelPVEembattle::onTouchAvatar(Event*, const Value& _data) {
    const Value& hero = _data["avatar"];
    const auto avatar = hero.refAs<Avatar>();
    if (!avatar || !mList_drag) return;
    // The number indexes mArr_drag below, so one outside it must stop here: with five icons only 0
    // to 4 pass. The player gets the error sound and message 31007 instead of a drag.
    if (avatar->actionNum < 0 || avatar->actionNum >= static_cast<std::int32_t>(mArr_drag.size())) {
        element::ItemBase::soundTriggered(true);
        GlobalFunction::popError(global::text(31007), false, avatar->resId());
        return;
    }
    mCurr_drag = mArr_drag[static_cast<std::size_t>(avatar->actionNum)];
    const Value& touch = _data["touch"];
    // The icon is moved under the touch before it is shown, so it does not flash up at its old
    // position. The figure is hidden while the icon stands in for it, and drop() shows it again on
    // a lane.
    moveIcon(Point(touch["globalX"].toNumber(), touch["globalY"].toNumber()));
    mCurr_drag->setVisible(true);
    if (const auto& figure = avatar->fightRes()) figure->setVisible(false);
    element::ItemBase::soundTriggered(false);
}

void PanelPVEembattle::moveIcon(const Point& _global) {
    if (!mCurr_drag || !mList_drag) return;
    // The touch comes in stage coordinates and the icon sits in mList_drag, so the point is
    // converted before the offset is added.
    mPoint_to = mList_drag->globalToLocal(_global);
    mCurr_drag->setX(mPoint_to.x + mOffset_drag);
    mCurr_drag->setY(mPoint_to.y + mOffset_drag);
}

// ---- Follow and drop ----

Point PanelPVEembattle::pointToPlace() const {
    auto* scene = map::GameMapLayer::getOnlyExample();
    // Without an icon or a scene the result is (0, 0), which looks like a real spot; callers test
    // for the icon first.
    if (!mCurr_drag || !scene || !scene->mgLayer) return Point();
    const auto bounds = mCurr_drag->getBounds(scene->mgLayer.get());
    // The point taken is the icon's middle sideways and half its height above its top edge. Bounds
    // at (100, 300) sized 90 by 90 give (145, 255), which pixelToPos turns into lane offset and
    // position.
    const Point p = Position::pixelToPos(static_cast<std::int32_t>(bounds.x + bounds.width / 2),
                                         static_cast<std::int32_t>(bounds.y - bounds.height / 2));
    return Point(std::trunc(p.x), std::trunc(p.y));
}

bool PanelPVEembattle::pointIsValid(const Point& _p) const {
    return GameMap::currentMap &&
           GameMap::currentMap->checkAdd(static_cast<std::int32_t>(_p.x), static_cast<std::int32_t>(_p.y));
}

void PanelPVEembattle::onTOUCH(TouchEvent* _event) {
    if (!_event) return;
    const auto touch = _event->getTouch(this);
    if (!touch) return;
    const std::string phase(touch->phase());
    if (phase == TouchPhase::BEGAN) {
        // The touched image sits two levels below its icon. The pointer found that way is matched
        // against mArr_drag to obtain the shared pointer, and a hit on anything else leaves the
        // current icon as it was.
        if (auto* image = dynamic_cast<engine::display::Image*>(touch->target())) {
            auto* card = image->parent();
            auto* holder = card ? card->parent() : nullptr;
            if (auto* icon = dynamic_cast<element::ItemDDAvatar*>(holder))
                for (const auto& candidate : mArr_drag)
                    if (candidate.get() == icon) mCurr_drag = candidate;
        }
        if (mCurr_drag) mCurr_drag->visibleMask(!pointIsValid(pointToPlace()));
    } else if (phase == TouchPhase::MOVED) {
        if (!mCurr_drag) return;
        moveIcon(Point(touch->globalX(), touch->globalY()));
        // The mask on the icon shows while dragging that the battle would refuse this spot.
        mCurr_drag->visibleMask(!pointIsValid(pointToPlace()));
    } else if (phase == TouchPhase::ENDED) {
        if (!mCurr_drag) return;
        drop(pointToPlace());
    }
}

void PanelPVEembattle::drop(const Point& _p) {
    // A local copy keeps the icon alive after finish() has emptied mCurr_drag. Each way out of
    // this method calls finish(), so no icon is left visible or current.
    auto icon = mCurr_drag;
    auto finish = [this, &icon] {
        if (icon) {
            icon->visibleMask(false);
            icon->setVisible(false);
        }
        mCurr_drag = nullptr;
    };
    auto* battle = GameMap::currentMap;
    const auto av = icon ? icon->mAvatarData : nullptr;
    if (!battle || !av) return finish();

    const std::int32_t slot = av->mData["indexID_s"].toInt32();
    // Slot 0 leads the player's own team. The helper in slot 6 leads only when its record has isF
    // equal to 1, and is marked as another player's hero so that tileIdOf finds its tile under the
    // empty id.
    bool leader = slot == 0;
    if (slot == 6) {
        av->isOthers = true;
        leader = platform::LooseEquals(av->mData["isF"], Value(1));
    }
    // The icon carries its own hero data, so the hero that gets moved has to be looked up in the
    // battle.
    const auto u = battle->getSameAvatar(av, false);
    if (!u) {
        platform::utils::trace("formation: the dragged hero \"" + av->id + "\" is not on the battle's own side");
        return finish();
    }
    auto place = [&](const Placement& at) {
        // goFight runs before addAvatar, whose arguments include the hero's pos as it stands after
        // that call.
        u->goFight(1, at.lane, Avatar::getPosPer(at.pos, 1), leader);
        GameMap::actionDelay = 0;
        battle->addAvatar(u, 1, at.lane, u->pos, leader, at.offset);
        setItemMask(tileIdOf(*u), true);
        if (const auto& figure = u->fightRes()) figure->setVisible(true);
        sound::SoundManager::getOnlyExample().playSound("embattle");
    };
    const bool exploration = GlobalData::s_isExploration();
    if (const auto at = placementFor(*battle, _p, exploration)) {
        // Equipment is taken from the player's record by slot, so the helper and exploration
        // heroes are left out. The max keeps a slot of -1 from turning into a huge unsigned index.
        if (!exploration && !u->isOthers)
            u->setEquips(GlobalData::s_userData()["as_equips"][static_cast<std::size_t>(std::max(u->indexID_s, 0))], true,
                         Value::null());
        place(*at);
    } else {
        if (u->line != -1)
            if (const auto& figure = u->fightRes()) figure->setVisible(false);
        // A line of -1 means off the map. The hero's place in myList is set to null rather than
        // erased, so the heroes behind it keep indices that match their actionNum.
        u->line = -1;
        if (u->actionNum >= 0) battle->myList.setAt(static_cast<std::size_t>(u->actionNum), Value::null());
        setItemMask(tileIdOf(*u), false);
    }
    finish();
}

std::optional<PanelPVEembattle::Placement> PanelPVEembattle::placementFor(const GameMap& _battle, const Point& _p,
                                                                          bool _exploration) {
    const double side = Position::sideOffset;
    const double linePos = Position::LINE_POS;
    const double lowest = linePos * (1 - Position::MAX_POS_PER);
    // Halves go up for negative values too: -2.5 becomes -2, where std::round would give -3.
    const auto whole = [](double v) { return static_cast<std::int32_t>(std::floor(v + 0.5)); };
    Placement at;
    // The position is held between the lowest own spot and the end of the lane. If LINE_POS were
    // 400 and MAX_POS_PER 0.6, the range would be 160 to 400, so 90 becomes 160 and 500 becomes
    // 400.
    at.pos = whole(std::min(linePos, std::max(lowest, _p.y)));
    // checkAdd is not asked here and the lane stays 0, so exploration always gets a placement and
    // x is simply the sideways offset.
    if (_exploration) {
        at.offset = whole(std::min(side, std::max(_p.x, -side)));
        return at;
    }
    if (!_battle.checkAdd(static_cast<std::int32_t>(_p.x), static_cast<std::int32_t>(_p.y))) return std::nullopt;
    // If lineOffset were 100 and sideOffset 30, x 150 would give lane 2 with -50 held to -30, and
    // x 140 would give lane 1 with 40 held to 30.
    at.lane = static_cast<std::int32_t>(std::floor(_p.x / Position::lineOffset + 0.5));
    at.offset = whole(std::min(side, std::max(_p.x - at.lane * Position::lineOffset, -side)));
    return at;
}

// ---- Random arrangement ----

void PanelPVEembattle::randomEmbattle() {
    // Stamped on each arrangement, whether it comes from the button or from update(); the button's
    // pause is measured from here.
    lastTime = platform::utils::dateNowMs();
    if (GameMap::currentMap) GameMap::currentMap->randomEmbattle(static_cast<std::int32_t>(mArr_drag.size()));
    // After the arrangement the tiles are masked as placed. The helper's tile is not found by its
    // hero's id, so it gets its own call with the empty id.
    for (const auto& icon : mArr_drag) setItemMask(icon->data()["id"].toString(), true);
    setItemMask("", true);
    sound::SoundManager::getOnlyExample().playSound("embattle");
}

}  // namespace com::pelvan::game::ui::panel
