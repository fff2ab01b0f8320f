#include "com/pelvan/game/module/map/GameMapTools.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleHost.h"
#include "com/pelvan/game/module/map/BattleView.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/NumberRules.h"
#include "platform/ValuePath.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::map {

using com::pelvan::utils::NumberRules;
using command::map::GameMapData;
using command::map::GameMapManager;
using platform::Value;

namespace {

std::shared_ptr<GameMap> s_loggedMap;
platform::ValuePath* s_comparePath = nullptr;   // the path of the comparison running now

bool isPlain(const Value& v) { return v.isNumber() || v.isString(); }

// The key is only read: its text is made into a string for a difference line or a nested record.
bool compareKey(std::string_view _key, const Value& a, const Value& b, const std::string& _src, bool& result,
                std::vector<std::string>* _differences) {
    if (isPlain(a)) {
        if (platform::LooseEquals(a, Value(0)) && b.isNullish()) return true;
        if (platform::LooseEquals(a, b)) return true;
        const std::string line = _src + "[" + std::string(_key) + "] " + a.toString() + " != " + b.toString();
        GameMapTools::gameTrace({line});
        if (_differences) _differences->push_back(line);
        result = false;
        return false;
    }
    if (!result) return false;
    if ((a.isObject() || a.isArray()) && b.isNullish()) {
        // The counterpart of a nested record is missing: nothing agrees with it.
        const std::string line = _src + "[" + std::string(_key) + "] " + a.toString() + " != " + b.toString();
        GameMapTools::gameTrace({line});
        if (_differences) _differences->push_back(line);
        result = false;
        return false;
    }
    result = GameMapTools::compareData(a, b, std::string(_key), _differences);
    return result;
}

// Calls _each(member, counterpart, name) for every element or member of _data1 in order, while it
// answers true; name() gives the element's index or the member's name as text, made only when
// called. The counterpart's member of the same name is taken from the same place when it stands
// there (an array's element of the same index; a record's member listed at the same place, as both
// sides of a starting-team check list their names in one order), else looked up by name.
template <class Each>
[[gnu::always_inline]] inline void forEachPair(const Value& _data1, const Value& _data2, Each&& _each) {
    if (_data1.isArray()) {
        const platform::ValueList& items = _data1.array()->items;
        const std::size_t count = items.size();
        char digits[24];
        std::size_t i = 0;
        const auto name = [&digits, &i] {
            const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
            return std::string_view(digits, static_cast<std::size_t>(end - digits));
        };
        if (_data2.isArray()) {
            const platform::ValueList& other = _data2.array()->items;
            for (const std::size_t placed = std::min(count, other.size()); i < placed; ++i)
                if (!_each(items[i], other[i], name)) return;
        }
        for (; i < count; ++i)
            if (!_each(items[i], _data2[name()], name)) return;
    } else if (_data1.isObject()) {
        const platform::MemberList& members = _data1.object()->members();
        const platform::MemberList* other = _data2.isObject() ? &_data2.object()->members() : nullptr;
        const std::size_t count = members.size();
        const std::size_t placed = other ? std::min(count, other->size()) : 0;
        for (std::size_t i = 0; i < count; ++i) {
            const auto& key = members[i].first;
            const bool here = i < placed && (*other)[i].first == key;
            if (!_each(members[i].second, here ? (*other)[i].second : _data2[key], [&key] { return key.view(); }))
                return;
        }
    }
}

// Nesting past this depth, or more containers than this, is left to the full comparison (which also
// meets records that hold themselves and data shared many times over).
constexpr int AGREE_DEPTH = 16;
constexpr int AGREE_CONTAINERS = 4096;

// Whether the full comparison (compareData) would find no difference, answered without its path,
// texts and trace lines: the same rules on every member, and false past the bounds above, so that a
// false answer only means the full comparison runs. _budget counts the containers still allowed.
// compareKey's rule for a plain member (equal by the runtime's loose rule, or a zero against
// nothing), with two numbers or two texts, the usual case, compared directly.
[[gnu::always_inline]] inline bool plainAgrees(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) return a.asDouble() == b.asDouble();
    if (a.isString() && b.isString()) return a.asString() == b.asString();
    return (platform::LooseEquals(a, Value(0)) && b.isNullish()) || platform::LooseEquals(a, b);
}

