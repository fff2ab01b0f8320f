// Energy and fragment energy of GlobalFunction. Neither is stored as a count: the record holds
// the moment the resource started refilling from zero, and the amount follows from the server
// clock. Every comparison stays on doubles, so an interval of 0 minutes (or a start that is not
// a date) reads as full instead of dividing into a count.
#include <algorithm>
#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/net/SendAndSelect.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

GlobalFunction::EnergyState refillState(int maximum, double minutes, const Value& start, const Value& extra) {
    const double startSec = platform::ToNumber(start) * 0.001;
    const double now = com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond;
    const double interval = minutes * 60;
    const double refilled = std::floor(std::max(now - startSec, 0.0) / interval);
    GlobalFunction::EnergyState state;
    state.energy = refilled < maximum ? refilled : maximum + double(platform::ToInt32(platform::ToNumber(extra)));
    state.max = maximum;
    state.sec = startSec + maximum * minutes * 60 - now;
    state.maxExtra = maximum * 2.0;
    return state;
}

}  // namespace

GlobalFunction::EnergyState GlobalFunction::getEnergy() {
    const Value& cfg = GlobalData::s_mConfig_simple["energy_config"];
    const double base = platform::ToNumber(cfg[0]);
    const double perLevel = platform::ToNumber(cfg[1]);
    const double minutes = platform::ToNumber(cfg[2]);
    const double bound = platform::ToNumber(cfg[3]);
    const Value& record = GlobalData::s_userData();
    const int m = platform::ToInt32(base + std::floor(platform::ToNumber(record["lv"]) * perLevel));
    const int maximum = m > bound ? platform::ToInt32(bound) : m;
    return refillState(maximum, minutes, record["energy"], record["attrs"]["energy_extra"]);
}

GlobalFunction::EnergyState GlobalFunction::getFragmentPower() {
    const Value& cfg = GlobalData::s_mConfig_simple["capacity_config"];
    const Value& attrs = GlobalData::s_userData()["attrs"];
    return refillState(platform::ToInt32(platform::ToNumber(cfg[0])), platform::ToNumber(cfg[1]),
                       attrs["fragment_energy"], attrs["fragment_energy_extra"]);
}

}  // namespace com::pelvan::game::global
