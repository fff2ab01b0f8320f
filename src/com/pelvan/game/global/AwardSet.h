#pragma once
// Rewards as the whole client carries them: an object whose keys are award types and whose values
// are read by type.
//
//   amounts      "coin", "gold", "mark", "medal", "score", "energy", "fragment_energy", "exp",
//                "dn_stone", "box", "key", "culture_book", "vip_title"; "_$vip$_" a VIP level
//   id maps      "avatar", "equip": template id -> count ("avatar" and "equip" also take a single
//                template id, counting one); "avatar_soul", "equip_soul": one entry, template id ->
//                number of souls
//   random souls "avatar_soul_random", "equip_soul_random": the value is not read
//   "dust"       counts indexed by dust kind, or one kind {indexID_s: kind, numberIndex: count}
//   "fragment"   equipment template id -> piece flags; the piece awarded is the first flag 1
//
// A set may hold several types; each award becomes one AwardView (GlobalFunction::getAwardByType).

#include "platform/Value.h"

namespace com::pelvan::game::global {

using AwardSet = platform::Value;

}  // namespace com::pelvan::game::global
