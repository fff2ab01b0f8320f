// A hero's part in a battle: entering it, its turn (skills, attack, moves) and its lane changes.
//
// The order of a turn's decisions is a game rule: it decides which skills fire and whom the hero
// strikes, and so the order of the combat stream's draws. Game state changes at once; every visible
// step goes to the battle clock at GameMap::actionDelay (or at a given delay) and holds the hero
// weakly: a hero not owned by a shared_ptr plays by the rules but shows nothing.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/BattleView.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/module/skill/Buff.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/utils/NumberRules.h"

namespace com::pelvan::game::module::avatar {

using command::avatar::AvatarData;
using command::effect::EffectManager;
using map::BattleView;
using map::GameMap;
using map::GameMapTools;
using map::Position;
using NR = com::pelvan::utils::NumberRules;
using FigureTween = BattleView::FigureTween;

namespace {

// Runs the step with the view and the hero at _delay seconds on the battle clock (at once when 0 or
// less), if the hero is still there.
// Callers on the hot paths test showing() first, so that no closure is made for a view that shows no
// steps.
bool showing() { return GameMap::view().showsSteps(); }

// The step is dropped here when the view shows no steps, and again at its time if the hero has
// gone by then. It is kept until the clock fires, so it must capture values, never references to
// the caller's locals.
void showAt(const Avatar& _avatar, double _delay, engine::utils::SmallFunction<void(BattleView&, Avatar&), 96>&& _step) {
    if (!showing()) return;
    GameMap::clock().delayCall(engine::utils::Callback([hero = _avatar.weak_from_this(), step = std::move(_step)] {
                                   // weak_from_this() on a const hero gives a pointer to const,
                                   // while the steps need a changeable one, hence the cast. The
                                   // locked pointer also keeps the hero alive while the step runs.
                                   const auto a = std::const_pointer_cast<Avatar>(hero.lock());
                                   if (a) step(GameMap::view(), *a);
                               }),
                               _delay);
}

void playSoundAt(const Avatar& _avatar, double _delay, std::string _name) {
    showAt(_avatar, _delay, [name = std::move(_name)](BattleView& view, Avatar&) { view.playSound(name); });
}

// The end of the action of the map, at the time line's value, while the map is the running battle.
void endActionAt(GameMap* _map) {
    // The map pointer is dereferenced only once it proves equal to the current map. The delay is
    // read at the moment of the call, so call this after the turn's last addition to actionDelay.
    GameMap::clock().delayCall(engine::utils::Callback([_map] {
                                   if (GameMap::currentMap == _map) _map->endAction();
                               }),
                               GameMap::actionDelay);
}

// The duration comes first and the start delay second. Scale, rotation, along and the target point
// keep their defaults unless the caller sets them.
FigureTween tween(double _time, double _delay, const char* _transition) {
    FigureTween t;
    t.time = _time;
    t.delay = _delay;
    t.transition = _transition;
    return t;
}

bool isLaneDecided(const GameMap& _map, std::int32_t _line) { return _map.lineWinner(_line) != 0; }

}  // namespace

// ---- Entering a battle ------------------------------------------------------------------------------

void Avatar::goFight(std::int32_t _team, std::int32_t _line, double _perPos, bool _isLeader) {
    team = _team;
    isLeader = _isLeader;
    pos = 0;
    if (GameMap::currentMap) {
        // Team 1 walks towards 0, so its share is measured from the far end: a _perPos of 0.2 puts
        // it at 0.8 of LINE_POS and the other side at 0.2. getPosPer turns a position back the
        // same way.
        const double share = _team == 1 ? 1 - _perPos : _perPos;
        pos = NR::toInt32(NR::round(Position::LINE_POS * share));
    }
    offset = 0;
    line = _line;
    initbuffs();
    initFightAttr();
    ready();
}

void Avatar::ready() {
    BattleView& view = GameMap::view();
    view.figureReady(*this);
    // A hero that comes in without hp starts at its maximum; one that still has some keeps it.
    if (hp < 1) hp = hpMax;
    else view.refreshHp(*this, hp, true);
    for (skill::SkillSet* skill : {skill0.get(), skill1.get(), skill2.get()})
        if (skill) skill->ready();
    resetBuff();
}

// ---- The turn ---------------------------------------------------------------------------------------

bool Avatar::checkAction() { return checkAction(weak_from_this().lock()); }

// False means that no turn took place and nothing was scheduled. True means that the end of the
// action is on the clock, also for a hero that was stunned or died of its buffs.
bool Avatar::checkAction(const std::shared_ptr<Avatar>& _self) {
    // The time line of this turn starts at 0; moves and the steps below add to it, and later steps
    // read it as their start.
    GameMap::actionDelay = 0;
    GameMap* map = GameMap::currentMap;
    if (!map || hp < 1 || isLaneDecided(*map, line)) return false;
    GameMap::startAction(_self);
    GameMap::view().figureFocus(*this);

    // The cooldowns run before the buffs are looked at, so a stunned hero's skills still come
    // closer to being ready.
    if (skill0) skill0->cooldown();
    if (skill1) skill1->cooldown();
    if (skill2) skill2->cooldown();

    // A true result is taken as the hero's death: no skill, attack or move follows. The end of the
    // action must still be scheduled on this path, since the one at the bottom is not reached.
    if (checkBuff()) {
        dead(nullptr);
        endActionAt(map);
        return true;
    }

    if (findBuff(skill::Buff::BUFF_STUN)) {
        if (showing()) playSoundAt(*this, GameMap::actionDelay, "stun");
        // With nothing else on the time line a stunned turn stands at 0.2 here and is raised to
        // the minimum of 0.3 below.
        GameMap::actionDelay += 0.2;
    } else {
        if (GameMapTools::tracing())
            GameMapTools::gameTrace({"隊伍:", team, "  ", id, "開始行動，位置：", pos});
        // The enemy's alive list itself: heroes a skill summons during the turn join it.
        const auto& candidates = map->getAliveList(otherTeam());
        // The hero's order of targets and its own effect set (an empty set's name), for each try.
        static const std::string ownSet;
        const SortOnFun order = getSortOnFun();
        const auto attack = [&] { return checkAttack(candidates, order, -1, false, -1, 1.0, 0, ownSet, nullptr, 1.0); };
        // True only when the position really changed: checkMove returns 0 for a hero that is held
        // in place or whose lane has ended.
        const auto walk = [&] { return checkMove(true, 0, nullptr, -1, false, ownSet) > 0; };
        const auto retreat = [&] { checkMove(false, 0, nullptr, -1, false, ownSet); };
        const auto* data = avatarDataPtr();
        const std::int32_t type = data ? data->actionType : 0;
        if (type == AvatarData::ACTION_FORWARD) {
            // This type strikes before it uses skills. It walks only when there was nothing to
            // strike, then tries again from the new position; if it can't walk either, its skills
            // are not tried in this turn.
            if (attack()) {
                checkSkill();
            } else if (walk()) {
                attack();
                checkSkill();
            }
        } else if (type == AvatarData::ACTION_SLY || type == AvatarData::ACTION_CUNNING) {
            // These types use skills first. If a skill fired but no attack followed, the hero
            // stays where it is; only when neither happened does it walk and try both again.
            const bool hasBack = checkSkill();
            if (attack()) {
                // ACTION_CUNNING steps back after every such attack, ACTION_SLY only when its hp
                // is low. The attack after a walk is never followed by a retreat.
                if (type == AvatarData::ACTION_CUNNING || checkDangerous()) retreat();
            } else if (!hasBack && walk()) {
                checkSkill();
                attack();
            }
        } else {
            // Any other type, and a hero without data (type 0), acts from where it stands and
            // never walks by itself.
            checkSkill();
            attack();
        }
        if (GameMapTools::tracing())
            GameMapTools::gameTrace({"隊伍:", team, "  ", id, "結束行動，位置：", pos});
    }

    // Even a turn in which nothing happened takes 0.3 seconds before the figure settles and the
    // action ends.
    GameMap::actionDelay = std::max(GameMap::actionDelay, 0.3);
    if (showing()) showAt(*this, GameMap::actionDelay, [](BattleView& view, Avatar& a) { view.figureSettle(a); });
    endActionAt(map);
    return true;
}

// Tries the skills in the order skill2, skill0, skill1 and tells whether at least one fired.
// Several may fire in one call. The lane is tested again after each, because a skill may have
// ended it.
bool Avatar::checkSkill() {
    if (findBuff(skill::Buff::BUFF_SILENCE)) return false;
    const GameMap* map = GameMap::currentMap;
    if (!map || map->isEnd(line)) return false;
    bool result = false;
    if (skill2) {
        result = skill2->checkUse();
        if (map->isEnd(line)) return result;
    }
    if (skill0) {
        if (skill0->checkUse()) result = true;
        if (map->isEnd(line)) return result;
    }
    // checkUse() stands before result on purpose: the other way round, an earlier success would
    // short-circuit the call and the leader's skill would not be tried.
    if (isLeader && skill1) return skill1->checkUse() || result;
    return result;
}

// Written as a negated >= so that a rate that is not a number counts as dangerous too.
bool Avatar::checkDangerous() const { return !(hpRate() >= DANGEROUS_RATE); }

// ---- Moving -----------------------------------------------------------------------------------------

double Avatar::checkMove(bool _isForward, std::int32_t _dis, const Avatar* _avatar, double _delay, bool _noTime,
                         const std::string& _effectSet) {
    const GameMap* map = GameMap::currentMap;
    if (!map || map->isEnd(line)) return 0;
    // A distance of 0 means the hero's own walk at its speed; any other value is a push, pull or
    // dash, of which only the size counts. The direction comes from _isForward.
    const bool own = _dis == 0;
    if (own) _dis = getSpeed(false);
    // The figure's points are worked out only for the steps that show them.
    const double offset0 = offset;
    const std::int32_t pos0 = pos;
    const double d = NR::toInt32(std::fabs(static_cast<double>(_dis)));
    const std::int32_t old = pos;
    if (_delay < 0) _delay = GameMap::actionDelay;
    // Forward is downwards for team 1 and upwards for the other side: with d = 120, a hero at 500
    // aims for 380 or 620. The map then decides where it may really stop.
    const double step = (_isForward ? 1 : -1) * (team == 1 ? -d : d);
    pos = map->getFinalPos(team, line, NR::toInt32(old + step));
    // Time follows the distance really covered, not the one asked for: half of MOVE_POS takes half
    // of MOVE_TIME, and from MOVE_POS on the time no longer grows. A blocked hero gets 0 and skips
    // all the steps below.
    const std::int32_t moved = NR::toInt32(std::fabs(static_cast<double>(old) - pos));
    const double time = moved >= MOVE_POS ? MOVE_TIME : moved / static_cast<double>(MOVE_POS) * MOVE_TIME;
    if (time > 0) {
        if (_avatar) {
            const double side = Position::sideOffset;
            // Equal positions must be handled apart, since the share below divides by their
            // difference.
            if (_avatar->pos == old) {
                // The carrier stands where this hero stood: it takes the carrier's offset.
                offset = _avatar->offset;
            } else {
                // The offset shifts towards the carrier's by the share of the way covered: from
                // 100 to 150 with the carrier at 200 and offsets 0 and 30, it becomes 0 + 30 * 50
                // / 100 = 15.
                offset += (_avatar->offset - offset) *
                          ((static_cast<double>(pos) - old) / (static_cast<double>(_avatar->pos) - old));
            }
            // A move past the carrier gives a share above 1, so the result is held within the
            // lane's sides. NaN needs its own test because min and max would let it through.
            offset = std::isnan(offset) ? 0 : std::max(-side, std::min(offset, side));
        }
        if (own) {
            if (showing()) {
                // The target point is fixed now: pos and offset may have changed again by the time
                // the step is played.
                const std::int32_t x1 = Position::offsetToPixel(offset);
                const std::int32_t y1 = Position::posToPixel(pos);
                showAt(*this, _delay, [x1, y1, time](BattleView& view, Avatar& a) {
                    view.figureToFront(a);
                    a.resBounce(x1, y1, BOUNCE_SCALE, 0.2, time);
                    view.playSound("move");
                });
            }
        } else {
            const std::int32_t x1 = Position::offsetToPixel(offset);
            const std::int32_t y1 = Position::posToPixel(pos);
            if (showing()) playSoundAt(*this, _delay, _avatar ? "beMoved" : "dash");
            GameMap::view().figureMove(*this, x1, y1, time, _delay);
            if (!_effectSet.empty() && showing()) {
                const platform::Value eId = EffectManager::getEId(_effectSet, 3);
                const std::string path = eId.isString() ? eId.asString() : std::string();
                const std::int32_t dx = x1 - Position::offsetToPixel(offset0);
                const std::int32_t dy = y1 - Position::posToPixel(pos0);
                showAt(*this, _delay, [path, dx, dy, time](BattleView& view, Avatar& a) {
                    view.addPathForAvatarOnly(path, a, dx, dy, time);
                });
            }
        }
        if (GameMap::currentAvatar.get() != this) GameMap::view().figurePulse(*this, _delay);
    }
    // The next step may start ACTION_SHORTCUT before the move is over, but a short move never
    // takes time off the line. With _noTime the move runs alongside whatever follows.
    if (!_noTime) GameMap::actionDelay += std::max(0.0, time - ACTION_SHORTCUT);
    return time;
}

void Avatar::reline(std::int32_t _line, std::int32_t _pos, std::int32_t _offset, double _delay, double _startDelay) {
    // The old place is kept because the first effect plays where the hero left, while the rules
    // already see it in the new lane.
    const std::int32_t oldLine = line;
    const double oldOffset = offset;
    const std::int32_t oldPos = pos;
    line = _line;
    // Without a position the hero starts at its own end of the lane, the same place goFight gives
    // for a _perPos of 0.
    if (_pos == NO_POS) pos = team == 1 ? Position::LINE_POS : 0;
    else pos = GameMap::currentMap ? GameMap::currentMap->getFinalPos(team, _line, _pos) : _pos;
    offset = _offset == NO_POS ? 0 : _offset;

    const double D = GameMap::actionDelay;
    const std::string teamText = std::to_string(team);
    const std::int32_t shownLine = GameMap::currentShowLine(oldLine);
    const std::int32_t x = Position::lineToPixel(shownLine, oldOffset);
    const std::int32_t y = Position::posToPixel(oldPos);
    GameMap::view().figureReline(*this, D + _startDelay, D + 1.4 + _delay + 0.1 + _startDelay);
    showAt(*this, D + _startDelay, [eId = "reline" + teamText + "0_8", x, y](BattleView& view, Avatar&) {
        view.addEffect(eId, x, y, 0, -1, 2);
        view.playSound("reline1");
    });
    showAt(*this, D + 1.4 + _delay,
           [l = line, p = pos, o = NR::toInt32(offset)](BattleView&, Avatar& a) { a.refreshReline(l, p, o); });
    showAt(*this, D + _delay + _startDelay + 1.4, [eId = "reline" + teamText + "1_8"](BattleView& view, Avatar& a) {
        view.addEffectForAvatar(eId, a, 0, -1, 2);
        view.playSound("reline2");
    });
}

void Avatar::refreshReline(std::int32_t _line, std::int32_t _pos, std::int32_t _offset) {
    GameMap::view().addAvatar(*this, -1);
    refreshPos(_line, _pos, _offset);
}

void Avatar::refreshPos(std::int32_t /*_line*/, std::int32_t _pos, std::int32_t _offset) {
    // A negative argument stands for the hero's own value at the time of the call. Only the figure
    // is placed; pos and offset stay as they are.
    const std::int32_t p = _pos >= 0 ? _pos : pos;
    const std::int32_t o = _offset >= 0 ? _offset : NR::toInt32(offset);
    GameMap::view().figurePlace(*this, Position::offsetToPixel(o), Position::posToPixel(p));
}

double Avatar::getPosPer(std::int32_t _pos, std::int32_t _team) {
    // Rounded to two decimals, so a position does not survive the way there and back exactly.
    const double share = NR::round(static_cast<double>(_pos) / Position::LINE_POS * 100) / 100;
    return _team == 1 ? 1 - share : share;
}

// ---- The figure's steps -----------------------------------------------------------------------------

void Avatar::showRange(std::int32_t _range) { GameMap::view().showRange(*this, _range); }

void Avatar::followRange() { GameMap::view().followRange(*this); }

void Avatar::hideRange() { GameMap::view().hideRange(*this); }

void Avatar::showMove(double _delay) {
    // The distance of the entrance is one of the screen, not of the rules: pos stays untouched and
    // only the figure starts further back. A hero without speed gets 0 and makes no entrance.
    std::int32_t a = 0;
    if (getSpeed(false) != 0)
        a = NR::toInt32(Position::pixelToPos(0, NR::toInt32(Position::FIGHT_HEIGHT * Position::FIGHT_EXTRA_Y)).y);
    const std::int32_t start = NR::toInt32(team == 1 ? static_cast<double>(pos) + a : static_cast<double>(pos) - a);
    const std::int32_t moved = NR::toInt32(std::fabs(static_cast<double>(start) - pos));
    if (moved == 0) return;
    const double time = moved >= MOVE_POS ? 1.2 : moved / static_cast<double>(MOVE_POS) * 1.2;
    const std::int32_t x = Position::offsetToPixel(offset);
    GameMap::view().figurePlace(*this, x, Position::posToPixel(start));
    showAt(*this, _delay, [x, y = Position::posToPixel(pos), time](BattleView&, Avatar& hero) {
        hero.resBounce(x, y, BOUNCE_SCALE, 0.32, time);
    });
}

void Avatar::resSpeak() {
    BattleView& view = GameMap::view();
    if (team == 0 || !view.figureOnScene(*this)) return;
    view.figureToFront(*this);
    // The figure grows from 0.2 to 0.4 seconds, holds its size, and shrinks back from 0.8 to 1.0.
    FigureTween up = tween(0.2, 0.2, "easeIn");
    up.scale = 1.3;
    view.figureTween(*this, up);
    FigureTween back = tween(0.2, 0.8, "easeOutBack");
    back.scale = 1;
    view.figureTween(*this, back);
}

void Avatar::resBounce(std::int32_t _x, std::int32_t _y, double _scale, double _stepTime, double _allTime) {
    // One jump more than fits, so that none lasts longer than _stepTime: 0.5 seconds in steps of
    // 0.2 gives 2 + 1 = 3 jumps of about 0.167 each.
    const std::int32_t n = NR::toInt32(_allTime / _stepTime) + 1;
    if (n < 1) return;
    const double h = _allTime / n;
    BattleView& view = GameMap::view();
    for (std::int32_t i = 0; i < n; ++i) {
        FigureTween up = tween(h / 2, i * h, "easeIn");
        up.scale = _scale;
        up.rotation = i % 2 == 0 ? MOVE_ROTATION : -MOVE_ROTATION;
        // The share of the way to the target: with 3 jumps the first peaks at 1/6 and lands at
        // 1/3. The last landing is exactly 1, so the figure ends on its point.
        up.along = (i + 0.5) / n;
        up.x = _x;
        up.y = _y;
        view.figureTween(*this, up);
        FigureTween down = tween(h / 2, i * h + h / 2, "easeOut");
        down.scale = 1;
        down.rotation = 0;
        down.along = (i + 1.0) / n;
        down.x = _x;
        down.y = _y;
        view.figureTween(*this, down);
    }
}

void Avatar::resSwing(double _stepTime, double _allTime) {
    const std::int32_t n = NR::toInt32(_allTime / _stepTime) + 1;
    if (n < 1) return;
    const double h = _allTime / n;
    BattleView& view = GameMap::view();
    for (std::int32_t i = 0; i < n; ++i) {
        FigureTween turn = tween(h / 2, i * h, "easeIn");
        // Each swing is weaker than the last and goes the other way: with n = 3 the turns are
        // SWING_ROTATION times 1, -2/3 and 1/3.
        turn.rotation = (n - i) * SWING_ROTATION / n * (i % 2 == 0 ? 1 : -1);
        view.figureTween(*this, turn);
        FigureTween back = tween(h / 2, i * h + h / 2, "easeOut");
        back.rotation = 0;
        view.figureTween(*this, back);
    }
}

}  // namespace com::pelvan::game::module::avatar
