#pragma once
// What the rest of the game asks of the status bar across the top of every screen: show a figure
// of the player record again after the record changed. The status bar implements it; callers reach
// the one of the running game with `current()` at each call (it is rebuilt with the stage layers).
//
// updateCoin, updateGold and updateScore add their argument to the record's total first (0 only
// redisplays). updateEn and updateFragmentEn store a given date as the record's refill start
// ("energy", "attrs"."fragment_energy"), then recompute the energy from the record and show it.
// updateExp sets the level when `_lvs` is above 0 and the experience when `_exps` is not -1.
// updateVip shows the player's VIP badge, or its hint when the VIP switch is off. checkTimer starts or
// stops the bar's refresh timer.

#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

class IPanelTopMain {
public:
    virtual ~IPanelTopMain() = default;

    virtual void updateCoin(double _coin = 0) = 0;
    virtual void updateGold(double _gold = 0) = 0;
    virtual void updateScore(int _score = 0) = 0;
    virtual void updateEn(const platform::Value& _date = platform::Value::null()) = 0;
    virtual void updateFragmentEn(const platform::Value& _date = platform::Value::null()) = 0;
    virtual void updateExp(int _lvs = 0, double _exps = -1) = 0;
    virtual void updateVip() = 0;
    // Starts (true) or stops (false) the bar's refresh timer; the formation stops it for the fights
    // whose result screen starts it again.
    virtual void checkTimer(bool /*_start*/) {}

    // The status bar of the running game (the root's top layer's panel, when it is one); null
    // before the game's layers are built and after they are torn down.
    static IPanelTopMain* current();
};

}  // namespace com::pelvan::game::ui::panel
