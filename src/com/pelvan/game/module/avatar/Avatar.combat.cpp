// A hero in a fight: strikes, damage and healing, death.
#include "com/pelvan/game/module/avatar/Avatar.h"

#include "com/pelvan/game/module/skill/Buff.h"

namespace com::pelvan::game::module::avatar {

std::int32_t Avatar::attackAimList(const AvatarList&, std::int32_t, double, std::int32_t, const std::string&, bool,
                                   const Buff*, std::int32_t, double) {
    return 0;
}

std::pair<std::int32_t, bool> Avatar::countDamage(const Avatar&, const Avatar&, std::int32_t _damage, std::int32_t,
                                                  double) {
    return {_damage, false};
}

bool Avatar::checkMiss(const Avatar&, const Avatar&, const std::string&) { return false; }

double Avatar::checkCrit(const Avatar&, const Avatar&) { return 1; }

void Avatar::hitEffect(const std::string&, const Avatar*) const {}

double Avatar::hpRate() const { return static_cast<double>(hp) / static_cast<double>(hpMax); }

std::int32_t Avatar::injured(std::int32_t, double, const std::string&, std::int32_t, const Avatar*,
                             const std::string&, bool, const Avatar*, const Buff*) {
    return 0;
}

void Avatar::dead(const Avatar*) {}

}  // namespace com::pelvan::game::module::avatar
