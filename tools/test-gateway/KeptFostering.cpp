/*
 * Sums random table steps into a change for each of a hero's four points, then bounds the sums in
 * two passes: a floor for each point, then a shared cap. The floor comes first because the cap is
 * measured on the total it leaves.
 */
#include "KeptFostering.h"

#include <algorithm>
#include <string>

#include "Luck.h"
#include "RecordValues.h"
#include "com/pelvan/game/global/FosteringRules.h"

namespace zav::tools {

using platform::Value;
using record::number;

namespace {

constexpr const char* kPoints[] = {"hp", "ap", "de_ph", "de_ma"};

}  // namespace

Value fosteringRoll(const Value& table, const Value& culture, const Value& hero, int trainings, Value luck) {
    if (drawnFrom(table, 0).empty()) return Value();
    Luck source(luck);
    double change[4] = {0, 0, 0, 0};
    for (int n = 0; n < trainings; ++n)
        for (double& c : change) c += number(Value(drawnFrom(table, source.next())));
    double total = 0;
    for (int k = 0; k < 4; ++k) {
        const double held = number(hero[kPoints[k]]);
        change[k] = std::max(change[k], -held);   // none below 0
        total += held + change[k];
    }
    const double cap = com::pelvan::game::global::FosteringRules::potentialCap(culture, hero);
    // Only rises are cut, so a hero already over the cap can stay over it. With 6 too many and
    // rises of 4 (de_ma) and 5 (de_ph), de_ma drops to 0 and de_ph to 3.
    for (int k = 3; k >= 0 && total > cap; --k) {
        if (change[k] <= 0) continue;
        const double cut = std::min(change[k], total - cap);
        change[k] -= cut;
        total -= cut;
    }
    Value rolled = Value::newObject();
    for (int k = 0; k < 4; ++k) rolled.set(kPoints[k], change[k]);
    return rolled;
}

}  // namespace zav::tools
