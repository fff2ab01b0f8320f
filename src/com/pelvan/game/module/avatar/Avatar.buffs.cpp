// A hero's buffs in a fight: how a new buff meets the one of its kind, the immunities, removal, the
// passive buffs of the third skill and the start-of-turn ticks. Nothing here draws a random number.
//
// The buff table keeps its kinds in insertion order; walks over it go over a snapshot of the kinds,
// so removing the current kind invalidates nothing.
#include "com/pelvan/game/module/avatar/Avatar.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "com/pelvan/game/command/map/GameMapData.h"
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
using NR = com::pelvan::utils::NumberRules;

namespace {

constexpr std::int32_t FOREVER = std::numeric_limits<std::int32_t>::max();
constexpr std::uint32_t REFUSED_COLOR = 0xA0A0A0;

std::string T(std::int32_t id) { return GlobalLanguageStr::getLanguageStr(Value(id)); }

bool inList(const std::vector<std::string>& list, const std::string& type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

enum class Meeting { LongerWins, StrongerWins, Merging, FirstStays };

Meeting meetingOf(const std::string& type) {
    static const char* const longer[] = {"stun", "silence", "purify", "evil", "taunt", "bless"};
    static const char* const stronger[] = {"weak",  "sunder", "shield", "strong", "steel",
                                           "hitup", "fleeup", "critup", "toughup"};
    for (const char* k : longer)
        if (type == k) return Meeting::LongerWins;
    for (const char* k : stronger)
        if (type == k) return Meeting::StrongerWins;
    if (type == Buff::BUFF_POISON || type == Buff::BUFF_BURN) return Meeting::Merging;
    return Meeting::FirstStays;
}

// The floating text of an applied buff and its colour; no text for the kinds without one.
bool appliedText(const Buff& b, std::string& text, std::uint32_t& color) {
    const std::string rounds = std::to_string(b.round);
    const std::string value = platform::NumberToString(b.value);
    const auto weakened = [&] { return Position::toPercentage(1 - 1 / (b.value + 1)); };
    const std::string& t = b.type;
    if (t == "stun") { text = T(30018) + rounds + T(30002); color = 0xFFFFA0; }
    else if (t == "silence") { text = T(30019) + rounds + T(30002); color = 0xD0D0D0; }
    else if (t == "weak") { text = T(30015) + weakened(); color = 0x802080; }
    else if (t == "sunder") { text = T(30017) + weakened(); color = 0x90A0D0; }
    else if (t == "poison") { text = T(30013) + rounds + T(30002); color = 0x00D000; }
    else if (t == "burn") { text = T(30028) + rounds + T(30002); color = 0xFF6600; }
    else if (t == "evil") { text = T(30080) + rounds + T(30002); color = 0x996666; }
    else if (t == "shield") { text = T(30012) + value; color = 0xFFFF40; }
    else if (t == "strong") { text = T(30014) + T(30000) + Position::toPercentage(b.value); color = 0xFF8000; }
    else if (t == "taunt") { text = T(30027) + rounds + T(30002); color = 0xFF6600; }
    else if (t == "bless") { text = T(30081) + rounds + T(30002); color = 0xFFFFCC; }
    else if (t == "steel") { text = T(30082) + T(30000) + Position::toPercentage(b.value); color = 0xFFCC00; }
    else if (t == "hitup") { text = T(30021) + "+" + value; color = 0xA0A0FF; }
    else if (t == "fleeup") { text = T(30022) + "+" + value; color = 0xA0A0FF; }
    else if (t == "critup") { text = T(30023) + "+" + value; color = 0xFF9999; }
    else if (t == "toughup") { text = T(30024) + "+" + value; color = 0xFF9999; }
    else if (t == "purify") { text = T(30016) + rounds + T(30002); color = 0xA0A0FF; }
    else return false;
    return true;
}

}  // namespace

void Avatar::initbuffs() { buffs = std::make_shared<BuffTable>(); }

void Avatar::showBuff(const std::shared_ptr<Buff>& _buff) const {
    if (_buff) GameMap::view().showBuff(*this, *_buff);
}

void Avatar::addBuff(const std::string& _type, std::int32_t _round, double _value, double _delay,
                     std::int32_t _size) {
    auto nb = std::make_shared<Buff>(_type, _round, _value);
    const std::int32_t size = _size >= 0 ? _size : POP_STR_SIZE;
    if (_type == Buff::BUFF_PULL || _type == Buff::BUFF_PUSH) {
        // Moves the hero at once; nothing is stored or shown.
        checkMove(_type == Buff::BUFF_PULL, NR::toInt32(_value), GameMap::currentAvatar.get(), -1, true, {});
        return;
    }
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
    const char* immunity = findBuff(Buff::BUFF_PURIFY) && inList(Buff::LIST_DEBUFF, _type) ? Buff::BUFF_PURIFY
                           : findBuff(Buff::BUFF_EVIL) && inList(Buff::LIST_BUFF, _type)    ? Buff::BUFF_EVIL
                                                                                            : nullptr;
    if (immunity) {
        removeBuff(immunity);
        if (showing) pop(T(30025), REFUSED_COLOR, size, _delay, defaultLift);
        return;
    }
    // Cleansing.
    if (_type == Buff::BUFF_PURIFY) removeAllDebuff();
    else if (_type == Buff::BUFF_EVIL) removeAllGoodBuff();

    const auto store = [&] {
        buffs->emplace_back(_type, nb);
        if (showing) showLater([nb](BattleView&, const Avatar& a) { a.showBuff(nb); }, _delay);
    };
    std::shared_ptr<Buff> shown = nb;
    if (const auto ob = findBuff(_type)) {
        bool applied = true;
        switch (meetingOf(_type)) {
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
            removeBuff(_type);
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

void Avatar::removeBuff(const std::string& _type) {
    if (!buffs) return;
    const auto it = std::find_if(buffs->begin(), buffs->end(), [&](const auto& e) { return e.first == _type; });
    if (it == buffs->end()) return;
    const std::shared_ptr<Buff> b = it->second;
    buffs->erase(it);
    showLater([b](BattleView& v, const Avatar& a) {
        if (b) v.removeBuffClip(a, *b);
        v.addEffectForAvatar(b ? b->type + "_rm" : std::string("_rm"), a);
    });
}

void Avatar::removeAllDebuff() {
    if (!buffs) return;
    std::vector<std::string> kinds;
    for (const auto& [type, b] : *buffs)
        if (inList(Buff::LIST_DEBUFF, type)) kinds.push_back(type);
    for (const auto& k : kinds) removeBuff(k);
}

void Avatar::removeAllGoodBuff() {
    if (!buffs) return;
    std::vector<std::string> kinds;
    for (const auto& [type, b] : *buffs)
        if (inList(Buff::LIST_BUFF, type)) kinds.push_back(type);
    for (const auto& k : kinds) removeBuff(k);
}

void Avatar::removeAllBuff() {
    if (!buffs) return;
    std::vector<std::string> kinds;
    for (const auto& [type, b] : *buffs) kinds.push_back(type);
    for (const auto& k : kinds) removeBuff(k);
}

void Avatar::resetBuff() {
    removeAllBuff();
    if (!skill2) return;
    const Value kind = skill2->getPassiveType();
    if (!kind.isString() || kind.asString().empty()) return;
    const double v = skill2->getPassiveValue();
    const std::string& k = kind.asString();
    const char* stored = k == "ae"                ? Buff::BUFF_ASUCK
                         : k == Buff::BUFF_BACK   ? Buff::BUFF_BACK
                         : k == Buff::BUFF_AVENGE ? Buff::BUFF_AVENGE
                                                  : nullptr;
    if (!stored) return;
    if (!buffs) initbuffs();
    buffs->emplace_back(stored, std::make_shared<Buff>(stored, FOREVER, v));
}

bool Avatar::checkBuff() {
    if (buffs) {
        // The kinds at the start (a removal changes the table), in a list kept from call to call
        // (a call made while one runs uses a list of its own).
        static std::vector<std::string> kept;
        static bool inUse = false;
        std::vector<std::string> own;
        std::vector<std::string>& kinds = inUse ? own : kept;
        struct Release {
            bool outer;
            ~Release() {
                if (outer) inUse = false;
            }
        } release{!inUse};
        inUse = true;
        kinds.clear();
        for (const auto& [type, b] : *buffs) kinds.push_back(type);
        for (const auto& k : kinds) {
            const auto b = findBuff(k);
            if (!b) continue;
            b->round = NR::toInt32(b->round - 1.0);
            if (b->round >= 0) continue;
            if (k == Buff::BUFF_SUMMON) {
                // The summoned hero's time is over.
                hp = 0;
                return true;
            }
            removeBuff(k);
        }
    }
    const auto tick = [this](const char* kind, double damage, const char* effect, std::int32_t type) {
        const auto b = findBuff(kind);
        if (!b) return false;
        injured(NR::toInt(damage), 1, effect, type, nullptr, "E_9023_5", false, nullptr, nullptr);
        if (hp < 1) {
            hp = 0;
            return true;
        }
        if (b->round <= 0) removeBuff(b->type);
        return false;
    };
    if (const auto p = findBuff(Buff::BUFF_POISON)) {
        if (tick(Buff::BUFF_POISON, p->value * REAL_DAMAGE_RATE + hpMax * attackRule(18), "E_4901_5", 6)) return true;
    }
    if (const auto b = findBuff(Buff::BUFF_BURN)) {
        if (tick(Buff::BUFF_BURN, b->value * REAL_DAMAGE_RATE, "E_4007_5", 7)) return true;
    }
    // Sudden death. The damage goes through Tools' toInt rule (rounding to five decimals first), as the
    // buff rules state; the battle's summary of it says int(), which differs for a product just below a
    // whole number.
    GameMap* map = GameMap::currentMap;
    const auto stage = map ? map->gameMapData() : nullptr;
    if (stage && stage->win[0].toNumber() == -3) {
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
