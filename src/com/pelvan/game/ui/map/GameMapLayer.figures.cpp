// The heroes' figures on the battle scene: the steps the battle schedules for them (focus, settle,
// moves, hops, lunges and dodges, lane changes, the range marker, buff clips, the exits of a dying
// hero with the drop bag, the blessing's fade and return, the entrance).
//
// A step works on the hero's figure (figureOf) and the parts built with it; a hero without a figure
// shows nothing. Every tween is a pooled one of the battle clock's juggler (it goes back to the pool
// when it completes or is stopped), so the steps follow the battle's speed and
// pause with it; later steps hold the hero weakly and are dropped when it is gone. The figures are
// display only: nothing here changes game state, and the one random draw (the direction of an
// overkilled hero's flight) comes from the display random source.
#include <cmath>
#include <memory>
#include <string>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/module/skill/Buff.h"
#include "com/pelvan/game/ui/map/AvatarLayer.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/map/InfoLayer.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Random.h"

namespace com::pelvan::game::ui::map {

using engine::animation::Tween;
using engine::display::DisplayObject;
using engine::display::Sprite;
using module::avatar::Avatar;
using module::map::GameMap;
using module::map::Position;
using platform::Value;

namespace {

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// figureOf is a std::function that may be empty, and calling an empty one throws, so it is tested
// first. The result can still be null, so each caller checks it before use.
DisplayObjectPtr figure(const Avatar& _avatar) {
    return GameMapLayer::figureOf ? GameMapLayer::figureOf(_avatar) : nullptr;
}

std::int32_t toInt(double v) { return platform::ToInt32(v); }

Value target(const DisplayObjectPtr& _do) { return Value(_do); }

// A pooled tween of the object, juggled by the battle clock at once: configure it before the clock
// moves on, and keep the handle no longer.
// A step that moves one object by several tweens makes its reference once (copies share it).
std::shared_ptr<Tween> newTween(const Value& _target, double _time, const char* _transition, double _delay = 0) {
    // Every battle tween in these steps is made here, so pooling and the choice of clock stay in
    // one place. The pool may hand the same tween out again once it ends, which is why a kept
    // handle could end up configuring another object's animation.
    auto tween = GameMap::clock().juggler()->pooledTween(_target, _time, _transition);
    if (_delay > 0) tween->setDelay(_delay);
    return tween;
}
std::shared_ptr<Tween> newTween(const DisplayObjectPtr& _do, double _time, const char* _transition,
                                double _delay = 0) {
    return newTween(target(_do), _time, _transition, _delay);
}

// Reaches only tweens on the battle clock's juggler. The object keeps whatever values it had
// reached halfway, so a caller must set or tween back each property that matters.
void stopTweens(const DisplayObjectPtr& _do) { GameMap::clock().juggler()->removeTweensOf(_do.get()); }

// The cast also covers a figure without a parent: dynamic_cast of null gives null, and nothing
// happens.
void toFront(const DisplayObjectPtr& _do) {
    if (auto* layer = dynamic_cast<AvatarLayer*>(_do->parent())) layer->setFirst(_do);
}

// A null clip rectangle means no clipping, so the whole mask child is drawn again.
void clearFill(const Avatar& _avatar) {
    if (const auto& mask = _avatar.m_hpSlotMask) mask->setClipRect(nullptr);
}

// The step after _delay battle seconds for the hero, while it is still there.
template <class F>
void later(const Avatar& _avatar, double _delay, F _step) {
    // The lambda holds a weak reference, so a waiting step does not keep a dead hero alive. The
    // lock keeps the hero alive while the step runs. The hero must be owned by a shared_ptr;
    // otherwise weak_from_this is empty and the step is silently skipped.
    GameMap::clock().delayCall(engine::utils::Callback([hero = _avatar.weak_from_this(), step = std::move(_step)] {
                                   if (const auto a = hero.lock()) step(*a);
                               }),
                               _delay);
}

}  // namespace

// ---- Standing, acting, moving ----------------------------------------------------------------------

void GameMapLayer::figureReady(const Avatar& _avatar) {
    if (const auto fig = figure(_avatar)) {
        // Stopping comes before the values are set, because a tween still running would write its
        // own alpha, scale or rotation over them on the next advance. Position and parent are left
        // alone.
        stopTweens(fig);
        fig->setVisible(true);
        fig->setAlpha(1);
        const double scale = _avatar.getScale();
        fig->setScaleY(scale);
        fig->setScaleX(scale);
        fig->setRotation(0);
    }
    // The overkill flight in deadFade hides the mask and the frame, so a hero that is used again
    // needs them switched back on.
    if (_avatar.m_hpSlotMask) _avatar.m_hpSlotMask->setVisible(true);
    if (_avatar.m_hpFrame) _avatar.m_hpFrame->setVisible(true);
    if (const auto& glow = _avatar.m_hpSlotGlow) {
        glow->setClipRect(nullptr);
        glow->setVisible(false);
    }
    clearBuffClips(_avatar);
    if (_avatar.m_fightBg) _avatar.m_fightBg->flatten();
}

// Enlarges the acting hero from its base scale, not its current one, so repeated calls do not add
// up. The fade to 1 brings back a figure whose earlier fade was cut short by stopTweens.
void GameMapLayer::figureFocus(const Avatar& _avatar) {
    const auto fig = figure(_avatar);
    if (!fig) return;
    stopTweens(fig);
    auto tween = newTween(fig, 0.15, "easeInOut");
    tween->scaleTo(_avatar.getScale() * Avatar::ACTION_SCALE);
    tween->fadeTo(1);
    toFront(fig);
    _avatar.refreshIcon();
}

// The counterpart of figureFocus. The stop may have cut a move or lunge halfway, so the figure is
// also moved to the place that the hero's offset and pos give, wherever it stands now.
void GameMapLayer::figureSettle(const Avatar& _avatar) {
    const auto fig = figure(_avatar);
    if (!fig) return;
    stopTweens(fig);
    auto tween = newTween(fig, 0.15, "easeInOut");
    tween->scaleTo(_avatar.getScale());
    tween->fadeTo(1);
    tween->moveTo(Position::offsetToPixel(_avatar.offset), Position::posToPixel(_avatar.pos));
}

// Running tweens are not stopped here, so one that animates x or y will overwrite this place on
// its next advance.
void GameMapLayer::figurePlace(const Avatar& _avatar, std::int32_t _x, std::int32_t _y) {
    if (const auto fig = figure(_avatar)) {
        fig->setX(_x);
        fig->setY(_y);
    }
}

void GameMapLayer::figureToFront(const Avatar& _avatar) {
    if (const auto fig = figure(_avatar)) toFront(fig);
}

// A NaN in scale, rotation or along means that property is not animated. Tweens already running on
// the figure go on beside this one, so callers must not let two of them drive the same property at
// once.
void GameMapLayer::figureTween(const Avatar& _avatar, const FigureTween& _tween) {
    const auto fig = figure(_avatar);
    if (!fig) return;
    auto tween = newTween(fig, _tween.time, _tween.transition, _tween.delay);
    // The factor applies to the figure's scale at the time of the call, not to getScale: a figure
    // at 0.8 with a factor of 1.5 goes to 1.2.
    if (!std::isnan(_tween.scale)) tween->scaleTo(fig->scaleX() * _tween.scale);
    if (!std::isnan(_tween.rotation)) tween->animate("rotation", _tween.rotation);
    // along is the fraction of the way to the given point. From x 100 towards 300, 0.25 ends at
    // 150, 1 reaches the point and a negative value backs away from it. The start is read now, not
    // when the delay has passed.
    if (!std::isnan(_tween.along)) {
        const double x = fig->x();
        const double y = fig->y();
        tween->moveTo(x + (_tween.x - x) * _tween.along, y + (_tween.y - y) * _tween.along);
    }
}

void GameMapLayer::figureMove(const Avatar& _avatar, std::int32_t _x, std::int32_t _y, double _time,
                              double _delay) {
    const auto fig = figure(_avatar);
    if (!fig) return;
    // This transition swings a little past both ends, so the figure briefly leaves the straight
    // span between start and goal.
    auto tween = newTween(fig, _time, "easeInOutBack", _delay);
    tween->moveTo(_x, _y);
}

void GameMapLayer::figurePulse(const Avatar& _avatar, double _delay) {
    const auto fig = figure(_avatar);
    if (!fig) return;
    const Value held = target(fig);
    const double scale = _avatar.getScale();
    // The second tween starts just as the first ends: with a delay of 0.5 the figure grows from
    // 0.5 to 0.7 and shrinks until 0.9. Both goals are absolute, so it ends at its base scale
    // whatever size it had before.
    auto up = newTween(held, 0.2, "easeInOut", _delay);
    up->scaleTo(scale * 1.2);
    auto back = newTween(held, 0.2, "easeInOut", _delay + 0.2);
    back->scaleTo(scale);
}

// Animates only the size and changes no lane. Between the two tweens the figure stands at scale 0,
// which is when it can change place unseen, so the regrow delay must leave room for the shrink to
// finish.
void GameMapLayer::figureReline(const Avatar& _avatar, double _shrinkDelay, double _regrowDelay) {
    const auto fig = figure(_avatar);
    if (!fig) return;
    const Value held = target(fig);
    const double time = Avatar::RE_LINE_TIME / 2 / 3;
    auto shrink = newTween(held, time, "easeInOut", _shrinkDelay);
    shrink->scaleTo(0);
    auto regrow = newTween(held, time, "easeInOut", _regrowDelay);
    regrow->scaleTo(_avatar.getScale());
}

// ---- Strikes ----------------------------------------------------------------------------------------

void GameMapLayer::attackTween(const Avatar& _a1, const Avatar* _a2, std::int32_t _x, double _delay) {
    // A negative _x means that no fixed x is given and the target decides the direction. _a2 is
    // dereferenced below in that case, so a null target has to leave here.
    if (_x < 0 && !_a2) return;
    const auto fig = figure(_a1);
    if (!fig) return;
    const Value held = target(fig);
    // The start is read at call time and is also where the second tween returns to. A move that
    // happens during _delay would therefore be undone by the way back.
    const double x = fig->x();
    const double y = fig->y();
    const double scale = _a1.getScale();
    auto lunge = newTween(held, Avatar::ATTACK_TIME, "easeOut", _delay);
    if (_x >= 0) {
        lunge->animate("x", _x);
    } else if (_a2 != &_a1 && _a2->line == _a1.line) {
        // Toward the target's figure, or its place on the lane when it shows none.
        const auto aim = figure(*_a2);
        const Position::Point to = aim ? Position::Point(aim->x(), aim->y())
                                       : Position::Point(Position::offsetToPixel(_a2->offset),
                                                         Position::posToPixel(_a2->pos));
        // ATTACK_Y is the length of the lunge, however far away the target is. Cosine and sine
        // split it over the axes: at an angle of 0 all of it goes to x and none to y.
        const double angle = Position::getRadians(Position::Point(x, y), to);
        lunge->animate("x", x + toInt(Avatar::ATTACK_Y * std::cos(angle)));
        lunge->animate("y", y + toInt(Avatar::ATTACK_Y * std::sin(angle)));
    } else {
        // A hero that targets itself or another lane has no usable direction within this lane, so
        // it lunges straight along y, with the sign set by its team.
        lunge->animate("y", y + (_a1.team == 1 ? -Avatar::ATTACK_Y : Avatar::ATTACK_Y));
    }
    lunge->scaleTo(scale * Avatar::MISS_SCALE);
    // Starts exactly when the lunge ends, so the two tweens do not drive scale and position at the
    // same time.
    auto back = newTween(held, Avatar::ATTACK_TIME, "easeIn", _delay + Avatar::ATTACK_TIME);
    back->scaleTo(scale);
    back->moveTo(x, y);
}

void GameMapLayer::missTween(const Avatar& _avatar) {
    const auto fig = figure(_avatar);
    if (!fig) return;
    const Value held = target(fig);
    const double scale = _avatar.getScale();
    auto dodge = newTween(held, Avatar::MISS_TIME, "easeOut");
    dodge->scaleTo(scale * Avatar::MISS_SCALE);
    // The dodge shifts the pivot, not x, so the figure's place stays true for followRange and for
    // a move running at the same time. The picture moves opposite to the pivot: a negative pivotX
    // draws it further right.
    dodge->animate("pivotX", _avatar.offset >= 0 ? -Avatar::MISS_X : Avatar::MISS_X);
    auto back = newTween(held, Avatar::MISS_TIME, "easeIn", Avatar::MISS_TIME);
    back->scaleTo(scale);
    back->animate("pivotX", 0);
}

// ---- The range marker -------------------------------------------------------------------------------

namespace {

// Both objects must share a parent, since their x and y are compared directly. The marker's size
// has to be set before the call: with a figure at x 200 and a marker 100 wide, the marker goes to
// 150.
void centreOn(DisplayObject& _marker, const DisplayObject& _fig) {
    _marker.setX(_fig.x() - _marker.width() / 2);
    _marker.setY(_fig.y() - _marker.height() / 2);
}

}  // namespace

void GameMapLayer::showRange(const Avatar& _avatar, std::int32_t _range) {
    const auto fig = figure(_avatar);
    // A reference into the hero, so the image made below is kept there and used again by later
    // calls.
    auto& marker = _avatar.m_fightRange;
    if (!marker) {
        // Without its picture the hero shows no marker.
        const auto& assets = global::GlobalData::s_assetManager;
        const auto texture = assets ? assets->getTexture("range0000") : nullptr;
        if (!texture) return;
        marker = std::make_shared<engine::display::Image>(texture);
        marker->setTouchable(false);
    }
    // The range counts to both sides of the hero, hence the doubling: a range of 50 gives 170
    // times LANDFORM_POS. It is set on each call because the kept image may still have the size of
    // an earlier range.
    const double side = Position::LANDFORM_POS * (_range * 2.0 + 70);
    marker->setWidth(side);
    marker->setHeight(side);
    if (fig) {
        // The marker shares the figure's lane layer, under the figures.
        if (auto* layer = fig->parent(); layer && marker->parent() != layer) layer->addChildAt(marker, 0);
        centreOn(*marker, *fig);
    }
    marker->setVisible(true);
}

// The marker does not follow by itself; this has to be called whenever the figure has moved. It
// does not change the marker's parent, so after a lane change showRange must run first.
void GameMapLayer::followRange(const Avatar& _avatar) {
    const auto fig = figure(_avatar);
    if (fig && _avatar.m_fightRange) centreOn(*_avatar.m_fightRange, *fig);
}

// The image is hidden but kept for the next showRange. Rotation and scale are reset at once,
// without stopping tweens that may still be driving them.
void GameMapLayer::hideRange(const Avatar& _avatar) {
    if (_avatar.m_fightRange) _avatar.m_fightRange->setVisible(false);
    if (const auto fig = figure(_avatar)) {
        fig->setRotation(0);
        const double scale = _avatar.getScale();
        fig->setScaleY(scale);
        fig->setScaleX(scale);
    }
}

// ---- Buff clips -------------------------------------------------------------------------------------

void GameMapLayer::showBuff(const Avatar& _avatar, const Buff& _buff) {
    if (!_avatar.m_buff) return;
    // mc() is not a const method, hence the cast. removeBuffClip asks for the clip the same way,
    // so it depends on mc() answering the same object again.
    if (const auto clip = const_cast<Buff&>(_buff).mc()) _avatar.m_buff->addChild(clip);
}

void GameMapLayer::removeBuffClip(const Avatar& _avatar, const Buff& _buff) {
    if (!_avatar.m_buff) return;
    if (const auto clip = const_cast<Buff&>(_buff).mc()) _avatar.m_buff->removeChild(clip);
}

void GameMapLayer::clearBuffClips(const Avatar& _avatar) {
    // The range 0 to -1 covers all children. The false keeps the clips undisposed, as their buffs
    // can still hand them out through mc().
    if (_avatar.m_buff) _avatar.m_buff->removeChildren(0, -1, false);
}

// ---- Death ------------------------------------------------------------------------------------------

void GameMapLayer::deadFast(const Avatar& _avatar) {
    // The immediate exit: no animation and no drop bag. The figure stays in its lane layer, merely
    // invisible, and the health slot is reset even when there is no figure.
    const auto fig = figure(_avatar);
    if (fig) stopTweens(fig);
    clearFill(_avatar);
    if (fig) fig->setVisible(false);
}

void GameMapLayer::deadFade(const Avatar& _avatar, const Avatar* _srcAvatar) {
    const auto fig = figure(_avatar);
    if (!fig) return;
    const Value held = target(fig);
    stopTweens(fig);
    auto hop = newTween(held, 0.1, "easeOutBack");
    // The hop runs on the pivot because the fade below animates y and the flight moves x and y.
    // Using either here would make two tweens fight over one property.
    hop->animate("pivotY", _avatar.team == 1 ? -Avatar::HIT_Y : Avatar::HIT_Y);
    auto land = newTween(held, 0.2, "easeIn", 0.1);
    land->animate("pivotY", 0);
    // Called before any of the new tweens has advanced, so the bag appears where the hero was
    // struck and not where the flight takes it.
    if (_avatar.isDrop) drop(_avatar);

    const auto data = _avatar.avatarData();
    const bool stands = data && data->actionType == command::avatar::AvatarData::ACTION_STAND;
    const auto src = _srcAvatar ? figure(*_srcAvatar) : nullptr;
    // Two exits: without a killer, or for a hero of the standing action type, the figure fades
    // where it is. Otherwise it is knocked away from the killer.
    if (!_srcAvatar || stands) {
        auto fade = newTween(held, Avatar::DEAD_TIME, "easeInOut");
        fade->fadeTo(0);
        fade->scaleTo(0.2);
        fade->animate("y", fig->y() - 30);
        // The callback owns the figure but holds the hero weakly, so the figure can still be taken
        // off the lane when the hero is already gone. It is detached without being disposed.
        fade->setOnComplete(engine::utils::Callback([hero = _avatar.weak_from_this(), fig] {
            if (const auto a = hero.lock()) clearFill(*a);
            fig->setVisible(false);
            fig->removeFromParent(false);
        }));
        return;
    }

    // The overkill flight: three straight runs at DEAD_FLY_SPEED inside the lane, turning on the
    // walls, the last one fading out.
    later(_avatar, Avatar::DEAD_FLY_DELAY, [](const Avatar& a) {
        // Runs when the flight starts, so the health slot and frame do not travel with the figure.
        // figureReady shows them again.
        clearFill(a);
        if (a.m_hpSlotMask) a.m_hpSlotMask->setVisible(false);
        if (a.m_hpFrame) a.m_hpFrame->setVisible(false);
    });
    // Past the return above _srcAvatar is not null, but its figure may be; then its place in the
    // battle data stands in.
    const double fromX = src ? src->x() : Position::offsetToPixel(_srcAvatar->offset);
    const double fromY = src ? src->y() : Position::posToPixel(_srcAvatar->pos);
    // The draw is shifted by half its range so the flight can lean either way: a draw of 0.5 adds
    // nothing, 0.75 adds a quarter of DEAD_FLY_RANDOM_X.
    double dx = fig->x() - fromX + platform::utils::randomNumber() * Avatar::DEAD_FLY_RANDOM_X -
                Avatar::DEAD_FLY_RANDOM_X / 2.0;
    double dy = fig->y() - fromY;
    const double dist = std::hypot(dx, dy);
    // Scales the direction to the flight speed: 30 and 40 have a length of 50 and become 0.6 and
    // 0.8 of DEAD_FLY_SPEED. A length of zero cannot be divided by and has its own branch.
    if (dist > 0) {
        dx = dx * Avatar::DEAD_FLY_SPEED / dist;
        dy = dy * Avatar::DEAD_FLY_SPEED / dist;
    } else {
        // Struck from its own place: it flies back toward its own end of the lane.
        dx = 0;
        dy = _avatar.team == 1 ? Avatar::DEAD_FLY_SPEED : -Avatar::DEAD_FLY_SPEED;
    }
    // The box is in the lane sprite's coordinates, as the figure is. The sprite's x is the lane's
    // centre, so the box runs from -w / 2 to w / 2.
    const double w = Position::offsetToPixel(Position::lineOffset);
    const platform::geom::Rectangle box(-w / 2, 0, w, Position::FIGHT_HEIGHT);
    double x = toInt(fig->x());
    double y = toInt(fig->y());
    if (auto* parent = fig->parent()) parent->setChildIndex(fig, parent->numChildren() - 1);
    fig->setScaleX(Avatar::DEAD_FLY_SCALE);
    fig->setScaleY(Avatar::DEAD_FLY_SCALE);
    double delay = Avatar::DEAD_FLY_DELAY;
    // The whole path is worked out now and queued through growing delays. If the first runs take
    // 0.3 and 0.5, the second starts 0.3 and the third 0.8 after DEAD_FLY_DELAY.
    for (std::int32_t i = 0; i < Avatar::DEAD_FLY_NUM; ++i) {
        const Position::HitTime hit = Position::getHitTime(x, y, dx, dy, box);
        x = toInt(hit.pos.x);
        y = toInt(hit.pos.y);
        auto run = newTween(held, hit.time, "linear", delay);
        run->moveTo(x, y);
        // The goal grows with the total time, not the length of the run, so the spin continues
        // over the bounces. From the second run on it turns steadily by 10 per second.
        run->animate("rotation", (delay + hit.time) * 10);
        if (i == Avatar::DEAD_FLY_NUM - 1) {
            // Timed backwards from the end of the last run, so the figure is fully faded just as
            // it arrives. If that run is shorter than the fade, the fade begins during the run
            // before.
            auto fade = newTween(held, Avatar::DEAD_FLY_FADE_TIME, "linear",
                                 delay + hit.time - Avatar::DEAD_FLY_FADE_TIME);
            fade->fadeTo(0);
            fade->setOnComplete(engine::utils::Callback([hero = _avatar.weak_from_this(), fig] {
                fig->removeFromParent(false);
                fig->setVisible(false);
                if (const auto a = hero.lock()) clearFill(*a);
            }));
        }
        // A bounce mirrors one component, so the speed stays the same: side 1 turns dx, any other
        // side turns dy.
        if (hit.side == 1) dx = -dx;
        else dy = -dy;
        delay += hit.time;
    }
}

void GameMapLayer::drop(const Avatar& _avatar) {
    const auto fig = figure(_avatar);
    if (!fig) return;
    const auto lane = getLineSpr(_avatar.line);
    // The figure's x is relative to its lane while the effect layer spans all lanes, so the lane's
    // x is added: -20 in a lane at 300 becomes 280. A lane that does not exist adds 0.
    const std::int32_t x = toInt(fig->x() + (lane ? lane->x() : 0));
    const std::int32_t y = toInt(fig->y());
    effectLayer->addEffect("E_1003_8", x, y, 0, -1, 1, true);
    auto& bag = _avatar.m_drop;
    bag = EffectLayer::newMc("avatarDrop", x, y, 15, false);
    // Without a clip the burst and the sound still play, and dropFade later finds no bag and
    // returns.
    if (bag) {
        bag->setScaleX(0.2);
        bag->setScaleY(0.2);
        effectLayer->addChild(bag);
        // The clip plays its frames only while a juggler advances it; here that is the battle
        // clock's, so it pauses with the battle.
        juggler()->add(bag);
        const DisplayObjectPtr shown = bag;
        auto swell = newTween(shown, 0.4, "easeOut");
        swell->scaleTo(1.5);
        swell->animate("y", bag->y() - 30);
        // The bag rises until 0.4, rests, and shrinks from 0.8 to 1.1. dropFade comes at 1.5,
        // after both tweens, so its fall does not compete with this one for y.
        auto settle = newTween(shown, 0.3, "easeIn", 0.8);
        settle->scaleTo(1.0);
    }
    playSound("drop");
    later(_avatar, 1.5, [this](const Avatar& a) { dropFade(a); });
}

void GameMapLayer::dropFade(const Avatar& _avatar) {
    const auto bag = std::static_pointer_cast<DisplayObject>(_avatar.m_drop);
    if (!bag) return;
    const double height = Position::FIGHT_HEIGHT;
    // The time follows the distance at a steady rate: a bag one FIGHT_HEIGHT away takes 0.6
    // seconds, one half as far 0.3. The fall and the slide share it and so arrive together.
    const double time = std::hypot(toInt(bag->x()) - BAG_X, bag->y() - height) / height * 0.6;
    auto fall = newTween(bag, time, "linear");
    fall->animate("y", height);
    fall->setOnComplete(engine::utils::Callback([this, hero = _avatar.weak_from_this(), bag] {
        // Off the battle clock's juggler too: the clip is disposed.
        BaseLayer::removeSelf(bag);
        // The field is emptied only if it still holds this bag. A newer bag put there by another
        // drop in the meantime stays.
        if (const auto a = hero.lock(); a && a->m_drop == bag) a->m_drop = nullptr;
        const DisplayObjectPtr icon = bagIcon ? bagIcon() : nullptr;
        if (!icon) return;
        // Bags may land close together. Stopping the icon's running swell first keeps an old
        // shrink from working against the new growth, and the icon still ends at 1.0.
        stopTweens(icon);
        auto swell = newTween(icon, 0.2, "easeOut");
        swell->scaleTo(1.1);
        auto back = newTween(icon, 0.2, "easeIn", 0.2);
        back->scaleTo(1.0);
    }));
    auto slide = newTween(bag, time, "easeInBack");
    // This transition first pulls back from the goal and then speeds up, while y falls evenly, so
    // the bag flies a curve.
    slide->animate("x", BAG_X);
}

// ---- The blessing -----------------------------------------------------------------------------------

void GameMapLayer::blessFade(const Avatar& _avatar) {
    // Leaves the figure on its lane, small and fully transparent. blessCure is the step that
    // brings it back, so nothing is hidden or detached here.
    const auto fig = figure(_avatar);
    if (!fig) return;
    auto fade = newTween(fig, 0.5, "easeInOut");
    fade->fadeTo(0);
    fade->scaleTo(0.2);
}

void GameMapLayer::blessCure(const Avatar& _avatar, std::int32_t _hp) {
    using global::GlobalLanguageStr;
    const std::string text =
        GlobalLanguageStr::getLanguageStr(30081) + GlobalLanguageStr::getLanguageStr(30000) + std::to_string(_hp);
    // Only the return of the figure depends on it. The sound, the health bar, the effect and the
    // text follow for a hero without a figure too.
    if (const auto fig = figure(_avatar)) {
        auto back = newTween(fig, 0.5, "easeInOut");
        back->fadeTo(1);
        back->scaleTo(_avatar.getScale());
    }
    addSound("E_9020_6");
    refreshHp(_avatar, _hp, false);
    _avatar.hitEffect("E_4022_8");
    popInjuredForAvatar(text, _avatar, 0x00FF00, Avatar::POP_STR_SIZE, Avatar::POP_STR_LONG_TIME, "", nullptr);
}

// ---- The entrance and the formation -----------------------------------------------------------------

void GameMapLayer::figureShrink(const Avatar& _avatar) {
    if (const auto fig = figure(_avatar)) {
        fig->setScaleX(0);
        fig->setScaleY(0);
    }
}

void GameMapLayer::figureGrow(const Avatar& _avatar, double _time, const std::string& _transition) {
    const auto fig = figure(_avatar);
    if (!fig) return;
    // Grows from the current scale to the base scale, so without figureShrink before it there may
    // be nothing to see. The default transition goes slightly past the final size before it
    // settles.
    auto grow = newTween(fig, _time, _transition.c_str());
    grow->scaleTo(_avatar.getScale());
}

// The figure keeps its parent, scale and running tweens; figureReady makes it visible again.
void GameMapLayer::figureHide(const Avatar& _avatar) {
    if (const auto fig = figure(_avatar)) fig->setVisible(false);
}

// Changes x only, so the figure keeps its position along the lane. The direct way does not stop a
// running x tween, which would move the figure on again.
void GameMapLayer::figureSlideX(const Avatar& _avatar, std::int32_t _x, bool _isTween) {
    const auto fig = figure(_avatar);
    if (!fig) return;
    if (!_isTween) {
        fig->setX(_x);
        return;
    }
    auto slide = newTween(fig, 0.8, "easeInOut");
    slide->animate("x", _x);
}

}  // namespace com::pelvan::game::ui::map
