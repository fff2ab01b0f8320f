#pragma once
// The battle. So far its stage ids of the fights without a combat row and the statics that outlive
// a battle object: the last stage created and its difficulty (or the row index of a built stage),
// with which an automatic repeat re-creates the same fight.

#include <cstdint>
#include <string>

namespace com::pelvan::game::module::map {

class GameMap {
public:
    static constexpr const char* FRAGMENT_ID = "fragment";
    static constexpr const char* PVP_ID = "pvp";
    static constexpr const char* EXTREME_ID = "extreme";
    static constexpr const char* EXPLORATION_ID = "exploration";
    static constexpr const char* RANDOM_ID = "random";

    // The stage id of the last battle created (empty before the first).
    static inline std::string lastCid;
    // The difficulty of the last story battle, or the row index of a built stage; -1 at start.
    static inline std::int32_t lastDiff = -1;

    static void resetForTests() {
        lastCid.clear();
        lastDiff = -1;
    }
};

}  // namespace com::pelvan::game::module::map
