#include "platform/utils/Random.h"

#include <cmath>
#include <random>

namespace platform::utils {

namespace {

std::function<double()>& testSource() {
    static std::function<double()> source;
    return source;
}

std::mt19937_64& generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

}  // namespace

double randomNumber() {
    if (auto& source = testSource()) {
        const double v = source();
        if (!(v >= 0.0)) return 0.0;   // NaN too
        return v < 1.0 ? v : std::nextafter(1.0, 0.0);
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator());
}

void setRandomSourceForTests(std::function<double()> source) { testSource() = std::move(source); }

}  // namespace platform::utils
