#pragma once
// What the rest of the game asks of the status bar across the top of every screen: show a figure
// of the player record again after the record changed. The status bar implements it; callers reach
// the one of the running game with `current()` at each call (it is rebuilt with the stage layers).
//
// The bar only shows: each operation reads the record as it stands and writes nothing to it,
// whatever figure it is given (the figures are the record's own as the caller read it; the record
// tells the bar of every change, see IPanelTopMain.cpp). updateEn and updateFragmentEn recompute
// the energy from the record's refill starts and show it; updateExp the level and experience;
// updateScore shows nothing on this bar. updateVip shows the player's VIP badge, or its hint when
// the VIP switch is off. updateName shows the record's name, updateAll every value. checkTimer
// starts (true) or stops the bar's refresh of its meters (fights that spend no energy stop it,
// their result starts it again).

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
    // Nothing by default.
    virtual void updateName() {}
    virtual void updateAll() {}
    virtual void checkTimer(bool) {}

    // The status bar of the running game (the root's top layer's panel, when it is one); null
    // before the game's layers are built and after they are torn down.
    static IPanelTopMain* current();
};

}  // namespace com::pelvan::game::ui::panel
