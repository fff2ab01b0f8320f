// The status bar's refreshers of GlobalFunction: each shows one figure of the player record again
// on the bar of the running game (none before the game's layers are built). They read the record
// and never write it; the record's road tells the bar of each change (see IPanelTopMain.cpp).
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"

namespace com::pelvan::game::global {

using platform::Value;
using StatusBar = ui::panel::IPanelTopMain;

void GlobalFunction::updateCoin() {
    if (StatusBar* bar = StatusBar::current()) bar->updateCoin(0);
}

void GlobalFunction::updateGlod() {
    if (StatusBar* bar = StatusBar::current()) bar->updateGold(0);
}

void GlobalFunction::updateVip() {
    if (StatusBar* bar = StatusBar::current()) bar->updateVip();
}

void GlobalFunction::updateEn() {
    if (StatusBar* bar = StatusBar::current()) bar->updateEn(Value::null());
}

void GlobalFunction::updateFragmentEn() {
    if (StatusBar* bar = StatusBar::current()) bar->updateFragmentEn(GlobalData::s_userData()["attrs"]["fragment_energy"]);
}

void GlobalFunction::updateExp() {
    StatusBar* bar = StatusBar::current();
    if (!bar) return;
    const Value& user = GlobalData::s_userData();
    bar->updateExp(user["lv"].toInt32(), user["exp"].toNumber());
}

}  // namespace com::pelvan::game::global
