#include "com/pelvan/game/module/map/Random.h"

#include <cmath>

#include "platform/Value.h"

namespace com::pelvan::game::module::map {

namespace {

// Whole numbers below 2^53 are exact doubles and their remainder is exact, so the server's double
// remainder (fmod: the sign of the dividend) is the integer remainder, which truncates the same way.
std::int32_t reduce(std::int32_t state, std::int32_t mod) noexcept {
    // A modulus of 0 gives NaN, which converts to 0.
    if (mod == 0) return 0;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(state) % static_cast<std::int64_t>(mod));
}

}  // namespace

std::int32_t Random::step(std::int32_t s) noexcept {
    // The integer part wraps modulo 2^32, exactly as 32-bit signed arithmetic on the server.
    const std::uint32_t t = static_cast<std::uint32_t>(s) * 8u + 79928u;
    const std::int64_t u = static_cast<std::int64_t>(static_cast<std::int32_t>(t)) + 6700417;
    return static_cast<std::int32_t>(u % 239641);
}

std::int32_t Random::getRandom(std::int32_t _mod) noexcept {
    seed = step(seed);
    seedNum = static_cast<std::int32_t>(static_cast<std::uint32_t>(seedNum) + 1u);  // wraps like int
    return reduce(seed, _mod);
}

std::int32_t Random::getRandom2(std::int32_t _mod) noexcept {
    seed2 = step(seed2);
    return reduce(seed2, _mod);
}

void Random::resetForTests() noexcept {
    seed = 82684;
    seed2 = 82684;
    seedNum = 0;
}

}  // namespace com::pelvan::game::module::map
