#pragma once
// The box-and-key treasure's rules (the game core's, under the page's name) and the record parts
// of its replies.

#include "com/pelvan/game/command/boxkey/BoxKeyRules.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::panel::boxkey {

using namespace command::boxkey;

// ---- Record parts of the replies ----
// Stores data.attr_box_key as attrs.box_key (whole) when it is an object; answers whether it did.
bool storeBoxKey(const platform::Value& data);
// "user.box_key_gift": the box-and-key record, the totals, the heroes, items and fragments won;
// then the status bar's level, coins and gold. Only what the reply holds is written.
void applyOpen(const platform::Value& data);

}  // namespace com::pelvan::game::ui::panel::boxkey