bool agrees(const Value& _data1, const Value& _data2, int _depth, int& _budget) {
    if (_depth > AGREE_DEPTH || --_budget < 0) return false;
    bool same = true;
    forEachPair(_data1, _data2, [&](const Value& a, const Value& b, const auto&) __attribute__((always_inline)) {
        if (isPlain(a)) same = plainAgrees(a, b);
        else if (a.isObject() || a.isArray()) same = !b.isNullish() && agrees(a, b, _depth + 1, _budget);
        return same;
    });
    return same;
}

}  // namespace

void GameMapTools::initConfig(const Value& _simple) {
    using avatar::Avatar;
    if (!_simple.toBoolean()) return;
    const Value& attack = _simple["attack"];
    const Value& power = _simple["power"];
    Avatar::MIN_DAMAGE_RATE = attack[0].toNumber();
    Avatar::REAL_DAMAGE_RATE = attack[1].toNumber();
    Avatar::SIGN_DAMAGE_RATE = attack[2].toNumber();
    Avatar::CRIT_RATE = attack[3].toNumber();
    Avatar::MISS_POINT = attack[4].toInt32();
    Avatar::CRIT_POINT = attack[5].toInt32();
    Avatar::MISS_MAX = attack[6].toInt32();
    Avatar::CRIT_MAX = attack[7].toInt32();
    Avatar::DANGEROUS_RATE = attack[8].toNumber();
    Avatar::POWER_RATE = power[0].toNumber();
    Avatar::POWER_HP = power[1].toNumber();
    Avatar::POWER_DAMAGE = power[2].toNumber();
    Avatar::POWER_DE_PH = power[3].toNumber();
    Avatar::POWER_DE_MA = power[4].toNumber();
    Avatar::POWER_SPEED_RANGE = power[5].toInt32();
    Avatar::POWER_SKILL_0_STAR = power[6].toNumber();
    Avatar::POWER_SKILL_0_LV = power[7].toNumber();
    Avatar::POWER_SKILL_1_STAR = power[8].toNumber();
    const Value& culture = _simple["culture"];
    if (culture.toBoolean() && culture["culture_pith"].toBoolean()) Avatar::PITH_POINT = culture["culture_pith"].toInt32();
}

void GameMapTools::initAvatarDiff(avatar::Avatar& _avatar, std::int32_t _diff) {
    const platform::Value R = command::map::GameMapData::getDiffConfig(_diff);
    if (!R.isArray()) {
        platform::utils::trace("difficulty " + std::to_string(_diff) + " has no \"combat_diff\" row");
        return;
    }
    const double body = R[0].toNumber();
    const double skill = R[1].toNumber();
    _avatar.hpMax = NumberRules::toInt32(_avatar.hpMax * body);
    _avatar.hp = _avatar.hpMax;
    _avatar.ap = NumberRules::toInt32(_avatar.ap * body);
    _avatar.dePh = NumberRules::toInt32(_avatar.dePh * body);
    _avatar.deMa = NumberRules::toInt32(_avatar.deMa * body);
    _avatar.hit = NumberRules::toInt32(_avatar.hit * skill);
    _avatar.flee = NumberRules::toInt32(_avatar.flee * skill);
    _avatar.crit = NumberRules::toInt32(_avatar.crit * skill);
    _avatar.tough = NumberRules::toInt32(_avatar.tough * skill);
}

bool GameMapTools::tracing() noexcept { return com::pelvan::global::MainConfig::s_isWindows; }

void GameMapTools::gameTrace(std::initializer_list<platform::Value> _values) {
    if (!com::pelvan::global::MainConfig::s_isWindows) return;
    std::string line;
    for (const platform::Value& v : _values) {
        if (!line.empty()) line += ' ';
        line += v.toString();
    }
    platform::utils::trace(line);
}

bool GameMapTools::compareData(const Value& _data1, const Value& _data2, const std::string& _src,
                               std::vector<std::string>* _differences) {
    // One path for the whole comparison (compareKey comes back here for nested records): a record
    // that holds itself, or nesting past the bound, is not compared again.
    // The path is kept from comparison to comparison, emptied for each.
    static platform::ValuePath kept;
    const bool outermost = s_comparePath == nullptr;
    if (outermost) {
        int budget = AGREE_CONTAINERS;
        if (agrees(_data1, _data2, 0, budget)) return true;
        kept.reset();
        s_comparePath = &kept;
    }
    struct Reset {
        bool outermost;
        ~Reset() {
            if (outermost) s_comparePath = nullptr;
        }
    } reset{outermost};
    platform::ValuePath::Scope in(*s_comparePath, _data1);
    if (!in) return true;
    bool result = true;
    forEachPair(_data1, _data2, [&](const Value& a, const Value& b, const auto& name) {
        compareKey(name(), a, b, _src, result, _differences);
        return true;
    });
    return result;
}

