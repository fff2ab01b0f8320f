// A hero in a fight: strikes, damage and healing, death.
//
// The draw rule. The server resolved the fight with the same seed, so the client reaches its result
// only by drawing the combat stream (Random::getRandom) exactly as the server did:
//   - checkMiss draws once with modulus 100, only for a dodgeable kind (canMiss) and a target whose
//     action type is not ACTION_STAND;
//   - checkCrit draws once with modulus 100, only for a dodgeable kind and a target that did not
//     dodge;
//   - one hero after the other, in strike order; nothing else draws from the stream.
// Game state (health, buffs, deaths, positions, draws) changes at once, in call order. Every visible
// step is scheduled on the battle clock at GameMap::actionDelay; durations the view measures only move
// actionDelay. Nothing that decides game state reads a duration, the speed level or the display
// random source.
//
// Integer updates are computed in doubles and stored through toInt32 (no signed overflow).
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/SortOnFun.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/map/BattleView.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/module/map/Random.h"
#include "com/pelvan/game/module/skill/Buff.h"
#include "com/pelvan/utils/NumberRules.h"

namespace com::pelvan::game::module::avatar {

using command::avatar::AvatarData;
using command::effect::EffectManager;
using global::GlobalData;
using global::GlobalLanguageStr;
using map::BattleView;
using map::GameMap;
using map::GameMapTools;
using map::Position;
using map::Random;
using platform::Value;
using NR = com::pelvan::utils::NumberRules;

namespace {

std::string T(std::int32_t id) { return GlobalLanguageStr::getLanguageStr(Value(id)); }

std::int32_t shownLine(std::int32_t _line) { return GameMap::currentShowLine(_line); }

std::string intText(std::int32_t v) { return std::to_string(v); }

// The hero's figure place within its lane's layer.
Position::Point figurePoint(const Avatar& a) {
    return Position::Point(Position::offsetToPixel(a.offset), Position::posToPixel(a.pos));
}

// Tools' toInt rule of a whole number times a factor. The rule gives a whole number back as it is,
// so a factor of 1 (most strikes' rate, crit and final factor) needs no conversion.
std::int32_t scaled(std::int32_t _whole, double _factor) {
    return _factor == 1 ? _whole : NR::toInt(_whole * _factor);
}

// Schedules a step that only shows (a sound, a bullet between two heroes, a text at a point) at
// GameMap::actionDelay + _offset: nothing when the battle view shows no steps.
void scheduleShowing(engine::utils::Callback&& _step, double _offset = 0) {
    if (GameMap::view().showsSteps()) GameMap::schedule(std::move(_step), _offset);
}

}  // namespace

// ---- Helpers ----------------------------------------------------------------------------------------

static_assert(sizeof(std::weak_ptr<const Avatar>) + sizeof(Avatar::ShowStep) <= 128,
              "a scheduled step with its hero fits the clock's callback in place");

void Avatar::showLater(ShowStep&& _step, double _offset) const {
    if (!GameMap::view().showsSteps()) return;
    GameMap::schedule(
        [hero = weak_from_this(), step = std::move(_step)] {
            if (const auto a = hero.lock()) step(GameMap::view(), *a);
        },
        _offset);
}

const Value& Avatar::attackList() {
    // Every strike reads these constants, and the constants are a large keyed record: the list's
    // place among its members is kept from call to call and used while the member there still has
    // the list's name. The member is read as it stands, so a list replaced or changed in place is
    // seen at once.
    static constexpr std::string_view name = "attack";
    static std::size_t place = 0;
    const Value& simple = GlobalData::s_mConfig_simple;
    if (const platform::ObjectData* o = simple.object().get()) {
        const auto& members = o->members();
        if (place < members.size() && members[place].first == name) return members[place].second;
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members[i].first == name) {
                place = i;
                return members[i].second;
            }
        }
    }
    return simple[name];
}

