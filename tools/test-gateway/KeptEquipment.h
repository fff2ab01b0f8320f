#pragma once
// The equipment's own changes for a kept player: an item raised, washed (the wash's result saved or
// cancelled), given magic, and items sold. Each works on the item the request names in the
// player's record ("my_equips") and charges what the client's own equipment rules charge (the
// game's Equip, under the scenario's configuration): the gold of a rise, the marks or coins of a
// wash, the dust of a magic addition; a sale pays the gold, marks and dust the sell screen shows.
// What the client would refuse is refused: an item the player lacks, too little gold, marks, coins
// or dust, an item at the highest level or magic, a second wash while one waits, an item worn.
//
// Decided here where the client leaves it to the server: a rise gains one level, a magic addition
// one point of its colour; a wash proposes the scenario's result, kept within the item's unspent
// potential and without taking an attribute below zero.

#include <string>

#include "platform/Value.h"

namespace zav::tools {

// The return code of an equipment command refused for no reason of the player's (a request the
// client does not send: another level, an item worn sold, a count or currency it does not offer);
// the other refusals carry their reason's code (Refusals.h).
constexpr int EQUIPMENT_REFUSED = 5;

// True for "user.equip_rise", "user.equip_sell", "user.equip_wash", "user.equip_wash_save",
// "user.equip_wash_cancel" and "user.add_magic".
bool isEquipmentCommand(const std::string& method);

// Does `method` for the player: `mine` is his record as a sign-in answers it (read only), `own` the
// kept part of it (written), `config` the scenario's "sys.get_config" reply, `params` the request's.
// `data` holds the scenario's answer and becomes the player's. 0 when done, else the return code of
// the refusal (nothing is changed then).
int keepEquipment(const std::string& method, const platform::Value& params, const platform::Value& config,
                  const platform::Value& mine, platform::Value own, platform::Value& data);

}  // namespace zav::tools
