#include "com/pelvan/game/command/skill/SkillSetData.h"

#include <limits>

namespace com::pelvan::game::command::skill {

namespace {

platform::Value orNull(const platform::Value& v) { return v.isUndefined() ? platform::Value::null() : v; }

}  // namespace

SkillSetData::SkillSetData(const platform::Value& _data)
    : BaseData(_data), hpType(std::numeric_limits<double>::quiet_NaN()) {
    pl = _data[PROPERTY_LIST];
    if (!pl.isNullish()) {
        warmup = pl[0].toInt32();
        cooldown = pl[1].toInt32();
        range = pl[2].toInt32();
        hpType = pl[3].toNumber();
        aoe = pl[4].toInt32();
        banStand = platform::LooseEquals(pl[5], platform::Value(0));
    }
    skills = orNull(_data[SKILLS]);
    skillUp = orNull(_data[SKILL_UP]);
}

}  // namespace com::pelvan::game::command::skill
