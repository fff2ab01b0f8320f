// One use of a skill in a running battle: the banner, then the effect entries in order, each a strike
// on the enemy, a grant, a heal, a move or a summon. A use draws nothing from the combat stream by
// itself: the draws are those of the strikes it makes, in the order it makes them.
#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/SortOnFun.h"
#include "com/pelvan/game/module/map/BattleView.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/module/skill/Buff.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/utils/NumberRules.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::skill {

using avatar::SortOnFun;
using command::avatar::AvatarData;
using command::effect::EffectManager;
using command::skill::SkillEntries;
using command::skill::SkillEntry;
using global::GlobalData;
using global::GlobalLanguageStr;
using map::BattleView;
using map::GameMap;
using map::GameMapTools;
using map::Position;
using platform::Value;
using NR = com::pelvan::utils::NumberRules;
using AvatarList = std::vector<std::shared_ptr<SkillSet::Avatar>>;

namespace {

// Kinds used below: 1 for a combo's effect on the caster, 2 and 3 for its bullet, 4 for a summoned
// hero's arrival. The summon case treats an empty text as no effect.
std::string effectId(const std::string& _set, std::int32_t _kind) {
    return NR::readText(EffectManager::getEId(_set, _kind));
}

// The running battle as a skill sees it, when no other answers installed themselves.
class RunningFight : public SkillSet::Battle {
public:
    double hpRate(const SkillSet::Avatar& _avatar) const override { return _avatar.hpRate(); }
    // Without a current battle this answers false, so the search never touches a null map.
    bool findsAim(const SkillSet::Avatar& _avatar, std::int32_t _range, bool _banStand) const override {
        GameMap* map = GameMap::currentMap;
        return map && _avatar.findsAny(map->getAliveList(_avatar.otherTeam()), _range, _banStand);
    }
    bool useSkill(SkillSet& _skill) override { return _skill.useSkill(); }
};

// The object holds no data of its own and looks up the current battle on each search, so one
// instance serves every battle. Constant initialization also makes it usable by other static
// initializers.
constinit RunningFight running;

// The banner's clips and layer, asked for on every use.
const std::string kBanner = "E_1001_5";
const std::string kSuperBanner = "E_1002_7";
const std::string kSelf = "self";

}  // namespace

// Installed answers win even when no battle is current. They replace only the questions asked
// through Battle: SkillSet::useSkill still works on GameMap::currentMap and does nothing without
// it.
SkillSet::Battle* SkillSet::battle() {
    if (currentBattle) return currentBattle;
    return GameMap::currentMap ? &running : nullptr;
}

