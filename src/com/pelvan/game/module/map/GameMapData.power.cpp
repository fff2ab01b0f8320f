// The power figures of a stage record (GameMapData), which build the stage's heroes: they need the
// hero model, so they live with it, above the stage records.
#include "com/pelvan/game/command/map/GameMapData.h"

#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/utils/NumberRules.h"

namespace com::pelvan::game::command::map {

using platform::Value;
using com::pelvan::utils::NumberRules;

std::int32_t GameMapData::getUserPower(std::int32_t _diff) const {
    if (_diff == 0) return NumberRules::toEffectiveInt(userPower, 2);
    double base = 0;
    double sum = 0;
    for (const std::int32_t diff : {0, _diff}) {
        for (std::size_t i = 0; i < team2List.length(); ++i) {
            const Value& row = team2List[i];
            if (row.isNullish()) continue;
            // A temporary hero, released at once.
            module::avatar::Avatar hero(row[0].toString(), row);
            (diff == 0 ? base : sum) += getAvatarPower(hero, diff);
            hero.clearData();
        }
    }
    return NumberRules::toInt(sum * (userPower / base));
}

std::int32_t GameMapData::getAvatarPower(module::avatar::Avatar& _avatar, std::int32_t _diff) const {
    _avatar.initFightAttr();
    initAvatarNew4attrs(_avatar);
    module::map::GameMapTools::initAvatarDiff(_avatar, _diff);
    return NumberRules::toInt(_avatar.getPower(_avatar.isLeader, -1, false));
}

void GameMapData::initAvatarNew4attrs(module::avatar::Avatar& _avatar) const {
    if (new4attrs.isNullish()) return;
    _avatar.hit = new4attrs[0].toInt32();
    _avatar.flee = new4attrs[1].toInt32();
    _avatar.crit = new4attrs[2].toInt32();
    _avatar.tough = new4attrs[3].toInt32();
}

}  // namespace com::pelvan::game::command::map
