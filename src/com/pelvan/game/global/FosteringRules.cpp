/*
 * Adds a hero's own extra to the configured base, truncates the sum and limits it, touching no
 * shared state.
 */
#include "com/pelvan/game/global/FosteringRules.h"

#include <cmath>

namespace com::pelvan::game::global::FosteringRules {

using platform::Value;

int potentialCap(const Value& culture, const Value& heroRecord) {
    const double base = culture["max_pith_base"].toNumber();
    const double most = culture["max_pith"].toNumber();
    const Value& extra = heroRecord["pith_max"];
    double cap = extra.toBoolean() ? base + extra.toNumber() : base;
    cap = std::trunc(std::isfinite(cap) ? cap : 0);
    // A max_pith that is not finite sets no limit. Base 100, extra 30 and max_pith 120 give 120.
    if (std::isfinite(most) && cap >= most) cap = std::trunc(most);
    return static_cast<int>(cap);
}

}  // namespace com::pelvan::game::global::FosteringRules
