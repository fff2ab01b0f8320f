#include "com/pelvan/game/global/GlobalFunction.h"

#include "platform/utils/DateNow.h"

#include <cmath>
#include <limits>

namespace com::pelvan::game::global {

platform::Value GlobalFunction::newDate(const platform::Value& _n) {
    if (_n.isNullish()) return platform::Value::date(platform::utils::dateNowMs());
    const double ms = _n.toNumber();
    // The runtime's time clip: whole milliseconds within 100,000,000 days of 1970.
    if (!std::isfinite(ms) || std::fabs(ms) > 8.64e15) {
        return platform::Value::date(std::numeric_limits<double>::quiet_NaN());
    }
    return platform::Value::date(std::trunc(ms) + 0.0);
}

}  // namespace com::pelvan::game::global