// ---- Win-condition text -------------------------------------------------------------------------------

std::string GameMapTools::getWinStr(const std::string& _dataId, bool _hasLine) {
    const auto data = GameMapManager::getOnlyExample()->getData(_dataId);
    return getWinStr(data.get(), _hasLine);
}

std::string GameMapTools::getWinStr(const GameMapData* _data, bool _hasLine) {
    if (!_data) return "";
    const auto T = [](int id) { return global::GlobalLanguageStr::getLanguageStr(id); };
    const auto is = [](const Value& v, int n) { return platform::LooseEquals(v, Value(n)); };
    const Value& w = _data->win;
    const std::int32_t n = _data->line;
    std::string s;
    if (is(w[0], -2) || is(w[0], -3)) {
        s = T(is(w[0], -2) ? 30043 : 30045);
    } else {
        if (n == 1) {
            s = T(30030);
        } else if (n == 2) {
            if (w.length() >= 2 || is(w[0], -1)) s = T(30030);
            else if (is(w[0], 0)) s = T(30031) + T(30034);
            else if (is(w[0], 1)) s = T(30033) + T(30034);
        } else if (n == 3) {
            if (w.length() >= 3) {
                s = T(30030);
            } else if (is(w[0], -1)) {
                s = T(30035);
            } else {
                for (std::size_t i = 0; i < 3; ++i) {
                    if (is(w[i], 0)) s += T(30031);
                    else if (is(w[i], 1)) s += T(30032);
                    else if (is(w[i], 2)) s += T(30033);
                    if (w.length() > i + 1) s += T(30036);
                }
                s += T(30034);
            }
        }
        s += T(30040);
    }
    if (_hasLine) s = global::GlobalLanguageStr::getLanguageStr(30042, n) + s;
    return s;
}

// ---- A combat logged on the server --------------------------------------------------------------------

std::string GameMapTools::loggedStageId(const std::string& _cid) {
    if (_cid.find('U') != std::string::npos || _cid.find('V') != std::string::npos) return GameMap::PVP_ID;
    if (_cid.find("F_") != std::string::npos) return GameMap::FRAGMENT_ID;
    if (!_cid.empty() && _cid[0] == 'E') return GameMap::EXTREME_ID;
    return _cid;
}

void GameMapTools::sendGetCombatErrlog() {
    GameMap::host().send("user.get_combat_errlog", Value::newObject(), [](const Value& _re) { reSendGetCombatErrlog(_re); });
}

void GameMapTools::reSendGetCombatErrlog(const Value& _re) {
    if (!_re.toBoolean()) return;
    const Value& data = _re["data"];
    if (!data.isObject()) {
        platform::utils::trace("logged combat: the reply has no \"data\"; nothing replayed");
        return;
    }
    const std::string cid = data["cid"].isNullish() ? std::string() : data["cid"].toString();
    const std::string id = loggedStageId(cid);
    const std::int32_t diff = data["diff"].toInt32();
    const auto manager = GameMapManager::getOnlyExample();
    std::shared_ptr<GameMapData> stage;
    if (id == GameMap::PVP_ID) stage = manager->getPVPData(diff);
    else if (id == GameMap::FRAGMENT_ID) stage = manager->getFragmentData(diff);
    else if (id == GameMap::EXTREME_ID) stage = manager->getExtremeData(diff);
    else if (!id.empty()) stage = manager->getData(id);
    if (!stage) {
        platform::utils::trace("logged combat: the combat id \"" + cid + "\" names no stage; nothing replayed");
        return;
    }
    if (GameMap::currentMap) GameMap::currentMap->clear(true);
    GameMap::host().skipGuide();
    GameMap::host().showBattleScene();
    auto map = std::make_shared<GameMap>(id, diff, false);
    s_loggedMap = map;
    GameMap::view().initUi(BattleView::SPEED_LEVELS - 1, false);
    map->re = _re;
    map->randomSeed = data["seed"].toInt32();
    map->initByOrgin(_re);
    map->isGetErrlog = true;
    map->checkOrginTeam();
    map->readyFight();
}

std::shared_ptr<GameMap> GameMapTools::loggedMap() { return s_loggedMap; }

void GameMapTools::resetForTests() { s_loggedMap.reset(); }

}  // namespace com::pelvan::game::module::map
