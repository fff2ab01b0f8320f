// A hero's buffs in a fight: how a new buff meets the one of its kind, the immunities, removal, the
// passive buffs of the third skill and the start-of-turn ticks. Nothing here draws a random number.
//
// The buff table keeps its kinds in insertion order; walks over it go over a snapshot of the kinds,
// so removing the current kind invalidates nothing. Kinds are compared by their numbers (BuffKind),
// a kind the rules do not know by its text.
#include "com/pelvan/game/module/avatar/Avatar.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/map/BattleView.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/module/skill/Buff.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/utils/NumberRules.h"

namespace com::pelvan::game::module::avatar {

using global::GlobalData;
using global::GlobalLanguageStr;
using map::BattleView;
using map::GameMap;
using map::Position;
using platform::Value;
using skill::Buff;
using skill::BuffKind;
using NR = com::pelvan::utils::NumberRules;

namespace {

constexpr std::int32_t FOREVER = std::numeric_limits<std::int32_t>::max();
constexpr std::uint32_t REFUSED_COLOR = 0xA0A0A0;

std::string T(std::int32_t id) { return GlobalLanguageStr::getLanguageStr(Value(id)); }

enum class Meeting { LongerWins, StrongerWins, Merging, FirstStays };

Meeting meetingOf(BuffKind kind) {
    switch (kind) {
        case BuffKind::Stun:
        case BuffKind::Silence:
        case BuffKind::Purify:
        case BuffKind::Evil:
        case BuffKind::Taunt:
        case BuffKind::Bless: return Meeting::LongerWins;
        case BuffKind::Weak:
        case BuffKind::Sunder:
        case BuffKind::Shield:
        case BuffKind::Strong:
        case BuffKind::Steel:
        case BuffKind::HitUp:
        case BuffKind::FleeUp:
        case BuffKind::CritUp:
        case BuffKind::ToughUp: return Meeting::StrongerWins;
        case BuffKind::Poison:
        case BuffKind::Burn: return Meeting::Merging;
        default: return Meeting::FirstStays;
    }
}

// The floating text of an applied buff and its colour; no text for the kinds without one.
bool appliedText(const Buff& b, std::string& text, std::uint32_t& color) {
    const std::string rounds = std::to_string(b.round);
    const std::string value = platform::NumberToString(b.value);
    const auto weakened = [&] { return Position::toPercentage(1 - 1 / (b.value + 1)); };
    switch (b.kind) {
        case BuffKind::Stun: text = T(30018) + rounds + T(30002); color = 0xFFFFA0; break;
        case BuffKind::Silence: text = T(30019) + rounds + T(30002); color = 0xD0D0D0; break;
        case BuffKind::Weak: text = T(30015) + weakened(); color = 0x802080; break;
        case BuffKind::Sunder: text = T(30017) + weakened(); color = 0x90A0D0; break;
        case BuffKind::Poison: text = T(30013) + rounds + T(30002); color = 0x00D000; break;
        case BuffKind::Burn: text = T(30028) + rounds + T(30002); color = 0xFF6600; break;
        case BuffKind::Evil: text = T(30080) + rounds + T(30002); color = 0x996666; break;
        case BuffKind::Shield: text = T(30012) + value; color = 0xFFFF40; break;
        case BuffKind::Strong: text = T(30014) + T(30000) + Position::toPercentage(b.value); color = 0xFF8000; break;
        case BuffKind::Taunt: text = T(30027) + rounds + T(30002); color = 0xFF6600; break;
        case BuffKind::Bless: text = T(30081) + rounds + T(30002); color = 0xFFFFCC; break;
        case BuffKind::Steel: text = T(30082) + T(30000) + Position::toPercentage(b.value); color = 0xFFCC00; break;
        case BuffKind::HitUp: text = T(30021) + "+" + value; color = 0xA0A0FF; break;
        case BuffKind::FleeUp: text = T(30022) + "+" + value; color = 0xA0A0FF; break;
        case BuffKind::CritUp: text = T(30023) + "+" + value; color = 0xFF9999; break;
        case BuffKind::ToughUp: text = T(30024) + "+" + value; color = 0xFF9999; break;
        case BuffKind::Purify: text = T(30016) + rounds + T(30002); color = 0xA0A0FF; break;
        default: return false;
    }
    return true;
}

}  // namespace

void Avatar::initbuffs() { buffs = std::make_shared<BuffTable>(); }

void Avatar::showBuff(const std::shared_ptr<Buff>& _buff) const {
    if (_buff) GameMap::view().showBuff(*this, *_buff);
}

void Avatar::addBuff(const std::string& _type, std::int32_t _round, double _value, double _delay,
                     std::int32_t _size) {
    const BuffKind kind = skill::buffKindOf(_type);
    if (kind == BuffKind::Pull || kind == BuffKind::Push) {
        // Moves the hero at once; nothing is made, stored or shown.
        checkMove(kind == BuffKind::Pull, NR::toInt32(_value), GameMap::currentAvatar.get(), -1, true, {});
        return;
    }
    // A kind the rules know is that kind's own text: the buff takes the kind found above.
    auto nb = kind == BuffKind::Other ? std::make_shared<Buff>(_type, _round, _value)
                                      : std::make_shared<Buff>(skill::KnownBuff{kind, _type.c_str()}, _round, _value);
    const std::int32_t size = _size >= 0 ? _size : POP_STR_SIZE;
    if (!buffs) initbuffs();
    // The floating texts are written only for a view that shows them.
    const bool showing = GameMap::view().showsSteps();
    const auto pop = [this](std::string text, std::uint32_t color, std::int32_t textSize, double offset,
                            std::int32_t lift) {
        showLater(
            [=](BattleView& v, const Avatar& a) { v.popTextForAvatar(text, a, color, textSize, 0.75, {}, lift); },
            offset);
    };
    constexpr std::int32_t defaultLift = 30;
    constexpr std::int32_t highLift = 65;

    // Immunities.
    const skill::KnownBuff* immunity = findBuff(Buff::BUFF_PURIFY) && Buff::isDebuff(kind) ? &Buff::BUFF_PURIFY
                                       : findBuff(Buff::BUFF_EVIL) && Buff::isGoodBuff(kind) ? &Buff::BUFF_EVIL
                                                                                              : nullptr;
    if (immunity) {
        removeBuffOf(immunity->kind, immunity->text);
        if (showing) pop(T(30025), REFUSED_COLOR, size, _delay, defaultLift);
        return;
    }
    // Cleansing.
    if (kind == BuffKind::Purify) removeAllDebuff();
    else if (kind == BuffKind::Evil) removeAllGoodBuff();

    const auto store = [&] {
        buffs->emplace_back(_type, nb);
        if (showing) showLater([nb](BattleView&, const Avatar& a) { a.showBuff(nb); }, _delay);
    };
    std::shared_ptr<Buff> shown = nb;
    const auto found = buffEntry(kind, _type);
    if (const std::shared_ptr<Buff> ob = found != buffs->end() ? found->second : nullptr) {
        bool applied = true;
        switch (meetingOf(kind)) {
            case Meeting::LongerWins: applied = nb->round >= ob->round; break;
            case Meeting::StrongerWins: applied = nb->value >= ob->value; break;
            case Meeting::Merging:
                ob->value = NR::toInt32(ob->round * ob->value / nb->round + nb->value);
                ob->round = nb->round;
                shown = ob;
                break;
            case Meeting::FirstStays: return;
        }
        if (!applied) {
            if (showing) pop(T(30020), REFUSED_COLOR, size, _delay + 0.4, highLift);
            return;
        }
        if (shown == nb) {
            removeBuffOf(kind, _type);
            store();
        }
    } else {
        store();
    }
    if (!showing) return;
    std::string text;
    std::uint32_t color = 0;
    if (!appliedText(*shown, text, color)) return;
    if (size >= POP_STR_SIZE) pop(text, color, size, _delay + 0.4, highLift);
    else pop(text, color, size, _delay, defaultLift);
}

void Avatar::removeBuff(const std::string& _type) { removeBuffOf(skill::buffKindOf(_type), _type); }

void Avatar::removeBuffOf(BuffKind _kind, std::string_view _type) {
    if (!buffs) return;
    const auto it = buffEntry(_kind, _type);
    if (it == buffs->end()) return;
    if (!GameMap::view().showsSteps()) {   // no closure to make
        buffs->erase(it);
        return;
    }
    const std::shared_ptr<Buff> b = it->second;
    buffs->erase(it);
    showLater([b](BattleView& v, const Avatar& a) {
        if (b) v.removeBuffClip(a, *b);
        v.addEffectForAvatar(b ? b->type + "_rm" : std::string("_rm"), a);
    });
}

namespace {

// The kinds of the table's buffs that `pick` takes, in the table's order: numbers, with the text.
template <class Pick>
std::vector<std::pair<BuffKind, std::string>> kindsOf(const Avatar::BuffTable& table, Pick&& pick) {
    std::vector<std::pair<BuffKind, std::string>> kinds;
    for (const auto& [type, b] : table) {
        const BuffKind kind = b ? b->kind : skill::buffKindOf(type);
        if (pick(kind)) kinds.emplace_back(kind, type);
    }
    return kinds;
}

}  // namespace

void Avatar::removeAllDebuff() {
    if (!buffs) return;
    for (const auto& [kind, type] : kindsOf(*buffs, Buff::isDebuff)) removeBuffOf(kind, type);
}

void Avatar::removeAllGoodBuff() {
    if (!buffs) return;
    for (const auto& [kind, type] : kindsOf(*buffs, Buff::isGoodBuff)) removeBuffOf(kind, type);
}

void Avatar::removeAllBuff() {
    if (!buffs) return;
    for (const auto& [kind, type] : kindsOf(*buffs, [](BuffKind) { return true; })) removeBuffOf(kind, type);
}

void Avatar::resetBuff() {
    removeAllBuff();
    if (!skill2) return;
    const Value kind = skill2->getPassiveType();
    if (!kind.isString() || kind.asString().empty()) return;
    const double v = skill2->getPassiveValue();
    const std::string& k = kind.asString();
    const skill::KnownBuff* stored = k == "ae"                ? &Buff::BUFF_ASUCK
                                     : k == Buff::BUFF_BACK   ? &Buff::BUFF_BACK
                                     : k == Buff::BUFF_AVENGE ? &Buff::BUFF_AVENGE
                                                              : nullptr;
    if (!stored) return;
    if (!buffs) initbuffs();
    buffs->emplace_back(stored->text, std::make_shared<Buff>(*stored, FOREVER, v));
}

bool Avatar::checkBuff() {
    if (buffs && !buffs->empty()) {
        // The kinds at the start (a removal changes the table), in a list kept from call to call
        // (a call made while one runs uses a list of its own); the text only of a kind the rules
        // do not know.
        using Kinds = std::vector<std::pair<BuffKind, std::string>>;
        static Kinds kept;
        static bool inUse = false;
        Kinds own;
        Kinds& kinds = inUse ? own : kept;
        struct Release {
            bool outer;
            ~Release() {
                if (outer) inUse = false;
            }
        } release{!inUse};
        inUse = true;
        kinds.clear();
        for (const auto& [type, b] : *buffs) {
            const BuffKind kind = b ? b->kind : skill::buffKindOf(type);
            if (kind == BuffKind::Other) kinds.emplace_back(kind, type);
            else kinds.emplace_back(kind, std::string());
        }
        for (const auto& [kind, type] : kinds) {
            const auto found = buffEntry(kind, type);
            if (found == buffs->end() || !found->second) continue;
            Buff& b = *found->second;
            b.round = NR::toInt32(b.round - 1.0);
            if (b.round >= 0) continue;
            if (kind == BuffKind::Summon) {
                // The summoned hero's time is over.
                hp = 0;
                return true;
            }
            removeBuffOf(kind, type);
        }
    }
    const auto tick = [this](const skill::KnownBuff& kind, double damage, const char* effect, std::int32_t type) {
        const auto b = findBuff(kind);
        if (!b) return false;
        injured(NR::toInt(damage), 1, effect, type, nullptr, "E_9023_5", false, nullptr, nullptr);
        if (hp < 1) {
            hp = 0;
            return true;
        }
        if (b->round <= 0) removeBuffOf(b->kind, b->type);
        return false;
    };
    // Read in place: the tick takes what it needs before it may remove the buff.
    if (const auto& p = findBuff(Buff::BUFF_POISON)) {
        if (tick(Buff::BUFF_POISON, p->value * REAL_DAMAGE_RATE + hpMax * attackRule(18), "E_4901_5", 6)) return true;
    }
    if (const auto& b = findBuff(Buff::BUFF_BURN)) {
        if (tick(Buff::BUFF_BURN, b->value * REAL_DAMAGE_RATE, "E_4007_5", 7)) return true;
    }
    // Sudden death. The damage goes through Tools' toInt rule (rounding to five decimals first), as the
    // buff rules state; the battle's summary of it says int(), which differs for a product just below a
    // whole number.
    GameMap* map = GameMap::currentMap;
    if (map && map->stageRule() == -3) {
        const double B5 = GlobalData::s_mConfig_simple["battle"][5].toNumber();
        if (map->roundNum >= B5 - 1) {
            const std::int32_t n = NR::toInt32(map->roundNum + 2 - B5);
            const std::int32_t damage = NR::toInt(hp * (n * attackRule(19)));
            injured(damage, 1, "E_4023_8", 8, nullptr, "E_9017_5", false, nullptr, nullptr);
            if (hp <= 0) {
                hp = 0;
                return true;
            }
        }
    }
    return false;
}

}  // namespace com::pelvan::game::module::avatar