namespace {

// The attack constants as one function reads them: the list looked up once (Avatar::attackList,
// as it stands now), each element read in place when the list is an array holding it, else as the
// list's own element reading gives it.
class AttackConstants {
public:
    AttackConstants() noexcept : mList(Avatar::attackList()), mArray(mList.array().get()) {}
    double operator[](std::size_t _k) const {
        if (mArray && _k < mArray->items.size()) return mArray->items[_k].toNumber();
        return mList[_k].toNumber();
    }

private:
    const Value& mList;
    const platform::ArrayData* mArray;
};

}  // namespace

double Avatar::attackRule(std::size_t _k) { return AttackConstants()[_k]; }

std::pair<std::int32_t, std::int32_t> Avatar::pixelPoint() const {
    return {Position::lineToPixel(shownLine(line), offset), Position::posToPixel(pos)};
}

double Avatar::hpRate() const { return static_cast<double>(hp) / static_cast<double>(hpMax); }

// ---- Attack resolution ------------------------------------------------------------------------------

std::int32_t Avatar::attackAimList(const AvatarList& _aimAvatarList, std::int32_t _type, double _rate,
                                   std::int32_t _aoe, const std::string& _effectSet, bool _banStand,
                                   const Buff* _buff, std::int32_t _range, double _finalRate) {
    if (_aimAvatarList.empty()) return 0;
    BattleView& view = GameMap::view();
    // The closures of the showing steps are made only for a view that shows them.
    const bool showing = view.showsSteps();
    double& AD = GameMap::actionDelay;

    // Preparation.
    const std::int32_t R = NR::toInt32(NR::min(Position::LINE_POS + 1.0, _range));
    const std::int32_t B = scaled(getDamage(-1, -1, false), _rate);
    // Plain variables, not a structured binding: lambdas below capture them.
    const std::pair<std::int32_t, std::int32_t> p0 = pixelPoint();
    const std::int32_t x0 = p0.first, y0 = p0.second;
    std::int32_t victimTeam = 3 - team;
    const bool hitting = AvatarData::isAttack(_type);
    const bool dodgeable = AvatarData::canMiss(_type);
    if (!hitting) victimTeam = team;
    if (_type < 0) _type = tpl().damageType;
    const std::string& set = _effectSet.empty() ? tpl().effectSet : _effectSet;
    // The set's list is looked up once, and read once for its six kinds; the ids are the list's own
    // texts, held with the list for the strike.
    const Value effects = EffectManager::getOnlyExample()->getData(set);
    EffectManager::KindTexts kinds;
    EffectManager::findEIds(effects, kinds);
    const std::string &E1 = *kinds[1], &E2 = *kinds[2], &E3 = *kinds[3], &E4 = *kinds[4], &E8 = *kinds[8],
                      &E9 = *kinds[9];
    AD += 0.3;
    // The striker's figure comes to the front of its lane's heroes as the strike plays.
    if (showing) showLater([](BattleView& v, const Avatar& a) { v.figureToFront(a); });
    static const std::string selfSound = "self";
    const double castTime = view.addSelfForAvatar(E1, *this, true, selfSound, -1);
    if (showing) showLater([E1](BattleView& v, const Avatar& a) { v.addSelfForAvatar(E1, a); });
    AD += NR::max(0, castTime - 0.08);
    if (showing) scheduleShowing([E8] { GameMap::view().addSound(E8); });

    // The strike on one hero: answers whether it dodged.
    double total = 0;
    const auto strike = [&](Avatar& v, const std::string& dodgeEffect, const std::string& hitEffectId,
                            const Avatar* source, const std::string& hitSound) {
        const bool dodged = dodgeable && checkMiss(*this, v, dodgeEffect);
        if (dodged) return true;
        const auto res = dodgeable ? countDamage(*this, v, B, _type, _finalRate) : std::pair{B, false};
        const double c = dodgeable ? checkCrit(*this, v) : 1.0;
        total += v.injured(res.first, c, hitEffectId, _type, source, hitSound, res.second, this, _buff);
        return false;
    };
    const auto tween = [&](const std::shared_ptr<Avatar>& target, std::int32_t x) {
        if (!showing) return;
        showLater(
            [target = std::weak_ptr<Avatar>(target), x](BattleView& v, const Avatar& a) {
                const auto t = target.lock();
                v.attackTween(a, t.get(), x, 0);
            });
    };

    const std::int32_t pierce = Position::MIN_SPACE_POS - 1;
    if (_aoe == pierce) {
        // Piercing line: one projectile along the lane strikes every target. A reach of 0 or less has
        // no flight to share: the strikes play at the current action delay.
        const std::int32_t xL = Position::lineToPixel(shownLine(line), 0);
        const double d = R == Position::LINE_POS ? R + 400.0 : static_cast<double>(R);
        const double P0 = team == 1 ? pos - d : pos + d;
        const std::int32_t P = NR::toInt32(NR::max(-400, NR::min(Position::LINE_POS + 400.0, P0)));
        const std::int32_t yE = Position::posToPixel(P);
        const double s = NR::max(0, view.addBullet(E2, E3, xL, y0, xL, yE, true, nullptr) - 0.08);
        if (showing)
            showLater([=](BattleView& v, const Avatar& a) { v.addBullet(E2, E3, xL, y0, xL, yE, false, &a); }, 0.25);
        tween(nullptr, Position::offsetToPixel(0));
        double p = pos;
        for (const auto& v : _aimAvatarList) {
            if (!v) continue;
            if (R > 0) AD += s * std::fabs(v->pos - p) / R;
            strike(*v, {}, E4, this, E9);
            p = v->pos;
        }
        return NR::toInt32(total);
    }

    // Single, several, and the first target of a chain or splash.
    const bool several = _aoe >= 0 && _aoe < 200;
    const std::size_t n = _aimAvatarList.size();
    double E = 0, M = 0;
    std::int32_t hits = 0;
    std::int32_t xv = 0, yv = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (several ? static_cast<double>(k) > _aoe : k > 0) break;
        AD -= E;
        const auto& v = _aimAvatarList[k];
        if (!v) continue;
        xv = Position::lineToPixel(shownLine(v->line), _aoe < 200 ? v->offset : v->offset / 2);
        yv = Position::posToPixel(v->pos);
        const double e = NR::max(0, view.addBullet(E2, E3, x0, y0, xv, yv, true, nullptr) - 0.08);
        M = NR::max(e, M);
        if (showing) {
            showLater([=, x0 = x0, y0 = y0](BattleView& bv, const Avatar& a) {
                bv.addBullet(E2, E3, x0, y0, xv, yv, false, &a);
            });
        }
        if (k == 0) tween(v, -1);
        E = e;
        AD += e;
        if (!strike(*v, E4, E4, this, E9)) ++hits;
    }
    if (_aoe >= 1 && _aoe < 200 && R > 0) {
        // Spare projectiles fan out around the last target and strike nobody. Without a reach there is
        // no fan to spread (and none flies).
        const std::int32_t j = NR::toInt32(NR::min(6, _aoe + 1.0 - static_cast<double>(n)));
        if (j > 0) {
            AD -= E;
            if (showing) {
                const double a0 = Position::getRadians(Position::Point(x0, y0), Position::Point(xv, yv));
                const double step = (1.0 / (j + 5) + 0.12) * 1200 / R;
                for (std::int32_t l = 0; l < j; ++l) {
                    const double angle = l % 2 == 0 ? a0 + step * (l / 2 + 1) : a0 - step * ((l - 1) / 2 + 1);
                    const Position::Point g = Position::vectorToGrid(angle, R * Position::LANDFORM_POS);
                    const std::int32_t x1 = NR::toInt32(x0 + g.x), y1 = NR::toInt32(y0 + g.y);
                    showLater([=, x0 = x0, y0 = y0](BattleView& bv, const Avatar& a) {
                        bv.addBullet(E2, E3, x0, y0, x1, y1, false, &a);
                    });
                }
            }
            AD += E;
        }
    }
    AD += M - E;
    if (several) return NR::toInt32(total);

    const auto& first = _aimAvatarList.front();
    if (!first) return NR::toInt32(total);
    GameMap* map = GameMap::currentMap;
    // A copy: the strikes may change the alive list.
    PooledList candidateCopy;
    if (map) candidateCopy->assign(map->getAliveList(victimTeam).begin(), map->getAliveList(victimTeam).end());
    const AvatarList& candidates = *candidateCopy;
    if (_aoe < 0) {
        // Chain: from the first target to the nearest living heroes of its lane, one after the other,
        // whether the first target dodged or not.
        PooledList linkList;
        first->findAimListInto(*linkList, candidates, SortOnFun(*first, SortOnFun::Key::Pos), Position::LINE_POS,
                               _banStand);
        const AvatarList& links = *linkList;
        const Avatar* prev = first.get();
        std::int32_t px = Position::lineToPixel(shownLine(first->line), first->offset);
        std::int32_t py = Position::posToPixel(first->pos);
        std::int32_t count = 0;
        for (const auto& u : links) {
            if (count >= -static_cast<double>(_aoe)) break;
            if (u == first) continue;
            const std::int32_t ux = Position::lineToPixel(shownLine(u->line), u->offset);
            const std::int32_t uy = Position::posToPixel(u->pos);
            ++count;
            const double e = NR::max(0, view.addBullet(E2, E3, px, py, ux, uy, true, nullptr) - 0.08);
            if (showing) {
                scheduleShowing([E2, E3, from = prev->weak_from_this(), to = std::weak_ptr<Avatar>(u)] {
                    const auto a = from.lock();
                    const auto b = to.lock();
                    if (a && b) GameMap::view().addBulletForAvatar(E2, E3, *a, *b);
                });
            }
            AD += e;
            strike(*u, E4, E4, u.get(), E9);
            px = ux;
            py = uy;
            prev = u.get();
        }
        return NR::toInt32(total);
    }
    // Splash: every other living hero within _aoe positions of the first target, in alive-list order,
    // 0.15 s apart.
    if (hits == 0 && showing) scheduleShowing([E9] { GameMap::view().addSound(E9); });
    PooledList areaList;
    first->findAimListInto(*areaList, candidates, SortOnFun(), _aoe, _banStand);
    const AvatarList& area = *areaList;
    double F = 0;
    for (const auto& u : area) {
        if (u == first) continue;
        AD -= F;
        F += 0.15;
        AD += F;
        strike(*u, {}, {}, first.get(), {});
    }
    return NR::toInt32(total);
}

