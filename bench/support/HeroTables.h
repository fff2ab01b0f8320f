#pragma once
// What the hero benchmarks share: the rules table the hero model reads (experience, love, power
// and skill-level figures) and the release of everything the heroes built, with the tables.

#include "platform/Value.h"

namespace zavbench {

// The "system_simple" rows the hero model's power and experience read.
platform::Value heroRulesSimple();

// Clears the hero, skill and equipment caches and GlobalData (after the destiny source is gone).
void releaseHeroTables();

}  // namespace zavbench
