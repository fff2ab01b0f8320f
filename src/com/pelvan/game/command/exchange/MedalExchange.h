#pragma once
// The medal exchange's offers, the heroes and the equipment a player can take for medals, as the
// configuration's tables ("exchange" and "exchange_festival", GlobalData's s_mConfig_exchange and
// s_mConfig_festival) give them at a server time: the list the exchange pop-up shows and the price
// the server takes are one rule.
//
// Three kinds of offers are merged into one list per kind:
// - festival offers of the first running period of the kind's festival list (start <= now < end):
//   they stand for the same key's permanent or cycle offer, whatever VIP level they ask for;
// - cycle offers (heroes only): the set of the running cycle of `cycle_days` days from
//   `start_time`, taken from `cycle_exchange` in turn; a cycle set's price replaces the permanent
//   price of the same key. A length of 0 or less, a start in the future and an empty list of sets
//   give no cycle offers;
// - permanent offers; equipment asking for more than the player's VIP level + 2 is not listed, nor,
//   with the VIP feature off, equipment asking for any VIP level.
// The key "info" of an offer set is a text, never an offer. An offer whose value has the wrong
// shape (heroes: no number; equipment: no list) is skipped and logged once per key; a kind whose
// tables are missing lists nothing.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::command::exchange {

class MedalExchange {
public:
    // The hero cycle state: the running cycle's set (`id`, none when there is no set to use),
    // whether the first cycle has begun, and the seconds to the end of the running cycle (before
    // the start: to the end of the first one).
    struct CycleState {
        std::optional<std::size_t> id;
        bool start = false;
        double endDate = 0;
    };
    // An offer's price in medals and the VIP level it asks for (equipment only).
    struct Offer {
        double medal = 0;
        double vip = 0;
    };

    // The hero cycle state at the server clock `now` (seconds).
    static CycleState cycleState(double now);
    // The offers of a kind (tab 0 heroes, 1 equipment) at `now` (seconds) for a player of VIP level
    // `vip`, with the VIP feature on or off: the exchange pop-up's rows ("MedalExchangeEntry":
    // id, medal, status_vip, sort keys, times, former price), in the pop-up's order.
    static platform::Value entries(int tab, double now, double vip, bool vipOn);
    // The offer of the template `id` of a kind ("avatar" or "equip") among those entries; none
    // when it is not offered.
    static std::optional<Offer> offer(const std::string& kind, const std::string& id, double now, double vip, bool vipOn);
};

}  // namespace com::pelvan::game::command::exchange
