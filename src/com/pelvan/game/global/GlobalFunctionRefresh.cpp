// The player record's update from a reply and the rating prompt at a level step (the status bar's
// refreshers are defined with the screens, in ui/view/GlobalFunctionStatusBar.cpp).
#include <cmath>

#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/PlayerRecordPatch.h"

namespace com::pelvan::game::global {

using platform::Value;

// The status bar hears of each change through PlayerRecord (see IPanelTopMain.cpp).
void GlobalFunction::update_UserData(const Value& data) { PlayerRecord::apply(PlayerRecordPatch::updateUserData(), data); }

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