bool SkillSet::useSkill() {
    GameMap* map = GameMap::currentMap;
    // The back-link owns nothing, so the lock keeps the caster alive until the use ends. It gives
    // null for a hero that no shared_ptr holds, which ends the use below before the delay is
    // touched.
    const std::shared_ptr<Avatar> casterPtr = avatar ? avatar->weak_from_this().lock() : nullptr;
    if (!map || !casterPtr) {
        platform::utils::trace("skill use without a running battle or a hero in it: nothing done");
        return false;
    }
    Avatar& caster = *casterPtr;
    BattleView& view = GameMap::view();
    // A reference to the battle's shared delay, not a copy: each addition is at once visible to
    // called code that reads GameMap::actionDelay. Moving an addition across such a call can
    // therefore change timing.
    double& AD = GameMap::actionDelay;
    const SkillSetData& d = def();
    // Only the size of the range counts here: -3 and 3 both give 3. Zero has a meaning of its own
    // for grants, which then reach the caster alone.
    const std::int32_t R = NR::toInt32(std::fabs(static_cast<double>(d.range)));
    const std::int32_t aoe = d.aoe;
    const bool banStand = d.banStand;

    // The banner.
    AD += 0.25;
    // Guards display work only. The banner calls whose results go into AD stay outside it, so a
    // battle that shows nothing still adds the banner's time.
    const bool showing = view.showsSteps();
    // The caster's figure comes to the front of its lane's heroes as the skill plays.
    if (showing) caster.showLater([](BattleView& v, const Avatar& a) { v.figureToFront(a); });
    // The scheduled step holds the hero weakly: it does not prolong the hero's life and does
    // nothing if the hero is gone when it runs.
    if (showing && caster.avatarDataPtr() && caster.avatarDataPtr()->actionType != AvatarData::ACTION_STAND)
        GameMap::schedule([hero = std::weak_ptr<Avatar>(casterPtr)] {
            if (const auto a = hero.lock()) a->resSwing(0.12, 0.36);
        });
    // Copied now because a later entry may move the caster to another lane before the banner
    // callback runs. The callback then still names the lane where the use began.
    const std::int32_t casterLine = caster.line;
    // The banner's showing steps are made only for a view that shows them.
    const std::string bg = !showing ? std::string() : caster.team == 1 ? "skill0Bg" : "skill1Bg";
    if (isSuper) {
        if (showing)
            caster.showLater([casterLine](BattleView& v, const Avatar& a) {
                v.addSelfForAvatar("E_1002_7", a, false, "skill1", casterLine);
            });
        // Adds the number the view answers for the clip. With an answer of 1, a super banner adds
        // 0.25 + 1 + 2 + 0.25 = 3.5 in all, and a plain one 0.25 + 1 + 0.25 = 1.5. The clip name
        // here must match the literal in the callback above, or the time would belong to another
        // clip.
        AD += view.addSelfForAvatar(kSuperBanner, caster, true, kSelf, -1);
        if (showing)
            caster.showLater([name = d.name, bg](BattleView& v, const Avatar& a) { v.showSkill(name, a, bg); });
        AD += 2;
    } else {
        if (showing)
            caster.showLater([casterLine](BattleView& v, const Avatar& a) {
                v.addSelfForAvatar("E_1001_5", a, false, "skill0", casterLine);
            });
        AD += view.addSelfForAvatar(kBanner, caster, true, kSelf, -1);
        // The skill's name and level, written only for a view that shows it.
        if (showing) {
            const std::string text = d.name + GlobalLanguageStr::getLanguageStr(Value(30003)) + std::to_string(lv);
            caster.showLater(
                [text, bg](BattleView& v, const Avatar& a) { v.popTextForAvatar(text, a, 0xFFFFFF, 40, 2, bg); });
        }
    }
    AD += 0.25;

    using Type = SkillEntry::Type;
    bool dashedBack = false;
    // The entries as the list stood at the use's start, held for the use.
    const std::shared_ptr<const SkillEntries> held = entries();
    for (const SkillEntry& entry : *held) {
        // Asked before each entry with the caster's present lane, so a lane decided by one entry
        // stops the next, and after a lane change the new lane counts. Leaving here skips the
        // closing 0.25 but keeps an earlier dash's answer.
        if (map->isEnd(caster.line)) return dashedBack;
        if (entry.type == Type::None) continue;
        // The four numbers have no fixed meaning; each case below reads them in its own order. The
        // reference to the set stays valid because `held` keeps the list alive.
        const double e1 = entry.n1;
        const double e2 = entry.n2;
        const double e3 = entry.n3;
        const double e4 = entry.n4;
        const std::string& set = entry.set;
        // The caster's damage and healing factor as they stand at the entry's start, read only for
        // the kinds that use them.
        const bool usesDamage = entry.type == Type::Poison || entry.type == Type::Burn || entry.type == Type::Shield;
        const bool usesHealing = entry.type == Type::Suck || entry.type == Type::Cure;
        const double D = usesDamage ? caster.getDamage(-1, -1, false) : 0.0;
        // The bonus rises with hit but levels off, for positive table values. If h and A[10] were
        // both 100 and A[14] were 0.5, the factor would be 100 * 0.5 / 200 + 1 = 1.25; a very
        // large h would bring it near 1.5.
        const double healFactor = usesHealing ? [&] {
            const Value& A = avatar::Avatar::attackList();
            const double h = caster.getHit();
            return h * A[14].toNumber() / (h + A[10].toNumber()) + 1;
        }() : 0.0;
        const AvatarList& enemies = map->getAliveList(caster.otherTeam());
        const SortOnFun sort = caster.getSortOnFun();
        // Takes the kind before the rate, while entries store the rate first, hence the swapped
        // e2, e1 in the calls. Unlike grant, it adds nothing to AD itself.
        const auto strike = [&](double kind, double rate, const Buff* buff) {
            caster.checkAttack(enemies, sort, R, banStand, NR::toInt32(kind), rate, aoe, set, buff, 1);
        };
        // The heroes a grant reaches, written into a lent list.
        const auto allies = [&](Avatar::PooledList& _out) -> const AvatarList& {
            // The result refers to the lent list, so the caller's PooledList must outlive its use.
            // A search may leave it empty; with range 0 it holds exactly the caster.
            if (R != 0) caster.findAimListInto(*_out, map->getAliveList(caster.team), sort, R, banStand);
            else _out->assign(1, casterPtr);
            return *_out;
        };
        const auto grant = [&](const AvatarList& heroes, const Buff& buff, std::int32_t mode) {
            // With nobody to reach, neither the buff nor the half unit of delay is applied, and
            // the use goes on with the next entry.
            if (heroes.empty()) return;
            caster.attackAimList(heroes, AvatarData::DAMAGE_BUFF, 0, mode, set, banStand, &buff, -1, 1);
            AD += 0.5;
        };
        const auto i32 = [](double v) { return NR::toInt32(v); };

        switch (entry.type) {
        case Type::Damage:
            strike(e2, e1, nullptr);
            break;
        case Type::Stun:
        case Type::Silence: {
            const Buff b(entry.type == Type::Stun ? Buff::BUFF_STUN : Buff::BUFF_SILENCE, i32(e3), 0);
            strike(e2, e1, &b);
            break;
        }
        // These take the buff's second argument from e4 and its value from e3. Numbers 1.5, 1,
        // 0.2, 2 give a strike of kind 1 at rate 1.5 whose buff carries 2 and 0.2.
        case Type::Weak:
        case Type::Sunder: {
            const Buff b(entry.type == Type::Weak ? Buff::BUFF_WEAK : Buff::BUFF_SUNDER, i32(e4), e3);
            strike(e2, e1, &b);
            break;
        }
        case Type::Poison: {
            // The value is fixed from the caster's damage at the entry's start: D = 240 and e3 =
            // 0.25 give 60.
            const Buff b(Buff::BUFF_POISON, i32(e4), NR::toInt(D * e3));
            strike(e2, e1, &b);
            break;
        }
        // There is no direct damage rate: the strike runs as DAMAGE_DEBUFF with rate 0 and serves
        // to deliver the buff, so e1 scales the buff's value instead.
        case Type::Burn: {
            const Buff b(Buff::BUFF_BURN, i32(e2), NR::toInt(D * e1));
            strike(AvatarData::DAMAGE_DEBUFF, 0, &b);
            break;
        }
        case Type::Evil: {
            const Buff b(Buff::BUFF_EVIL, i32(e1), 0);
            strike(AvatarData::DAMAGE_DEBUFF, 0, &b);
            break;
        }
        case Type::Pull:
        case Type::Push: {
            const Buff b(entry.type == Type::Pull ? Buff::BUFF_PULL : Buff::BUFF_PUSH, 0, e3);
            strike(e2, e1, &b);
            break;
        }
        // The strikes overlap in time. Each takes up to 0.25 off AD, and the longest effect time
        // is added once at the end. With self = 0.42 and b = 0.32 for two strikes, this code takes
        // off 0.5 and adds 0.74, apart from any change made inside checkAttack.
        case Type::Combo: {
            const double self = NR::max(0, view.addSelfForAvatar(effectId(set, 1), caster, true, "self", -1) - 0.08);
            double best = 0;
            // Each pass searches anew and the first without a target ends the combo. The count is
            // compared as a double, so 2.5 gives up to three strikes and 0 gives none. The entry's
            // own aoe is not used: 0 is passed.
            for (double k = 0; k < e3; ++k) {
                const auto t = caster.checkAttack(enemies, sort, R, banStand, i32(e2), e1, 0, set, nullptr, 1);
                if (!t) break;
                const double b =
                    NR::max(0, view.addBulletForAvatar(effectId(set, 2), effectId(set, 3), caster, *t, true) - 0.08);
                best = NR::max(self + b, best);
                AD -= NR::min(self + b, 0.25);
            }
            AD += best;
            break;
        }
        case Type::Suck: {
            Avatar::PooledList targetList;
            caster.findAimListInto(*targetList, enemies, sort, R, banStand);
            const AvatarList& targets = *targetList;
            // Goes on to the next entry, not out of the use, and adds no delay.
            if (targets.empty()) continue;
            const std::int32_t total = caster.attackAimList(targets, i32(e2), e1, aoe, set, banStand, nullptr, R, 1);
            AD += 0.5;
            // The heal comes from the total the attack answers: 300 with a factor of 1.2 and e3 =
            // 0.5 heals 180. The strike must therefore come first.
            caster.injured(NR::toInt(total * healFactor * e3), 1, "E_4900_5", AvatarData::DAMAGE_CURE);
            break;
        }
        case Type::Gank: {
            Avatar::PooledList targetList;
            // The search range is the entry's e2, not the skill's R.
            caster.findAimListInto(*targetList, enemies, sort, i32(e2), banStand);
            const AvatarList& targets = *targetList;
            if (targets.empty()) continue;
            const AvatarList first{targets.front()};
            const Avatar& victim = *targets.front();
            // The victim's figure comes to the front as it is marked.
            if (showing) victim.showLater([](BattleView& v, const Avatar& a) { v.figureToFront(a); });
            AD += 0.8;
            victim.showLater(
                [](BattleView& v, const Avatar& a) { v.addSelfForAvatar("gankAvatar_5", a, false, "skill0", -1); });
            AD += 1.2;
            // Allies come from the victim's lane, which need not be the caster's. Each strikes
            // with its own range widened by e3, and may aim only at the victim. Stunned allies are
            // skipped and take nothing off AD.
            for (const auto& ally : map->getLineAliveList(caster.team, victim.line, false)) {
                if (ally->findBuff(Buff::BUFF_STUN)) continue;
                const std::int32_t range = i32(e3 + ally->getRange(false));
                ally->checkAttack(first, SortOnFun(), range, false, -1, 1, 0, {}, nullptr, e1);
                AD -= 0.24;
            }
            // Gives back one overlap. Three strikes leave 0.8 + 1.2 - 0.72 + 0.24 = 1.52 from this
            // case, apart from what checkAttack adds.
            AD += 0.24;
            break;
        }
        case Type::Shield: {
            Avatar::PooledList lent;
            grant(allies(lent), Buff(Buff::BUFF_SHIELD, i32(e2), NR::toInt(D * e1)), aoe);
            break;
        }
        case Type::Strong:
        case Type::Steel: {
            Avatar::PooledList lent;
            const KnownBuff& kind = entry.type == Type::Strong ? Buff::BUFF_STRONG : Buff::BUFF_STEEL;
            grant(allies(lent), Buff(kind, i32(e2), e1), aoe);
            break;
        }
        case Type::Purify:
        case Type::Bless: {
            Avatar::PooledList lent;
            const KnownBuff& kind = entry.type == Type::Purify ? Buff::BUFF_PURIFY : Buff::BUFF_BLESS;
            grant(allies(lent), Buff(kind, i32(e1), 0), aoe);
            break;
        }
        case Type::Taunt: {
            // Always the caster alone, whatever the skill's range.
            const AvatarList self(1, casterPtr);
            grant(self, Buff(Buff::BUFF_TAUNT, i32(e1), 0), 0);
            break;
        }
        case Type::AttrUp: {
            // A stat other than the four makes a buff of the stat's own name worth toInt(NaN), 0: it
            // raises nothing.
            const std::string& stat = entry.third;
            double field = std::nan("");
            std::string kind = stat;
            if (stat == SkillSetData::KIND_HIT) { field = caster.hit; kind = Buff::BUFF_HITUP; }
            else if (stat == SkillSetData::KIND_FLEE) { field = caster.flee; kind = Buff::BUFF_FLEEUP; }
            else if (stat == SkillSetData::KIND_CRIT) { field = caster.crit; kind = Buff::BUFF_CRITUP; }
            else if (stat == SkillSetData::KIND_TOUGH) { field = caster.tough; kind = Buff::BUFF_TOUGHUP; }
            Avatar::PooledList lent;
            // The flat part is added before scaling: a stat of 50 with e3 = 10 and e1 = 0.2 gives
            // a buff worth 12.
            grant(allies(lent), Buff(kind, i32(e4), NR::toInt((field + e3) * e1)), aoe);
            break;
        }
        case Type::Cure: {
            Avatar::PooledList lent;
            const AvatarList& heroes = allies(lent);
            if (heroes.empty()) continue;
            // Healing runs through the attack path as DAMAGE_CURE with its own rate; grant would
            // pass a rate of 0.
            caster.attackAimList(heroes, AvatarData::DAMAGE_CURE, e1 * healFactor, aoe, set, banStand, nullptr, -1, 1);
            AD += 0.5;
            break;
        }
        case Type::Dash:
            // The sign picks the direction: -3 moves back by 3, while 0 or more moves forward.
            // Only a backward dash makes the use answer true, and later entries still run.
            if (e1 < 0) {
                AD += 0.5;
                caster.checkMove(false, NR::toInt32(-static_cast<double>(i32(e1))), nullptr, -1, false, set);
                dashedBack = true;
            } else {
                caster.checkMove(true, i32(e1), nullptr, -1, false, set);
            }
            break;
        case Type::Reline: {
            const std::int32_t lane = map->getNaerestFightLine(caster.line);
            const AvatarList mates = map->getLineAliveList(caster.team, caster.line, false);
            // Without a lane to go to, or with fewer than two living heroes listed in the caster's
            // lane, the caster moves forward by e1 instead.
            if (mates.size() < 2 || lane == GameMap::NO_LINE) {
                caster.checkMove(true, i32(e1), nullptr, -1, false, set);
            } else {
                // Teams count positions in opposite directions: from 10 with e1 = 2, team 1 lands
                // on 8 and the other on 12.
                const double pos = caster.team == 1 ? caster.pos - e1 : caster.pos + e1;
                caster.reline(lane, i32(pos), Avatar::NO_POS, 0, 0);
                AD += 1.4;
            }
            break;
        }
        case Type::Summon: {
            // A caster of level 40 with e1 = 0.5 summons a hero of level 20.
            const std::int32_t level = NR::toInt(caster.lv * e1);
            auto hero = std::make_shared<Avatar>(entry.third, Value::newObject({{"lv", level}, {"slv", 1}}), false);
            const double pos = caster.team == 1 ? caster.pos - static_cast<double>(Position::SUMMON_POS)
                                                : caster.pos + static_cast<double>(Position::SUMMON_POS);
            hero->goFight(caster.team, caster.line, 0, false);
            // Copied after goFight, so the caster's present stats stand whatever goFight sets. The
            // hero joins the map last, with its stats and summon buff already in place.
            hero->hit = caster.hit;
            hero->flee = caster.flee;
            hero->crit = caster.crit;
            hero->tough = caster.tough;
            hero->addBuff(Buff::BUFF_SUMMON, i32(e3), 0, 0, -1);
            const std::string eid = effectId(set, 4);
            if (!eid.empty()) {
                hero->showLater([eid](BattleView& v, const Avatar& a) { v.addEffectForAvatar(eid, a); });
                AD += 0.25;
            }
            if (GameMapTools::tracing())
                GameMapTools::gameTrace({"召喚 " + hero->id});
            if (view.showsSteps()) GameMap::schedule([] { GameMap::view().playSound("summon"); });
            map->addAvatar(hero, caster.team, caster.line, i32(pos), false, GameMap::NO_OFFSET);
            break;
        }
        case Type::None:
        case Type::Other:
            break;   // does nothing in a fight
        }
    }
    AD += 0.25;
    return dashedBack;
}

}  // namespace com::pelvan::game::module::skill
