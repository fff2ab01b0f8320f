/*
 * Draws numbers in [0, 1) from two independent generators, each with its own replaceable source.
 * The one behind randomNumber may be seeded from the environment, the one behind clientNumber is
 * not. A replaced source is asked first, and its draws do not advance the generator.
 */
#include "platform/utils/Random.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>

namespace platform::utils {

namespace {

std::function<double()>& testSource() {
    static std::function<double()> source;
    return source;
}

// ZAV_RANDOM_SEED (a whole number) makes a run's draws the same every time (scripted plays).
std::uint64_t startSeed() {
    if (const char* text = std::getenv("ZAV_RANDOM_SEED"); text && *text) {
        char* end = nullptr;
        const unsigned long long seed = std::strtoull(text, &end, 10);
        // Text left over after the number, as in "12x", rejects the seed, and a random one is
        // used.
        if (end && *end == '\0') return seed;
    }
    return std::random_device{}();
}

std::mt19937_64& generator() {
    // Seeded once, at the first draw that needs it; changing the variable later has no effect.
    static std::mt19937_64 gen{startSeed()};
    return gen;
}

// A replaced source's number, clamped into [0, 1).
double clamped(const std::function<double()>& source) {
    const double v = source();
    if (!(v >= 0.0)) return 0.0;   // NaN too
    // nextafter gives the largest double below 1, so 1.0 and above stay inside the range.
    return v < 1.0 ? v : std::nextafter(1.0, 0.0);
}

std::function<double()>& clientSource() {
    static std::function<double()> source;
    return source;
}

}  // namespace

double randomNumber() {
    if (auto& source = testSource()) return clamped(source);
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator());
}

void setRandomSourceForTests(std::function<double()> source) { testSource() = std::move(source); }

double clientNumber() {
    if (auto& source = clientSource()) return clamped(source);
    static std::mt19937_64 own{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(own);
}

void setClientSourceForTests(std::function<double()> source) { clientSource() = std::move(source); }

}  // namespace platform::utils
