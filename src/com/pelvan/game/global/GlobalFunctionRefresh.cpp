// Player-record updates and the status-bar refreshers.
#include <cmath>

#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/PlayerRecordPatch.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"

namespace com::pelvan::game::global {

using platform::Value;
using StatusBar = ui::panel::IPanelTopMain;

// The status bar hears of each change through PlayerRecord (see IPanelTopMain.cpp).
void GlobalFunction::update_UserData(const Value& data) { PlayerRecord::apply(PlayerRecordPatch::updateUserData(), data); }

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

void GlobalFunction::levelup() {
    const Value& user = GlobalData::s_userData();
    if (platform::LooseEquals(user["attrs"]["comment_gift"], Value(true))) return;
    const Value& levels = GlobalData::s_mConfig_simple["pf_comment_lv"];
    if (!levels.toBoolean()) return;
    const double step = levels[std::size_t{0}].toInt32();
    const double level = user["lv"].toNumber();
    if (std::fmod(level, step) != 0 || level == 0) return;  // a step of 0 gives NaN: no prompt
    if (GlobalLocalStore::getIOSComment().empty()) AwardHooks::showRatingPrompt();
}

}  // namespace com::pelvan::game::global
