#include "com/pelvan/game/module/map/Random.h"

#include <cmath>

#include "platform/Value.h"

namespace com::pelvan::game::module::map {

namespace {

std::int32_t reduce(std::int32_t state, std::int32_t mod) noexcept {
    // The remainder keeps the sign of the state; a modulus of 0 gives NaN, which converts to 0.
    return platform::ToInt32(std::fmod(static_cast<double>(state), static_cast<double>(mod)));
}

}  // namespace

std::int32_t Random::step(std::int32_t s) noexcept {
    // The integer part wraps modulo 2^32, exactly as 32-bit signed arithmetic on the server.
    const std::uint32_t t = static_cast<std::uint32_t>(s) * 8u + 79928u;
    const double u = static_cast<double>(static_cast<std::int32_t>(t)) + 6700417.0;
    return platform::ToInt32(std::fmod(u, 239641.0));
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
