#pragma once
// The order a hero puts its targets in: one of its three comparators (sortOnPos, sortOnHpLoss,
// sortOnDamage) bound to the hero that looks. Avatar::getSortOnFun picks the one of the hero's
// behaviour; a default-made SortOnFun is the absent order (findAimList keeps the list's order).
//
// The comparators need not be consistent orders (the taunt rule looks at the first candidate's team
// only), so the result is defined only for the insertion sort of Tools::sortVector.

#include <cstdint>
#include <memory>

namespace com::pelvan::game::module::avatar {

class Avatar;

class SortOnFun {
public:
    enum class Key { Pos, HpLoss, Damage };

    SortOnFun() = default;
    // The hero is not owned: the order is used while the hero acts.
    SortOnFun(const Avatar& _avatar, Key _key) noexcept : mAvatar(&_avatar), mKey(_key) {}

    // -1 puts _a1 first, 1 puts _a2 first, 0 keeps their order; 0 for the absent order.
    std::int32_t operator()(const Avatar& _a1, const Avatar& _a2) const;
    std::int32_t operator()(const std::shared_ptr<Avatar>& _a1, const std::shared_ptr<Avatar>& _a2) const {
        return (*this)(*_a1, *_a2);
    }

    explicit operator bool() const noexcept { return mAvatar != nullptr; }
    const Avatar* avatar() const noexcept { return mAvatar; }
    Key key() const noexcept { return mKey; }

private:
    const Avatar* mAvatar = nullptr;
    Key mKey = Key::Pos;
};

}  // namespace com::pelvan::game::module::avatar
