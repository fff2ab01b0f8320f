#pragma once
// The battle's seeded generator. Static only.
//
// The server resolves every fight with the same step rule and seed, and the client replays it: both
// must draw the same numbers in the same order. Two independent streams share one step: `seed` for the
// heroes' miss and critical checks, `seed2` for the enemies' loot drops. Nothing else may draw here;
// decorative and local randomness goes through platform::utils::randomNumber().

#include <cstdint>

namespace com::pelvan::game::module::map {

class Random {
public:
    static inline std::int32_t seed = 82684;     // state of the combat stream
    static inline std::int32_t seed2 = 82684;    // state of the drop stream
    static inline std::int32_t seedNum = 0;      // combat-stream draws since the fight started

    static constexpr std::int32_t NUM_1 = 239641;   // modulus of the step
    static constexpr std::int32_t NUM_2 = 6700417;  // addend of the step
    static constexpr std::int32_t NUM_3 = 9991;     // offset of the step (the step adds 8 x NUM_3)

    // Next value of the combat stream reduced by _mod (with the sign of the state); counts seedNum.
    // A _mod of 0 answers 0 and still advances the stream.
    static std::int32_t getRandom(std::int32_t _mod = 100) noexcept;
    // The same on the drop stream; seedNum is left alone.
    static std::int32_t getRandom2(std::int32_t _mod = 100) noexcept;

    // One step of the shared rule from state s.
    static std::int32_t step(std::int32_t s) noexcept;

    // Both streams back to 82684 and the counter to 0.
    static void resetForTests() noexcept;
};

}  // namespace com::pelvan::game::module::map
