#include "com/pelvan/game/module/map/GameMapTools.h"

#include <string>

#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/NumberRules.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::map {

using com::pelvan::utils::NumberRules;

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

void GameMapTools::gameTrace(std::initializer_list<platform::Value> _values) {
    if (!com::pelvan::global::MainConfig::s_isWindows) return;
    std::string line;
    for (const platform::Value& v : _values) {
        if (!line.empty()) line += ' ';
        line += v.toString();
    }
    platform::utils::trace(line);
}

}  // namespace com::pelvan::game::module::map
