// One use of a skill in a running battle.
#include "com/pelvan/game/module/skill/SkillSet.h"

namespace com::pelvan::game::module::skill {

bool SkillSet::useSkill() { return false; }

}  // namespace com::pelvan::game::module::skill
