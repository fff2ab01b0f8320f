/*
 * Runs the comparator the key selects on the bound hero, with the two candidates as arguments;
 * with no hero bound every pair compares as 0.
 */
#include "com/pelvan/game/module/avatar/SortOnFun.h"

#include "com/pelvan/game/module/avatar/Avatar.h"

namespace com::pelvan::game::module::avatar {

std::int32_t SortOnFun::operator()(const Avatar& _a1, const Avatar& _a2) const {
    if (!mAvatar) return 0;
    switch (mKey) {
        case Key::Pos: return mAvatar->sortOnPos(_a1, _a2);
        case Key::HpLoss: return mAvatar->sortOnHpLoss(_a1, _a2);
        case Key::Damage: return mAvatar->sortOnDamage(_a1, _a2);
    }
    return 0;
}

}  // namespace com::pelvan::game::module::avatar