std::pair<std::int32_t, bool> Avatar::countDamage(const Avatar& _a1, const Avatar& _a2, std::int32_t _damage,
                                                  std::int32_t _type, double _finalRate) {
    const double rate = AvatarData::damageRate(_a1.tpl().signType, _a2.tpl().signType);
    double D = scaled(_damage, rate);
    switch (_type) {
        case AvatarData::DAMAGE_DEBUFF:
        case AvatarData::DAMAGE_BUFF: D = 0; break;
        case AvatarData::DAMAGE_PHYSICAL: D = NR::max(D * MIN_DAMAGE_RATE, D - _a2.getDePh(-1, -1, false)); break;
        case AvatarData::DAMAGE_MAGIC: D = NR::max(D * MIN_DAMAGE_RATE, D - _a2.getDeMa(-1, -1, false)); break;
        case AvatarData::DAMAGE_REAL: D = D * REAL_DAMAGE_RATE; break;
        default: break;
    }
    return {scaled(NR::toInt(D), _finalRate), rate == SIGN_DAMAGE_RATE};
}

bool Avatar::checkMiss(const Avatar& _a1, const Avatar& _a2, const std::string& _eId) {
    if (_a2.tpl().actionType == AvatarData::ACTION_STAND) return false;
    const double hit = _a1.getHit();
    const double flee = _a2.getFlee();
    // The constants are read from one look-up of the list: nothing changes it between the reads.
    const AttackConstants A;
    const double p = A[4] + (flee - hit) * 100 / (flee + hit + A[9]);
    const std::int32_t threshold = NR::toInt(NR::min(A[6], NR::max(0, p)));
    if (GameMapTools::tracing())
        GameMapTools::gameTrace({"闪避判定", _a1.id, _a2.id});
    const bool dodged = Random::getRandom(100) < threshold;
    if (dodged) {
        if (GameMap::view().showsSteps()) {
            const std::string missText = T(30010);
            _a2.showLater(
                [missText](BattleView& v, const Avatar& a) { v.popTextForAvatar(missText, a, MISS_COLOR, 35, 1); });
            _a2.showLater([](BattleView& v, const Avatar& a) { v.missTween(a); }, -0.2);
            scheduleShowing([] { GameMap::view().playSound("miss"); }, -0.1);
            _a2.showLater([_eId, src = _a1.weak_from_this()](BattleView&, const Avatar& a) {
                const auto s = src.lock();
                a.hitEffect(_eId, s.get());
            });
            if (_a2.findBuff(skill::Buff::BUFF_TAUNT))
                _a2.showLater([](BattleView& v, const Avatar& a) { v.addEffectForAvatar("tauntHit", a); }, -1);
        }
        const Avatar* acting = GameMap::currentAvatar.get();
        if (GameMapTools::tracing())
            GameMapTools::gameTrace({acting ? Value(acting->id) : Value(""), acting ? Value(acting->team) : Value(""),
                                     "        ", _a2.id, intText(_a2.team) + "閃避"});
    }
    return dodged;
}

