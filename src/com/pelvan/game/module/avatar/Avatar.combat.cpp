// Strikes. Until the attack resolution is built, a strike strikes nobody.
#include "com/pelvan/game/module/avatar/Avatar.h"

namespace com::pelvan::game::module::avatar {

std::int32_t Avatar::attackAimList(const AvatarList&, std::int32_t, double, std::int32_t, const std::string&, bool,
                                   const Buff*, std::int32_t, double) {
    return 0;
}

}  // namespace com::pelvan::game::module::avatar
