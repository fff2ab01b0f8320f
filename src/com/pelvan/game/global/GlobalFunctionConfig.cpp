// Arena rank tiers, the mark an arena rank yields, and the piece counts of a fragment set.
#include "com/pelvan/game/global/ContestRules.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"

#include <cmath>

namespace com::pelvan::game::global {

using platform::Value;

int GlobalFunction::check_pvp_list_title(int _currNum) {
    return ContestRules::arenaTitle(GlobalData::s_config_pvp_title, _currNum);
}

double GlobalFunction::getPVPoutputMark(int _currNum, int _m) {
    const Value& config = GlobalData::s_mConfig_simple["pvp_config"];
    const double c6 = config[6].toNumber();
    const double c7 = config[7].toNumber();
    const double c8 = config[8].toNumber();
    const double c9 = config[9].toNumber();
    return std::floor(_m * (std::pow(c6 / (_currNum + c7), c9) + c8));
}

bool GlobalFunction::checkFragmentIsFull(const Value& _items) {
    if (!_items.isArray()) return true;
    for (const Value& count : _items.array()->items)
        if (platform::StrictEquals(count, Value(0))) return false;
    return true;
}

int GlobalFunction::getFragmentNum(const Value& _items) {
    std::int32_t sum = 0;
    if (!_items.isArray()) return sum;
    for (const Value& count : _items.array()->items) {
        // Untyped addition: a text entry joins the running sum as text before it becomes a number.
        const Value added = count.isString() ? Value(platform::NumberToString(sum) + count.asString())
                                             : Value(sum + count.toNumber());
        sum = added.toInt32();
    }
    return sum;
}

int GlobalFunction::getFragmentNumType(const Value& _items) {
    int kinds = 0;
    if (!_items.isArray()) return kinds;
    for (const Value& count : _items.array()->items)
        if (0 < count.toNumber()) ++kinds;   // NaN never counts
    return kinds;
}

}  // namespace com::pelvan::game::global