double Avatar::checkCrit(const Avatar& _a1, const Avatar& _a2) {
    const double crit = _a1.getCrit();
    const double tough = _a2.getTough();
    const AttackConstants A;
    const double p = A[5] + (crit - tough) * 100 / (crit + tough + A[11]);
    const std::int32_t threshold = NR::toInt(NR::min(A[7], NR::max(0, p)));
    if (GameMapTools::tracing())
        GameMapTools::gameTrace({"暴击判定", _a1.id, _a2.id});
    if (Random::getRandom(100) < threshold) {
        const double multiplier = A[3] + crit * A[16] / (crit + A[12]);
        if (GameMapTools::tracing())
            GameMapTools::gameTrace({"暴击倍数", multiplier});
        return multiplier;
    }
    return 1;
}

void Avatar::hitEffect(const std::string& _eId, const Avatar* _srcAvatar) const {
    if (_eId.empty()) return;
    double rotation = 0;
    const std::size_t n = _eId.size();
    if (_srcAvatar && n >= 2 && _eId[n - 2] == '_' && _eId[n - 1] == '1')
        rotation = Position::getRadians(figurePoint(*_srcAvatar), figurePoint(*this));
    GameMap::view().addEffectForAvatar(_eId, *this, rotation, -1, 1, -1);
}

