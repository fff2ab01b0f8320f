#pragma once
// Rules the battle set-up applies to computer-controlled heroes. Static only.

#include <cstdint>
#include <initializer_list>

#include "platform/Value.h"

namespace com::pelvan::game::module::avatar { class Avatar; }

namespace com::pelvan::game::module::map {

class GameMapTools {
public:
    GameMapTools() = delete;

    // Scales the hero by the difficulty row "combat_diff"[_diff]: maximum and current hit points
    // (both the scaled maximum), attack and defences by element 0, hit, flee, crit and toughness by
    // element 1, each truncated. A difficulty without a row leaves the hero as it is (logged).
    static void initAvatarDiff(avatar::Avatar& _avatar, std::int32_t _diff);

    // The battle's debug line: the values' texts joined by spaces, written to the debug output in
    // desktop builds only.
    static void gameTrace(std::initializer_list<platform::Value> _values);
};

}  // namespace com::pelvan::game::module::map
