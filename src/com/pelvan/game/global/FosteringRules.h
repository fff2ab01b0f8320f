#pragma once
// The rule of the fostering's cap, as a pure function of the configuration and a hero's record:
// the fostering screen shows the potential bar by it, and the test gateway bounds its rolls by it.
#include "platform/Value.h"

namespace com::pelvan::game::global::FosteringRules {

// The cap of a hero's total trained potential points: `max_pith_base` of the "culture" table, plus
// the hero record's `pith_max` when that is set and not 0, as a whole number; `max_pith` when the
// sum reaches it.
int potentialCap(const platform::Value& culture, const platform::Value& heroRecord);

}  // namespace com::pelvan::game::global::FosteringRules