// ---- Damage and healing -----------------------------------------------------------------------------

std::int32_t Avatar::injured(std::int32_t _damage, double _critRate, const std::string& _eId, std::int32_t _type,
                             const Avatar* _srcAvatar, const std::string& _sId, bool _isWeak, Avatar* _hitAvatar,
                             const Buff* _newBuff) {
    if (hp <= 0) return 0;
    if (_type == AvatarData::DAMAGE_DEBUFF) {
        if (_newBuff) addBuff(_newBuff->type, _newBuff->round, _newBuff->value, 0, -1);
        return 0;
    }
    double& AD = GameMap::actionDelay;
    // The texts and closures of the showing steps are made only for a view that shows them.
    const bool showing = GameMap::view().showsSteps();

    // The kind's floating text.
    bool hasColor = true;
    std::uint32_t color = 0;
    double textTime = 0.5;
    switch (_type) {
        case AvatarData::DAMAGE_PHYSICAL: color = 0xFF4040; break;
        case AvatarData::DAMAGE_MAGIC: color = 0x8080FF; break;
        case AvatarData::DAMAGE_REAL: color = 0xD040D0; break;
        case AvatarData::DAMAGE_CURE: color = 0x00FF00; textTime = 0.75; break;
        case AvatarData::DAMAGE_POISON: color = 0x00D000; textTime = 0.75; break;
        case AvatarData::DAMAGE_BURN: color = 0xFF6600; textTime = 0.75; break;
        case AvatarData::DAMAGE_DEAD: color = 0xD040FF; break;
        default: hasColor = false; break;
    }
    const bool isTick = _type == AvatarData::DAMAGE_POISON || _type == AvatarData::DAMAGE_BURN;
    if (isTick) AD += 0.5;
    if (showing) {
        std::string sound = _type == AvatarData::DAMAGE_CURE ? std::string("cure") : _sId;
        scheduleShowing([sound = std::move(sound)] { GameMap::view().addSound(sound); });
    }

    std::int32_t result = 0;
    std::string text;
    if (_type == AvatarData::DAMAGE_CURE) {
        double amount = _damage;
        if (findBuff(skill::Buff::BUFF_BURN)) amount = NR::toInt(_damage * attackRule(17));
        const std::int32_t heal = NR::toInt32(NR::min(amount, static_cast<double>(hpMax) - hp));
        hp = NR::toInt32(static_cast<double>(hp) + heal);
        if (GameMapTools::tracing())
            GameMapTools::gameTrace({id + "治療+" + intText(heal)});
        if (showing) text = T(30000) + intText(heal);
        textTime = 0.75;
        result = heal;
    } else {
        const AttackConstants A;
        const std::int32_t d1 = scaled(_damage, _critRate);
        const std::int32_t d2 = scaled(d1, A[21]);
        const std::int32_t tough = getTough();
        result = NR::toInt(d2 / (tough * A[15] / (tough + A[13]) + 1));
        // The buffs are read in place: nothing here uses one after a removal.
        if (const auto& shield = findBuff(skill::Buff::BUFF_SHIELD)) {
            const std::int32_t a = NR::toInt32(NR::min(shield->value, result));
            shield->value -= a;
            if (shield->value <= 0) removeBuff(skill::Buff::BUFF_SHIELD);
            result = NR::toInt32(static_cast<double>(result) - a);
        }
        hp = NR::toInt32(static_cast<double>(hp) - result);
        if (showing) {
            if (_type == AvatarData::DAMAGE_BURN) text = T(30029) + intText(result);
            else if (_type == AvatarData::DAMAGE_POISON) text = T(30013) + intText(result);
            else text = intText(result);
        }

        Avatar* hitter = _hitAvatar ? _hitAvatar : GameMap::currentAvatar.get();
        if (hitter && hitter->team != team) {
            const auto& avenge = findBuff(skill::Buff::BUFF_AVENGE);
            const auto& back = findBuff(skill::Buff::BUFF_BACK);
            const auto answer = [&](std::int32_t textId) {
                if (!showing) return;
                const std::pair<std::int32_t, std::int32_t> p1 = pixelPoint();
                const std::pair<std::int32_t, std::int32_t> p2 = hitter->pixelPoint();
                const std::int32_t x1 = p1.first, y1 = p1.second, x2 = p2.first, y2 = p2.second;
                const std::string words = T(textId);
                const bool isDown = team == 1;
                scheduleShowing([=] {
                    BattleView& v = GameMap::view();
                    v.addBullet("", "E_3014_1", x1, y1, x2, y2, false, nullptr);
                    v.popText(words, x1, y1, 0xFF6600, 25, 0.5, isDown, "", 30);
                });
            };
            if (hp < 1 && avenge) {
                answer(30061);
                hitter->addBuff(skill::Buff::BUFF_BURN, 1, NR::toInt(hpMax * avenge->value), 0.5, 25);
                removeBuff(skill::Buff::BUFF_AVENGE);
            } else if (hp >= 1 && back) {
                answer(30060);
                hitter->addBuff(skill::Buff::BUFF_BURN, 1, NR::toInt(getDamage(-1, -1, false) * back->value), 0.5,
                                25);
            }
        }
    }

    if (showing) {
        // The struck (or healed) hero's figure comes to the front as its hit plays.
        showLater([](BattleView& v, const Avatar& a) { v.figureToFront(a); });
        std::string bg;
        std::int32_t size = 35;
        if (_critRate > 1) {
            text = T(30011) + text;
            bg = "critBg";
            size = 45;
            textTime = 0.75;
        }
        if (_isWeak) text = T(30004) + text;
        const std::int32_t shownHp = hp;
        showLater([shownHp](BattleView& v, const Avatar& a) { v.refreshHp(a, shownHp); });
        const bool plain = _type == AvatarData::DAMAGE_CURE || _type == AvatarData::DAMAGE_BUFF;
        showLater([_eId, plain, src = _srcAvatar ? _srcAvatar->weak_from_this() : std::weak_ptr<const Avatar>()](
                      BattleView&, const Avatar& a) {
            const auto s = src.lock();
            a.hitEffect(_eId, plain ? nullptr : s.get());
        });
        if (findBuff(skill::Buff::BUFF_TAUNT) &&
            !(_type >= AvatarData::DAMAGE_CURE && _type <= AvatarData::DAMAGE_DEAD))
            showLater([](BattleView& v, const Avatar& a) { v.addEffectForAvatar("tauntHit", a); }, -1);
        if (hasColor) {
            showLater([=, src = _srcAvatar ? _srcAvatar->weak_from_this() : std::weak_ptr<const Avatar>()](
                          BattleView& v, const Avatar& a) {
                const auto s = src.lock();
                v.popInjuredForAvatar(text, a, color, size, textTime, bg, s.get());
            });
        }
    }
    if (_newBuff) addBuff(_newBuff->type, _newBuff->round, _newBuff->value, 0, -1);

    // The blessing revives the hero once.
    if (hp < 1 && findBuff(skill::Buff::BUFF_BLESS)) {
        removeAllDebuff();
        removeBuff(skill::Buff::BUFF_BLESS);
        hp = NR::toInt(hpMax * attackRule(20));
        if (GameMapTools::tracing())
            GameMapTools::gameTrace({id + "之后神佑+" + intText(hp)});
        showLater([](BattleView& v, const Avatar& a) { v.blessFade(a); });
        const std::int32_t revived = hp;
        showLater([revived](BattleView& v, const Avatar& a) { v.blessCure(a, revived); }, 1);
        AD += 0.5;
    }

    if (isTick || _type == AvatarData::DAMAGE_DEAD) {
        AD += 1;
    } else if (hp < 1) {
        dead(hp <= hpMax * -0.2 ? _srcAvatar : nullptr);
    }

    if (_type != AvatarData::DAMAGE_CURE && _type != AvatarData::DAMAGE_BUFF) {
        GameMap::damageNum = NR::toInt32(GameMap::damageNum + 1.0);
        if (GameMapTools::tracing()) {
            const char* label = _type == AvatarData::DAMAGE_POISON ? "毒"
                                : _type == AvatarData::DAMAGE_BURN ? "烧"
                                : _type == AvatarData::DAMAGE_DEAD ? "劈"
                                                                   : "受傷";
            const std::string count = intText(GameMap::damageNum) + ":";
            if (const Avatar* acting = GameMap::currentAvatar.get()) {
                GameMapTools::gameTrace({count + acting->id, acting->team, "        ", id,
                                         intText(team) + label + ":", result});
            } else {
                GameMapTools::gameTrace({count + id, intText(team) + label + ":", result});
            }
        }
    }
    return result;
}

// ---- Death ------------------------------------------------------------------------------------------

void Avatar::dead(const Avatar* _srcAvatar) {
    BattleView& view = GameMap::view();
    view.hideRange(*this);
    // The exit's closure is made only for a view that shows it.
    if (view.showsSteps()) {
        if (view.isFastest()) {
            showLater([](BattleView& v, const Avatar& a) { v.deadFast(a); });
        } else {
            showLater([src = _srcAvatar ? _srcAvatar->weak_from_this() : std::weak_ptr<const Avatar>()](
                          BattleView& v, const Avatar& a) {
                const auto s = src.lock();
                v.deadFade(a, s.get());
            });
        }
    }
    if (GameMap* map = GameMap::currentMap) {
        map->checkLineLose(team, line);
        if (tpl().actionType != AvatarData::ACTION_STAND) map->checkEnd();
    }
}

}  // namespace com::pelvan::game::module::avatar
